#pragma once

// How a screen sends an e-mail without knowing the mail subsystem: the sending screens of
// invoicing, payables and travel are given a MailSenderFactory by the program (app wires the
// mail subsystem's SMTP sender into it) and create one sender when they open. MailLink puts the
// pieces every sending screen shares together: the sender, the progress line under the
// screen's boxes, the checks before a send, and the guard that keeps the screen open and
// refuses a second send while one runs.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "store/htmlpage.h"
#include "ui/mailsenderfactory.h"

class QLabel;
class QWidget;

namespace store {
class DataStore;
}

namespace ui {

class Screen;

// One message. Texts are the books' Latin-1; `server` is "host" or "host:port".
struct MailRequest {
    std::string server;
    std::string fromName;
    std::string fromAddress;
    std::string to;  // one or more addresses, separated by "," or ";"
    std::string subject;
    std::string body;
    bool html = true;
};

// A sender of one message at a time. send() returns at once; statusUpdate() reports each step
// (type 0 progress, type 2 error) and finished() the end, with whether the server took the
// message.
class MailSender : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    virtual bool busy() const = 0;
    // Starts sending; false (and nothing started) while a send runs.
    virtual bool send(const MailRequest& request) = 0;

  signals:
    void statusUpdate(const QString& text, int type);
    void finished(bool sent);
};

class MailLink : public QObject {
    Q_OBJECT
  public:
    // The sender comes from `factory` (none when it is empty or gives none: available() false).
    MailLink(store::DataStore& store, const MailSenderFactory& factory, Screen* screen);
    // A send still running is dropped with the sender; the busy pointer goes back to normal.
    ~MailLink() override;

    bool available() const { return m_sender != nullptr; }
    bool busy() const { return m_sender && m_sender->busy(); }
    MailSender* sender() const { return m_sender; }
    // The progress line ("Mail Status"): the sender's last text.
    QLabel* statusLine() const { return m_status; }

    // Sends one message to `recipient.address`: refused with a note while a send runs;
    // otherwise the settings' checks and then the recipient's (store::html::MailProblem; no
    // recipient checks when `checkRecipient` is false) come first, the first failing one shown
    // in a plain box and nothing sent; then the send with the server, agency name and address of
    // the settings. True when the send started.
    bool send(const store::html::MailRecipient& recipient, const std::string& subject,
              const std::string& body, bool html = true, bool checkRecipient = true);
    // Whether the screen may close now: false, with a note, while a send runs.
    bool mayClose();

  signals:
    void finished(bool sent);

  private:
    store::DataStore& m_store;
    Screen* m_screen;
    MailSender* m_sender = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace ui
