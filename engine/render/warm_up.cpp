/*
 * Builds a small fixed scene by hand, picked for the draw states it touches and not for its look.
 * The given size only sets the main camera's aspect. A state that nothing here uses is not warmed
 * up, so a new kind of draw needs a sample here.
 */
#include "engine/render/warm_up.h"

#include <algorithm>

#include "engine/render/render_math.h"

namespace mf::render {

RenderFrame warmUpFrame(int width, int height) {
  RenderFrame f;
  // At least 1 each way, so a window of no height does not divide by zero.
  const float aspect = static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
  RenderCamera main;
  main.position = {0, 2, -8};
  main.view = lookAtView(main.position, {0, 0, 0});
  main.proj = perspective(60, aspect, 0.3f, 500);
  main.shadowFocus = true;
  f.cameras.push_back(main);
  // A corner view that clears instead of drawing the sky, as a map or a showcase does.
  RenderCamera corner = main;
  corner.sky = false;
  corner.viewport = {0.75f, 0.75f, 0.25f, 0.25f};
  corner.proj = orthographic(-10, 10, -10, 10, 0.3f, 100);
  corner.depth = 1;
  corner.shadowFocus = false;
  f.cameras.push_back(corner);

  const Material materials[] = {Material::Lit, Material::Unlit, Material::Transparent};
  float x = -3;
  for (Material m : materials) {
    RenderItem item;
    item.mesh = Primitive::Box;
    item.world = Mat4::trs({x, 0.5f, 0}, Quat{}, {1, 1, 1});
    item.color = {0.6f, 0.6f, 0.6f, m == Material::Transparent ? 0.5f : 1.0f};
    item.material = m;
    f.items.push_back(item);
    x += 3;
  }
  RenderItem ground;
  ground.mesh = Primitive::Box;
  ground.world = Mat4::trs({0, -0.5f, 0}, Quat{}, {20, 1, 20});
  ground.color = {0.4f, 0.45f, 0.4f, 1};
  f.items.push_back(ground);
  f.billboards.push_back({{0, 2, 0}, 1, {1, 0.8f, 0.3f, 0.8f}});

  // Plain, a rounded shape, text and a sprite: each texture kind of the UI pass.
  UiDrawList& ui = f.ui;
  ui.rect(10, 10, 60, 30, {0.2f, 0.2f, 0.2f, 0.8f});
  // A half size `hx` above 0 marks the triangle as shaped and gives it a batch of its own. `sx`
  // and `sy` are offsets from the shape's centre, here (90, 20), so they must move along with x
  // and y: x = 110 goes with sx = 20.
  UiVertex a{.x = 70, .y = 10, .u = 0, .v = 0, .r = 255, .g = 255, .b = 255, .a = 255, .sx = -20, .sy = -10, .hx = 20, .hy = 10, .radius = 4, .border = 1, .soft = 1};
  UiVertex b = a, c = a;
  b.x = 110;
  b.sx = 20;
  c.y = 30;
  c.sy = 10;
  ui.triangle(0, a, b, c);
  ui.quad(1, 10, 40, 40, 60, 0, 0, 0.02f, 0.02f, {1, 1, 1, 1});
  ui.quad(ui.sprite(std::string(kWarmUpSprite)), 50, 40, 80, 70, 0, 0, 1, 1, {1, 1, 1, 1});
  return f;
}

}  // namespace mf::render
