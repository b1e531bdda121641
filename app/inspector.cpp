/*
 * Draws the developer overlay when MF_HAVE_IMGUI is defined; otherwise the members are stubs and
 * create returns null, which callers must test for. The hook set on the window toggles the
 * overlay, feeds events to ImGui and returns true for those the overlay keeps. draw records a
 * frame time on each call and, while visible, builds and renders one complete ImGui frame: tree
 * sets selected_, and components shows and edits the object it refers to. The window is held by
 * reference and must outlive the Inspector, whose destructor still uses it.
 */
#include "app/inspector.h"

#ifdef MF_HAVE_IMGUI
#include <SDL.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#endif

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/reflect/text.h"
#include "engine/render/render_system.h"

namespace mf::app {

#ifndef MF_HAVE_IMGUI

std::unique_ptr<Inspector> Inspector::create(platform::Window&, render::RenderSystem&) { return nullptr; }
Inspector::Inspector(platform::Window& w, render::RenderSystem& r) : window_(w), renderer_(r) {}
Inspector::~Inspector() = default;
void Inspector::draw(World&) {}
void Inspector::tree(SceneObject&) {}
void Inspector::components(SceneObject&) {}

#else

std::unique_ptr<Inspector> Inspector::create(platform::Window& window, render::RenderSystem& renderer) {
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<Inspector>(new Inspector(window, renderer));
}

// The ImGui context has to exist before GetIO and both backends are used.
Inspector::Inspector(platform::Window& window, render::RenderSystem& renderer) : window_(window), renderer_(renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // the layout is not worth a file in the user's folder
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.sdlWindow()), window.glContext());
  // The shader version line must suit the context the window really got: GLSL ES 3.00 for an ES
  // profile, desktop GLSL 3.30 for anything else.
  int profile = 0;
  SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
  ImGui_ImplOpenGL3_Init(profile == SDL_GL_CONTEXT_PROFILE_ES ? "#version 300 es" : "#version 330 core");
  window.rawEvent = [this](const void* raw) {
    const auto* e = static_cast<const SDL_Event*>(raw);
    // Key repeats are left out, or holding F1 would flicker the overlay. This test precedes the
    // visibility test because F1 must also work while the overlay is hidden.
    if (e->type == SDL_KEYDOWN && e->key.keysym.sym == SDLK_F1 && !e->key.repeat) {
      visible_ = !visible_;
      return true;
    }
    if (!visible_) return false;
    ImGui_ImplSDL2_ProcessEvent(e);
    const ImGuiIO& io = ImGui::GetIO();
    bool mouse = e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP || e->type == SDL_MOUSEMOTION || e->type == SDL_MOUSEWHEEL;
    bool keys = e->type == SDL_KEYDOWN || e->type == SDL_KEYUP || e->type == SDL_TEXTINPUT;
    // What the overlay uses does not reach the game as well.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
  };
}

Inspector::~Inspector() {
  // The hook captures `this` and calls into ImGui, so it goes first; the rest is taken down in the
  // reverse order of its setup.
  window_.rawEvent = nullptr;
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

// Draws one object and, if its node is open, its children by recursion. The object's address
// serves as the ImGui ID, so siblings with the same name stay separate nodes.
void Inspector::tree(SceneObject& o) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.transform().childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (o.handle() == selected_) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, IM_COL32(140, 140, 140, 255));
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
  if (!o.activeInHierarchy()) ImGui::PopStyleColor();
  // The status belongs to an edit of the previous selection, so it is cleared with it.
  if (ImGui::IsItemClicked()) selected_ = o.handle(), status_.clear();
  if (open) {
    for (Transform* c : o.transform().children()) tree(c->object());
    // TreeNodeEx pushes a level only when it returns true, so the pop belongs inside this branch.
    ImGui::TreePop();
  }
}

