#pragma once

// A real SMTP server for the mail tests: smtpserver.py (Debian's python3-aiosmtpd) started on
// 127.0.0.1 and a free port, for the lifetime of the object. Each message it accepts is read
// back as the JSON record the script writes: the envelope, the headers and the parts decoded by
// Python's email package, and what the transport looked like.

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "store/testing/tempdir.h"

namespace mail::testing {

class SmtpServer {
  public:
    // `options`: the script's options (--refuse TEXT, --tls CERT KEY, --auth LOGIN PASSWORD).
    explicit SmtpServer(const QStringList& options = {});
    ~SmtpServer();

    bool started() const { return m_port > 0; }
    int port() const { return m_port; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    // The accepted messages so far, in order.
    int messageCount() const;
    // Message n (from 1); an empty object when there is none.
    QJsonObject message(int n) const;
    // The raw bytes of message n as received.
    QByteArray raw(int n) const;

  private:
    store::testing::TempDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

// A self-signed certificate for 127.0.0.1 and localhost, made with openssl in `folder`: the
// paths of the certificate and its key; empty when openssl is missing.
struct TestCertificate {
    QString certificate;
    QString key;
};
TestCertificate MakeTestCertificate(const QString& folder);

}  // namespace mail::testing
