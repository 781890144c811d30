#pragma once

// The fixed-pitch font of report lines, pick lists and figures that must line up: "Courier New",
// which fontconfig resolves to Liberation Mono (same metrics) where Courier New is not installed.

#include <QFont>

namespace ui {

inline constexpr const char* kFixedFontFamily = "Courier New";

QFont FixedFont(qreal pointSize = 9);

}  // namespace ui
