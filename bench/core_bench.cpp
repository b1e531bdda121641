// Costs of the engine core's per-frame machinery.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enabled_list.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/describe.h"

namespace mf::bench {

// Three behaviour types with a trivial update, as in a level full of small props.
class Spinner : public Behaviour {
  MF_COMPONENT(Spinner, Behaviour)
public:
  // Raised by update() and by a routine that finishes its wait; fired below counts the delayed
  // calls that arrived.
  int ticks = 0;
  int fired = 0;
  void update() override { ++ticks; }
  void fire() { ++fired; }
};
class Blinker : public Behaviour {
  MF_COMPONENT(Blinker, Behaviour)
public:
  float phase = 0;
  void update() override { phase += 0.5f; }
};
class Counter : public Behaviour {
  MF_COMPONENT(Counter, Behaviour)
public:
  int n = 0;
  // Set to the layout's root in BM_Instantiate, so the copied parts hold a reference into the tree
  // being copied.
  Ref<SceneObject> link;
  void update() override { n += 2; }
};

MF_DESCRIBE(Spinner) {
  t.field("ticks", &Spinner::ticks);
  // The benchmarks schedule this method by the string "fire", so the name here has to match
  // theirs.
  t.method("fire", &Spinner::fire);
}
MF_DESCRIBE(Blinker) { t.field("phase", &Blinker::phase); }
MF_DESCRIBE(Counter) {
  t.field("n", &Counter::n);
  t.field("link", &Counter::link);
}

constexpr float kFrame = 1.0f / 60.0f;

// Times a frame over n objects with one behaviour each, the three types in turn: 10000 gives 3334
// Spinners and 3333 of each other type.
static void BM_Dispatch(benchmark::State& state) {
  World world;
  Scene& s = world.scene();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = s.createObject("o");
    switch (i % 3) {
      case 0: o.addComponent<Spinner>(); break;
      case 1: o.addComponent<Blinker>(); break;
      default: o.addComponent<Counter>(); break;
    }
  }
  world.frame(kFrame);  // start everything
  for (auto _ : state) world.frame(kFrame);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Dispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

static void BM_DelayedCallsScheduledThenFired(benchmark::State& state) {
  World world;
  Spinner& sp = world.scene().createObject("o").addComponent<Spinner>();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The delays cycle through 97 values from 0 to 0.096 s, so the calls are not scheduled in
    // order of their due time, and the frame of one second below passes them all.
    for (int i = 0; i < n; ++i) sp.invoke("fire", 0.001f * static_cast<float>(i % 97));
    world.frame(1.0f);  // all due
  }
  // Compares the total over the whole run, so lost calls end in an error and not in a good time.
  if (sp.fired != n * static_cast<int>(state.iterations())) state.SkipWithError("not every call fired");
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DelayedCallsScheduledThenFired)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BM_FrameWithPendingCallsNoneDue(benchmark::State& state) {
  World world;
  Spinner& sp = world.scene().createObject("o").addComponent<Spinner>();
  world.frame(kFrame);
  // Due after a million seconds, which at 60 frames a second is 60 million frames away. Whole
  // numbers of this size are exact in a float, so the due times stay distinct.
  for (int i = 0; i < state.range(0); ++i) sp.invoke("fire", 1e6f + static_cast<float>(i));
  for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_FrameWithPendingCallsNoneDue)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The reference is kept in the suspended coroutine, so the Spinner must outlive the wait. Here it
// is also the object that the routine is started on.
Routine waitLong(Spinner& s) {
  co_await seconds(1e6f);
  ++s.ticks;
}

static void BM_FrameWithWaitingRoutinesNoneDue(benchmark::State& state) {
  World world;
  Spinner& sp = world.scene().createObject("o").addComponent<Spinner>();
  world.frame(kFrame);
  for (int i = 0; i < state.range(0); ++i) sp.startRoutine(waitLong(sp));
  for (auto _ : state) world.frame(kFrame);
}
BENCHMARK(BM_FrameWithWaitingRoutinesNoneDue)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A projectile fired and one spent every frame among n props: the end-of-frame clean-up after a
// destroy should cost what was destroyed, not what the scene holds (compare BM_Dispatch).
class Shot : public Behaviour {
  MF_COMPONENT(Shot, Behaviour)
public:
  float travelled = 0;
  void update() override { travelled += 1; }
};
MF_DESCRIBE(Shot) { t.field("travelled", &Shot::travelled); }

