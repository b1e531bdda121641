#pragma once
// The game's icons by name, as characters of the icon font (Debian's fonts-materialdesignicons-
// webfont). Scenes name icons, never code points, so a change of icon font changes only this table.
#include <string>
#include <string_view>
#include <vector>

namespace mf::ui {

// The UTF-8 text of the icon, or empty when there is no icon of that name.
std::string iconText(std::string_view name);
// Every icon name, for tests and tools.
std::vector<std::string_view> iconNames();

}  // namespace mf::ui
