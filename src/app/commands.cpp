#include "app/commands.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include "app/mainwindow.h"
#include "invoicing/invoicing.h"
#include "invoicing/screens/invoicescreen.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "receivables/receivables.h"
#include "store/datastore.h"
#include "ui/printersink.h"

namespace app {

namespace {

// The invoice screen's numbers for the commands that open another screen with them; 0 once the
// screen is gone from the window.
struct InvoiceNumbers {
    QPointer<invoicing::screens::InvoiceScreen> screen;

    std::int16_t client() const { return screen ? screen->clientBoxNumber() : 0; }
    std::int16_t supplier() const { return screen ? screen->supplierBoxNumber() : 0; }
    std::int32_t invoice() const { return screen ? screen->invoiceBoxNumber() : 0; }
};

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
    const InvoiceNumbers invoiceBoxes{invoicing::screens::InstallInvoiceScreen(store, window)};
    invoiceBoxes.screen->setMailSenderFactory(MailSenders(store));

    using receivables::screens::ClientScreenMode;
    window.setCommand(QStringLiteral("&Client  > &Add Client"), [&store, &window] {
        receivables::screens::OpenClientRecords(store, &window, ClientScreenMode::Add);
    });
    window.setCommand(QStringLiteral("&Client  > &Edit Client"), [&store, &window, invoiceBoxes] {
        receivables::screens::OpenClientRecords(store, &window, ClientScreenMode::Edit,
                                                invoiceBoxes.client());
    });
    using payables::screens::SupplierScreenMode;
    window.setCommand(QStringLiteral("&Supplier > &Add Supplier"), [&store, &window] {
        payables::screens::OpenSupplierRecords(store, &window, SupplierScreenMode::Add);
    });
    window.setCommand(QStringLiteral("&Supplier > &Edit Supplier"),
                      [&store, &window, invoiceBoxes] {
                          payables::screens::OpenSupplierRecords(
                              store, &window, SupplierScreenMode::Edit, invoiceBoxes.supplier());
                      });

    using ledger::screens::GeneralLedgerMode;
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
            ledger::screens::OpenGeneralLedger(store, &window, mode);
        });
    }
    window.setCommand(
        QStringLiteral("&Accounting > &Reconciliation > &Account Balancing"),
        [&store, &window] { ledger::screens::OpenBalanceAdjustment(store, &window); });

    window.setCommand(QStringLiteral("&Client  > &Transactions"), [&store, &window, invoiceBoxes] {
        receivables::screens::OpenClientReceipts(store, &window, invoiceBoxes.client(),
                                                 invoiceBoxes.invoice());
    });
    window.setCommand(QStringLiteral("&Remittance"), [&store, &window, invoiceBoxes] {
        payables::screens::OpenSupplierRemittance(store, &window, invoiceBoxes.invoice(),
                                                  MailSenders(store));
    });
    window.setCommand(QStringLiteral("&Supplier > &Transactions"), [&store, &window, invoiceBoxes] {
        payables::screens::OpenPayablesTransactions(store, &window, invoiceBoxes.supplier());
    });
    window.setCommand(QStringLiteral("Chec&ks"), [&store, &window] {
        payables::screens::OpenPayablesRegister(store, &window);
    });
    window.setCommand(QStringLiteral("&Detail"), [&store, &window, invoiceBoxes] {
        invoicing::screens::OpenInvoiceDetail(store, &window, invoiceBoxes.invoice());
    });
    window.setCommand(
        QStringLiteral("Print Test Pa&ge"), [&store, &window] { PrintTestPage(store, &window); },
        Needs::Nothing);
    WireCommissionsCommands(window);
    WireSettlementCommands(window);
    WireReportCommands(window);
    WirePayrollCommands(window);
    WireTravelCommands(window);
    WireBackupCommands(window);
    WireYearEndCommands(window);
    WireMailCommands(window, [invoiceBoxes] { return invoiceBoxes.client(); });
}

}  // namespace app
