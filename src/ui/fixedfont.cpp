#include "ui/fixedfont.h"

namespace ui {

QFont FixedFont(qreal pointSize) {
    QFont font(QString::fromLatin1(kFixedFontFamily));
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

}  // namespace ui
