/*
 * Turns YAML text into a tree of DocNodes that remember their lines, so later stages can point at
 * the faulty value. parseYaml checks the text as a whole, then feeds libyaml's events one by one
 * to TreeBuilder, which hangs each value on the innermost open container. Building stops at the
 * first problem, and the caller then gets an error and an empty root instead of part of a tree.
 */
#include "engine/scene/yaml_doc.h"

#include <yaml.h>

#include <algorithm>
#include <unordered_set>

namespace mf::scene {

const DocNode* DocNode::find(std::string_view key) const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

// Words a value for the "found ..." half of an error. A short list of scalars is shown in full, as
// in [1, 2, 3]; one with nested items or running past about 60 characters is given by its length.
std::string DocNode::describe() const {
  switch (kind) {
    case Kind::Null: return "nothing";
    case Kind::Map: return "a map";
    case Kind::Sequence: {
      std::string shown = "[";
      for (const DocNode& item : items) {
        if (!item.isScalar() || shown.size() > 60) return "a list of " + std::to_string(items.size());
        shown += (shown.size() > 1 ? ", " : "") + item.text;
      }
      return shown + "]";
    }
    case Kind::Scalar: break;
  }
  // 57 characters and the dots make 60 at most.
  std::string shown = text.size() > 60 ? text.substr(0, 57) + "..." : text;
  return "\"" + shown + "\"";
}

namespace {

bool isNullText(std::string_view v) { return v.empty() || v == "~" || v == "null" || v == "Null" || v == "NULL"; }

// Builds the tree from libyaml's events. Each container is kept open on a stack while its items are
// read; map keys are checked for repeats through a set, so that a large map reads in linear time.
class TreeBuilder {
public:
  explicit TreeBuilder(DocNode& root) : root_(root) {}

  // False with `error` at the first construct a scene file may not use.
  bool take(const yaml_event_t& e, DocError& error) {
    const int line = static_cast<int>(e.start_mark.line) + 1;
    switch (e.type) {
      case YAML_DOCUMENT_START_EVENT:
        if (++documents_ > 1) return refuse(error, 0, "expected one YAML document, found several");
        return true;
      case YAML_ALIAS_EVENT:
        return refuse(error, line, "expected plain values, found an alias (*name); anchors and aliases are not supported");
      case YAML_SCALAR_EVENT: {
        if (e.data.scalar.anchor) return refuseAnchor(error, line);
        std::string_view value(reinterpret_cast<const char*>(e.data.scalar.value), e.data.scalar.length);
        // Only a plain, untagged scalar can be null: ~ is nothing, while "~" in quotes is text.
        const bool null = e.data.scalar.style == YAML_PLAIN_SCALAR_STYLE && !e.data.scalar.tag && isNullText(value);
        // Inside a map, scalars alternate between key and value; without a pending key this one is
        // the key.
        if (!stack_.empty() && stack_.back().node->isMap() && !stack_.back().pendingKey) {
          if (null) return refuse(error, line, "expected a plain text as a map key, found a list, map or nothing");
          return key(std::string(value), line, error);
        }
        DocNode* n = place(line, null ? DocNode::Kind::Null : DocNode::Kind::Scalar, error);
        if (n && !null) n->text.assign(value);
        return n != nullptr;
      }
      case YAML_SEQUENCE_START_EVENT:
        if (e.data.sequence_start.anchor) return refuseAnchor(error, line);
        return open(place(line, DocNode::Kind::Sequence, error), line, error);
      case YAML_MAPPING_START_EVENT:
        if (e.data.mapping_start.anchor) return refuseAnchor(error, line);
        return open(place(line, DocNode::Kind::Map, error), line, error);
      case YAML_SEQUENCE_END_EVENT:
      // The parser reports ends in matching order, so the container closed is the one on top.
      case YAML_MAPPING_END_EVENT: stack_.pop_back(); return true;
      default: return true;
    }
  }

private:
  // A container whose end has not been read. For a map it also holds the key until its value
  // arrives.
  struct Open {
    DocNode* node;
    bool pendingKey = false;  // maps: a key has been read, its value comes next
    std::string key;
    int keyLine = 0;
    std::unordered_set<std::string> keys;  // maps of many keys: every key so far
  };
  static constexpr std::size_t kScanKeys = 16;

  static bool refuse(DocError& error, int line, std::string message) {
    error = {line, std::move(message)};
    return false;
  }
  static bool refuseAnchor(DocError& error, int line) {
    return refuse(error, line, "expected plain values, found an anchor (&name); anchors and aliases are not supported");
  }

