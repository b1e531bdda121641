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
  // The skin (canvas units): rounded corners, a border inside the edge and a soft shadow under it;
  // the gradient lights the top and shades the bottom by that fraction. All 0: a plain rectangle.
  float cornerRadius = 0;
  float borderWidth = 0;
  Color borderColor{1, 1, 1, 0.3f};
  float shadow = 0;
  float gradient = 0;

  float fillAmount() const;
  void setFillAmount(float amount);

private:
  float fill_ = 1.0f;
};

}  // namespace mf::ui

MF_ENUM(mf::ui::FillMethod, "None", "Horizontal", "Vertical", "Radial360");
