#pragma once
// Image: a sprite tinted by a colour, optionally filled only in part (health bars, hold bars,
// radial timers). The fill amount is always kept between 0 and 1.
#include <string>

#include "engine/reflect/enum_names.h"
#include "engine/ui/graphic.h"

namespace mf::ui {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
  MF_COMPONENT(Image, Graphic)
public:
  std::string sprite;  // path under data/, empty for a plain rectangle
  FillMethod fillMethod = FillMethod::None;

  float fillAmount() const;
  void setFillAmount(float amount);

private:
  float fill_ = 1.0f;
};

}  // namespace mf::ui

MF_ENUM(mf::ui::FillMethod, "None", "Horizontal", "Vertical", "Radial360");
