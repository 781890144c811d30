#include "mail/screens/smtpsender.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>

#include "mail/dialogue.h"
#include "mail/screens/testing/smtpserver.h"
#include "store/testing/tempdir.h"

namespace mail::screens {
namespace {

constexpr int kWaitMs = 15000;

ui::MailRequest Request(const QString& server, const std::string& to) {
    ui::MailRequest r;
    r.server = server.toStdString();
    r.fromName = "Sun & Sea <Travel>";
    r.fromAddress = "agency@sunsea.example";
    r.to = to;
    r.subject = "Invoice Number: 1001";
    r.body = "<html><body><p>Thank you</p>\n.a line that starts with a dot\n" +
             std::string(1500, 'x') + "\nCaf\xe9</body></html>";
    return r;
}

// Sends one request and waits for the end; the texts reported, in order.
struct Sent {
    bool sent = false;
    QStringList texts;
    QList<int> types;
};
Sent SendAndWait(SmtpSender& sender, const ui::MailRequest& request) {
    Sent out;
    QObject::connect(&sender, &ui::MailSender::statusUpdate, &sender,
                     [&out](const QString& text, int type) {
                         out.texts << text;
                         out.types << type;
                     });
    QSignalSpy finished(&sender, &ui::MailSender::finished);
    EXPECT_TRUE(sender.send(request));
    if (finished.isEmpty()) {
        EXPECT_TRUE(finished.wait(kWaitMs)) << "no end of the send";
    }
    if (!finished.isEmpty()) out.sent = finished.first().first().toBool();
    QObject::disconnect(&sender, &ui::MailSender::statusUpdate, &sender, nullptr);
    return out;
}

class SmtpSenderTest : public ::testing::Test {
  protected:
    store::testing::TempDir work;
    SmtpSender sender{work.path()};
};

TEST_F(SmtpSenderTest, MessageArrivesWholeAndParses) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    const Sent s = SendAndWait(sender, Request(server.address(), "client@x.example"));
    EXPECT_TRUE(s.sent);
    EXPECT_EQ(s.texts, (QStringList{"Connecting...", "Connected", "Sending message...",
                                    "Disconnecting...", "Mail sent"}));
    ASSERT_EQ(server.messageCount(), 1);
    const QJsonObject m = server.message(1);
    EXPECT_EQ(m["mailFrom"].toString(), "agency@sunsea.example");
    EXPECT_EQ(m["rcptTos"].toArray().size(), 1);
    EXPECT_EQ(m["fromName"].toString(), "Sun & Sea <Travel>");
    EXPECT_EQ(m["fromAddress"].toString(), "agency@sunsea.example");
    EXPECT_EQ(m["subject"].toString(), "Invoice Number: 1001");
    EXPECT_TRUE(m["dateHasZone"].toBool()) << m["date"].toString().toStdString();
    EXPECT_TRUE(m["defects"].toArray().isEmpty());
    EXPECT_LE(m["longestLine"].toInt(), 998);
    EXPECT_FALSE(m["bareLineFeed"].toBool());
    EXPECT_EQ(m["helo"].toString(), "sunsea.example");
    const QJsonArray parts = m["parts"].toArray();
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0]["type"].toString(), "text/html");
    EXPECT_EQ(parts[0]["charset"].toString(), "utf-8");
    const QString text = parts[0]["text"].toString();
    // Without dot-stuffing the server would have taken the dot away.
    EXPECT_TRUE(text.contains(QRegularExpression("\n\\.a line that starts with a dot\r?\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString(1500, QLatin1Char('x'))));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Caf\xc3\xa9")));
}

TEST_F(SmtpSenderTest, RecipientListsAndTheHeloOfAnAddressWithoutAt) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    const struct {
        const char* to;
        int recipients;
    } cases[] = {
        {"a@x.example, b@y.example", 2},
        {"a@x.example;b@y.example", 2},
        {"a@x.example,,b@y.example", 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        const Sent s = SendAndWait(sender, Request(server.address(), c.to));
        EXPECT_TRUE(s.sent) << c.to;
        const QJsonObject m = server.message(++n);
        EXPECT_EQ(m["rcptTos"].toArray().size(), c.recipients) << c.to;
    }
    ui::MailRequest noAt = Request(server.address(), "a@x.example");
    noAt.fromAddress = "agency";
    EXPECT_TRUE(SendAndWait(sender, noAt).sent);
    EXPECT_EQ(server.message(++n)["helo"].toString(), "agency");
}

