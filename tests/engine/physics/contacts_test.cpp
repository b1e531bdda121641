// The contact tracker: which copy of a pair it keeps, what it reports, and that a step as busy as
// the one before takes nothing from the heap.
#include "engine/physics/detail/contacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace mf::detail {
namespace {

ContactPair pair(std::uint64_t a, std::uint64_t b, int manifold, bool trigger = false) {
  ContactPair p;
  p.a = a;
  p.b = b;
  p.manifold = manifold;
  p.trigger = trigger;
  return p;
}

TEST(ContactTracker, KeepsTheFirstReportedCopyOfEachPairAndReportsInPairOrder) {
  // As the physics world reports them: solid pairs manifold by manifold, one copy per contact
  // point, then the trigger pairs.
  std::vector<ContactPair> current = {pair(5, 9, 0), pair(1, 2, 1), pair(5, 9, 0), pair(1, 2, 3),
                                      pair(3, 4, -1, true), pair(0, 7, -1, true), pair(3, 4, -1, true)};
  ContactTracker t;
  std::vector<ContactEvent> events;
  t.update(current, events);
  ASSERT_EQ(events.size(), 4u);
  const std::pair<std::uint64_t, ContactKind> want[] = {
      {0, ContactKind::Enter}, {1, ContactKind::CollisionEnter}, {3, ContactKind::Enter}, {5, ContactKind::CollisionEnter}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].pair.a, want[i].first) << i;
    EXPECT_EQ(events[i].kind, want[i].second) << i;
  }
  EXPECT_EQ(events[1].pair.manifold, 1) << "the copy from the first manifold that reported it";
  EXPECT_EQ(t.size(), 4u);
  EXPECT_TRUE(t.active(pair(1, 2, 1)));
}

TEST(ContactTracker, AStepAsBusyAsTheOneBeforeTakesNothingFromTheHeap) {
  // Two hundred pairs in the scrambled order of the manifolds, each touching at two points.
  std::vector<ContactPair> reported;
  for (std::uint64_t i = 0; i < 200; ++i) {
    const std::uint64_t a = (i * 37) % 200;
    reported.push_back(pair(a, a + 300, static_cast<int>(i), a % 5 == 0));
    reported.push_back(pair(a, a + 300, static_cast<int>(i), a % 5 == 0));
  }
  ContactTracker t;
  std::vector<ContactPair> current;
  std::vector<ContactEvent> events;
  for (int step = 0; step < 3; ++step) {  // the vectors grow to the busy step's size
    current.assign(reported.begin(), reported.end());
    events.clear();
    t.update(current, events);
  }
  current.assign(reported.begin(), reported.end());
  events.clear();
  allocations = 0;
  counting = true;
  t.update(current, events);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(t.size(), 200u);
  EXPECT_EQ(events.size(), 40u) << "a stay for every trigger pair";
}

}  // namespace
}  // namespace mf::detail

namespace mf::test {

// Counts its calls and keeps nothing, so that it takes nothing from the heap itself.
class StayCounter : public Behaviour {
  MF_COMPONENT(StayCounter, Behaviour)
public:
  int stays = 0;
  void onTriggerStay(Collider&) override { ++stays; }
};
MF_DESCRIBE(StayCounter) {}

namespace {

// Crates at rest on the ground, some of them in a trigger zone: every step has resting contacts
// and trigger stays to deliver, and once the crates have settled it allocates nothing.
TEST_F(PhysicsTest, ASettledStepOfRestingContactsAndTriggerStaysTakesNothingFromTheHeap) {
  box("ground", {0, -0.5f, 0}, {40, 1, 40});
  SceneObject& zone = box("zone", {0, 1, 0}, {6, 2, 6}, true);
  auto& counter = zone.addComponent<StayCounter>();
  for (int i = 0; i < 6; ++i) {
    SceneObject& crate = box(numbered("crate", i), {-5.0f + 2.0f * static_cast<float>(i), 0.5f, 0}, {1, 1, 1});
    body(crate);
    crate.addComponent<StayCounter>();
  }
  steps(200);
  const int staysBefore = counter.stays;
  allocations = 0;
  counting = true;
  for (int i = 0; i < 20; ++i) physics().step(kFixedStep);
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_GT(counter.stays, staysBefore) << "the zone still had crates in it";
}

}  // namespace
}  // namespace mf::test
