// The UI draw list: text placement by alignment and wrapping, mark-up colours, filled images,
// and which widgets of which canvases are drawn in what order. Uses the real fonts, no GL.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/data_path.h"
#include "engine/render/text_layout.h"
#include "engine/render/ui_draw.h"
#include "engine/ui/appear.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/selectable.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace mf::render {
namespace {

// Checks what the UI drawing code hands to the renderer without rendering it: layoutText,
// addFilledRect and buildUi put vertices and batches into a UiDrawList, and the tests read
// positions, colours, areas and texture numbers back from it. Text tests measure the returned
// rectangle or the glyph quads, and fill tests sum triangle areas. Widget tests build a World,
// place widgets through canvasRoot and image, then call buildUi. Those that need focus, presses or
// animation call ui::install first and step world.frame between drawings, since a change of state
// shows only after a frame. One atlas, built on first use, serves them all.
GlyphAtlas& atlas() {
  static GlyphAtlas a;
  return a;
}

std::vector<ui::TextRun> plain(const std::string& s, float size = 20) { return {{s, size, Color{1, 1, 1, 1}, false}}; }

TEST(TextLayout, AlignmentPlacesTheTextInItsRectangle) {
  ASSERT_TRUE(atlas().ok()) << atlas().error();
  const ui::Rect box{100, 50, 400, 200};
  struct Case {
    ui::TextAnchor anchor;
    int column, row;  // 0 start, 1 centre, 2 end
  };
  for (Case c : {Case{ui::TextAnchor::UpperLeft, 0, 0}, Case{ui::TextAnchor::MiddleCenter, 1, 1}, Case{ui::TextAnchor::LowerRight, 2, 2},
                 Case{ui::TextAnchor::UpperRight, 2, 0}, Case{ui::TextAnchor::LowerLeft, 0, 2}}) {
    // With a null list nothing is drawn; only the returned bounds of the text are under test.
    ui::Rect r = layoutText(atlas(), plain("Hello"), {box, c.anchor, true, 1}, nullptr);
    ASSERT_GT(r.width, 20);
    EXPECT_GE(r.x, box.x - 1);
    EXPECT_LE(r.x + r.width, box.x + box.width + 1);
    EXPECT_GE(r.y, box.y - 1);
    EXPECT_LE(r.y + r.height, box.y + box.height + 1);
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // The text's centre must fall in the right part of the box, whatever the font's exact widths.
    // For column 0 the target is 100 + 400 * 0.1 = 140 with a tolerance of 40, so 100 to 180;
    // column 1 allows 260 to 340 and column 2 allows 420 to 500.
    float wantX = box.x + box.width * (c.column == 0 ? 0.1f : c.column == 1 ? 0.5f : 0.9f);
    float wantY = box.y + box.height * (c.row == 0 ? 0.1f : c.row == 1 ? 0.5f : 0.9f);
    EXPECT_NEAR(cx, wantX, box.width * 0.1f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(cy, wantY, box.height * 0.1f) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayout, LongTextWrapsAtSpacesAndNewlinesBreak) {
  const ui::Rect narrow{0, 0, 120, 400};
  // In the layout box the third field turns wrapping on and the fourth is the canvas scale. The
  // height and width of this single word are the yardstick for the other layouts.
  ui::Rect one = layoutText(atlas(), plain("word"), {narrow, ui::TextAnchor::UpperLeft, true, 1}, nullptr);
  ui::Rect wrapped = layoutText(atlas(), plain("word word word word"), {narrow, ui::TextAnchor::UpperLeft, true, 1}, nullptr);
  ui::Rect unwrapped = layoutText(atlas(), plain("word word word word"), {narrow, ui::TextAnchor::UpperLeft, false, 1}, nullptr);
  ui::Rect broken = layoutText(atlas(), plain("word\nword"), {{0, 0, 1000, 400}, ui::TextAnchor::UpperLeft, true, 1}, nullptr);
  EXPECT_LE(wrapped.width, narrow.width + 1);
  // The factor asks for roughly three lines without fixing how many words fit on each, which
  // depends on the font.
  EXPECT_GT(wrapped.height, one.height * 2.5f);
  EXPECT_GT(unwrapped.width, narrow.width);
  EXPECT_GT(broken.height, one.height * 1.5f);
  // The second word must start again at the left: had it carried on from the first, the width
  // would be about double.
  EXPECT_LT(broken.width, one.width * 1.2f);
  // A canvas scale makes the glyphs bigger.
  ui::Rect scaled = layoutText(atlas(), plain("word"), {{0, 0, 1000, 400}, ui::TextAnchor::UpperLeft, true, 2}, nullptr);
  EXPECT_NEAR(scaled.width, one.width * 2, one.width * 0.2f);
}

TEST(TextLayout, MarkupRunsKeepTheirColoursAndSizes) {
  UiDrawList list;
  auto runs = ui::parseMarkup("a<color=#ff0000>b</color><size=40>c</size>", 20, Color{1, 1, 1, 1});
  layoutText(atlas(), runs, {{0, 0, 500, 100}, ui::TextAnchor::UpperLeft, true, 1}, &list);
  // Six vertices a glyph put "a" at 0, "b" at 6 and "c" at 12, which is what the indices below
  // rely on.
  ASSERT_EQ(list.vertices.size(), 18u);  // three glyphs, two triangles each
  EXPECT_EQ(list.vertices[0].g, 255);
  EXPECT_EQ(list.vertices[6].r, 255);
  EXPECT_EQ(list.vertices[6].g, 0);
  // The first and third vertices of a glyph quad differ in y by its height. A "b" is taller than a
  // "c" of the same size, so doubling the size from 20 to 40 is only asked to give more than 1.5
  // times the height.
  float hB = list.vertices[8].y - list.vertices[6].y, hC = list.vertices[14].y - list.vertices[12].y;
  EXPECT_GT(std::fabs(hC), std::fabs(hB) * 1.5f);
  for (const UiBatch& b : list.batches) EXPECT_EQ(b.texture, 1);
}

// A root canvas for the widgets of a test.
SceneObject& canvasRoot(Scene& s) {
  SceneObject& canvas = s.createObject("Canvas");
  canvas.addComponent<ui::RectTransform>();
  canvas.addComponent<ui::Canvas>();
  return canvas;
}

// Sums half the absolute cross product of each triangle's edges, so winding does not matter:
// (0,0), (10,0), (10,10) gives 50. Overlapping triangles count twice, so a fill that covers a
// place two times shows up as too much area.
float area(const UiDrawList& l) {
  float a = 0;
  for (std::size_t i = 0; i + 2 < l.vertices.size(); i += 3) {
    const UiVertex &p = l.vertices[i], &q = l.vertices[i + 1], &r = l.vertices[i + 2];
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

TEST(FilledImage, CoversItsFillAmountOfTheRectangle) {
  const ui::Rect r{10, 20, 200, 100};
  struct Case {
    ui::FillMethod method;
    float amount;
  };
  for (Case c : {Case{ui::FillMethod::None, 0.3f}, Case{ui::FillMethod::Horizontal, 0.3f}, Case{ui::FillMethod::Vertical, 0.6f},
                 Case{ui::FillMethod::Radial360, 1.0f}, Case{ui::FillMethod::Radial360, 0.5f}, Case{ui::FillMethod::Radial360, 0.25f},
                 Case{ui::FillMethod::Horizontal, 0.0f}}) {
    UiDrawList l;
    addFilledRect(l, r, static_cast<int>(c.method), c.amount, Color{1, 1, 1, 1});
    // FillMethod::None ignores the amount, so its 0.3 still wants the whole 200 * 100 = 20000,
    // while Horizontal at 0.3 wants 6000 and Radial360 at 0.25 wants 5000.
    float want = r.width * r.height * (c.method == ui::FillMethod::None ? 1.0f : c.amount);
    // The constant half pixel gives the empty fill some tolerance, as 1% of zero would be none.
    EXPECT_NEAR(area(l), want, want * 0.01f + 0.5f) << static_cast<int>(c.method) << " " << c.amount;
  }
  UiDrawList vertical;
  addFilledRect(vertical, r, static_cast<int>(ui::FillMethod::Vertical), 0.5f, Color{});
  // Screen y grows downwards: the rectangle runs from 20 to 120, so its lower half starts at 70.
  for (const UiVertex& v : vertical.vertices) EXPECT_GE(v.y, r.y + r.height * 0.5f - 0.01f);  // fills from the bottom
}

TEST(FilledImage, SpritesGetTheirOwnTexturesAndAreCutByTheFill) {
  UiDrawList l;
  const ui::Rect r{0, 0, 100, 50};
  addFilledRect(l, r, static_cast<int>(ui::FillMethod::Horizontal), 0.5f, Color{}, l.sprite("ui/a.png"));
  addFilledRect(l, r, static_cast<int>(ui::FillMethod::None), 1, Color{}, l.sprite("ui/b.png"));
  addFilledRect(l, r, static_cast<int>(ui::FillMethod::None), 1, Color{}, l.sprite("ui/a.png"));
  // Sprites are numbered from 2 in the order they are first asked for, after 0 for untextured
  // shapes and 1 for glyphs. Asking for "ui/a.png" again gives its old number instead of a second
  // entry.
  ASSERT_EQ(l.sprites, (std::vector<std::string>{"ui/a.png", "ui/b.png"}));
  // The third rectangle shares a texture with the first but cannot join its batch, because that
  // would draw it before the second and change what lies on top.
  ASSERT_EQ(l.batches.size(), 3u);
  EXPECT_EQ(l.batches[0].texture, 2);
  EXPECT_EQ(l.batches[1].texture, 3);
  EXPECT_EQ(l.batches[2].texture, 2);
  float maxU = 0;
  for (int i = 0; i < 6; ++i) maxU = std::max(maxU, l.vertices[static_cast<std::size_t>(i)].u);
  EXPECT_FLOAT_EQ(maxU, 0.5f);  // half the picture, not all of it squeezed
}

TEST(DataPath, OnlyPathsInsideTheDataFolderAreAccepted) {
  for (const char* ok : {"ui/reticle.png", "a.png", "models/x-y_z.yaml"}) EXPECT_TRUE(safeDataPath(ok)) << ok;
  // The rejected paths cover an empty one, an absolute one, parent steps at the start and further
  // in, a doubled slash, a "." step, a backslash and a trailing slash.
  for (const char* bad : {"", "/etc/passwd", "../secret", "ui/../../x", "ui//x", "./x", "ui\\x", "ui/"}) EXPECT_FALSE(safeDataPath(bad)) << bad;
}

ui::Image& image(Scene& s, SceneObject& parent, const std::string& name, Vec2 pos, Color c) {
  SceneObject& o = s.createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  // With anchors and pivot all at zero, the position is the offset of the widget's upper left
  // corner from its parent's, so tests can work out screen positions by hand.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
  rt.anchoredPosition = pos;
  rt.sizeDelta = {10, 10};
  auto& img = o.addComponent<ui::Image>();
  img.color = c;
  return img;
}

TEST(BuildUi, DrawsActiveWidgetsOfEachCanvasBySortingOrderThenLabels) {
  World world;
  Scene& s = world.scene();
  SceneObject& top = s.createObject("Top");
  top.addComponent<ui::RectTransform>();
  // The canvas created first gets the higher order, so drawing in creation order would fail the
  // colour checks below.
  top.addComponent<ui::Canvas>().sortingOrder = 5;
  SceneObject& bottom = s.createObject("Bottom");
  bottom.addComponent<ui::RectTransform>();
  bottom.addComponent<ui::Canvas>().sortingOrder = 1;
  image(s, top, "red", {0, 0}, {1, 0, 0, 1});
  image(s, bottom, "green", {0, 0}, {0, 1, 0, 1});
  // Three ways of being off are covered: an inactive object, a disabled component and, further
  // down, an inactive canvas above an active image. All three images are pure blue, so one scan of
  // the vertices catches any of them.
  image(s, bottom, "hidden", {0, 0}, {0, 0, 1, 1}).object().setActive(false);
  image(s, bottom, "disabled", {0, 0}, {0, 0, 1, 1}).setEnabled(false);
  SceneObject& offCanvas = s.createObject("Off");
  offCanvas.addComponent<ui::RectTransform>();
  offCanvas.addComponent<ui::Canvas>();
  image(s, offCanvas, "blue", {0, 0}, {0, 0, 1, 1});
  offCanvas.setActive(false);

  ui::Gui gui;
  gui.label({0, 0, 300, 40}, {}, "label");
  UiDrawList l;
  buildUi(s, gui, atlas(), l);
  ASSERT_GE(l.vertices.size(), 12u);
  EXPECT_EQ(l.vertices[0].g, 255);   // the lower canvas first
  EXPECT_EQ(l.vertices[6].r, 255);   // then the upper
  EXPECT_EQ(l.vertices[6].g, 0);
  for (const UiVertex& v : l.vertices) EXPECT_FALSE(v.b == 255 && v.r == 0 && v.g == 0) << "an inactive widget was drawn";
  ASSERT_FALSE(l.batches.empty());
  EXPECT_EQ(l.batches.back().texture, 1);  // the label's glyphs come last
}

// Vertices of the focus frame's colour that lie outside every button: the frame round the focus.
std::vector<UiVertex> frameVertices(const UiDrawList& l) {
  std::vector<UiVertex> out;
  // The pick is by exact colour alone, so no other widget in such a test may use it; where the
  // vertices lie is judged by hugs.
  for (const UiVertex& v : l.vertices)
    if (v.r == 255 && v.g == 217 && v.b == 51) out.push_back(v);
  return out;
}

TEST(BuildUi, TheFocusedButtonOfAFocusGroupIsFramedAndTheFrameMovesWithTheFocus) {
  World world;
  ui::install(world);
  Scene& s = world.scene();
  SceneObject& canvas = canvasRoot(s);
  SceneObject& panel = s.createObject("Panel", &canvas);
  panel.addComponent<ui::RectTransform>();
  auto& group = panel.addComponent<ui::FocusGroup>();
  ui::Image& a = image(s, panel, "A", {0, 0}, {0, 0, 1, 1});
  // Standing 100 units apart, the two 10-unit buttons are too far from each other for a frame
  // round one to pass the 8-pixel margin of the other.
  ui::Image& b = image(s, panel, "B", {100, 0}, {0, 0, 1, 1});
  a.object().addComponent<ui::Button>();
  b.object().addComponent<ui::Button>();
  ui::Gui gui;
  auto framed = [&] {
    UiDrawList l;
    buildUi(s, gui, atlas(), l);
    return frameVertices(l);
  };
  EXPECT_TRUE(framed().empty()) << "no focus, no frame";

  group.first = *a.object().getComponent<ui::Button>();
  // Setting the first choice does not move the focus by itself; the group takes it up during a
  // frame, and the key pushed below likewise waits for the next one.
  world.frame(1.0f / 60);
  auto hugs = [](const std::vector<UiVertex>& frame, ui::Image& button) {
    const ui::Rect r = button.object().getComponent<ui::RectTransform>()->screenRect();
    for (const UiVertex& v : frame)
      if (v.x < r.x - 8 || v.x > r.x + r.width + 8 || v.y < r.y - 8 || v.y > r.y + r.height + 8) return false;
    // An empty list would pass the loop, so a missing frame has to be turned into a failure here.
    return !frame.empty();
  };
  EXPECT_TRUE(hugs(framed(), a));

  ui::UiSystem::of(world)->inputState().push({ui::InputEventType::KeyDown, "Right"});
  world.frame(1.0f / 60);
  EXPECT_TRUE(hugs(framed(), b)) << "the frame moved with the focus";
}

TEST(BuildUi, AnOutlinedLabelDrawsItsTextInTheOutlineColourBeneathTheText) {
  World world;
  Scene& s = world.scene();
  SceneObject& canvas = canvasRoot(s);
  SceneObject& o = s.createObject("Label", &canvas);
  o.addComponent<ui::RectTransform>().sizeDelta = {200, 40};
  auto& text = o.addComponent<ui::Text>();
  text.text = "07";
  text.fontSize = 24;
  ui::Gui gui;
  UiDrawList plainList, outlined;
  buildUi(s, gui, atlas(), plainList);
  text.outline = {0, 0, 0, 1};
  buildUi(s, gui, atlas(), outlined);
  ASSERT_FALSE(plainList.vertices.empty());
  // Eight copies in the outline colour plus the text itself: two digits at 6 vertices each make 12
  // plain and 108 outlined.
  ASSERT_EQ(outlined.vertices.size(), plainList.vertices.size() * 9);
  EXPECT_EQ(outlined.vertices.front().r, 0);  // the outline first, in black
  EXPECT_EQ(outlined.vertices.back().r, 255);  // the white text last, on top
}

}  // namespace
}  // namespace mf::render

namespace mf::render {
namespace {

// The bounds of the vertices that carry a shape, and of those that carry none.
ui::Rect bounds(const std::vector<UiVertex>& vs, bool shaped) {
  // The limits start inside out, so if no vertex matches, x0 stays above x1 and an empty rectangle
  // is returned.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const UiVertex& v : vs)
    if ((v.hx > 0) == shaped) x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
  return x0 > x1 ? ui::Rect{} : ui::Rect{x0, y0, x1 - x0, y1 - y0};
}

TEST(SkinnedImage, IsARoundedShapeOverItsShadowAndAFillCutsItsQuadOnly) {
  World world;
  world.screen() = {2560, 1440};  // twice the canvas: every skin size doubles
  Scene& s = world.scene();
  SceneObject& canvas = canvasRoot(s);
  ui::Image& img = image(s, canvas, "panel", {100, 100}, {0.2f, 0.4f, 0.8f, 1});
  img.object().getComponent<ui::RectTransform>()->sizeDelta = {200, 100};
  img.cornerRadius = 12, img.borderWidth = 2, img.shadow = 8, img.gradient = 0.2f;
  ui::Gui gui;
  UiDrawList l;
  buildUi(s, gui, atlas(), l);
  ASSERT_FALSE(l.vertices.empty());
  auto black = [](const UiVertex& v) { return v.r + v.g + v.b == 0; };
  EXPECT_TRUE(black(l.vertices[0])) << "the shadow is drawn first, in black";
  // At double scale the shape's left edge is at 200 and the shadow size is 16 pixels; the spread
  // must reach more than 8 of them.
  EXPECT_LT(l.vertices[0].x, 200 - 8) << "and spreads beyond the shape";
  const UiVertex *top = nullptr, *bottom = nullptr;
  for (const UiVertex& v : l.vertices)
    if (!black(v) && v.hx > 0) {
      // These are in screen pixels: radius 12 and border 2 double to 24 and 4, while hx and hy are
      // half of the 400 by 200 shape.
      EXPECT_FLOAT_EQ(v.radius, 24);
      EXPECT_FLOAT_EQ(v.border, 4);
      EXPECT_FLOAT_EQ(v.hx, 200);
      EXPECT_FLOAT_EQ(v.hy, 100);
      if (!top || v.y < top->y) top = &v;
      if (!bottom || v.y > bottom->y) bottom = &v;
    }
  ASSERT_TRUE(top && bottom);
  EXPECT_GT(top->b, bottom->b) << "lighter at the top";
  // The middle, far from every edge, is a plain quad, and no shadow is drawn under it.
  const ui::Rect middle = bounds(l.vertices, false);
  EXPECT_GT(middle.width, 400 * 0.8f);
  EXPECT_GT(middle.height, 200 * 0.6f);
  for (std::size_t i = 0; i + 2 < l.vertices.size(); i += 3)
    if (black(l.vertices[i])) {
      // Testing the triangle's bounding box is stricter than testing the triangle itself. The
      // point is the centre of the shape, which spans 200 to 600 across and 200 to 400 down.
      const ui::Rect tri = bounds({l.vertices[i], l.vertices[i + 1], l.vertices[i + 2]}, true);
      EXPECT_FALSE(tri.contains({400, 300})) << "a shadow under the middle of an opaque shape";
    }
  for (const UiBatch& b : l.batches) EXPECT_EQ(b.texture, 0) << "no texture";

  img.fillMethod = ui::FillMethod::Horizontal;
  img.setFillAmount(0.25f);
  l = {};
  buildUi(s, gui, atlas(), l);
  ASSERT_FALSE(l.vertices.empty());
  for (const UiVertex& v : l.vertices) EXPECT_FALSE(black(v)) << "a bar's fill has no shadow of its own";
  ui::Rect all = bounds(l.vertices, true), plainPart = bounds(l.vertices, false);
  // A quarter of 400 pixels from the left edge at 200 ends at 300. Either kind of quad may reach
  // furthest, so the larger right edge counts; an empty rectangle gives 0 and cannot win.
  EXPECT_NEAR(std::max(all.x + all.width, plainPart.x + plainPart.width), 200 + 400 * 0.25f, 1.01f) << "the quads end at the fill";
  EXPECT_FLOAT_EQ(l.vertices[0].hx, 200) << "while the rounded shape keeps its full length";
}

// Pressed, a button sinks and darkens, and springs back once let go; a panel that comes on grows
// into place from a little smaller and transparent, and fades out as it goes off. All run on
// unscaled time.
TEST(SkinnedImage, PressesAndPanelsAnimateOnUnscaledTime) {
  World world;
  ui::install(world);
  Scene& s = world.scene();
  SceneObject& canvas = canvasRoot(s);
  ui::Image& img = image(s, canvas, "button", {100, 100}, {0.5f, 0.5f, 0.5f, 1});
  img.object().getComponent<ui::RectTransform>()->sizeDelta = {200, 100};
  img.cornerRadius = 10;
  auto& button = img.object().addComponent<ui::Button>();
  ui::Gui gui;
  // Each call builds a new list from the widgets' present state, so a result kept from before a
  // frame can be compared with one taken after it.
  auto drawn = [&] {
    UiDrawList l;
    buildUi(s, gui, atlas(), l);
    return l.vertices;
  };
  world.time().timeScale = 0;  // paused: the menus still move
  const ui::Rect rest = bounds(drawn(), true);
  ASSERT_TRUE(ui::UiSystem::of(world)->press(button, 0));
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
  const std::vector<UiVertex> held = drawn();
  EXPECT_LT(bounds(held, true).width, rest.width - 4);
  EXPECT_LT(held[0].r, 128) << "darker";
  ASSERT_TRUE(ui::UiSystem::of(world)->release(button, 0));
  for (int i = 0; i < 12; ++i) world.frame(1.0f / 60);
  // Exact equality means the spring must have settled fully within 12 frames, a fifth of a second,
  // not just come close.
  EXPECT_EQ(bounds(drawn(), true), rest) << "back once let go";

  img.object().addComponent<ui::Appear>();
  img.object().setActive(false);
  // The object was already active when Appear was added, so it is switched off and on again to
  // start the opening.
  img.object().setActive(true);
  EXPECT_TRUE(drawn().empty()) << "not seen at all as it comes on";
  world.frame(1.0f / 60);
  const std::vector<UiVertex> opening = drawn();
  ASSERT_FALSE(opening.empty());
  EXPECT_LT(opening[0].a, 255) << "fading in";
  EXPECT_LT(bounds(opening, true).width, rest.width) << "growing";
  for (int i = 0; i < 15; ++i) world.frame(1.0f / 60);
  EXPECT_EQ(bounds(drawn(), true), rest);
  EXPECT_EQ(drawn()[0].a, 255);

  // Going off, it is off at once for the pointer, and seen fading out for a moment.
  img.object().setActive(false);
  world.frame(1.0f / 60);
  // The point is the middle of the button, which spans 100 to 300 across and 100 to 200 down, so
  // only its being off can explain a miss.
  EXPECT_EQ(ui::UiSystem::of(world)->pressTargetAt(s, {200, 150}), nullptr);
  const std::vector<UiVertex> closing = drawn();
  ASSERT_FALSE(closing.empty()) << "still seen as it closes";
  EXPECT_LT(closing[0].a, 255);
  for (int i = 0; i < 10; ++i) world.frame(1.0f / 60);
  EXPECT_TRUE(drawn().empty()) << "gone once closed";
}

}  // namespace
}  // namespace mf::render