TEST_F(SmtpSenderTest, RefusedRecipientStopsTheDialogue) {
    mail::testing::SmtpServer server({"--refuse", "refused"});
    ASSERT_TRUE(server.started());
    const Sent s = SendAndWait(sender, Request(server.address(), "ok@x.example,refused@y.example"));
    EXPECT_FALSE(s.sent);
    EXPECT_FALSE(s.texts.contains("Mail sent"));
    ASSERT_FALSE(s.texts.isEmpty());
    const QString last = s.texts.filter("Impromper SMTP Code").value(0);
    EXPECT_TRUE(last.contains("550")) << s.texts.join(" | ").toStdString();
    EXPECT_TRUE(last.contains("refused@y.example"));
    EXPECT_EQ(s.types[s.texts.indexOf(last)], kError);
    EXPECT_EQ(server.messageCount(), 0);
}

TEST_F(SmtpSenderTest, ServerThatNeverAnswersTimesOut) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    sender.setResponseTimeout(200);
    const Sent s = SendAndWait(
        sender, Request(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), "a@x.example"));
    EXPECT_FALSE(s.sent);
    EXPECT_EQ(s.texts, (QStringList{"Connecting...", "SMTP Timed Out"}));
    EXPECT_EQ(s.types.last(), kError);
}

TEST_F(SmtpSenderTest, RefusedBeforeConnecting) {
    const struct {
        const char* server;
        std::string to;
        std::string subject;
        const char* text;
    } cases[] = {
        {"", "a@x.example", "s", "Missing Email Address"},
        {"   ", "a@x.example", "s", "Missing Email Address"},
        {"127.0.0.1:1", "", "s", "Missing Email Address"},
        {"127.0.0.1:1", "a@x.example", "s\r\nBcc: evil@z.example",
         "The subject holds a line break"},
        {"127.0.0.1:1", "a@x.example\r\nRCPT TO:<evil@z.example>", "s",
         "The recipient's address holds a line break"},
        {"host:port", "a@x.example", "s", "is not a host or host:port"},
        {"127.0.0.1\r\nMAIL FROM:<evil@z.example>", "a@x.example", "s",
         "The mail server setting holds a line break"},
    };
    for (const auto& c : cases) {
        ui::MailRequest r = Request(QString::fromLatin1(c.server), c.to);
        r.subject = c.subject;
        const Sent s = SendAndWait(sender, r);
        EXPECT_FALSE(s.sent);
        ASSERT_EQ(s.texts.size(), 1) << c.server << " " << c.to;
        EXPECT_TRUE(s.texts[0].contains(QString::fromLatin1(c.text))) << s.texts[0].toStdString();
        EXPECT_EQ(s.types[0], kError);
        EXPECT_FALSE(sender.busy());
    }
}

TEST_F(SmtpSenderTest, SecondSendRefusedWhileOneRuns) {
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    sender.setResponseTimeout(200);
    const ui::MailRequest r =
        Request(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), "a@x.example");
    QSignalSpy finished(&sender, &ui::MailSender::finished);
    ASSERT_TRUE(sender.send(r));
    EXPECT_TRUE(sender.busy());
    EXPECT_FALSE(sender.send(r));
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(sender.busy());
}

TEST_F(SmtpSenderTest, StartTlsAndAuthWithThePasswordNeverLogged) {
    const mail::testing::TestCertificate cert =
        mail::testing::MakeTestCertificate(QString::fromStdString(work.path()));
    ASSERT_FALSE(cert.certificate.isEmpty()) << "openssl made no certificate";
    mail::testing::SmtpServer server(
        {"--tls", cert.certificate, cert.key, "--auth", "agent", "pa55-w0rd"});
    ASSERT_TRUE(server.started());
    sender.setExtraCaCertificates(QSslCertificate::fromPath(cert.certificate));
    sender.setLogin("agent", "pa55-w0rd");
    sender.setSaveSession(true);
    const Sent s = SendAndWait(sender, Request(server.address(), "client@x.example"));
    EXPECT_TRUE(s.sent) << s.texts.join(" | ").toStdString();
    EXPECT_TRUE(sender.lastEncrypted());
    const QJsonObject m = server.message(1);
    EXPECT_TRUE(m["tls"].toBool());
    EXPECT_EQ(m["login"].toString(), "agent");

    QFile log(QString::fromStdString(work.path()) + "/session.txt");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_TRUE(text.contains("STARTTLS\n"));
    EXPECT_TRUE(text.contains("MAIL FROM:<agency@sunsea.example>\n"));
    EXPECT_FALSE(text.contains("pa55-w0rd"));
    EXPECT_FALSE(text.contains(QByteArray("\0agent\0pa55-w0rd", 16).toBase64()));

    // A wrong password: the server's refusal is reported, nothing is sent.
    sender.setLogin("agent", "wrong");
    const Sent refused = SendAndWait(sender, Request(server.address(), "client@x.example"));
    EXPECT_FALSE(refused.sent);
    EXPECT_TRUE(refused.texts.filter("Impromper SMTP Code: 535").size() == 1)
        << refused.texts.join(" | ").toStdString();
    EXPECT_EQ(server.messageCount(), 1);
}

}  // namespace
}  // namespace mail::screens

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
