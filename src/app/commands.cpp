#include "app/commands.h"

#include <QFont>
#include <QWidget>

#include "app/mainwindow.h"
#include "invoicing/screens/detailscreens.h"
#include "invoicing/screens/invoicescreen.h"
#include "ledger/screens/ledgerscreens.h"
#include "payables/chequeface.h"
#include "payables/screens/payablesscreens.h"
#include "payables/screens/remittancescreens.h"
#include "payables/screens/supplierscreens.h"
#include "receivables/screens/clientscreens.h"
#include "receivables/screens/receiptscreens.h"
#include "store/datastore.h"
#include "ui/entrybox.h"
#include "ui/printersink.h"

namespace app {

namespace {

// The number the invoice screen shows in its box of that name ("Client", "Invoice"); 0 when
// the box is empty, holds no number or is not there.
std::int32_t InvoiceScreenNumber(const MainWindow& window, const char* box) {
    const QWidget* area = window.invoiceArea();
    const auto* entry = area ? area->findChild<ui::EntryBox*>(QString::fromLatin1(box)) : nullptr;
    const double value = entry ? entry->value() : 0;
    return value >= 1 && value <= 99999 ? static_cast<std::int32_t>(value) : 0;
}

// A client or supplier number of the invoice screen; 0 when the box holds none that fits.
std::int16_t InvoiceScreenRecordNumber(const MainWindow& window, const char* box) {
    const std::int32_t number = InvoiceScreenNumber(window, box);
    return number <= 9999 ? static_cast<std::int16_t>(number) : 0;
}

// "Print Test Pa&ge": the sample cheque face through the printer, in the cheque font of the
// settings' cheque size, so the user can hold it against a pre-printed form.
void PrintTestPage(store::DataStore& store, QWidget* parent) {
    ui::PrinterSink printer(store.messages(), parent);
    const std::string& font =
        store.settings.chequeSize11 == "Y" ? store.settings.font11 : store.settings.font7;
    printer.setFormFont(QFont(QString::fromLatin1(payables::ChequeFontName(font).c_str()), 12));
    payables::PrintChequeTestPage(store, printer);
}

}  // namespace

void WireCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    invoicing::screens::InstallInvoiceScreen(store, window);

    using receivables::screens::ClientScreenMode;
    window.setCommand(QStringLiteral("&Client  > &Add Client"), [&store, &window] {
        receivables::screens::OpenClientRecords(store, &window, ClientScreenMode::Add);
    });
    window.setCommand(QStringLiteral("&Client  > &Edit Client"), [&store, &window] {
        receivables::screens::OpenClientRecords(store, &window, ClientScreenMode::Edit,
                                                InvoiceScreenRecordNumber(window, "Client"));
    });
    using payables::screens::SupplierScreenMode;
    window.setCommand(QStringLiteral("&Supplier > &Add Supplier"), [&store, &window] {
        payables::screens::OpenSupplierRecords(store, &window, SupplierScreenMode::Add);
    });
    window.setCommand(QStringLiteral("&Supplier > &Edit Supplier"), [&store, &window] {
        payables::screens::OpenSupplierRecords(store, &window, SupplierScreenMode::Edit,
                                               InvoiceScreenRecordNumber(window, "Supplier"));
    });

    using ledger::GeneralLedgerMode;
    const struct {
        const char* path;
        GeneralLedgerMode mode;
    } ledgerModes[] = {
        {"&Accounting > &Add Account", GeneralLedgerMode::AddAccount},
        {"&Accounting > &Edit Account", GeneralLedgerMode::EditAccount},
        {"&Accounting > &Transactions", GeneralLedgerMode::Transactions},
    };
    for (const auto& entry : ledgerModes) {
        const GeneralLedgerMode mode = entry.mode;
        window.setCommand(QString::fromLatin1(entry.path), [&store, &window, mode] {
            ledger::OpenGeneralLedger(store, &window, mode);
        });
    }
    window.setCommand(QStringLiteral("&Accounting > &Reconciliation > &Account Balancing"),
                      [&store, &window] { ledger::OpenBalanceAdjustment(store, &window); });

    window.setCommand(QStringLiteral("&Client  > &Transactions"), [&store, &window] {
        receivables::screens::OpenClientReceipts(store, &window,
                                                 InvoiceScreenRecordNumber(window, "Client"),
                                                 InvoiceScreenNumber(window, "Invoice"));
    });
    window.setCommand(QStringLiteral("&Remittance"), [&store, &window] {
        payables::screens::OpenSupplierRemittance(store, &window,
                                                  InvoiceScreenNumber(window, "Invoice"));
    });
    window.setCommand(QStringLiteral("&Supplier > &Transactions"), [&store, &window] {
        payables::screens::OpenPayablesTransactions(store, &window,
                                                    InvoiceScreenRecordNumber(window, "Supplier"));
    });
    window.setCommand(QStringLiteral("Chec&ks"), [&store, &window] {
        payables::screens::OpenPayablesRegister(store, &window);
    });
    window.setCommand(QStringLiteral("&Detail"), [&store, &window] {
        invoicing::screens::OpenInvoiceDetail(store, &window, InvoiceScreenNumber(window, "Invoice"));
    });
    window.setCommand(
        QStringLiteral("Print Test Pa&ge"), [&store, &window] { PrintTestPage(store, &window); },
        Needs::Nothing);
}

}  // namespace app
