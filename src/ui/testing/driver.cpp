#include "ui/testing/driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "ui/screen.h"
#include "ui/usersettings.h"

namespace ui::testing {
namespace {

constexpr int kPollMs = 2;

std::string Str(const QString& s) { return s.toStdString(); }

store::Icon IconOf(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::Information:
            return store::Icon::Information;
        case QMessageBox::Warning:
            return store::Icon::Warning;
        case QMessageBox::Critical:
            return store::Icon::Error;
        case QMessageBox::Question:
            return store::Icon::Question;
        case QMessageBox::NoIcon:
            break;
    }
    return store::Icon::None;
}

const char* IconName(store::Icon icon) {
    switch (icon) {
        case store::Icon::Information:
            return "information";
        case store::Icon::Warning:
            return "warning";
        case store::Icon::Error:
            return "error";
        case store::Icon::Question:
            return "question";
        case store::Icon::None:
            break;
    }
    return "none";
}

QMessageBox::StandardButton ButtonOf(store::Answer answer) {
    switch (answer) {
        case store::Answer::Ok:
            return QMessageBox::Ok;
        case store::Answer::Cancel:
            return QMessageBox::Cancel;
        case store::Answer::Yes:
            return QMessageBox::Yes;
        case store::Answer::No:
            return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

store::Answer AnswerOf(QMessageBox* box, QAbstractButton* button) {
    switch (box->standardButton(button)) {
        case QMessageBox::Cancel:
            return store::Answer::Cancel;
        case QMessageBox::Yes:
            return store::Answer::Yes;
        case QMessageBox::No:
            return store::Answer::No;
        default:
            return store::Answer::Ok;
    }
}

QString NameOf(const QWidget* w) { return w ? w->accessibleName() : QString(); }

}  // namespace

void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "orvel-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    static QTemporaryDir userSettings;
    KeepUserSettingsIn(userSettings.path());
}

bool CaptionMatches(const QString& wanted, const QString& caption) {
    if (wanted.trimmed() == caption.trimmed()) return true;
    return CleanCaption(wanted) == CleanCaption(caption);
}

Driver::Driver() {
    EnsureApplication();
    m_timer = new QTimer(this);
    m_timer->setInterval(kPollMs);
    connect(m_timer, &QTimer::timeout, this, &Driver::poll);
    m_timer->start();
}

Driver::~Driver() {
    for (const Expectation& e : m_expected) {
        ADD_FAILURE() << "an expected message box never came: \"" << Str(e.text.value_or("(any)"))
                      << "\"";
    }
    if (!m_dialogs.empty()) ADD_FAILURE() << m_dialogs.size() << " expected dialog(s) never came";
}

void Driver::expectBox(const QString& text, const QString& title, store::Icon icon,
                       store::Answer answer) {
    m_expected.push_back(Expectation{text, title, icon, answer});
}

void Driver::answerNextBox(store::Answer answer) {
    m_expected.push_back(Expectation{std::nullopt, std::nullopt, std::nullopt, answer});
}

QStringList Driver::boxTexts() const {
    QStringList texts;
    for (const SeenBox& b : m_seen) texts.append(b.text);
    return texts;
}

void Driver::onNextDialog(std::function<void(QDialog*)> handler) {
    m_dialogs.push_back(DialogHandler{std::move(handler), QApplication::activeModalWidget()});
}

void Driver::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    for (const QPointer<QWidget>& seen : m_handled) {
        if (seen == modal) return;
    }
    if (qobject_cast<QMessageBox*>(modal)) {
        m_handled.emplace_back(modal);
        answerBox(modal);
        return;
    }
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog || m_dialogs.empty() || m_dialogs.front().modalWhenQueued == modal) return;
    m_handled.emplace_back(modal);
    std::function<void(QDialog*)> handler = std::move(m_dialogs.front().handler);
    m_dialogs.pop_front();
    // Run from a timer of its own: this one does not fire again while its slot runs, and the
    // handler's own boxes must be answered.
    QPointer<QDialog> target(dialog);
    QTimer::singleShot(0, this, [this, target, handler] {
        if (!target) return;
        activate(target);
        handler(target);
    });
}

