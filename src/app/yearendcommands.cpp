#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <optional>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "receivables/receivables.h"
#include "store/datastore.h"
#include "store/screens/reportselection.h"

namespace app {

namespace {

using Stage = std::function<store::Status(store::DataStore&, std::int32_t purgeDate)>;

// "Purge &Detail Files": the selection screen with the purge kind; its "&End Date" is the purge
// date, and "&Continue" asks, checks the date against the year end and purges in one commit.
void OpenDetailPurge(MainWindow& window, const char* code, const Stage& stage) {
    for (auto* open : window.findChildren<store::screens::ReportSelectionScreen*>()) open->close();
    store::DataStore& store = window.store();
    store::screens::SelectionKind kind;
    kind.code = code;
    kind.dates = store::screens::DateBoxes::EndOnly;
    kind.purge = true;
    kind.helpTopic = 270;
    kind.run = [&store, stage](const store::ReportRequest& r, store::ReportSink&) {
        const std::optional<std::int32_t> p = ledger::DetailPurgeDate(store, r.endDate);
        if (p) {
            (void)ledger::CommitDetailPurge(store,
                                            [&](store::DataStore& s) { return stage(s, *p); });
        }
        return store::Status::Ok();
    };
    auto* screen = new store::screens::ReportSelectionScreen(store, std::move(kind), &window);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    screen->raise();
    screen->activateWindow();
}

}  // namespace

void WireYearEndCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    const QString yearEnd = QStringLiteral("&Maintenance > &Purge Year End");
    window.setCommand(yearEnd, [&store, &window, yearEnd] {
        const ledger::YearEndResult r = ledger::PurgeYearEnd(store);
        if (r.outcome == ledger::YearEndOutcome::Closed ||
            r.outcome == ledger::YearEndOutcome::Cleared)
            window.clearInvoiceScreen();
        window.setCommandEnabled(yearEnd, ledger::YearEndDue(store));
    });
    window.setCommand(QStringLiteral("&Maintenance > Purge &Records"),
                      [&store] { (void)ledger::PurgeMarkedRecords(store); });
    const struct {
        const char* path;
        const char* code;
        Stage stage;
    } purges[] = {
        {"&Maintenance > Purge &Detail Files > &General Journal", "LE",
         [](store::DataStore& s, std::int32_t p) {
             return ledger::StageJournalPurge(s, p, nullptr);
         }},
        {"&Maintenance > Purge &Detail Files > &Receipts - Client", "RC",
         [](store::DataStore& s, std::int32_t p) {
             return receivables::StageReceiptPurge(s, p, nullptr);
         }},
        {"&Maintenance > Purge &Detail Files > &Payments - Supplier", "PY",
         [](store::DataStore& s, std::int32_t p) {
             return payables::StagePayablesPurge(s, p, nullptr);
         }},
        {"&Maintenance > Purge &Detail Files > &Invoices - Client", "IV",
         [](store::DataStore& s, std::int32_t p) {
             return receivables::StageInvoicePurge(s, p, nullptr);
         }},
    };
    for (const auto& purge : purges) {
        const char* code = purge.code;
        const Stage stage = purge.stage;
        window.setCommand(QString::fromLatin1(purge.path),
                          [&window, code, stage] { OpenDetailPurge(window, code, stage); });
    }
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
