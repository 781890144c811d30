#include "app/commands.h"
#include "app/mainwindow.h"
#include "commissions/commissions.h"
#include "store/datastore.h"

namespace app {

void WireCommissionsCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("&Client  > &Commissions"), [&store, &window] {
        commissions::screens::OpenAgentCommissions(store, &window);
    });
    window.setCommand(QStringLiteral("&Client  > &Miscellaneous Income"), [&store, &window] {
        commissions::screens::OpenMiscellaneousIncome(store, &window);
    });
}

}  // namespace app
