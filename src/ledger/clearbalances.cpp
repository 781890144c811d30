#include "ledger/clearbalances.h"

#include <utility>

#include "store/commit.h"
#include "store/counters.h"
#include "store/messages.h"

namespace ledger {

SmallBalanceTotals TotalSmallBalances(const store::DataStore& store, const BalanceLayout& layout,
                                      double minimum, double maximum,
                                      const std::function<bool(store::ByteView)>& takes) {
    SmallBalanceTotals t;
    store::Bytes all;
    if (!store.file(layout.file).readAll(all).ok()) return t;
    const std::size_t len = layout.length;
    for (std::size_t at = 0; at + len <= all.size(); at += len) {
        const store::ByteView b(all.data() + at, len);
        if (takes && !takes(b)) continue;
        const double balance = store::GetDouble(b, layout.balance);
        if (!WithinBounds(balance, minimum, maximum)) continue;
        (store::GetText(b, layout.foreignCurrency, 1) == "Y" ? t.second : t.home) += balance;
        ++t.count;
    }
    return t;
}

bool ConfirmClearing(store::DataStore& store) {
    if (store.messages().ask("Ok To Process?", "", store::Icon::Question, store::Buttons::YesNo) !=
        store::Answer::Yes) {
        return false;
    }
    return ConfirmArchivePosting(store);
}

WriteOffResult CommitWriteOff(store::DataStore& store, const Entry& entry,
                              const std::function<store::Status()>& write) {
    WriteOffResult result;
    store::Messages& messages = store.messages();
    if (!AccountsOnFile(store, entry.lines)) return result;
    result.status = CheckJournalRoom(store, entry.lines);
    if (!result.status) {
        store::Tell(messages, result.status.message(), "Attention", store::Icon::Warning);
        return result;
    }

    messages.setBusy(true);
    store::Transaction tx(store);
    store::Status s = write();
    if (s) result.journalNo = store::AdvanceJournalNumber(store);
    if (s) s = PostEntry(store, entry);
    if (s) s = tx.commit();
    messages.setBusy(false);
    if (!s) {
        tx.abandon();
        result.status = std::move(s);
        result.journalNo = 0;
        store::Tell(messages, result.status.message(), "Attention", store::Icon::Warning);
        return result;
    }
    result.committed = true;
    return result;
}

}  // namespace ledger
