#include "mail/screens/smtpsender.h"

#include <qt6keychain/keychain.h>

#include <QFile>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>
#include <ctime>

#include "mail/message.h"
#include "store/coding.h"

namespace mail::screens {

QString MailPasswordKey(const QString& login) { return QStringLiteral("smtp/") + login; }

SmtpSender::SmtpSender(std::string sessionFolder, QObject* parent)
    : ui::MailSender(parent), m_sessionFolder(std::move(sessionFolder)) {
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_dialogue) act(m_dialogue->onTimeout());
    });
}

SmtpSender::~SmtpSender() {
    if (m_socket) m_socket->abort();
}

void SmtpSender::setLogin(const QString& login, const QString& password) {
    m_login = login;
    m_password = password;
}

void SmtpSender::setExtraCaCertificates(const QList<QSslCertificate>& certificates) {
    m_extraCa = certificates;
}

void SmtpSender::report(const QString& text, int type) { emit statusUpdate(text, type); }

bool SmtpSender::send(const ui::MailRequest& request) {
    if (busy()) return false;
    Message message;
    message.fromName = request.fromName;
    message.fromAddress = request.fromAddress;
    message.to = request.to;
    message.subject = request.subject;
    message.body = request.body;
    message.html = request.html;
    ServerAddress server;
    std::string problem = CheckMessage(message);
    if (problem.empty() && !ParseServer(request.server, &server)) {
        problem = HasLineBreakOrNul(request.server)
                      ? std::string("The mail server setting holds a line break; nothing was sent.")
                      : "The mail server " + request.server + " is not a host or host:port.";
    }
    if (store::Trim(request.server).empty()) problem = kMissingAddress;
    if (!problem.empty()) {
        report(QString::fromLatin1(problem.c_str()), kError);
        emit finished(false);
        return true;
    }

    if (m_saveSession) {
        m_log = std::make_unique<QFile>(QString::fromStdString(m_sessionFolder) +
                                        QStringLiteral("/session.txt"));
        if (!m_log->open(QIODevice::WriteOnly | QIODevice::Truncate)) m_log.reset();
    }
    m_data = DotStuffed(BuildMessage(message, LocalDateHeaderValue(std::time(nullptr))));
    m_from = store::Trim(message.fromAddress);
    m_recipients = SplitRecipients(message.to);
    m_host = server.host;
    m_port = server.port;
    if (m_keychainLogin.isEmpty()) {
        connectToServer();
        return true;
    }
    // The password comes from the keyring first; it is kept only for this send.
    m_readingPassword = true;
    auto* job = new QKeychain::ReadPasswordJob(QString::fromLatin1(kKeychainService), this);
    job->setKey(MailPasswordKey(m_keychainLogin));
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        m_readingPassword = false;
        if (job->error() != QKeychain::NoError) {
            m_log.reset();
            report(QStringLiteral("The mail password could not be read from the keyring: ") +
                       job->errorString(),
                   kError);
            emit finished(false);
            return;
        }
        m_login = m_keychainLogin;
        m_password = job->textData();
        connectToServer();
        m_password.clear();
    });
    job->start();
    return true;
}

void SmtpSender::connectToServer() {
    DialogueOptions options;
    options.tlsAvailable = QSslSocket::supportsSsl();
    options.login = m_login.toStdString();
    options.password = m_password.toStdString();
    m_dialogue = std::make_unique<Dialogue>(m_from, m_recipients, m_data, options);
    m_reader = ReplyReader();
    m_lastEncrypted = false;

    m_socket = new QSslSocket(this);
    if (!m_extraCa.isEmpty()) {
        QSslConfiguration config = m_socket->sslConfiguration();
        config.addCaCertificates(m_extraCa);
        m_socket->setSslConfiguration(config);
    }
    m_socket->setPeerVerifyName(QString::fromStdString(m_host));
    connect(m_socket, &QSslSocket::readyRead, this, &SmtpSender::received);
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        if (!m_dialogue) return;
        m_lastEncrypted = true;
        m_timer->start(m_timeoutMs);
        act(m_dialogue->tlsReady());
    });
    connect(m_socket, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (!m_dialogue) return;
        act(m_dialogue->onConnectionLost(m_socket->errorString().toStdString()));
    });
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (!m_dialogue) return;
        const std::string why = errors.isEmpty() ? std::string("TLS failed")
                                                 : errors.first().errorString().toStdString();
        act(m_dialogue->onConnectionLost("The server's certificate is refused: " + why));
    });
    report(QString::fromLatin1(kConnecting), kProgress);
    m_timer->start(m_timeoutMs);
    m_socket->connectToHost(QString::fromStdString(m_host), static_cast<quint16>(m_port));
}

void SmtpSender::received() {
    if (!m_dialogue) return;
    const QByteArray bytes = m_socket->readAll();
    for (const Reply& reply : m_reader.feed(std::string_view(bytes.constData(), bytes.size()))) {
        if (!m_dialogue) return;
        m_timer->stop();
        act(m_dialogue->onReply(reply));
    }
}

void SmtpSender::act(const Dialogue::Step& step) {
    for (const Status& s : step.statuses) {
        report(QString::fromStdString(s.text), s.type);
    }
    if (!step.send.empty()) {
        log(step.logLine);
        m_socket->write(step.send.data(), static_cast<qint64>(step.send.size()));
        m_timer->start(m_timeoutMs);
    }
    if (step.startTls) {
        m_timer->start(m_timeoutMs);
        m_socket->startClientEncryption();
    }
    if (step.close) end();
}

void SmtpSender::end() {
    m_timer->stop();
    const bool sent = m_dialogue && m_dialogue->sent();
    m_dialogue.reset();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->disconnectFromHost();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_log.reset();
    emit finished(sent);
}

void SmtpSender::log(const std::string& text) {
    if (!m_log) return;
    std::string line = text;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    line += '\n';
    m_log->write(line.data(), static_cast<qint64>(line.size()));
    m_log->flush();
}

}  // namespace mail::screens

#include <QSettings>

#include "mail/screens/mailscreens.h"
#include "store/datastore.h"
#include "ui/usersettings.h"

namespace mail::screens {

ui::MailSender* MakeSmtpSender(store::DataStore& store, QObject* parent) {
    auto* sender = new SmtpSender(store.workingDir(), parent);
    const std::unique_ptr<QSettings> settings = ui::UserSettings();
    bool ok = false;
    const double seconds = settings->value(QString::fromLatin1(kTimeoutSetting)).toDouble(&ok);
    if (ok && seconds > 0 && seconds <= 600)
        sender->setResponseTimeout(static_cast<int>(seconds * 1000));
    sender->setSaveSession(settings->value(QString::fromLatin1(kSessionSetting)).toBool());
    sender->setKeychainLogin(settings->value(QString::fromLatin1(kLoginSetting)).toString());
    return sender;
}

}  // namespace mail::screens
