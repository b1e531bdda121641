/*
 * Drives the UI widgets the way a player would, by pushing pointer and key events into the input
 * state and running world frames. Widgets answer through bindings to a Receiver component, which
 * appends a line per call, so the tests compare both which calls came and in what order. The
 * fixture builds one canvas and a manager object that holds the receiver; its helpers add widgets
 * at known places so that coordinates can be worked out by hand. Layout and input axes are read
 * directly, and the last test steps an Input of its own without a world.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/binding.h"
#include "engine/reflect/text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/virtual_stick.h"

namespace mf::ui {
namespace {

// Records what the widgets call.
class Receiver : public Behaviour {
  MF_COMPONENT(Receiver, Behaviour)
public:
  std::vector<std::string> calls;
  void hit(std::string what) { calls.push_back(what); }
  // The value becomes a whole percentage, so 0.25 is recorded as "volume 25" and the lists can be
  // compared as text.
  void volume(float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
};

// Describing the methods makes them reachable by name; the bindings below refer to them as
// "Receiver.hit" and "Receiver.volume".
MF_DESCRIBE(Receiver) {
  t.method("hit", &Receiver::hit);
  t.method("volume", &Receiver::volume);
}

// A binding as a scene file would write it.
Binding bind(SceneObject& target, const char* method, const char* arg) {
  Binding b;
  std::string error;
  // A null argument is passed on as "no argument" with an empty string, which keeps it distinct
  // from an argument that is present but empty.
  EXPECT_TRUE(reflect::prepareBinding(method, arg != nullptr, arg ? arg : "", b, error)) << error;
  b.target = Ref<SceneObject>(target);
  return b;
}

class Widgets : public ::testing::Test {
protected:
  World world;
  // Members are initialised in the order they are declared, and each initialiser here uses earlier
  // ones: the system needs the world, makeCanvas needs the scene, and the receiver needs its
  // manager. Reordering them would use members before they exist. The cast is valid because the
  // system added is the UiSystem made on this line.
  UiSystem& ui = static_cast<UiSystem&>(world.addSystem(std::make_unique<UiSystem>()));
  Scene& scene = world.scene();
  SceneObject& canvas = makeCanvas("Canvas", 0);
  SceneObject& manager = scene.createObject("Manager");
  Receiver& receiver = manager.addComponent<Receiver>();

  SceneObject& makeCanvas(const char* name, int order) {
    SceneObject& c = scene.createObject(name);
    c.addComponent<RectTransform>();
    c.addComponent<Canvas>().sortingOrder = order;
    return c;
  }
  // A widget at canvas position (x, y), 100x50, anchored top-left.
  SceneObject& widget(SceneObject& parent, const char* name, float x, float y) {
    SceneObject& o = scene.createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    // With both anchors and the pivot in the same corner, anchoredPosition is the offset of the
    // widget's top-left corner and sizeDelta is its plain size.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {x, y};
    rt.sizeDelta = {100, 50};
    o.addComponent<Image>();
    return o;
  }
  Button& button(SceneObject& parent, const char* name, float x, float y) {
    Button& b = widget(parent, name, x, y).addComponent<Button>();
    // The button's name is the argument of its click, so the recorded calls tell which button was
    // hit.
    b.onClick.push_back(bind(manager, "Receiver.hit", name));
    return b;
  }
  void tap(float x, float y, int pointer = 0) {
    // Both events are queued before the one frame runs, so a press and release within a single
    // frame must still count as a click.
    ui.inputState().push({InputEventType::PointerDown, "", pointer, {x, y}});
    ui.inputState().push({InputEventType::PointerUp, "", pointer, {x, y}});
    world.frame(0.016f);
  }
  void event(InputEventType type, std::string key, int pointer = 0, Vec2 at = {}) {
    ui.inputState().push({type, std::move(key), pointer, at});
    // Each call runs a frame of its own, so a press and a release sent through here fall in
    // different frames, unlike in tap.
    world.frame(0.016f);
  }
};

TEST_F(Widgets, FillAmountIsKeptInRange) {
  auto& img = *widget(canvas, "bar", 0, 0).getComponent<Image>();
  // Infinity gives 0 like NAN, not 1 as a large finite number such as 2 does.
  const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1, 0}, {2, 1}, {1, 1}, {NAN, 0}, {INFINITY, 0}};
  for (auto [in, out] : cases) {
    img.setFillAmount(in);
    EXPECT_EQ(img.fillAmount(), out) << in;
  }
  std::string error;
  ASSERT_TRUE(reflect::setField(img, "fillAmount", "7", error));
  EXPECT_EQ(img.fillAmount(), 1) << "a value from a scene file is kept in range too";
}

TEST_F(Widgets, RectsLayOutFromAnchorsAndScaleWithTheScreen) {
  SceneObject& o = widget(canvas, "w", 10, 20);
  EXPECT_EQ(o.getComponent<RectTransform>()->rect(), (Rect{10, 20, 100, 50}));
  auto& stretch = scene.createObject("stretch", &canvas).addComponent<RectTransform>();
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 1};
  stretch.sizeDelta = {-40, -40};
  // The canvas is 1280x720 here. Anchors on opposite corners make the size the canvas plus
  // sizeDelta: 1280 - 40 = 1240 and 720 - 40 = 680, with the 40 split evenly so that the rect
  // starts at 20.
  EXPECT_EQ(stretch.rect(), (Rect{20, 20, 1240, 680}));
  world.screen() = {2560, 1440};
  EXPECT_FLOAT_EQ(canvas.getComponent<Canvas>()->scaleFactor(), 2.0f);
  // The screen is twice the 1280x720 reference, so every number of the rect doubles, while the
  // canvas units stay as they were.
  EXPECT_EQ(o.getComponent<RectTransform>()->screenRect(), (Rect{20, 40, 200, 100}));
  // The reference size fits inside any screen: the long side gains room instead of cutting it.
  const std::pair<Screen, Rect> shapes[] = {{{1024, 768}, {0, 0, 1280, 960}}, {{2340, 1080}, {0, 0, 1560, 720}},
                                            {{2560, 1080}, {0, 0, 1706.6666f, 720}}, {{640, 360}, {0, 0, 1280, 720}}};
  // The scale is the smaller of the two ratios to 1280x720. For 1024x768 these are 0.8 and about
  // 1.07, so 0.8 gives 1280x960; for 2340x1080 they are about 1.83 and 1.5, so 1.5 gives 1560x720.
  for (auto [screen, rect] : shapes) {
    world.screen() = screen;
    Rect r = canvas.getComponent<Canvas>()->rect();
    EXPECT_NEAR(r.width, rect.width, 0.01f) << screen.width << "x" << screen.height;
    EXPECT_NEAR(r.height, rect.height, 0.01f) << screen.width << "x" << screen.height;
  }
}

// A wide phone's HUD stands in from the notches by part of the extra width, never more than its
// limit; up to 16:9 it fills the screen.
TEST_F(Widgets, ASafeAreaStandsInFromTheEdgesOfWideScreensOnly) {
  SceneObject& hud = scene.createObject("HUD", &canvas);
  hud.addComponent<RectTransform>();
  auto& safe = hud.addComponent<SafeArea>();
  // At 1340x720 the canvas is 60 units wider than the reference, and half of that, 30, goes to
  // each side. At 2340x1080 it is 1560 wide, where half of the extra 280 would be 140, so the
  // limit of 48 applies.
  const std::pair<Screen, float> cases[] = {{{1280, 720}, 0}, {{1024, 768}, 0}, {{1920, 1080}, 0},
                                            {{1340, 720}, 30}, {{2340, 1080}, 48}, {{2560, 1080}, 48}};
  for (auto [screen, inset] : cases) {
    world.screen() = screen;
    // No frame runs in this test, so the inset is recomputed by hand after each change of screen.
    safe.apply();
    const Rect c = canvas.getComponent<Canvas>()->rect(), r = hud.getComponent<RectTransform>()->rect();
    EXPECT_NEAR(r.x, inset, 0.01f) << screen.width << "x" << screen.height;
    EXPECT_NEAR(r.width, c.width - 2 * inset, 0.01f) << screen.width << "x" << screen.height;
    EXPECT_NEAR(r.height, c.height, 0.01f);
  }
}

TEST_F(Widgets, PressGoesToTheTopmostTarget) {
  button(canvas, "under", 0, 0);
  button(canvas, "over", 50, 0);  // later sibling: drawn on top where they overlap
  SceneObject& top = makeCanvas("Popup", 5);
  button(top, "popup", 90, 0);
  // At x = 75 the first two buttons overlap and the later sibling wins. At x = 95 all three do,
  // and the popup wins because its canvas has the higher sorting order. At x = 10 only "under" is
  // hit.
  tap(75, 25);
  tap(95, 25);
  tap(10, 25);
  tap(500, 500);  // nothing there
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"over", "popup", "under"}));
}

TEST_F(Widgets, BlockersAndDisabledButtonsSwallowThePress) {
  Button& b = button(canvas, "b", 0, 0);
  b.interactable = false;
  tap(10, 10);
  EXPECT_TRUE(receiver.calls.empty()) << "not interactable";
  b.interactable = true;
  widget(canvas, "panel", 0, 0);  // an image on top, with no button of its own
  tap(10, 10);
  EXPECT_TRUE(receiver.calls.empty()) << "covered by a panel";
  canvas.findChild("panel")->setActive(false);
  tap(10, 10);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"b"}));
}

TEST_F(Widgets, ClickNeedsTheReleaseOverTheSameButton) {
  button(canvas, "a", 0, 0);
  // The press lands on the button but the release lands on empty canvas, so no click may follow.
  event(InputEventType::PointerDown, "", 0, {10, 10});
  event(InputEventType::PointerUp, "", 0, {500, 500});
  EXPECT_TRUE(receiver.calls.empty());
}

TEST_F(Widgets, HeldButtonsReportDownAndUpAndSeveralTouchesAtOnce) {
  auto& fire = widget(canvas, "fire", 0, 0).addComponent<EventTrigger>();
  fire.onPointerDown.push_back(bind(manager, "Receiver.hit", "fire down"));
  fire.onPointerUp.push_back(bind(manager, "Receiver.hit", "fire up"));
  auto& nitro = widget(canvas, "nitro", 200, 0).addComponent<EventTrigger>();
  nitro.onPointerDown.push_back(bind(manager, "Receiver.hit", "nitro down"));
  nitro.onPointerUp.push_back(bind(manager, "Receiver.hit", "nitro up"));

  // The two presses carry different pointer numbers, and each widget stays held by its own pointer
  // until that one is released.
  event(InputEventType::PointerDown, "", 1, {10, 10});
  event(InputEventType::PointerDown, "", 2, {210, 10});
  EXPECT_TRUE(fire.isPressed());
  EXPECT_TRUE(nitro.isPressed());
  event(InputEventType::PointerMove, "", 1, {700, 700});  // sliding off keeps the hold
  event(InputEventType::PointerUp, "", 2, {210, 10});
  // The release is far outside the widget but still reaches it, because the hold follows the
  // pointer and not its position.
  event(InputEventType::PointerUp, "", 1, {700, 700});
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"fire down", "nitro down", "nitro up", "fire up"}));
}

TEST_F(Widgets, KeyBindingPressesTheSameButton) {
  Button& back = button(canvas, "back", 0, 0);
  back.key = "Escape";
  auto& brake = widget(canvas, "brake", 200, 0).addComponent<EventTrigger>();
  brake.key = "Space";
  brake.onPointerDown.push_back(bind(manager, "Receiver.hit", "brake on"));
  brake.onPointerUp.push_back(bind(manager, "Receiver.hit", "brake off"));

  event(InputEventType::KeyDown, "Space");
  EXPECT_TRUE(brake.isPressed());
  event(InputEventType::KeyDown, "Space");  // auto-repeat while held: no second press
  event(InputEventType::KeyUp, "Space");
  event(InputEventType::KeyDown, "Escape");
  EXPECT_TRUE(receiver.calls.size() == 2) << "a click waits for the key to come up";
  event(InputEventType::KeyUp, "Escape");
  // An inactive button must ignore its key, so this second round of Escape adds nothing and "back"
  // is recorded once.
  canvas.findChild("back")->setActive(false);
  event(InputEventType::KeyDown, "Escape");
  event(InputEventType::KeyUp, "Escape");
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"brake on", "brake off", "back"}));
}

TEST_F(Widgets, ArrowsMoveTheFocusOverLiveButtonsAndEnterClicksIt) {
  SceneObject& panel = widget(canvas, "panel", 0, 0);
  auto& group = panel.addComponent<FocusGroup>();
  // The focus moves through the live buttons only, which are a, c and e. Down therefore steps two
  // places in that list, from a to e, whatever the widgets' positions on the panel.
  group.columns = 2;
  button(panel, "a", 0, 0);
  Button& locked = button(panel, "b", 100, 0);
  locked.interactable = false;
  button(panel, "c", 0, 50);
  SceneObject& hidden = widget(panel, "d", 100, 50);
  hidden.addComponent<Button>();
  hidden.setActive(false);
  button(panel, "e", 0, 100);
  world.frame(0.016f);
  event(InputEventType::KeyDown, "Return");  // no focus and no resting place: Enter does nothing
  event(InputEventType::KeyUp, "Return");
  EXPECT_TRUE(receiver.calls.empty());
  ASSERT_EQ(group.candidates().size(), 3u) << "the locked and the hidden button are skipped";
  event(InputEventType::KeyDown, "Right");  // first arrow focuses the first button
  event(InputEventType::KeyUp, "Right");
  event(InputEventType::KeyDown, "Down");   // two ahead (columns = 2), clamped at the end
  event(InputEventType::KeyUp, "Down");
  event(InputEventType::KeyDown, "Return");
  EXPECT_TRUE(receiver.calls.empty()) << "the click comes on release, as with a pointer";
  event(InputEventType::KeyUp, "Return");
  // Left goes back one place in the list of live buttons, from e to c.
  event(InputEventType::KeyDown, "Left");
  event(InputEventType::KeyUp, "Left");
  event(InputEventType::KeyDown, "Return");
  event(InputEventType::KeyUp, "Return");
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"e", "c"}));
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(group.focused(), nullptr) << "closing the panel forgets the focus";
  // Child indices count every child, the locked b included, so index 2 is c, although c is second
  // among the live buttons.
  group.first = *panel.transform().child(2).object().getComponent<Button>();
  event(InputEventType::KeyDown, "Return");  // the focus rests on `first` until an arrow moves it
  event(InputEventType::KeyUp, "Return");
  event(InputEventType::KeyDown, "Up");      // two back from c, clamped at the start
  event(InputEventType::KeyUp, "Up");
  event(InputEventType::KeyDown, "Return");
  event(InputEventType::KeyUp, "Return");
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"e", "c", "c", "a"}));
}

TEST_F(Widgets, SliderClampsDragsAndReportsChanges) {
  auto& s = widget(canvas, "music", 0, 0).addComponent<Slider>();
  // The "$value" argument stands for the slider's new value, which is how the receiver gets a
  // number that changes from call to call.
  s.onValueChanged.push_back(bind(manager, "Receiver.volume", "$value"));
  s.setValue(0.5f);
  s.setValue(0.5f);  // no change, no call
  s.setValue(3);
  // The slider spans x = 0 to 100, so a press at 25 sets 0.25 at once. The drag to -50 clamps to
  // 0, and the release changes nothing and so reports nothing.
  event(InputEventType::PointerDown, "", 0, {25, 10});
  event(InputEventType::PointerMove, "", 0, {-50, 10});
  event(InputEventType::PointerUp, "", 0, {-50, 10});
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"volume 50", "volume 100", "volume 25", "volume 0"}));
}

TEST_F(Widgets, OnScreenStickDrivesItsAxesWhileHeld) {
  auto& stick = widget(canvas, "stick", 0, 100).addComponent<VirtualStick>();  // 100x50, centre (50, 125)
  stick.axisX = "steering";
  stick.axisY = "throttle";
  Input& in = ui.inputState();
  event(InputEventType::PointerDown, "", 3, {100, 100});  // right edge, top edge
  // The offset from the centre is divided by half the widget's size: 50 / 50 across and 25 / 25
  // upwards. Screen y grows downwards, but pushing up reads as positive.
  EXPECT_EQ(in.axis("steering"), 1);
  EXPECT_EQ(in.axis("throttle"), 1);
  event(InputEventType::PointerMove, "", 3, {25, 125});
  // The pointer is 25 left of the centre, half of the 50 to the edge, and level with it.
  EXPECT_EQ(in.axis("steering"), -0.5f);
  EXPECT_EQ(in.axis("throttle"), 0);
  event(InputEventType::PointerMove, "", 3, {-500, 900});  // dragged far off: clamped
  EXPECT_EQ(in.axis("steering"), -1);
  event(InputEventType::PointerUp, "", 3, {-500, 900});
  EXPECT_EQ(in.axis("steering"), 0) << "letting go centres the stick";
}

TEST_F(Widgets, AxesSumKeysPadAndSticksWithinTheirRange) {
  Input& in = ui.inputState();
  event(InputEventType::KeyDown, "W");
  // One key may feed several axes: W drives both throttle and moveY.
  EXPECT_EQ(in.axis("throttle"), 1);
  EXPECT_EQ(in.axis("moveY"), 1);
  // The pad's 0.5 adds to the key's 1, and the sum of 1.5 is cut to 1. Once W is up, the pad's
  // share is left alone.
  in.setGamepadAxis("PadRT", 0.5f);
  EXPECT_EQ(in.axis("throttle"), 1) << "clamped";
  event(InputEventType::KeyUp, "W");
  EXPECT_EQ(in.axis("throttle"), 0.5f);
  in.setStickAxis("steering", -0.25f);
  event(InputEventType::KeyDown, "A");
  // The stick's -0.25 and the key's -1 add up to -1.25, which is cut to -1.
  EXPECT_EQ(in.axis("steering"), -1);
  // An override replaces the sum instead of joining it: A is still held, yet the axis reads
  // exactly 0.3.
  in.setAxisOverride("steering", 0.3f);
  EXPECT_EQ(in.axis("steering"), 0.3f);
  EXPECT_EQ(in.axis("nosuchaxis"), 0);
}

TEST(Input, AShortcutPressIsTakenByTheFirstCallerOfItsFrameOnly) {
  Input in;
  in.push({InputEventType::KeyDown, "F3"});
  in.push({InputEventType::KeyDown, "F4"});
  // Without a UiSystem the test must begin each frame itself; the queued events show in the reads
  // after this call.
  in.beginFrame();
  EXPECT_TRUE(in.takeKeyDown("F3"));
  EXPECT_FALSE(in.takeKeyDown("F3")) << "a second listener sees it handled";
  EXPECT_TRUE(in.keyDown("F3")) << "taking a press does not hide it from plain reads";
  EXPECT_TRUE(in.takeKeyDown("F4")) << "each key is taken on its own";
  EXPECT_FALSE(in.takeKeyDown("F5")) << "a key that did not go down";
  in.beginFrame();
  EXPECT_FALSE(in.takeKeyDown("F3")) << "held, not pressed again";
  // Release and press arrive in the same frame, so the key is down at the end of both frames. It
  // must still count as a fresh press that can be taken.
  in.push({InputEventType::KeyUp, "F3"});
  in.push({InputEventType::KeyDown, "F3"});
  in.beginFrame();
  EXPECT_TRUE(in.takeKeyDown("F3")) << "the next press is new";
}

}  // namespace
}  // namespace mf::ui
