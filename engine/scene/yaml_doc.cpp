#include "engine/scene/yaml_doc.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <sstream>

namespace mf::scene {

const DocNode* DocNode::find(std::string_view key) const {
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return &items[i];
  return nullptr;
}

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
  std::string shown = text.size() > 60 ? text.substr(0, 57) + "..." : text;
  return "\"" + shown + "\"";
}

namespace {

// Thrown from the event handler to stop the parser at the first refused construct.
struct Refused {
  int line;
  std::string message;
};

class TreeBuilder final : public YAML::EventHandler {
public:
  explicit TreeBuilder(DocNode& root) : root_(root) {}

  void OnDocumentStart(const YAML::Mark&) override {
    if (++documents_ > 1) throw Refused{0, "expected one YAML document, found several"};
  }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& m, YAML::anchor_t a) override { place(m, a, DocNode::Kind::Null); }
  void OnAlias(const YAML::Mark& m, YAML::anchor_t) override {
    throw Refused{m.line + 1, "expected plain values, found an alias (*name); anchors and aliases are not supported"};
  }
  void OnScalar(const YAML::Mark& m, const std::string&, YAML::anchor_t a, const std::string& value) override {
    if (!stack_.empty() && stack_.back().node->isMap() && !stack_.back().pendingKey) {
      refuseAnchor(m, a);
      Open& top = stack_.back();
      for (const auto& k : top.node->keys)
        if (k == value) throw Refused{m.line + 1, "expected each key once in a map, found \"" + k + "\" twice"};
      top.pendingKey = true;
      top.key = value;
      top.keyLine = m.line + 1;
      return;
    }
    place(m, a, DocNode::Kind::Scalar).text = value;
  }
  void OnSequenceStart(const YAML::Mark& m, const std::string&, YAML::anchor_t a, YAML::EmitterStyle::value) override {
    open(place(m, a, DocNode::Kind::Sequence), m);
  }
  void OnSequenceEnd() override { stack_.pop_back(); }
  void OnMapStart(const YAML::Mark& m, const std::string&, YAML::anchor_t a, YAML::EmitterStyle::value) override {
    open(place(m, a, DocNode::Kind::Map), m);
  }
  void OnMapEnd() override { stack_.pop_back(); }

private:
  struct Open {
    DocNode* node;
    bool pendingKey = false;  // maps: a key has been read, its value comes next
    std::string key;
    int keyLine = 0;
  };

  static void refuseAnchor(const YAML::Mark& m, YAML::anchor_t anchor) {
    if (anchor != YAML::NullAnchor)
      throw Refused{m.line + 1, "expected plain values, found an anchor (&name); anchors and aliases are not supported"};
  }

  // Pointers to open containers stay valid: a container's vector grows only while it is the
  // innermost open one, so no open child can be moved.
  DocNode& place(const YAML::Mark& m, YAML::anchor_t anchor, DocNode::Kind kind) {
    refuseAnchor(m, anchor);
    DocNode* slot;
    if (stack_.empty()) {
      if (rootPlaced_) throw Refused{m.line + 1, "expected one root value"};
      rootPlaced_ = true;
      slot = &root_;
    } else {
      Open& top = stack_.back();
      if (top.node->isMap()) {
        if (!top.pendingKey) throw Refused{m.line + 1, "expected a plain text as a map key, found a list, map or nothing"};
        top.pendingKey = false;
        top.node->keys.push_back(std::move(top.key));
        top.node->keyLines.push_back(top.keyLine);
      }
      top.node->items.emplace_back();
      slot = &top.node->items.back();
    }
    slot->kind = kind;
    slot->line = m.line + 1;
    return *slot;
  }

  void open(DocNode& n, const YAML::Mark& m) {
    if (static_cast<int>(stack_.size()) >= kMaxYamlDepth)
      throw Refused{m.line + 1, "expected at most " + std::to_string(kMaxYamlDepth) + " levels of nesting, found more"};
    stack_.push_back(Open{&n, false, {}, 0});
  }

  DocNode& root_;
  std::vector<Open> stack_;
  bool rootPlaced_ = false;
  int documents_ = 0;
};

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
  try {
    std::istringstream in{std::string(text)};
    YAML::Parser parser(in);
    TreeBuilder builder(root);
    while (parser.HandleNextDocument(builder)) {
    }
    return true;
  } catch (const Refused& r) {
    error = {r.line, r.message};
  } catch (const YAML::Exception& e) {
    error = {e.mark.line >= 0 ? e.mark.line + 1 : 0, "expected valid YAML, found: " + e.msg};
  } catch (const std::exception& e) {
    error = {0, std::string("expected valid YAML, found: ") + e.what()};
  }
  root = DocNode{};
  return false;
}

}  // namespace mf::scene
