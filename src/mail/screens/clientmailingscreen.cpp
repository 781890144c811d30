#include "mail/screens/clientmailingscreen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mail/mailinglists.h"
#include "mail/screens/mailscreens.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"

namespace mail::screens {

namespace {

std::string ClientEntry(const store::ClientRecord& c) {
    std::string name = c.name;
    name.resize(32, ' ');
    return name + " " + std::to_string(c.clientNo);
}

}  // namespace

ClientMailingScreen::ClientMailingScreen(store::DataStore& store,
                                         const ui::MailSenderFactory& senders,
                                         std::int16_t invoiceClient, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Client Mailing"));
    setObjectName(QStringLiteral("cnt"));
    setHelpTopic(kClientMailingHelpTopic);
    m_mail = new ui::MailLink(store, senders, this);
    build();
    setTips();
    if (invoiceClient > 0) showClient(invoiceClient);
    connect(m_mail, &ui::MailLink::finished, this, [this](bool sent) {
        if (sent) ++m_sent;
        if (!m_pending.empty()) {
            sendNext();
            return;
        }
        if (m_total > 1) {
            ui::SetValueText(
                m_mail->statusLine(),
                QStringLiteral("Mail sent to %1 of %2 clients").arg(m_sent).arg(m_total));
        }
        if (m_sent > 0) reportDone(QStringLiteral("Mail sent"));
    });
}

void ClientMailingScreen::build() {
    QWidget* b = body();
    m_type = new QComboBox(b);
    for (const MailingType& t : kMailingTypes) m_type->addItem(QString::fromLatin1(t.text));
    m_client = new ui::LookupBox(5, 4, b);
    m_email = new ui::EntryBox(4, 40, b);
    m_subjectBox = new ui::EntryBox(4, 60, b);
    m_message = new QPlainTextEdit(b);
    m_message->setFont(ui::FixedFont(10));
    m_message->setTabChangesFocus(true);
    m_paste = ui::MakeCommandButton(QStringLiteral("&Paste"), b);
    m_send = ui::MakeCommandButton(QStringLiteral("&Email"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);
    m_send->setEnabled(m_mail->available());

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Client &Type"), m_type);
    m_clientLabel = ui::AddLabelled(grid, 1, 0, QStringLiteral("&Client"), m_client);
    m_emailLabel = ui::AddLabelled(grid, 2, 0, QStringLiteral("Email &Address"), m_email);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("&Subject"), m_subjectBox);
    ui::AddLabelled(grid, 4, 0, QStringLiteral("&Message"), m_message);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mail->statusLine(), 1);
    buttons->addWidget(m_paste);
    buttons->addWidget(m_send);
    buttons->addWidget(m_exit);

    auto* column = new QVBoxLayout;
    column->addLayout(grid, 1);
    column->addLayout(buttons);
    setBodyLayout(column);

    connect(m_type, &QComboBox::currentIndexChanged, this, &ClientMailingScreen::typeChosen);
    connect(m_client, &ui::LookupBox::left, this, &ClientMailingScreen::clientLeft);
    connect(m_client, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { clientPicked(number); });
    connect(m_paste, &QPushButton::clicked, this, &ClientMailingScreen::paste);
    connect(m_send, &QPushButton::clicked, this, &ClientMailingScreen::email);
    connect(m_exit, &QPushButton::clicked, this, &ClientMailingScreen::reject);
}

void ClientMailingScreen::setTips() {
    setTip(m_client->entry(), QStringLiteral(" Enter the client code or up to 5 letters of name"));
    setTip(m_client->pickList(), QStringLiteral(" Select client"));
    setTip(m_email, QStringLiteral(" Enter client's email address"));
    setTip(m_subjectBox, QStringLiteral(" Subject of communication"));
    setTip(m_message, QStringLiteral(" Enter message"));
    setTip(m_send, QStringLiteral(" Send via email"));
    setTip(m_paste, QStringLiteral(" Paste the clipboard into the message"));
    setTip(m_type, QStringLiteral(" Select client classification for multiple mailings"));
}

