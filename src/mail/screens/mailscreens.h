#pragma once

// The mail subsystem's screens and commands that the main window opens.

#include <cstdint>

class QObject;
class QWidget;

namespace store {
class DataStore;
}

namespace ui {
class MailSender;
}

namespace mail::screens {

// The SMTP sender of one sending screen, owned by `parent`; its session log goes to the
// working directory. The user settings (ui/usersettings.h) may set how long it waits for a
// reply (kTimeoutSetting, seconds, 25 when unset) and whether it keeps the session log
// "session.txt" (kSessionSetting).
inline constexpr const char* kTimeoutSetting = "Mail/responseTimeout";
inline constexpr const char* kSessionSetting = "Mail/saveSession";
// The login of a submission server's account (kLoginSetting); its password is in the keyring.
inline constexpr const char* kLoginSetting = "Mail/login";
ui::MailSender* MakeSmtpSender(store::DataStore& store, QObject* parent);

// "&Send Email to Client": the Client Mailing screen (`cnt`), modal over `parent`; the client
// `invoiceClient` (the invoice screen's, 0 for none) is chosen when it is on file.
void OpenClientMailing(store::DataStore& store, QWidget* parent, std::int16_t invoiceClient);

// "Create Client Data&base File": the Address Mailing List screen (`ssel`), modal.
void OpenAddressMailingList(store::DataStore& store, QWidget* parent);

// "Se&tup" > "&Mail Account": the login of the mail server's account, kept in the user
// settings, and its password, kept in the desktop's keyring only (shown as dots), modal.
void OpenMailAccount(store::DataStore& store, QWidget* parent);

// "&Display/Print" > "&Email File": asks "Produce Client File?" and writes CLIENT.TOT.
void ProduceClientEmailFile(store::DataStore& store);

}  // namespace mail::screens
