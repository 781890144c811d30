// The mail account's password: kept in the desktop's keyring only, shown as dots, and read back
// by the sender before it connects. The tests run without a keyring of their own, so the
// keyring refuses (or, on a desktop, holds no entry for the test's login): what is checked is
// that the password goes nowhere else and that a refused keyring stops the send before the
// server hears of it.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QUuid>

#include "mail/screens/mailaccountscreen.h"
#include "mail/screens/mailscreens.h"
#include "mail/screens/smtpsender.h"
#include "mail/screens/testing/smtpserver.h"
#include "store/testing/booksfixture.h"
#include "ui/usersettings.h"

namespace mail::screens {
namespace {

constexpr int kWaitMs = 20000;

// Every file under the folder, read whole, holds no `secret`.
void ExpectNowhere(const QString& folder, const QByteArray& secret) {
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_FALSE(f.readAll().contains(secret)) << f.fileName().toStdString();
    }
}

TEST(MailAccount, PasswordOnlyInTheKeyringAndShownAsDots) {
    store::testing::TempDir settingsDir;
    ui::KeepUserSettingsIn(QString::fromStdString(settingsDir.path()));
    store::testing::Books books;
    store::DataStore& store = books.open();
    // A refusing keyring answers with a box.
    books.messages.expect(store::Answer::Ok);
    MailAccountScreen screen(store);
    auto* password = screen.findChild<QLineEdit*>(QStringLiteral("Password"));
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    const QString login =
        QStringLiteral("orvel-test-") + QUuid::createUuid().toString(QUuid::Id128);
    screen.findChild<QLineEdit*>(QStringLiteral("Login"))->setText(login);
    password->setText(QStringLiteral("s3cret-Pa55"));
    QSignalSpy done(&screen, &MailAccountScreen::keyringDone);
    screen.save();
    ASSERT_TRUE(done.wait(kWaitMs));
    EXPECT_TRUE(password->text().isEmpty());
    EXPECT_EQ(ui::UserSettings()->value(QString::fromLatin1(kLoginSetting)).toString(), login);
    ui::UserSettings()->sync();
    ExpectNowhere(QString::fromStdString(settingsDir.path()), "s3cret-Pa55");
    ExpectNowhere(QString::fromStdString(books.dir.path()), "s3cret-Pa55");
    if (!done.first().first().toBool()) {
        ASSERT_EQ(books.messages.boxes().size(), 1u);
        EXPECT_EQ(books.messages.boxes()[0].text.rfind(
                      "The password could not be kept in the keyring: ", 0),
                  0u);
    } else {
        // A desktop keyring took it: take it away again.
        QSignalSpy removed(&screen, &MailAccountScreen::keyringDone);
        screen.forget();
        ASSERT_TRUE(removed.wait(kWaitMs));
    }
}

TEST(MailAccount, SenderStopsBeforeConnectingWhenTheKeyringHasNoPassword) {
    mail::testing::SmtpServer server;
    ASSERT_TRUE(server.started());
    store::testing::TempDir work;
    SmtpSender sender(work.path());
    sender.setKeychainLogin(QStringLiteral("orvel-test-") +
                            QUuid::createUuid().toString(QUuid::Id128));
    ui::MailRequest r;
    r.server = server.address().toStdString();
    r.fromName = "Agency";
    r.fromAddress = "agency@x.example";
    r.to = "client@y.example";
    r.subject = "s";
    r.body = "b";
    QStringList texts;
    QObject::connect(&sender, &ui::MailSender::statusUpdate,
                     [&texts](const QString& text, int) { texts << text; });
    QSignalSpy finished(&sender, &ui::MailSender::finished);
    ASSERT_TRUE(sender.send(r));
    EXPECT_TRUE(sender.busy());
    ASSERT_TRUE(finished.wait(kWaitMs));
    EXPECT_FALSE(finished.first().first().toBool());
    ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts[0].startsWith("The mail password could not be read from the keyring: "));
    EXPECT_FALSE(sender.busy());
    EXPECT_EQ(server.messageCount(), 0);
}

}  // namespace
}  // namespace mail::screens