  // Checks the key and holds it back; place adds it to the node together with the value, which
  // keeps keys, keyLines and items the same length.
  bool key(std::string value, int line, DocError& error) {
    Open& top = stack_.back();
    // Most maps have a handful of keys, where a scan beats a set; a set takes over past that.
    const std::vector<std::string>& keys = top.node->keys;
    bool repeated;
    if (keys.size() < kScanKeys) {
      repeated = std::find(keys.begin(), keys.end(), value) != keys.end();
    } else {
      // Runs at the 17th key, when the set is still empty, and takes over the 16 before it. Later
      // keys are inserted as they come, so the set stays complete.
      if (top.keys.empty()) top.keys.insert(keys.begin(), keys.end());
      repeated = !top.keys.insert(value).second;
    }
    if (repeated) return refuse(error, line, "expected each key once in a map, found \"" + value + "\" twice");
    top.pendingKey = true;
    top.key = std::move(value);
    top.keyLine = line;
    return true;
  }

  // Pointers to open containers stay valid: a container's vector grows only while it is the
  // innermost open one, so no open child can be moved.
  DocNode* place(int line, DocNode::Kind kind, DocError& error) {
    DocNode* slot;
    if (stack_.empty()) {
      if (rootPlaced_) return refuse(error, line, "expected one root value"), nullptr;
      rootPlaced_ = true;
      slot = &root_;
    } else {
      Open& top = stack_.back();
      if (top.node->isMap()) {
        // Scalar keys were taken before this point, so what arrives here without a pending key is
        // a list or map used as a key.
        if (!top.pendingKey)
          return refuse(error, line, "expected a plain text as a map key, found a list, map or nothing"), nullptr;
        top.pendingKey = false;
        top.node->keys.push_back(std::move(top.key));
        top.node->keyLines.push_back(top.keyLine);
      }
      top.node->items.emplace_back();
      slot = &top.node->items.back();
    }
    slot->kind = kind;
    slot->line = line;
    return slot;
  }

  bool open(DocNode* n, int line, DocError& error) {
    // The error has already been written by place.
    if (!n) return false;
    // The stack holds the containers around this one, so exactly kMaxYamlDepth may be open at
    // once.
    if (static_cast<int>(stack_.size()) >= kMaxYamlDepth)
      return refuse(error, line, "expected at most " + std::to_string(kMaxYamlDepth) + " levels of nesting, found more");
    stack_.push_back(Open{n, false, {}, 0, {}});
    return true;
  }

  DocNode& root_;
  std::vector<Open> stack_;
  bool rootPlaced_ = false;
  int documents_ = 0;
};

// The 1-based line of a byte offset, for the reader's errors, which carry no line of their own.
int lineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Reader errors come with a byte offset, which is turned into a line by counting newlines. Other
// errors carry a mark whose line starts at 0, hence the added 1.
DocError parserError(const yaml_parser_t& p, std::string_view text) {
  if (p.error == YAML_READER_ERROR) {
    const std::string what = p.problem ? p.problem : "unreadable text";
    if (what.find("UTF-8") != std::string::npos || what.find("UTF-16") != std::string::npos)
      return {lineAt(text, p.problem_offset), "expected UTF-8 text, found a byte that is not (" + what + ")"};
    return {lineAt(text, p.problem_offset), "expected text, found: " + what};
  }
  std::string what = p.problem ? p.problem : "a malformed document";
  if (p.context) what = std::string(p.context) + ": " + what;
  return {static_cast<int>(p.problem_mark.line) + 1, "expected valid YAML, found: " + what};
}

}  // namespace

bool parseYaml(std::string_view text, DocNode& root, DocError& error) {
  root = DocNode{};
  if (text.size() > kMaxYamlBytes) {
    error = {0, "expected at most " + std::to_string(kMaxYamlBytes >> 20) + " MB, found " +
                    std::to_string(text.size()) + " bytes"};
    return false;
  }
  if (text.find('\0') != std::string_view::npos) {
    error = {0, "expected text, found a NUL byte"};
    return false;
  }
  yaml_parser_t parser;
  if (!yaml_parser_initialize(&parser)) {
    error = {0, "expected valid YAML, found: no memory for the parser"};
    return false;
  }
  // The parser reads from `text` in place, so the text has to stay alive until the parser is
  // deleted.
  yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  TreeBuilder builder(root);
  bool ok = true;
  for (bool done = false; ok && !done;) {
    yaml_event_t event;
    if (!yaml_parser_parse(&parser, &event)) {
      error = parserError(parser, text);
      ok = false;
      // Leaves the loop but not the function, so that the parser is still deleted below.
      break;
    }
    done = event.type == YAML_STREAM_END_EVENT;
    // The builder copies the text it keeps, so the event can be freed straight after, whether it
    // was accepted or refused.
    ok = builder.take(event, error);
    yaml_event_delete(&event);
  }
  yaml_parser_delete(&parser);
  if (!ok) root = DocNode{};
  return ok;
}

}  // namespace mf::scene
