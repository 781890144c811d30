#pragma once

// The fixed-pitch font of report lines, printed forms, pick lists and figures that must line up:
// "Courier New" where it is installed, else Liberation Mono (the same metrics), else the
// fixed-pitch face fontconfig offers. The family is named as installed, so a font dialog opened
// on it selects it.
//
// A printed page takes only an upright fixed-pitch face: UprightFont() turns an italic or
// oblique choice into the upright face of the same family, and bold runs then get the family's
// own bold face (a face chosen by style name would be emboldened by drawing it twice).

#include <QFont>
#include <QString>

namespace ui {

inline constexpr const char* kFixedFontFamily = "Courier New";
inline constexpr const char* kFallbackFixedFontFamily = "Liberation Mono";

// The installed family of the fixed-pitch font.
QString FixedFontFamily();
QFont FixedFont(qreal pointSize = 9);

// `font` in its family's upright face of normal weight, at its size: no style name, no italic
// or oblique, no underline; kerning off so every character keeps its column.
QFont UprightFont(const QFont& font);
// The style name of `family`'s upright face of normal weight as the font database lists it
// ("Regular", "Book", ...), for a font dialog to open on; "" when the family has none.
QString UprightStyleName(const QString& family);
// True when `font` resolves to a fixed-pitch face of the family it names (a family that is not
// installed is substituted by fontconfig, and is false).
bool IsFixedPitchFamily(const QFont& font);
// The font of a printed form or report: `font` upright when its family is installed and fixed
// pitch, else the fixed-pitch font at the same size.
QFont PrintFont(const QFont& font);

}  // namespace ui
