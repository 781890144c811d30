#include "mail/screens/mailaccountscreen.h"

#include <qt6keychain/keychain.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "mail/screens/mailscreens.h"
#include "mail/screens/smtpsender.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/usersettings.h"

namespace mail::screens {

MailAccountScreen::MailAccountScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Mail Account"));
    setObjectName(QStringLiteral("Mail Account"));
    QWidget* b = body();
    m_login = new ui::EntryBox(4, 80, b);
    m_password = new ui::EntryBox(4, 200, b);
    m_password->setEchoMode(QLineEdit::Password);
    m_status = new QLabel(b);
    m_status->setTextFormat(Qt::PlainText);
    m_save = ui::MakeCommandButton(QStringLiteral("&Save"), b);
    m_forget = ui::MakeCommandButton(QStringLiteral("&Forget Password"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("&Login"), m_login);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("&Password"), m_password);
    ui::SetAccessibleName(m_status, QStringLiteral("Keyring Status"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_forget);
    buttons->addWidget(m_exit);
    auto* column = new QVBoxLayout;
    column->addLayout(grid);
    column->addLayout(buttons);
    setBodyLayout(column);

    setTip(m_login, QStringLiteral(" The login of the mail server's account; empty: none"));
    setTip(m_password, QStringLiteral(" Kept in the desktop's keyring, never in the books"));
    m_login->setText(ui::UserSettings()->value(QString::fromLatin1(kLoginSetting)).toString());

    connect(m_save, &QPushButton::clicked, this, &MailAccountScreen::save);
    connect(m_forget, &QPushButton::clicked, this, &MailAccountScreen::forget);
    connect(m_exit, &QPushButton::clicked, this, &MailAccountScreen::reject);
}

void MailAccountScreen::keyringAnswered(bool ok, const QString& error, const QString& done) {
    if (ok) {
        ui::SetValueText(m_status, done);
        reportDone(done);
    } else {
        ui::SetValueText(m_status, QStringLiteral("The keyring refused: ") + error);
        store::Tell(m_store.messages(),
                    "The password could not be kept in the keyring: " + error.toStdString(),
                    "Attention", store::Icon::Warning);
    }
    emit keyringDone(ok, error);
}

void MailAccountScreen::save() {
    const QString login = m_login->text().trimmed();
    ui::UserSettings()->setValue(QString::fromLatin1(kLoginSetting), login);
    const QString password = m_password->text();
    m_password->clear();
    if (login.isEmpty() || password.isEmpty()) {
        keyringAnswered(true, {}, QStringLiteral("Login saved"));
        return;
    }
    auto* job = new QKeychain::WritePasswordJob(QString::fromLatin1(kKeychainService), this);
    job->setKey(MailPasswordKey(login));
    job->setTextData(password);
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        keyringAnswered(job->error() == QKeychain::NoError, job->errorString(),
                        QStringLiteral("Login saved, password kept in the keyring"));
    });
    job->start();
}

void MailAccountScreen::forget() {
    const QString login = m_login->text().trimmed();
    if (login.isEmpty()) return;
    auto* job = new QKeychain::DeletePasswordJob(QString::fromLatin1(kKeychainService), this);
    job->setKey(MailPasswordKey(login));
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        keyringAnswered(
            job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound,
            job->errorString(), QStringLiteral("Password removed from the keyring"));
    });
    job->start();
}

void OpenMailAccount(store::DataStore& store, QWidget* parent) {
    MailAccountScreen screen(store, parent);
    screen.exec();
}

}  // namespace mail::screens
