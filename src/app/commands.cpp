#include "app/commands.h"

#include "app/mainwindow.h"
#include "ledger/screens/ledgerscreens.h"

namespace app {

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
}

}  // namespace app
