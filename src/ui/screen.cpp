#include "ui/screen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/help.h"
#include "ui/lookupbox.h"
#include "ui/qtmessages.h"

namespace ui {

Screen::Screen(store::DataStore& store, QWidget* parent)
    : Screen([&store] { return store::Trim(store.settings.helpTips) == "Y"; }, parent) {
    AttachMessages(this, &store.messages());
}

Screen::Screen(std::function<bool()> tipsEnabled, QWidget* parent)
    : QDialog(parent), m_tipsEnabled(std::move(tipsEnabled)) {
    build();
}

Screen::Screen(QWidget* parent) : QDialog(parent) { build(); }

Screen::~Screen() {
    // The controls outlive this part of the screen (QWidget deletes its children later): they
    // must no longer reach the tips.
    m_tipTimer->stop();
    for (auto it = m_tips.cbegin(); it != m_tips.cend(); ++it) {
        QWidget* control = const_cast<QWidget*>(it.key());
        disconnect(control, &QObject::destroyed, this, nullptr);
        control->removeEventFilter(this);
    }
}

void Screen::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_body = new QWidget(this);
    outer->addWidget(m_body, 1);

    m_strip = new QStatusBar(this);
    m_strip->setObjectName(QStringLiteral("Help Tips"));
    m_strip->setAccessibleName(QStringLiteral("Help Tips"));
    m_strip->setSizeGripEnabled(true);
    outer->addWidget(m_strip);

    m_tipTimer = new QTimer(this);
    m_tipTimer->setSingleShot(true);
    m_tipTimer->setInterval(kTipDelayMs);
    connect(m_tipTimer, &QTimer::timeout, this, &Screen::showSelectedTip);

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        ShowHelpTopic(kHelpContents, this);
        emit helpShown(kHelpContents);
    });
}

void Screen::setBodyLayout(QLayout* layout) { m_body->setLayout(layout); }

void Screen::setTip(QWidget* control, const QString& tip) {
    if (!control) return;
    if (tip.isEmpty()) {
        m_tips.remove(control);
        control->removeEventFilter(this);
        return;
    }
    if (!m_tips.contains(control)) {
        control->installEventFilter(this);
        const QWidget* key = control;
        connect(control, &QObject::destroyed, this, [this, key] { m_tips.remove(key); });
    }
    m_tips.insert(control, tip);
}

QString Screen::tipOf(const QWidget* control) const { return m_tips.value(control); }

QString Screen::shownTip() const { return m_strip->currentMessage(); }

void Screen::setTipDelay(int milliseconds) { m_tipTimer->setInterval(std::max(milliseconds, 0)); }

bool Screen::tipPending() const { return m_tipTimer->isActive(); }

bool Screen::tipsOn() const { return m_tipsEnabled && m_tipsEnabled(); }

void Screen::showEvent(QShowEvent* event) {
    if (!m_shownOnce) {
        m_shownOnce = true;
        CentreOnScreen(this);
        watchTypedWork();
    }
    // A screen that opens without a control chosen to start in gives the focus to its first
    // control now: otherwise the dialog itself takes the focus as it is shown, and the first
    // control again as the window becomes active, and a screen reader announces both.
    if (!focusWidget()) {
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        }
    }
    // What the program put into the boxes before the screen appeared is not the user's work.
    m_unsaved = false;
    QDialog::showEvent(event);
}

void Screen::watchTypedWork() {
    WatchUserEdits(this, this, [this] { m_unsaved = true; });
}

void Screen::reportDone(const QString& text) {
    m_unsaved = false;
    if (store::Messages* m = MessagesFor(this)) m->status(text.toLatin1().toStdString());
}

void Screen::discard() {
    m_unsaved = false;
    reject();
}

void Screen::reject() {
    if (m_unsaved && m_asksBeforeDiscarding && isVisible()) {
        store::Messages* m = MessagesFor(this);
        const store::Answer a = m ? m->ask(kDiscardScreenQuestion, "Attention",
                                           store::Icon::Question, store::Buttons::YesNo)
                                  : store::Answer::Yes;
        if (a != store::Answer::Yes) return;
    }
    m_unsaved = false;
    QDialog::reject();
}

void Screen::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    ShowHelpTopic(m_helpTopic, this);
    emit helpShown(m_helpTopic);
}

