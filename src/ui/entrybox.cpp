#include "ui/entrybox.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <algorithm>

#include "store/formats.h"
#include "store/keyfilter.h"
#include "ui/qtmessages.h"

namespace ui {
namespace {

// Preferred widths are capped so that a 50-character box does not push a screen off the display.
constexpr int kMaxPreferredChars = 50;
// Boxes up to this width keep their width; wider ones grow with the screen.
constexpr int kShortBoxChars = 20;

}  // namespace

EntryBox::EntryBox(int filterMode, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_mode(filterMode), m_width(maxLength) {
    if (maxLength > 0) setMaxLength(maxLength);
    if (maxLength > 0 && maxLength <= kShortBoxChars) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    setFilterMode(filterMode);
}

void EntryBox::setFilterMode(int mode) {
    m_mode = mode;
    setAlignment(mode == 2 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

std::string EntryBox::latin1Text() const { return text().toLatin1().toStdString(); }

std::string EntryBox::trimmedLatin1() const { return trimmedText().toLatin1().toStdString(); }

void EntryBox::setLatin1Text(std::string_view t) {
    setText(QString::fromLatin1(t.data(), qsizetype(t.size())));
}

double EntryBox::value() const { return store::NumericValue(latin1Text()); }

void EntryBox::setValue(double v, int decimals, bool blankWhenZero) {
    if (v == 0 && blankWhenZero) {
        clear();
        return;
    }
    setText(QString::number(v, 'f', std::max(decimals, 0)));
}

void EntryBox::beep() {
    Beep(this);
    emit beeped();
}

QSize EntryBox::sizeHint() const {
    const QSize base = QLineEdit::sizeHint();
    if (m_width <= 0) return base;
    const QFontMetrics fm(font());
    // QLineEdit sizes itself for 17 'x'; keep its frame and margins, change the characters.
    const int frame = base.width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    const QChar sample = (m_mode == 1 || m_mode == 2) ? QLatin1Char('0') : QLatin1Char('N');
    const int chars = std::clamp(m_width, 2, kMaxPreferredChars);
    return {std::max(frame, 0) + chars * fm.horizontalAdvance(sample), base.height()};
}

QSize EntryBox::minimumSizeHint() const {
    const QSize base = QLineEdit::minimumSizeHint();
    if (m_width <= 0) return base;
    return {std::min(base.width(), sizeHint().width()), base.height()};
}

void EntryBox::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers shortcutKeys =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (m_mode < 0 || isReadOnly() || (event->modifiers() & shortcutKeys)) {
        QLineEdit::keyPressEvent(event);
        return;
    }

    if (event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const store::KeyFilterResult r = store::FilterKey(m_mode, store::kEnter, false);
        if (r.enterSwallowed) {
            event->accept();
        } else {
            QLineEdit::keyPressEvent(event);
        }
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) {
        // Navigation, Delete, Tab, Escape: not characters of the entry.
        QLineEdit::keyPressEvent(event);
        return;
    }

    for (const QChar c : typed) {
        const int code = c.unicode();
        if (code > 255) {
            beep();
            continue;
        }
        const store::KeyFilterResult r = store::FilterKey(m_mode, code, hasSelectedText());
        if (r.beep) {
            beep();
            continue;
        }
        if (!r.key) continue;
        if (r.selectAtCursor && cursorPosition() < text().size()) {
            setSelection(cursorPosition(), 1);
        }
        QKeyEvent one(QEvent::KeyPress, event->key(), event->modifiers(),
                      QString(QChar(char16_t(*r.key))), event->isAutoRepeat());
        QLineEdit::keyPressEvent(&one);
    }
    event->accept();
}

void EntryBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    leaving();
    emit left();
}

}  // namespace ui
