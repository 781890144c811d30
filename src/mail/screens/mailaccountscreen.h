#pragma once

// The Mail Account screen: the login of the mail server's account (for a submission server
// that asks for AUTH) and its password. The login is kept in the user settings; the password
// only in the desktop's keyring (QtKeychain), never in the books, the settings or a log. The
// password box shows dots and starts empty: a saved password is never read back into it. An
// empty password box leaves the kept password as it is; "Forget Password" removes it.

#include <QString>

#include "ui/screen.h"

class QLabel;
class QPushButton;

namespace ui {
class EntryBox;
}

namespace mail::screens {

class MailAccountScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit MailAccountScreen(store::DataStore& store, QWidget* parent = nullptr);

    void save();
    void forget();

  signals:
    // The keyring answered a save or a removal: `ok`, or why it could not.
    void keyringDone(bool ok, const QString& error);

  private:
    void keyringAnswered(bool ok, const QString& error, const QString& done);

    store::DataStore& m_store;
    ui::EntryBox* m_login = nullptr;
    ui::EntryBox* m_password = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_forget = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace mail::screens
