#include "mail/screens/testing/smtpserver.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

namespace mail::testing {

SmtpServer::SmtpServer(const QStringList& options) {
    QStringList args{QStringLiteral(ORVEL_SMTP_SERVER_SCRIPT),
                     QString::fromStdString(m_dir.path())};
    args += options;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), args);
    if (!m_process.waitForStarted(10000)) return;
    // The first line is the port; the server is listening once it is written.
    while (!m_process.canReadLine() && m_process.waitForReadyRead(10000)) {
    }
    m_port = m_process.readLine().trimmed().toInt();
}

SmtpServer::~SmtpServer() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

int SmtpServer::messageCount() const {
    return static_cast<int>(
        QDir(QString::fromStdString(m_dir.path())).entryList({QStringLiteral("*.json")}).size());
}

QJsonObject SmtpServer::message(int n) const {
    QFile f(QString::fromStdString(m_dir.path()) + QStringLiteral("/%1.json").arg(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

QByteArray SmtpServer::raw(int n) const {
    QFile f(QString::fromStdString(m_dir.path()) + QStringLiteral("/%1.eml").arg(n));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

TestCertificate MakeTestCertificate(const QString& folder) {
    TestCertificate c{folder + QStringLiteral("/cert.pem"), folder + QStringLiteral("/key.pem")};
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), c.key, QStringLiteral("-out"), c.certificate,
                   QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost")});
    if (!openssl.waitForFinished(20000) || openssl.exitCode() != 0) return {};
    return c;
}

}  // namespace mail::testing