void Driver::answerBox(QWidget* widget) {
    auto* box = static_cast<QMessageBox*>(widget);
    SeenBox seen;
    seen.text = box->text();
    seen.title = box->windowTitle();
    seen.icon = IconOf(box->icon());

    QAbstractButton* button = nullptr;
    if (m_expected.empty()) {
        seen.expected = false;
        ADD_FAILURE() << "unexpected message box: \"" << Str(seen.text) << "\" (title \""
                      << Str(seen.title) << "\", " << IconName(seen.icon) << ")";
        button = box->escapeButton();
    } else {
        const Expectation e = m_expected.front();
        m_expected.pop_front();
        if (e.text && *e.text != seen.text) {
            ADD_FAILURE() << "message box text \"" << Str(seen.text) << "\" where \""
                          << Str(*e.text) << "\" was expected";
        }
        if (e.title && *e.title != seen.title) {
            ADD_FAILURE() << "message box \"" << Str(seen.text) << "\" has the title \""
                          << Str(seen.title) << "\" where \"" << Str(*e.title) << "\" was expected";
        }
        if (e.icon && *e.icon != seen.icon) {
            ADD_FAILURE() << "message box \"" << Str(seen.text) << "\" has the "
                          << IconName(seen.icon) << " icon where " << IconName(*e.icon)
                          << " was expected";
        }
        button = box->button(ButtonOf(e.answer));
        if (!button) {
            ADD_FAILURE() << "message box \"" << Str(seen.text) << "\" has no button for the "
                          << "answer wanted";
            button = box->escapeButton();
        }
    }
    if (!button && !box->buttons().isEmpty()) button = box->buttons().front();
    seen.answer = button ? AnswerOf(box, button) : store::Answer::Ok;
    m_seen.push_back(seen);
    if (button) {
        button->click();
    } else {
        box->reject();
    }
    QTimer::singleShot(0, this, [this] { activate(); });
}

QWidget* Driver::screen() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (m_driven && m_driven->isVisible()) return m_driven;
    if (m_main && m_main->isVisible()) return m_main;
    return QApplication::activeWindow();
}

void Driver::drive(QWidget* screen) {
    m_driven = screen;
    activate(screen);
    if (screen && !QTest::qWaitForWindowActive(screen->window())) {
        ADD_FAILURE() << "\"" << Str(screen->windowTitle()) << "\" did not become active";
    }
}

void Driver::activate(QWidget* window) {
    if (!window) window = screen();
    if (!window) return;
    window = window->window();
    if (QApplication::activeWindow() != window) QApplication::setActiveWindow(window);
}

void Driver::settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* Driver::find(const QString& name, QWidget* in) const {
    if (!in) in = screen();
    if (!in) return nullptr;
    QWidget* found = nullptr;
    const QList<QWidget*> all = in->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (w->accessibleName() != name) continue;
        // Controls of a screen opened over this one are not this screen's.
        if (w->window() != in->window()) continue;
        if (found) {
            ADD_FAILURE() << "two controls are named \"" << Str(name) << "\"";
            break;
        }
        found = w;
    }
    return found;
}

QWidget* Driver::control(const QString& name) const {
    QWidget* w = find(name);
    if (!w) {
        ADD_FAILURE() << "no control named \"" << Str(name) << "\" on "
                      << Str(screen() ? screen()->windowTitle() : QStringLiteral("(no screen)"));
    }
    return w;
}

void Driver::reveal(QWidget* control) const {
    for (QWidget* w = control; w; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w);
        if (!tabs) continue;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
        }
    }
}