// Keeps eight shots alive among the n props and replaces one per frame, so the scene's size stays
// the same while something is created and destroyed each time.
static void BM_FrameFiringAndSpendingAShot(benchmark::State& state) {
  World world;
  Scene& s = world.scene();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    SceneObject& o = s.createObject("prop");
    switch (i % 3) {
      case 0: o.addComponent<Spinner>(); break;
      case 1: o.addComponent<Blinker>(); break;
      default: o.addComponent<Counter>(); break;
    }
  }
  std::vector<SceneObject*> shots;
  for (int i = 0; i < 8; ++i) shots.push_back(&s.createObject("shot"));
  for (SceneObject* o : shots) o->addComponent<Shot>();
  world.frame(kFrame);
  std::size_t next = 0;
  for (auto _ : state) {
    // next points at the oldest shot. Its slot is overwritten with the new one before the frame
    // runs, so the destroyed object's pointer is not used again, and each shot created in the loop
    // lasts eight frames.
    s.destroy(*shots[next]);
    SceneObject& fresh = s.createObject("shot");
    fresh.addComponent<Shot>();
    shots[next] = &fresh;
    next = (next + 1) % shots.size();
    world.frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameFiringAndSpendingAShot)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Switching one light off and on among n enabled ones: leaving and joining the scene's enabled list
// should cost the same whatever n is.
class Light : public Component {
  MF_COMPONENT(Light, Component)

protected:
  // Membership follows the component's enabled state through these two hooks, so the benchmark
  // needs only setEnabled to leave and rejoin the list.
  void onEnable() override { EnabledList<Light>::add(*this); }
  void onDisable() override { EnabledList<Light>::remove(*this); }
};
MF_DESCRIBE(Light) {}

static void BM_EnabledListToggle(benchmark::State& state) {
  World world;
  std::vector<Light*> lights;
  for (int i = 0; i < state.range(0); ++i) lights.push_back(&world.scene().createObject("light").addComponent<Light>());
  std::size_t next = 0;
  for (auto _ : state) {
    Light& l = *lights[next];
    // 7919 is prime and divides neither list size, so the steps reach every light before one
    // repeats. With 1000 lights they go 0, 919, 838.
    next = (next + 7919) % lights.size();  // all over the list, not only its end
    l.setEnabled(false);
    l.setEnabled(true);
  }
  benchmark::DoNotOptimize(EnabledList<Light>::of(world.scene()).size());
}
BENCHMARK(BM_EnabledListToggle)->Arg(1000)->Arg(100000)->Unit(benchmark::kNanosecond);

static void BM_Instantiate(benchmark::State& state) {
  World world;
  Scene& s = world.scene();
  SceneObject& root = s.createObject("layout");
  // The layout stays inactive as a template; each copy is switched on by itself, inside the timed
  // part.
  root.setActive(false);
  const int n = static_cast<int>(state.range(0));
  SceneObject* parent = &root;
  for (int i = 1; i < n; ++i) {
    // Parts hang in chains below the root: 1 to 9 form the first, then each multiple of ten starts
    // another of ten. An argument of 1000 gives the root and 999 parts.
    SceneObject& o = s.createObject("part", i % 10 == 0 ? &root : parent);
    o.addComponent<Spinner>();
    o.addComponent<Blinker>();
    o.addComponent<Counter>().link = Ref<SceneObject>(root);
    parent = &o;
    if (i % 10 == 9) parent = &root;
  }
  for (auto _ : state) {
    SceneObject& copy = s.instantiate(root);
    copy.setActive(true);
    // Removing the copy is not timed. The frame lets the destroy be cleaned up, so that copies do
    // not pile up from one iteration to the next.
    state.PauseTiming();
    s.destroy(copy);
    world.frame(kFrame);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Instantiate)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace mf::bench
