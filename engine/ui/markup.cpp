/*
 * Splits text with bold, size and color tags into runs of one style each. parseMarkup() keeps a
 * stack of styles with the base at the bottom: an opening tag pushes a changed copy of the top and
 * a closing tag pops it, each after the text gathered so far is flushed in the old style. Markup
 * it cannot read, such as an unknown tag or wrong nesting, makes it return the whole text as one
 * plain run, tags included.
 */
#include "engine/ui/markup.h"

#include <charconv>
#include <optional>

#include "engine/reflect/codec.h"

namespace mf::ui {
namespace {

struct Style {
  enum Kind { Size, Colour, Bold } kind;
  float size;
  Color color;
  bool bold;
};

std::optional<Style> openTag(std::string_view tag, const Style& current) {
  Style s = current;
  if (tag == "b") {
    s.kind = Style::Bold;
    s.bold = true;
    return s;
  }
  if (tag.starts_with("size=")) {
    float size;
    if (!reflect::parseFloat(tag.substr(5), size) || size <= 0 || size > 1000) return std::nullopt;
    s.kind = Style::Size;
    s.size = size;
    return s;
  }
  if (tag.starts_with("color=")) {
    std::string_view v = tag.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (v.empty() || v.front() != '#') return std::nullopt;
    Color c;
    if (!reflect::parseColor(v, c)) return std::nullopt;
    s.kind = Style::Colour;
    s.color = c;
    return s;
  }
  return std::nullopt;
}

std::optional<Style::Kind> closeTag(std::string_view tag) {
  if (tag == "/b") return Style::Bold;
  if (tag == "/size") return Style::Size;
  if (tag == "/color") return Style::Colour;
  return std::nullopt;
}

}  // namespace

std::vector<TextRun> parseMarkup(std::string_view text, float baseSize, Color baseColor) {
  const std::vector<TextRun> plain = {TextRun{std::string(text), baseSize, baseColor, false}};
  std::vector<Style> stack = {Style{Style::Bold, baseSize, baseColor, false}};
  std::vector<TextRun> runs;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    const Style& s = stack.back();
    runs.push_back({std::move(pending), s.size, s.color, s.bold});
    // A moved-from string has no promised content, so it is cleared before the next run gathers in
    // it.
    pending.clear();
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      pending += text[i++];
      continue;
    }
    std::size_t end = text.find('>', i);
    if (end == std::string_view::npos) return plain;
    std::string_view tag = text.substr(i + 1, end - i - 1);
    if (auto kind = closeTag(tag)) {
      // The base style is itself of kind Bold, so without the size test a stray closing bold tag
      // would pop it and leave the stack empty.
      if (stack.size() < 2 || stack.back().kind != *kind) return plain;
      flush();
      stack.pop_back();
    } else if (auto style = openTag(tag, stack.back())) {
      // The base plus 64 open tags fit; a 65th nested tag makes the text plain.
      if (stack.size() > 64) return plain;
      flush();
      stack.push_back(*style);
    } else {
      return plain;
    }
    i = end + 1;
  }
  // A tag still open at the end also makes the whole text plain.
  if (stack.size() != 1) return plain;
  flush();
  return runs;
}

std::string stripMarkup(std::string_view text) {
  std::string out;
  for (const TextRun& r : parseMarkup(text, 1, Color{})) out += r.text;
  return out;
}

}  // namespace mf::ui
