#include <QWidget>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "store/datastore.h"

namespace app {

// The settlement commands: the weekly ARC settlement, the bank reconciliation and the clearing
// of small balances.
void WireSettlementCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("&ARC"),
                      [&store, &window] { payables::screens::OpenArcDetail(store, &window); });
    window.setCommand(
        QStringLiteral("&Accounting > &Reconciliation > &Bank Reconciliation"),
        [&store, &window] { ledger::screens::OpenBankReconciliation(store, &window); });
}

}  // namespace app
