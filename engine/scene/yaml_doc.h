#pragma once
// A YAML document read into a small tree of maps, sequences and scalars, each with its line.
// Every data file is read through this tree: it is built from libyaml's events in one pass, keeps
// the order of map keys, and refuses what a data file never needs and what could make reading it
// blow up (anchors, aliases, deep nesting, huge input, text that is not UTF-8).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mf::scene {

struct DocNode {
  enum class Kind { Null, Scalar, Sequence, Map };
  Kind kind = Kind::Null;
  int line = 0;                    // 1-based
  std::string text;                // scalars
  std::vector<DocNode> items;      // sequence items, or map values
  std::vector<std::string> keys;   // map keys, parallel to items
  std::vector<int> keyLines;

  bool isNull() const { return kind == Kind::Null; }
  bool isScalar() const { return kind == Kind::Scalar; }
  bool isSequence() const { return kind == Kind::Sequence; }
  bool isMap() const { return kind == Kind::Map; }
  const DocNode* find(std::string_view key) const;
  // "a map", "a list", "the text \"abc\"", "nothing": for "found ..." in messages.
  std::string describe() const;
};

struct DocError {
  int line = 0;
  std::string message;
};

// Deep enough for objects nested to the loader's own limit (each level is a list and a map).
inline constexpr int kMaxYamlDepth = 160;
inline constexpr std::size_t kMaxYamlBytes = 32u << 20;

// Reads one document (an empty text gives a Null root). False with `error` on bad YAML.
bool parseYaml(std::string_view text, DocNode& root, DocError& error);

}  // namespace mf::scene
