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

// The clearing of one ledger's small balances: `total` sums the open balances between a minimum
// and a maximum, `clear` clears them on a date; the payables and receivables cores each give
// both, with totals of their own type.
template <typename Total, typename Clear>
ui::SmallBalancesMode ClearBalancesMode(store::DataStore& store, const QString& caption,
                                        int totalWidth, Total total, Clear clear) {
    ui::SmallBalancesMode m;
    m.caption = caption;
    m.helpTopic = 125;
    m.totalWidth = totalWidth;
    m.total = [&store, total](double minimum, double maximum) {
        const auto t = total(store, minimum, maximum);
        return ui::SmallBalanceTotals{t.home, t.second};
    };
    m.clear = [&store, clear](const std::string& date, double minimum, double maximum) {
        return clear(store, date, minimum, maximum).cleared;
    };
    return m;
}

ui::SmallBalancesMode PayablesMode(store::DataStore& store) {
    return ClearBalancesMode(store, QStringLiteral("Clear Payables Small Balances"), 7,
                             payables::TotalSmallPayables, payables::ClearSmallPayables);
}

ui::SmallBalancesMode ReceivablesMode(store::DataStore& store) {
    return ClearBalancesMode(store, QStringLiteral("Clear Receivables Small Balances"), 8,
                             receivables::TotalSmallInvoices, receivables::ClearSmallInvoices);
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
