#include "app/commands.h"

#include <QWidget>

#include "app/mainwindow.h"
#include "invoicing/screens/detailscreens.h"
#include "ledger/screens/ledgerscreens.h"
#include "payables/screens/payablesscreens.h"
#include "payables/screens/remittancescreens.h"
#include "receivables/screens/receiptscreens.h"
#include "ui/entrybox.h"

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

}  // namespace

void WireCommands(MainWindow& window) {
    store::DataStore& store = window.store();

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
        const std::int32_t client = InvoiceScreenNumber(window, "Client");
        receivables::screens::OpenClientReceipts(
            store, &window, client <= 9999 ? static_cast<std::int16_t>(client) : 0,
            InvoiceScreenNumber(window, "Invoice"));
    });
    window.setCommand(QStringLiteral("&Remittance"), [&store, &window] {
        payables::screens::OpenSupplierRemittance(store, &window,
                                                  InvoiceScreenNumber(window, "Invoice"));
    });
    window.setCommand(QStringLiteral("&Supplier > &Transactions"), [&store, &window] {
        const std::int32_t supplier = InvoiceScreenNumber(window, "Supplier");
        payables::screens::OpenPayablesTransactions(
            store, &window, supplier <= 9999 ? static_cast<std::int16_t>(supplier) : 0);
    });
    window.setCommand(QStringLiteral("Chec&ks"), [&store, &window] {
        payables::screens::OpenPayablesRegister(store, &window);
    });
    window.setCommand(QStringLiteral("&Detail"), [&store, &window] {
        invoicing::screens::OpenInvoiceDetail(store, &window, InvoiceScreenNumber(window, "Invoice"));
    });
}

}  // namespace app
