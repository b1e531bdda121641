/*
 * Finds an icon name in a fixed table by a linear search and encodes its code point as UTF-8, so
 * that the icon can be drawn as ordinary text in the icon font. An unknown name comes back as an
 * empty string, which callers use to tell that there is no such icon.
 */
#include "engine/ui/icons.h"

#include <utility>

namespace mf::ui {
namespace {

// The first match wins, so names must stay unique: a second entry with the same name would never
// be found, yet iconNames() would list it twice.
constexpr std::pair<std::string_view, char32_t> kIcons[] = {
    {"coin", 0xF178},     {"target", 0xF4FE},  {"clock", 0xF150},    {"timer", 0xF51B},   {"health", 0xF2D1},
    {"pause", 0xF3E4},    {"settings", 0xF493}, {"sound", 0xF57E},   {"music", 0xF387},   {"shop", 0xF4DC},
    {"lock", 0xF33E},     {"star", 0xF4CE},    {"star-outline", 0xF4D2}, {"robot", 0xF2E6}, {"tiger", 0xF3E9},
    {"car", 0xF10B},      {"flying-car", 0xF01D}, {"home", 0xF2DC},  {"restart", 0xF450}, {"play", 0xF40A},
    {"next", 0xF4AD},     {"list", 0xF279},    {"trophy", 0xF538},   {"cash", 0xF116},    {"jump", 0xF05E},
    {"left", 0xF141},     {"right", 0xF142},   {"close", 0xF156},    {"check", 0xF12C},   {"exit", 0xF206},
    {"power", 0xF425},    {"hourglass", 0xF51F}, {"menu", 0xF35C},   {"fire", 0xF238},    {"rocket", 0xF463},
    {"crosshairs", 0xF1A3}, {"swap", 0xF4E1},  {"camera-switch", 0xF108}, {"flash", 0xF241}, {"brake", 0xF666},
    {"point-up", 0xF05D}, {"point-up-right", 0xF05C}, {"point-right", 0xF054}, {"point-down-right", 0xF043},
    {"point-down", 0xF045}, {"point-down-left", 0xF042}, {"point-left", 0xF04D}, {"point-up-left", 0xF05B},
    {"night", 0xF594},    {"day", 0xF5A8},     {"flag", 0xF23C},     {"map-marker", 0xF34E}, {"gift", 0xF2A1},
};

std::string utf8(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // The icons in the table all take this three-byte form: 0xF178 splits into 0xF, 0x05 and 0x38,
    // giving the bytes EF 85 B8.
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

std::string iconText(std::string_view name) {
  for (auto [n, cp] : kIcons)
    if (n == name) return utf8(cp);
  return {};
}

// The views point at the string literals of the table, so they stay valid after the vector is
// gone.
std::vector<std::string_view> iconNames() {
  std::vector<std::string_view> out;
  for (auto [n, cp] : kIcons) out.push_back(n);
  return out;
}

}  // namespace mf::ui