bool Driver::focusControl(QWidget* control) {
    reveal(control);
    activate(control->window());
    if (!control->isVisible() || !control->isEnabled()) {
        ADD_FAILURE() << "control \"" << Str(NameOf(control)) << "\" is "
                      << (control->isVisible() ? "disabled" : "not shown");
        return false;
    }
    QWidget* target = control->focusProxy() ? control->focusProxy() : control;
    target->setFocus(Qt::MouseFocusReason);
    if (QApplication::focusWidget() != target) {
        ADD_FAILURE() << "control \"" << Str(NameOf(control)) << "\" did not take the focus";
        return false;
    }
    return true;
}

void Driver::type(const QString& name, const QString& text) {
    QWidget* w = control(name);
    if (!w || !focusControl(w)) return;
    QWidget* target = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        if (edit->isReadOnly()) {
            ADD_FAILURE() << "control \"" << Str(name) << "\" is read-only";
            return;
        }
        edit->selectAll();
        if (!edit->text().isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
    }
    QTest::keyClicks(target, text);
}

void Driver::typeMore(const QString& text) {
    activate();
    if (QWidget* target = QApplication::focusWidget()) QTest::keyClicks(target, text);
}

void Driver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    activate();
    QWidget* target = QApplication::focusWidget();
    if (!target) target = screen();
    if (target) QTest::keyClick(target, key, modifiers);
}

void Driver::leave() {
    activate();
    QWidget* target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no control has the focus to leave";
        return;
    }
    QTest::keyClick(target, Qt::Key_Tab);
}

QString Driver::focused() const { return NameOf(QApplication::focusWidget()); }

QString Driver::text(const QString& name) const {
    QWidget* w = control(name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    return QString();
}

void Driver::choose(const QString& name, const QString& entry) {
    QWidget* w = control(name);
    if (!w || !focusControl(w)) return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int row = combo->findText(entry.trimmed(), Qt::MatchFixedString);
        int found = row;
        for (int i = 0; found < 0 && i < combo->count(); ++i) {
            if (combo->itemText(i).trimmed() == entry.trimmed()) found = i;
        }
        if (found < 0) {
            ADD_FAILURE() << "\"" << Str(name) << "\" has no entry \"" << Str(entry) << "\"";
            return;
        }
        combo->setCurrentIndex(found);
        emit combo->activated(found);
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = view->model();
        for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            if (index.data().toString().trimmed() != entry.trimmed()) continue;
            view->scrollTo(index);
            view->setCurrentIndex(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(index).center());
            return;
        }
        ADD_FAILURE() << "\"" << Str(name) << "\" has no entry \"" << Str(entry) << "\"";
        return;
    }
    ADD_FAILURE() << "\"" << Str(name) << "\" is not a list";
}

QStringList Driver::rows(const QString& name) const {
    QStringList out;
    const auto* view = qobject_cast<const QAbstractItemView*>(control(name));
    if (!view) {
        ADD_FAILURE() << "\"" << Str(name) << "\" is not a list";
        return out;
    }
    const QAbstractItemModel* model = view->model();
    for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
        out << model->index(row, 0, view->rootIndex()).data().toString();
    }
    return out;
}

void Driver::chooseRow(const QString& name, int row) {
    QWidget* w = control(name);
    if (!w || !focusControl(w)) return;
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (row < 0 || row >= combo->count()) {
            ADD_FAILURE() << "\"" << Str(name) << "\" has no row " << row;
            return;
        }
        combo->setCurrentIndex(row);
        emit combo->activated(row);
        return;
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
        const QAbstractItemModel* model = view->model();
        if (!model || row < 0 || row >= model->rowCount(view->rootIndex())) {
            ADD_FAILURE() << "\"" << Str(name) << "\" has no row " << row;
            return;
        }
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(index).center());
        return;
    }
    ADD_FAILURE() << "\"" << Str(name) << "\" is not a list";
}