bool Screen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        if (auto* w = qobject_cast<QWidget*>(watched); w && m_tips.contains(w)) {
            // Qt sends Leave to the widget left before Enter to the one entered, and no Enter to
            // a parent the mouse moves back onto: so leaving a control means being on its parent
            // until another control says otherwise.
            selectTipFor(event->type() == QEvent::Enter ? w : w->parentWidget());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Screen::selectTipFor(const QWidget* w) {
    QString tip;
    for (; w && w != this; w = w->parentWidget()) {
        tip = m_tips.value(w);
        if (!tip.isEmpty()) break;
    }
    if (tip.isEmpty() || !tipsOn()) {
        clearTip();
        return;
    }
    if (tip == m_selectedTip && (m_tipTimer->isActive() || shownTip() == tip)) return;
    m_selectedTip = tip;
    m_tipTimer->start();
}

void Screen::showSelectedTip() {
    if (tipsOn() && !m_selectedTip.isEmpty()) {
        m_strip->showMessage(m_selectedTip);
    } else {
        m_strip->clearMessage();
    }
}

void Screen::clearTip() {
    m_tipTimer->stop();
    m_selectedTip.clear();
    m_strip->clearMessage();
}

void WatchUserEdits(QWidget* root, QObject* context, const std::function<void()>& changed) {
    const auto inLookup = [root](const QWidget* w) {
        for (; w && w != root; w = w->parentWidget()) {
            if (qobject_cast<const LookupBox*>(w)) return true;
        }
        return false;
    };
    for (QLineEdit* box : root->findChildren<QLineEdit*>()) {
        if (!inLookup(box)) QObject::connect(box, &QLineEdit::textEdited, context, changed);
    }
    for (QComboBox* list : root->findChildren<QComboBox*>()) {
        if (!inLookup(list)) QObject::connect(list, &QComboBox::activated, context, changed);
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->isCheckable() && !inLookup(button)) {
            QObject::connect(button, &QAbstractButton::clicked, context, changed);
        }
    }
}

void ShowNote(const QWidget* from, const QString& text) {
    for (const QWidget* w = from; w; w = w->parentWidget()) {
        if (const auto* screen = qobject_cast<const Screen*>(w)) {
            screen->tipStrip()->showMessage(text, kNoteMs);
            return;
        }
        if (const auto* main = qobject_cast<const QMainWindow*>(w)) {
            const_cast<QMainWindow*>(main)->statusBar()->showMessage(text, kNoteMs);
            return;
        }
    }
}

void CentreOnScreen(QWidget* window) {
    if (!window) return;
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    if (!window->isVisible() && !window->testAttribute(Qt::WA_Resized)) window->adjustSize();
    const QRect area = screen->availableGeometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.center().x() - size.width() / 2, area.center().y() - size.height() / 2);
}

QString CleanCaption(const QString& caption) {
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) {
            name += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            name += QLatin1Char('&');
            ++i;
        }
    }
    return name.trimmed();
}

void SetAccessibleName(QWidget* control, const QString& caption) {
    if (!control) return;
    if (auto* lookup = qobject_cast<LookupBox*>(control)) {
        lookup->setCaption(caption);
        return;
    }
    const QString name = CleanCaption(caption);
    control->setObjectName(name);
    control->setAccessibleName(name);
}

QWidget* WithColumnHeadings(QListWidget* list, const QString& headings) {
    auto* holder = new QWidget;
    auto* label = new QLabel(headings, holder);
    label->setFont(list->font());
    label->setTextFormat(Qt::PlainText);
    const QString name = list->accessibleName() + QStringLiteral(" Columns");
    label->setObjectName(name);
    label->setAccessibleName(name);
    label->setAccessibleDescription(headings.simplified());
    // The item view draws an item's text this far in from its frame.
    const int indent = list->frameWidth() +
                       list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    label->setContentsMargins(indent, 0, 0, 0);
    list->setAccessibleDescription(headings.simplified());
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    return holder;
}

QLabel* MakeLabel(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption);
    label->setObjectName(CleanCaption(caption) + QStringLiteral(" Label"));
    if (buddy) {
        SetAccessibleName(buddy, caption);
        auto* lookup = qobject_cast<LookupBox*>(buddy);
        label->setBuddy(lookup ? static_cast<QWidget*>(lookup->entry()) : buddy);
    }
    return label;
}

QLabel* AddLabelled(QFormLayout* layout, const QString& caption, QWidget* box) {
    QLabel* label = MakeLabel(caption, box);
    layout->addRow(label, box);
    return label;
}

QLabel* AddLabelled(QGridLayout* layout, const QString& caption, QWidget* box) {
    // An empty grid counts one row already.
    const int row = layout->count() == 0 ? 0 : layout->rowCount();
    return AddLabelled(layout, row, 0, caption, box);
}

QLabel* AddLabelled(QGridLayout* layout, int row, int column, const QString& caption, QWidget* box,
                    int boxColumnSpan) {
    QLabel* label = MakeLabel(caption, box);
    layout->addWidget(label, row, column);
    layout->addWidget(box, row, column + 1, 1, std::max(boxColumnSpan, 1));
    return label;
}

void SetValueText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleDescription(text);
}

void SetGroupLayout(QGroupBox* box, QLayout* layout) {
    auto* frame = new QVBoxLayout(box);
    frame->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget(box);
    body->setLayout(layout);
    frame->addWidget(body);
}

QPushButton* MakeButton(const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    SetAccessibleName(button, caption);
    return button;
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    for (const std::string& line : lines) list->addItem(Latin1(line));
}

void SetFixedColumns(QWidget* control, int columns, qreal pointSize) {
    control->setFont(FixedFont(pointSize));
    control->setMinimumWidth(
        control->fontMetrics().horizontalAdvance(QString(columns, QLatin1Char('0'))));
}

QHBoxLayout* RightButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

QPushButton* MakeCommandButton(const QString& caption, QWidget* parent) {
    QPushButton* button = MakeButton(caption, parent);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace ui
