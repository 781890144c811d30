#include "ui/mailsender.h"

#include <QLabel>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/htmlpage.h"
#include "store/messages.h"
#include "ui/screen.h"

namespace ui {

namespace {

const char* const kSendRunning = "A message is being sent: wait until it has gone.";

}  // namespace

MailLink::MailLink(store::DataStore& store, const MailSenderFactory& factory, Screen* screen)
    : QObject(screen), m_store(store), m_screen(screen) {
    if (factory) m_sender = factory(this);
    m_status = new QLabel(screen->body());
    m_status->setTextFormat(Qt::PlainText);
    SetAccessibleName(m_status, QStringLiteral("Mail Status"));
    if (!m_sender) return;
    connect(m_sender, &MailSender::statusUpdate, this,
            [this](const QString& text, int) { SetValueText(m_status, text); });
    connect(m_sender, &MailSender::finished, this, [this](bool sent) {
        m_store.messages().setBusy(false);
        emit finished(sent);
    });
}

MailLink::~MailLink() {
    if (busy()) m_store.messages().setBusy(false);
}

bool MailLink::send(const store::html::MailRecipient& to, const std::string& subject,
                    const std::string& body, bool html, bool checkRecipient) {
    if (!m_sender) return false;
    if (m_sender->busy()) {
        m_store.messages().beep();
        ShowNote(m_screen, QString::fromLatin1(kSendRunning));
        return false;
    }
    store::html::MailRecipient recipient = to;
    recipient.name = store::Trim(to.name);
    recipient.address = store::Trim(to.address);
    // Without the recipient's checks they count as present; the sender still refuses an empty
    // address ("Missing Email Address").
    if (!checkRecipient) recipient.name = "x";
    if (!checkRecipient) recipient.address = "x";
    const std::string problem = store::html::MailProblem(m_store.settings, recipient);
    if (!problem.empty()) {
        store::Tell(m_store.messages(), problem, "");
        return false;
    }
    MailRequest request;
    request.server = store::Trim(m_store.settings.smtpServer);
    request.fromName = store::Trim(m_store.settings.agencyName);
    request.fromAddress = store::Trim(m_store.settings.emailAddress);
    request.to = store::Trim(to.address);
    request.subject = store::Trim(subject);
    request.body = body;
    request.html = html;
    m_store.messages().setBusy(true);
    if (!m_sender->send(request)) {
        m_store.messages().setBusy(false);
        return false;
    }
    return true;
}

bool MailLink::mayClose() {
    if (!busy()) return true;
    m_store.messages().beep();
    ShowNote(m_screen, QString::fromLatin1(kSendRunning));
    return false;
}

}  // namespace ui
