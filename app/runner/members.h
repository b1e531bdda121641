#pragma once
// The words that scripts use to name things: absolute object paths and TYPE.MEMBER, checked when
// the script is parsed and looked up in the scene when it runs.
#include <string>

namespace mf {
class Component;
class Scene;
}  // namespace mf

namespace mf::app {

bool isPath(const std::string& word);
bool isNumber(const std::string& word);

// "Type.member": the type must be registered and have that field (or method).
bool checkMember(const std::string& word, bool field, std::string& why);

struct Member {
  Component* component = nullptr;  // the first of the type in the scene; null with `why` set
  std::string name;
};
Member findMember(Scene& scene, const std::string& word, std::string& why);

}  // namespace mf::app
