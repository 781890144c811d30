#include "app/commands.h"
#include "app/mainwindow.h"
#include "mail/mail.h"
#include "store/datastore.h"
#include "ui/mailsenderfactory.h"

namespace app {

ui::MailSenderFactory MailSenders(store::DataStore& store) {
    return [&store](QObject* parent) { return mail::screens::MakeSmtpSender(store, parent); };
}

void WireMailCommands(MainWindow& window, std::function<std::int16_t()> invoiceClient) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("&Client  > Create Client Data&base File"),
                      [&store, &window] { mail::screens::OpenAddressMailingList(store, &window); });
    window.setCommand(QStringLiteral("&Client  > &Send Email to Client"),
                      [&store, &window, invoiceClient] {
                          mail::screens::OpenClientMailing(store, &window, invoiceClient());
                      });
    window.setCommand(QStringLiteral("Se&tup > &Mail Account"),
                      [&store, &window] { mail::screens::OpenMailAccount(store, &window); });
    window.setCommand(QStringLiteral("&Client  > &Display/Print > &Email File"),
                      [&store] { mail::screens::ProduceClientEmailFile(store); });
}

}  // namespace app