void ClientMailingScreen::typeChosen() {
    const bool one = m_type->currentIndex() == 0;
    for (QWidget* w : {static_cast<QWidget*>(m_clientLabel), static_cast<QWidget*>(m_client),
                       static_cast<QWidget*>(m_emailLabel), static_cast<QWidget*>(m_email)}) {
        w->setVisible(one);
    }
}

void ClientMailingScreen::showClient(std::int16_t clientNo) {
    store::ClientRecord c;
    if (!store::FindClient(m_store, clientNo, &c)) return;
    m_client->setPickLines({ClientEntry(c)});
    m_client->entry()->setText(QString::number(c.clientNo));
    m_email->setLatin1Text(store::Trim(c.email));
}

void ClientMailingScreen::clientLeft() {
    const std::string typed = m_client->entry()->trimmedLatin1();
    if (typed.empty()) return;
    if (std::isdigit(static_cast<unsigned char>(typed[0]))) {
        // One or two digits are no client number yet.
        if (typed.size() <= 2) return;
        const double no = store::NumericValue(typed);
        if (no <= 0) return;
        store::ClientRecord c;
        if (no > 32767 || !store::FindClient(m_store, static_cast<std::int16_t>(no), &c)) {
            store::Tell(m_store.messages(), "Unable To Locate!", "Attention!",
                        store::Icon::Warning);
            m_client->entry()->setFocus();
            return;
        }
        showClient(c.clientNo);
        return;
    }
    m_client->setPickLines(store::ClientPickLines(m_store, typed));
    if (m_client->pickCount() > 0) m_client->focusPickList();
}

void ClientMailingScreen::clientPicked(int number) {
    if (number <= 0 || number > 32767) return;
    store::ClientRecord c;
    if (!store::FindClient(m_store, static_cast<std::int16_t>(number), &c)) return;
    m_client->entry()->setText(QString::number(c.clientNo));
    m_email->setLatin1Text(store::Trim(c.email));
}

void ClientMailingScreen::paste() { m_message->insertPlainText(QApplication::clipboard()->text()); }

void ClientMailingScreen::email() {
    if (m_mail->busy()) {
        (void)m_mail->mayClose();
        return;
    }
    m_subject = m_subjectBox->trimmedLatin1();
    m_body = m_message->toPlainText().trimmed().toLatin1().toStdString();
    m_pending.clear();
    m_sent = 0;
    const int row = m_type->currentIndex();
    if (row <= 0) {
        m_total = 1;
        store::html::MailRecipient to;
        to.address = m_email->trimmedLatin1();
        (void)m_mail->send(to, m_subject, m_body, false, false);
        return;
    }
    // The settings are checked once, before any client is read.
    store::html::MailRecipient check;
    check.name = "x";
    check.address = "x";
    if (const std::string problem = store::html::MailProblem(m_store.settings, check);
        !problem.empty()) {
        store::Tell(m_store.messages(), problem, "");
        return;
    }
    std::vector<std::string> recipients;
    const store::Status s = MailingRecipients(
        m_store, kMailingTypes[static_cast<std::size_t>(row)].clientType, &recipients);
    if (!s.ok()) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    m_pending.assign(recipients.begin(), recipients.end());
    m_total = static_cast<int>(recipients.size());
    if (m_pending.empty()) {
        ui::SetValueText(m_mail->statusLine(),
                         QStringLiteral("No client of this type has an e-mail address"));
        return;
    }
    sendNext();
}

void ClientMailingScreen::sendNext() {
    if (m_pending.empty()) return;
    store::html::MailRecipient to;
    to.address = m_pending.front();
    m_pending.pop_front();
    if (!m_mail->send(to, m_subject, m_body, false, false)) m_pending.clear();
}

void ClientMailingScreen::reject() {
    if (!m_mail->mayClose()) return;
    ui::Screen::reject();
}

void OpenClientMailing(store::DataStore& store, QWidget* parent, std::int16_t invoiceClient) {
    ClientMailingScreen screen(
        store, [&store](QObject* owner) { return MakeSmtpSender(store, owner); }, invoiceClient,
        parent);
    screen.exec();
}

}  // namespace mail::screens
