#pragma once
// VehicleScene: the vehicles and chase cameras enabled in one scene (scene.service<VehicleScene>()),
// in the order they were enabled. Components join in onEnable and leave in onDisable, so every
// entry is alive.
#include <algorithm>
#include <vector>

#include "engine/core/scene.h"

namespace mf {

class ChaseCamera;
class VehicleController;

class VehicleScene : public SceneService {
public:
  explicit VehicleScene(Scene&) {}

  const std::vector<VehicleController*>& vehicles() const { return vehicles_; }
  VehicleController* activeVehicle() const { return vehicles_.empty() ? nullptr : vehicles_.back(); }
  ChaseCamera* chaseCamera() const { return cameras_.empty() ? nullptr : cameras_.back(); }

  void add(VehicleController& v) { join(vehicles_, &v); }
  void remove(VehicleController& v) { leave(vehicles_, &v); }
  void add(ChaseCamera& c) { join(cameras_, &c); }
  void remove(ChaseCamera& c) { leave(cameras_, &c); }

private:
  template <typename T>
  static void join(std::vector<T*>& list, T* item) {
    leave(list, item);
    list.push_back(item);
  }
  template <typename T>
  static void leave(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }
  std::vector<VehicleController*> vehicles_;
  std::vector<ChaseCamera*> cameras_;
};

}  // namespace mf
