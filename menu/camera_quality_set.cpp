#include "menu/camera_quality_set.h"

#include "engine/prefs/prefs.h"
#include "engine/reflect/describe.h"

MF_DESCRIBE(camera_quality_set) {
  t.field("cam", &camera_quality_set::cam);
  // Registered so that the delayed call can find it by name.
  t.method("qualityset", &camera_quality_set::qualityset);
}

namespace {
constexpr const char* kQualityKey = "quality_check";
constexpr float kLowFarClip = 200.0f;
}  // namespace

float camera_quality_set::farClipFor(int quality, float current) {
  switch (quality) {
    case 0:
    case 1: return kLowFarClip;
    case 2: return current * 0.25f;
    default: return current;  // 3 keeps the authored distance; unknown levels change nothing
  }
}

void camera_quality_set::onEnable() {
  if (mf::Prefs::current().hasKey(kQualityKey))
    qualityset();
  else
    invoke(&camera_quality_set::qualityset, 13.0f);
}

void camera_quality_set::qualityset() {
  cam->farClip = farClipFor(mf::Prefs::current().getInt(kQualityKey), cam->farClip);
  cancelInvoke(&camera_quality_set::qualityset);
}