void Inspector::components(SceneObject& o) {
  ImGui::Text("%s", o.path().c_str());
  bool active = o.activeSelf();
  if (ImGui::Checkbox("active", &active)) o.setActive(active);
  const Transform& t = o.transform();
  Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
  ImGui::Text("position %.2f %.2f %.2f", p.x, p.y, p.z);
  ImGui::Text("rotation %.1f %.1f %.1f", r.x, r.y, r.z);
  ImGui::Text("scale    %.2f %.2f %.2f", s.x, s.y, s.z);
  for (Component* c : o.components()) {
    if (c->isDestroyed()) continue;
    // Components share labels such as "enabled"; without an ID of their own, ImGui would confuse
    // their widgets.
    ImGui::PushID(c);
    if (ImGui::CollapsingHeader(c->type().name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
      bool enabled = c->enabled();
      if (ImGui::Checkbox("enabled", &enabled)) c->setEnabled(enabled);
      for (const FieldInfo* f : c->type().allFields()) {
        // The text is read afresh every frame, so the field follows the running game. While a
        // field is being edited ImGui works on its own copy, and refilling buf does not undo the
        // typing.
        std::string text = reflect::getFieldText(*c, *f);
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s", text.c_str());
        if (ImGui::InputText(f->name.c_str(), buf, sizeof buf, ImGuiInputTextFlags_EnterReturnsTrue)) {
          std::string error;
          status_ = reflect::setFieldText(*c, *f, buf, error) ? "set " + f->name : error;
        }
      }
    }
    ImGui::PopID();
  }
  if (!status_.empty()) ImGui::TextWrapped("%s", status_.c_str());
}

void Inspector::draw(World& world) {
  // Recorded before the visibility test, so the graph already has its history when the overlay
  // opens. frameAt_ only grows; the remainder picks the slot, overwriting the oldest of the 240.
  frameMs_[frameAt_++ % frameMs_.size()] = world.time().unscaledDeltaTime * 1000.0f;
  if (!visible_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  Scene& scene = world.scene();

  ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 500), ImGuiCond_FirstUseEver);
  // Begin returns false when the window is collapsed, yet End must still be called, which is why
  // it stands outside the branch. The same holds for the windows below.
  if (ImGui::Begin("Scene")) {
    ImGui::Text("%s: %zu objects", scene.name().c_str(), scene.objectCount());
    ImGui::Text("delayed calls pending: %zu", scene.pendingCallCount());
    ImGui::Text("routines running: %zu", scene.routineCount());
    ImGui::Separator();
    for (SceneObject* root : scene.roots()) tree(*root);
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(320, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(340, 500), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Object")) {
    // The handle is resolved again each frame, as the selected object may have been destroyed
    // since the click.
    auto* o = Ref<SceneObject>::fromHandle(selected_).get();
    if (o && !o->isDestroyed())
      components(*o);
    else
      ImGui::TextUnformatted("Select an object in the scene tree.");
  }
  ImGui::End();

  ImGui::SetNextWindowPos(ImVec2(670, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(320, 190), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Frame")) {
    std::array<float, 240> ordered;
    // Unrolls the ring from oldest to newest. After 241 frames frameAt_ is 241, so i = 0 reads
    // slot 1 (the second frame) and i = 239 reads slot 0 (the latest). Slots not yet written hold
    // zero.
    for (std::size_t i = 0; i < ordered.size(); ++i) ordered[i] = frameMs_[(frameAt_ + i) % frameMs_.size()];
    float worst = *std::max_element(ordered.begin(), ordered.end());
    const Time& t = world.time();
    ImGui::Text("frame %.2f ms (%.0f fps), worst %.2f ms", t.unscaledDeltaTime * 1000, t.unscaledDeltaTime > 0 ? 1 / t.unscaledDeltaTime : 0, worst);
    // The top of the scale is at least 33 ms, so small variations in short frames are not blown up
    // to full height.
    ImGui::PlotLines("##ms", ordered.data(), static_cast<int>(ordered.size()), 0, nullptr, 0, std::max(33.0f, worst), ImVec2(-1, 60));
    const render::RenderStats& s = renderer_.stats();
    ImGui::Text("draw calls %d, state changes %d", s.drawCalls, s.stateChanges);
    ImGui::Text("shapes drawn %d, culled %d", s.itemsDrawn, s.itemsCulled);
    ImGui::Text("time scale %.2f, screen %dx%d", t.timeScale, world.screen().width, world.screen().height);
  }
  ImGui::End();

  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

#endif

}  // namespace mf::app
