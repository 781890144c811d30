#pragma once

// The SMTP sender on Qt's socket: event-driven, so the screens stay responsive while it talks
// to the server. It runs mail::Dialogue over a QSslSocket (plain TCP until the server offers
// STARTTLS), waits for each reply with a time-out and reports each step through
// ui::MailSender::statusUpdate: "Connecting...", "Connected", "Sending message...",
// "Disconnecting...", "Mail sent"; errors (type 2) "Missing Email Address", "SMTP Timed Out",
// "Impromper SMTP Code: " and the server's reply, and the socket's own error text.
//
// With saveSession set, every text sent to the server is also written, one line each, to
// "session.txt" in the given folder (the working directory); a password never appears there,
// only asterisks.
//
// An account for a submission server (AUTH) is a login name and a password. With
// setKeychainLogin the password is read from the desktop's keyring (QtKeychain) at each send,
// before connecting; when the keyring cannot give it, the send ends with that reason and
// nothing goes to the server. The password is never written anywhere by the sender.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "mail/dialogue.h"
#include "ui/mailsender.h"

class QFile;
class QSslSocket;
class QTimer;

namespace mail::screens {

inline constexpr int kResponseTimeoutMs = 25000;
// Where the keyring keeps the password of a mail account.
inline constexpr const char* kKeychainService = "Orvel for Travel";
QString MailPasswordKey(const QString& login);

class SmtpSender : public ui::MailSender {
    Q_OBJECT
  public:
    explicit SmtpSender(std::string sessionFolder, QObject* parent = nullptr);
    ~SmtpSender() override;

    bool busy() const override { return m_dialogue != nullptr || m_readingPassword; }
    bool send(const ui::MailRequest& request) override;

    // How long to wait for any reply (25 seconds when made).
    void setResponseTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void setSaveSession(bool save) { m_saveSession = save; }
    // An account for AUTH on a submission port; the password is used only over TLS.
    void setLogin(const QString& login, const QString& password);
    // The account whose password the keyring keeps (MailPasswordKey); empty: none.
    void setKeychainLogin(const QString& login) { m_keychainLogin = login; }
    // Certificates trusted besides the system's (a test's own certificate authority).
    void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Whether the last message went over TLS.
    bool lastEncrypted() const { return m_lastEncrypted; }

  private:
    void connectToServer();
    void received();
    void act(const Dialogue::Step& step);
    void report(const QString& text, int type);
    void end();
    void log(const std::string& text);

    std::string m_sessionFolder;
    int m_timeoutMs = kResponseTimeoutMs;
    bool m_saveSession = false;
    QString m_login;
    QString m_password;
    QString m_keychainLogin;
    bool m_readingPassword = false;
    std::string m_host;
    int m_port = 0;
    std::string m_data;
    std::string m_from;
    std::vector<std::string> m_recipients;
    QList<QSslCertificate> m_extraCa;
    bool m_lastEncrypted = false;

    QSslSocket* m_socket = nullptr;
    QTimer* m_timer = nullptr;
    std::unique_ptr<Dialogue> m_dialogue;
    ReplyReader m_reader;
    std::unique_ptr<QFile> m_log;
};

}  // namespace mail::screens
