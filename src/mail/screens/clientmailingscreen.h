#pragma once

// The Client Mailing screen (`cnt`): a plain message typed by the user, sent to one client
// ("Individual": the client box, its list and "Email Address" are shown) or to every client of
// the chosen type that has an e-mail address, one message each, one after the other. The
// progress line shows the sender's texts; closing the screen and a second "&Email" wait until
// the last message has gone.

#include <deque>
#include <string>

#include "ui/mailsender.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class EntryBox;
class LookupBox;
}  // namespace ui

namespace mail::screens {

inline constexpr int kClientMailingHelpTopic = 20;

class ClientMailingScreen : public ui::Screen {
    Q_OBJECT
  public:
    ClientMailingScreen(store::DataStore& store, const ui::MailSenderFactory& senders,
                        std::int16_t invoiceClient, QWidget* parent = nullptr);

    ui::MailLink* mailLink() const { return m_mail; }
    void email();
    void paste();

  public slots:
    void reject() override;

  private:
    void build();
    void setTips();
    void typeChosen();
    void clientLeft();
    void clientPicked(int number);
    void sendNext();
    void showClient(std::int16_t clientNo);

    store::DataStore& m_store;
    ui::MailLink* m_mail = nullptr;
    std::deque<std::string> m_pending;  // recipients of a mailing by type still to send
    std::string m_subject;
    std::string m_body;
    int m_sent = 0;
    int m_total = 0;

    QComboBox* m_type = nullptr;
    QLabel* m_clientLabel = nullptr;
    ui::LookupBox* m_client = nullptr;
    QLabel* m_emailLabel = nullptr;
    ui::EntryBox* m_email = nullptr;
    ui::EntryBox* m_subjectBox = nullptr;
    QPlainTextEdit* m_message = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_send = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace mail::screens
