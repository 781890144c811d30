#include <QMenu>
#include <QMenuBar>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "ledger/purges.h"
#include "ledger/yearend.h"
#include "store/datastore.h"

namespace app {

void WireYearEndCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    const QString yearEnd = QStringLiteral("&Maintenance > &Purge Year End");
    window.setCommand(yearEnd, [&store, &window] {
        const ledger::YearEndResult r = ledger::PurgeYearEnd(store);
        if (r.outcome == ledger::YearEndOutcome::Closed ||
            r.outcome == ledger::YearEndOutcome::Cleared)
            window.clearInvoiceScreen();
    });
    window.setCommand(QStringLiteral("&Maintenance > Purge &Records"),
                      [&store] { (void)ledger::PurgeMarkedRecords(store); });
    // The year end is offered only once the year-end date has passed, looked at each time the
    // menu opens.
    const auto refresh = [&store, &window, yearEnd] {
        window.setCommandEnabled(yearEnd, store.filesOpen() && ledger::YearEndDue(store));
    };
    for (QMenu* menu : window.menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == QStringLiteral("&Maintenance"))
            QObject::connect(menu, &QMenu::aboutToShow, &window, refresh);
    }
    refresh();
}

}  // namespace app