void Driver::tick(const QString& name, bool on) {
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    if (!button) {
        ADD_FAILURE() << "\"" << Str(name) << "\" is not a check box or option";
        return;
    }
    reveal(button);
    activate(button->window());
    if (button->isChecked() == on) return;
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "\"" << Str(name) << "\" cannot be ticked now";
        return;
    }
    // Click the box's indicator, as a user does: the middle of a stretched check box can lie
    // past its caption, where a click does nothing.
    QPoint at = button->rect().center();
    QStyleOptionButton option;
    option.initFrom(button);
    if (qobject_cast<QCheckBox*>(button)) {
        at =
            button->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, button).center();
    } else if (qobject_cast<QRadioButton*>(button)) {
        at = button->style()
                 ->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button)
                 .center();
    }
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    if (button->isChecked() != on) ADD_FAILURE() << "\"" << Str(name) << "\" did not change";
}

QAbstractButton* Driver::findButton(const QString& caption) const {
    QWidget* in = screen();
    if (!in) return nullptr;
    QAbstractButton* exact = nullptr;
    QAbstractButton* loose = nullptr;
    const QList<QAbstractButton*> buttons = in->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons) {
        if (b->window() != in->window()) continue;
        if (b->text().trimmed() == caption.trimmed()) exact = exact ? exact : b;
        if (CaptionMatches(caption, b->text())) loose = loose ? loose : b;
    }
    return exact ? exact : loose;
}

void Driver::press(const QString& caption) {
    QAbstractButton* button = findButton(caption);
    if (!button) {
        ADD_FAILURE() << "no button \"" << Str(caption) << "\" on "
                      << Str(screen() ? screen()->windowTitle() : QStringLiteral("(no screen)"));
        return;
    }
    reveal(button);
    activate(button->window());
    if (!button->isVisible() || !button->isEnabled()) {
        ADD_FAILURE() << "button \"" << Str(caption) << "\" is "
                      << (button->isVisible() ? "disabled" : "not shown");
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

void Driver::leaveScreen(const QString& caption) {
    if (const auto* own = qobject_cast<const ui::Screen*>(screen());
        own && own->hasUnsavedWork() && own->asksBeforeDiscarding()) {
        expectBox(QString::fromLatin1(ui::kDiscardScreenQuestion), "Attention",
                  store::Icon::Question, store::Answer::Yes);
    }
    if (caption.isEmpty()) {
        key(Qt::Key_Escape);
    } else {
        press(caption);
    }
}

void Driver::chooseMenu(const QString& path) {
    if (!m_main) {
        ADD_FAILURE() << "no main window to choose \"" << Str(path) << "\" from";
        return;
    }
    activate(m_main);
    const QStringList parts = path.split(QLatin1Char('>'));
    QList<QAction*> actions = m_main->menuBar()->actions();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QAction* chosen = nullptr;
        for (QAction* a : actions) {
            if (a->text().trimmed() == parts[i].trimmed()) chosen = a;
        }
        for (qsizetype j = 0; !chosen && j < actions.size(); ++j) {
            if (CaptionMatches(parts[i], actions[j]->text())) chosen = actions[j];
        }
        if (!chosen) {
            ADD_FAILURE() << "no menu entry \"" << Str(parts[i].trimmed()) << "\" in \""
                          << Str(path) << "\"";
            return;
        }
        if (!chosen->isVisible() || !chosen->isEnabled()) {
            ADD_FAILURE() << "menu entry \"" << Str(parts[i].trimmed()) << "\" is "
                          << (chosen->isVisible() ? "disabled" : "hidden");
            return;
        }
        if (i + 1 < parts.size()) {
            if (!chosen->menu()) {
                ADD_FAILURE() << "\"" << Str(parts[i].trimmed()) << "\" is not a menu";
                return;
            }
            actions = chosen->menu()->actions();
            continue;
        }
        chosen->trigger();
    }
}

}  // namespace ui::testing
