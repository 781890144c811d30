#include "app/commands.h"
#include "app/mainwindow.h"
#include "backup/backup.h"
#include "store/datastore.h"

namespace app {

void WireBackupCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("Sa&ve > &Save Data"), [&store, &window] {
        backup::screens::OpenBackupScreen(store, backup::screens::BackupMode::Save, {}, &window);
    });
    window.setCommand(QStringLiteral("Sa&ve > &Restore Data"), [&store, &window] {
        backup::screens::OpenBackupScreen(
            store, backup::screens::BackupMode::Restore, [&window] { window.clearInvoiceScreen(); },
            &window);
    });
}

}  // namespace app
