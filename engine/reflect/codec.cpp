#include "engine/reflect/codec.h"

#include <cmath>
#include <cstdlib>

namespace mf::reflect {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool parseInt(std::string_view text, int& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}

bool parseFloat(std::string_view text, float& out) {
  text = trim(text);
  if (text.empty() || text.size() > 64) return false;
  std::string s(text);
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseBool(std::string_view text, bool& out) {
  text = trim(text);
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

bool parseFloats(std::string_view text, float* out, int n) {
  text = trim(text);
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
  int count = 0;
  while (true) {
    while (!text.empty() && (text.front() == ' ' || text.front() == ',' || text.front() == '\t')) text.remove_prefix(1);
    if (text.empty()) break;
    std::size_t end = text.find_first_of(" ,\t");
    if (count == n || !parseFloat(text.substr(0, end), out[count])) return false;
    ++count;
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end);
  }
  return count == n;
}

std::string formatFloat(float f) {
  // The shortest text that reads back as the same float.
  char buf[32];
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  return buf;
}

std::string formatFloats(const float* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ' ';
    out += formatFloat(v[i]);
  }
  return out;
}

bool parseColor(std::string_view text, Color& out) {
  text = trim(text);
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size() / 2; ++i) {
      auto [p, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
      if (ec != std::errc() || p != text.data() + 2 * i + 2) return false;
    }
    out = {bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f};
    return true;
  }
  float v[4] = {1, 1, 1, 1};
  if (parseFloats(text, v, 4) || parseFloats(text, v, 3)) {
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  return false;
}

}  // namespace mf::reflect
