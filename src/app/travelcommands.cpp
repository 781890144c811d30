// The travel documents' commands: "Itinerar&y" and "&Voucher" on the main window, and the
// profile buttons of the invoice screen and the Client Record screen. Those two screens belong
// to invoicing and receivables, which may not include travel: the openers are given to them
// here.

#include <QPointer>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "invoicing/screens/invoicescreen.h"
#include "receivables/receivables.h"
#include "travel/travel.h"

namespace app {

void WireTravelCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    QPointer<invoicing::screens::InvoiceScreen> invoice =
        qobject_cast<invoicing::screens::InvoiceScreen*>(window.invoiceArea());
    if (!invoice) return;

    // The invoice screen makes its checks ("Save Invoice First!", "Select An Invoice!") and
    // then asks for the itinerary of the invoice it shows.
    invoice->setItineraryOpener([&store, &window](std::int32_t invoiceNo) {
        travel::screens::OpenItinerary(store, &window, invoiceNo, MailSenders(store));
    });
    const auto cardToInvoice = [invoice](const std::string& card) {
        if (invoice) invoice->setCardNumber(card);
    };
    invoice->setProfileOpener([&store, &window, cardToInvoice](std::int16_t clientNo) {
        travel::screens::OpenClientProfile(store, &window, clientNo, cardToInvoice);
    });
    window.setCommand(QStringLiteral("&Voucher"), [&store, &window, invoice] {
        travel::screens::OpenServiceVoucher(
            store, &window, invoice ? invoice->clientBoxNumber() : 0,
            invoice ? invoice->invoiceBoxNumber() : 0, MailSenders(store));
    });
    // "&Edit Client" as wired in commands.cpp, with the "&Profile" button given its screen.
    window.setCommand(QStringLiteral("&Client  > &Edit Client"), [&store, &window, invoice] {
        receivables::screens::OpenClientRecords(
            store, &window, receivables::screens::ClientScreenMode::Edit,
            invoice ? invoice->clientBoxNumber() : 0,
            [&store](std::int16_t clientNo, QWidget* over) {
                travel::screens::OpenClientProfile(store, over, clientNo);
            });
    });
}

}  // namespace app
