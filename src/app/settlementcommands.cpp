#include <QWidget>

#include "app/commands.h"
#include "app/mainwindow.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "receivables/receivables.h"
#include "store/datastore.h"
#include "ui/smallbalancesscreen.h"

namespace app {

namespace {

void OpenSmallBalances(store::DataStore& store, QWidget* parent, ui::SmallBalancesMode mode) {
    ui::SmallBalancesScreen screen(store, std::move(mode), parent);
    screen.exec();
}

ui::SmallBalancesMode PayablesMode(store::DataStore& store) {
    ui::SmallBalancesMode m;
    m.caption = QStringLiteral("Clear Payables Small Balances");
    m.helpTopic = 125;
    m.totalWidth = 7;
    m.total = [&store](double minimum, double maximum) {
        const payables::SmallBalanceTotals t =
            payables::TotalSmallPayables(store, minimum, maximum);
        return ui::SmallBalanceTotals{t.home, t.second};
    };
    m.clear = [&store](const std::string& date, double minimum, double maximum) {
        return payables::ClearSmallPayables(store, date, minimum, maximum).cleared;
    };
    return m;
}

ui::SmallBalancesMode ReceivablesMode(store::DataStore& store) {
    ui::SmallBalancesMode m;
    m.caption = QStringLiteral("Clear Receivables Small Balances");
    m.helpTopic = 125;
    m.totalWidth = 8;
    m.total = [&store](double minimum, double maximum) {
        const receivables::SmallBalanceTotals t =
            receivables::TotalSmallInvoices(store, minimum, maximum);
        return ui::SmallBalanceTotals{t.home, t.second};
    };
    m.clear = [&store](const std::string& date, double minimum, double maximum) {
        return receivables::ClearSmallInvoices(store, date, minimum, maximum).cleared;
    };
    return m;
}

}  // namespace

// The settlement commands: the weekly ARC settlement, the bank reconciliation and the clearing
// of small balances.
void WireSettlementCommands(MainWindow& window) {
    store::DataStore& store = window.store();
    window.setCommand(QStringLiteral("&ARC"),
                      [&store, &window] { payables::screens::OpenArcDetail(store, &window); });
    window.setCommand(
        QStringLiteral("&Accounting > &Reconciliation > &Bank Reconciliation"),
        [&store, &window] { ledger::screens::OpenBankReconciliation(store, &window); });
    window.setCommand(QStringLiteral("&Supplier > &Clear Balances"), [&store, &window] {
        OpenSmallBalances(store, &window, PayablesMode(store));
    });
    window.setCommand(QStringLiteral("&Client  > &Clear Balances"), [&store, &window] {
        OpenSmallBalances(store, &window, ReceivablesMode(store));
    });
}

}  // namespace app
