#include "ui/fixedfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <cstdlib>

namespace ui {

QString FixedFontFamily() {
    static const QString family = [] {
        for (const char* name : {kFixedFontFamily, kFallbackFixedFontFamily}) {
            const QString f = QString::fromLatin1(name);
            if (QFontDatabase::hasFamily(f)) return f;
        }
        return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

QFont FixedFont(qreal pointSize) {
    QFont font(FixedFontFamily());
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setKerning(false);
    return font;
}

QFont UprightFont(const QFont& font) {
    QFont upright(font.family());
    if (font.pointSizeF() > 0) {
        upright.setPointSizeF(font.pointSizeF());
    } else if (font.pixelSize() > 0) {
        upright.setPixelSize(font.pixelSize());
    }
    upright.setStyleHint(QFont::TypeWriter);
    upright.setFixedPitch(true);
    upright.setStyle(QFont::StyleNormal);
    upright.setWeight(QFont::Normal);
    upright.setKerning(false);
    return upright;
}

QString UprightStyleName(const QString& family) {
    QString best;
    int bestDistance = 0;
    for (const QString& style : QFontDatabase::styles(family)) {
        // The database tells italic faces, not oblique ones, by italic().
        if (QFontDatabase::italic(family, style) ||
            QFontDatabase::font(family, style, 10).style() != QFont::StyleNormal ||
            style.contains(QLatin1String("Oblique"), Qt::CaseInsensitive) ||
            style.contains(QLatin1String("Italic"), Qt::CaseInsensitive)) {
            continue;
        }
        const int distance = std::abs(QFontDatabase::weight(family, style) - int(QFont::Normal));
        if (best.isEmpty() || distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsFixedPitchFamily(const QFont& font) {
    if (font.family().isEmpty() || !QFontDatabase::hasFamily(font.family())) return false;
    const QFontInfo info(font);
    return info.fixedPitch() && info.family().compare(font.family(), Qt::CaseInsensitive) == 0;
}

QFont PrintFont(const QFont& font) {
    const QFont upright = UprightFont(font);
    if (IsFixedPitchFamily(upright)) return upright;
    QFont fixed = FixedFont(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    return fixed;
}

}  // namespace ui
