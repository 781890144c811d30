#include <QWidget>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "payables/payables.h"
#include "store/datastore.h"

namespace app {

// The settlement commands: the weekly ARC settlement, the bank reconciliation and the clearing
// of small balances.
void WireSettlementCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("&ARC"),
                      [&store, &window] { payables::screens::OpenArcDetail(store, &window); });
}

}  // namespace app
