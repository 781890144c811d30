#include "ui/qtmessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QVariant>
#include <QWidget>

namespace ui {
namespace {

constexpr const char* kMessagesProperty = "orvelMessages";

QMessageBox::Icon BoxIcon(store::Icon icon) {
    switch (icon) {
        case store::Icon::Information:
            return QMessageBox::Information;
        case store::Icon::Warning:
            return QMessageBox::Warning;
        case store::Icon::Error:
            return QMessageBox::Critical;
        case store::Icon::Question:
            return QMessageBox::Question;
        case store::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

}  // namespace

QtMessages::~QtMessages() {
    while (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

store::Answer QtMessages::ask(const std::string& text, const std::string& title, store::Icon icon,
                              store::Buttons buttons) {
    QMessageBox box(BoxIcon(icon), QString::fromLatin1(title.data(), qsizetype(title.size())),
                    QString::fromLatin1(text.data(), qsizetype(text.size())), QMessageBox::NoButton,
                    BoxParent());
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
        case store::Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case store::Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case store::Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::No);
            break;
    }
    // A busy pointer would hide that the box waits for the user.
    if (m_busyDepth > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int pressed = box.exec();
    if (m_busyDepth > 0) QApplication::restoreOverrideCursor();

    switch (buttons) {
        case store::Buttons::Ok:
            return store::Answer::Ok;
        case store::Buttons::OkCancel:
            return pressed == QMessageBox::Ok ? store::Answer::Ok : store::Answer::Cancel;
        case store::Buttons::YesNo:
            return pressed == QMessageBox::Yes ? store::Answer::Yes : store::Answer::No;
    }
    return store::Answer::Ok;
}

void QtMessages::beep() {
    ++m_beeps;
    QApplication::beep();
    if (m_beepHandler) m_beepHandler();
}

void QtMessages::setBusy(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_busyDepth;
    } else if (m_busyDepth > 0) {
        QApplication::restoreOverrideCursor();
        --m_busyDepth;
    }
}

void QtMessages::status(const std::string& text) {
    if (m_statusHandler) m_statusHandler(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

void QtMessages::setStatusHandler(std::function<void(const QString&)> handler) {
    m_statusHandler = std::move(handler);
}

void QtMessages::setBeepHandler(std::function<void()> handler) {
    m_beepHandler = std::move(handler);
}

void AttachMessages(QWidget* widget, store::Messages* messages) {
    if (!widget) return;
    widget->setProperty(kMessagesProperty,
                        messages ? QVariant::fromValue(static_cast<void*>(messages)) : QVariant());
}

store::Messages* MessagesFor(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(kMessagesProperty);
        if (v.isValid()) return static_cast<store::Messages*>(v.value<void*>());
    }
    return nullptr;
}

void Beep(const QWidget* widget) {
    if (store::Messages* m = MessagesFor(widget)) {
        m->beep();
    } else {
        QApplication::beep();
    }
}

}  // namespace ui
