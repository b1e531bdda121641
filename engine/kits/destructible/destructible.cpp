#include "engine/kits/destructible/destructible.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/describe.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_renderer.h"

namespace mf {

MF_DESCRIBE(Destructible) {
  t.field("health", &Destructible::health);
  t.field("pieceSize", &Destructible::pieceSize);
  t.field("maxPieces", &Destructible::maxPieces);
  t.field("pieceDensity", &Destructible::pieceDensity);
  t.field("blastSpeed", &Destructible::blastSpeed);
  t.field("blastRadius", &Destructible::blastRadius);
  t.field("fadeAfter", &Destructible::fadeAfter);
  t.field("fadeTime", &Destructible::fadeTime);
  t.method("initialise", &Destructible::initialise);
  t.method("breakApart", &Destructible::breakApart);
  t.method("ApplyDamage", &Destructible::ApplyDamage);
  t.method("fade", &Destructible::fade);
}

namespace {

constexpr const char* kHolder = "Pieces";

constexpr float kThinnest = 0.15f;     // thinner shapes are paint on a wall (windows, doors): no pieces
constexpr float kSettleSpeed = 0.3f;   // m/s; a piece slower than this ...
constexpr float kSettleSpin = 0.6f;    // ... and turning slower than this (rad/s) ...
constexpr float kSettleTime = 0.5f;    // ... for this long is put to sleep

bool thin(const render::MeshRenderer& mesh) {
  const Mat4 m = mesh.worldMatrix();
  return m.transformVector(Vec3::right()).length() < kThinnest || m.transformVector(Vec3::up()).length() < kThinnest ||
         m.transformVector(Vec3::forward()).length() < kThinnest;
}

// The shapes that make up the solid part of what the player sees of `root`: every mesh at or
// below it but the thin ones, and no pieces already cut.
void collectShapes(SceneObject& o, std::vector<render::MeshRenderer*>& out) {
  if (o.name() == kHolder) return;
  if (auto* mesh = o.getComponent<render::MeshRenderer>(); mesh && !thin(*mesh)) out.push_back(mesh);
  for (Transform* child : o.transform().children()) collectShapes(child->object(), out);
}

// How many cells of about `edge` a shape splits into along each of its axes, and its world size.
struct Cut {
  int n[3];
  Vec3 size;
};

Cut cutOf(const render::MeshRenderer& mesh, float edge) {
  const Mat4 m = mesh.worldMatrix();
  const Vec3 size{m.transformVector(Vec3::right()).length(), m.transformVector(Vec3::up()).length(),
                  m.transformVector(Vec3::forward()).length()};
  Cut c{{1, 1, 1}, size};
  const float extent[3] = {size.x, size.y, size.z};
  for (int a = 0; a < 3; ++a) c.n[a] = std::max(1, static_cast<int>(std::ceil(extent[a] / edge - 1e-3f)));
  return c;
}

int cellsAt(const std::vector<render::MeshRenderer*>& shapes, float edge) {
  int total = 0;
  for (const auto* mesh : shapes) {
    const Cut c = cutOf(*mesh, edge);
    total += c.n[0] * c.n[1] * c.n[2];
  }
  return total;
}

}  // namespace

void destructible::install(World&) { (void)Destructible::staticType(); }

int destructible::countPieces(SceneObject& root, float edge) {
  std::vector<render::MeshRenderer*> shapes;
  collectShapes(root, shapes);
  return cellsAt(shapes, edge);
}

SceneObject* Destructible::holder() const { return object().findChild(kHolder); }

void Destructible::initialise() {
  if (initialised_) return;
  initialised_ = true;
  std::vector<render::MeshRenderer*> shapes;
  collectShapes(object(), shapes);
  // Coarser cuts until the piece budget holds: a big tower breaks into bigger chunks.
  float edge = std::max(pieceSize, 0.05f);
  while (cellsAt(shapes, edge) > std::max(maxPieces, 1) && edge < 1e4f) edge *= 1.15f;
  SceneObject& h = scene().createObject(kHolder, &object());
  h.setActive(false);
  for (auto* mesh : shapes) cutPart(h, mesh->object(), edge);
}

void Destructible::cutPart(SceneObject& h, SceneObject& part, float edge) {
  const auto& mesh = *part.getComponent<render::MeshRenderer>();
  const Mat4 m = mesh.worldMatrix();
  const Quat rotation = part.transform().rotation();
  const Cut c = cutOf(mesh, edge);
  const Vec3 cell{c.size.x / c.n[0], c.size.y / c.n[1], c.size.z / c.n[2]};
  const float mass = std::max(1.0f, cell.x * cell.y * cell.z * pieceDensity);
  for (int i = 0; i < c.n[0]; ++i)
    for (int j = 0; j < c.n[1]; ++j)
      for (int k = 0; k < c.n[2]; ++k) {
        const Vec3 unit{(i + 0.5f) / c.n[0] - 0.5f, (j + 0.5f) / c.n[1] - 0.5f, (k + 0.5f) / c.n[2] - 0.5f};
        SceneObject& piece = scene().createObject("Piece", &h);
        piece.transform().setPositionAndRotation(m.transformPoint(unit), rotation);
        auto& look = piece.addComponent<render::MeshRenderer>();
        look.size = cell;
        look.color = mesh.color;
        look.material = mesh.material;
        piece.addComponent<BoxCollider>().setSize(cell);
        auto& body = piece.addComponent<Rigidbody>();
        body.mass = mass;
        body.drag = 0.2f;
        body.angularDrag = 1.0f;
        pieces_.push_back(Ref<SceneObject>(piece));
        pieceSizes_.push_back(cell);
        stillFor_.push_back(0.0f);
      }
}

void Destructible::takeDamage(int amount, const Vec3& from) {
  if (!initialised_ || broken_ || amount <= 0) return;
  damage_ = damage_ > health - amount ? health : damage_ + amount;  // saturates at health
  if (damage_ >= health) breakApart(from);
}

void Destructible::ApplyDamage(int damage, Ref<SceneObject> attacker) {
  const Vec3 foot = transform().position() + Vec3{0, 1, 0};
  Vec3 side = attacker ? attacker->transform().position() - foot : Vec3{};
  side.y = 0;
  takeDamage(damage, side.lengthSquared() > 1e-6f ? foot + side.normalized() * 3.0f : foot);
}

void Destructible::breakApart(const Vec3& centre) {
  if (!initialised_ || broken_) return;
  broken_ = true;
  for (Collider* c : object().getComponents<Collider>()) c->setEnabled(false);
  if (auto* model = object().getComponent<render::ModelRenderer>())
    if (SceneObject* parts = model->partsRoot()) parts->setActive(false);
  if (auto* own = object().getComponent<render::MeshRenderer>()) own->setEnabled(false);
  holder()->setActive(true);
  for (Ref<SceneObject>& piece : pieces_)
    if (auto* body = piece->getComponent<Rigidbody>())
      body->addExplosionForce(blastSpeed, centre, blastRadius, 1.0f, ForceMode::VelocityChange);
  invoke(&Destructible::fade, fadeAfter);
  object().sendMessage("OnBroken");
}

// Rubble that has all but stopped is put to sleep rather than left to jitter on its neighbours,
// so that a settled heap costs the physics step nothing.
void Destructible::settle() {
  const float dt = time().deltaTime;
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    Rigidbody& body = *pieces_[i]->getComponent<Rigidbody>();
    if (body.isSleeping()) continue;
    const bool still = body.velocity.length() < kSettleSpeed && body.angularVelocity.length() < kSettleSpin;
    stillFor_[i] = still ? stillFor_[i] + dt : 0.0f;
    if (stillFor_[i] >= kSettleTime) body.sleep();
  }
}

void Destructible::fade() {
  // Off the physics world first, so that the shrinking pieces cost nothing but their draw.
  for (Ref<SceneObject>& piece : pieces_) {
    if (auto* body = piece->getComponent<Rigidbody>()) body->setEnabled(false);
    if (auto* box = piece->getComponent<BoxCollider>()) box->setEnabled(false);
  }
  fading_ = true;
  fadeLeft_ = fadeTime;
}

void Destructible::update() {
  if (broken_ && !fading_) settle();
  if (!fading_) return;
  fadeLeft_ -= time().deltaTime;
  const float k = fadeTime > 0 ? std::clamp(fadeLeft_ / fadeTime, 0.0f, 1.0f) : 0.0f;
  for (std::size_t i = 0; i < pieces_.size(); ++i) pieces_[i]->getComponent<render::MeshRenderer>()->size = pieceSizes_[i] * k;
  if (fadeLeft_ > 0) return;
  fading_ = false;
  holder()->setActive(false);
}

}  // namespace mf
