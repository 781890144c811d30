#include "payables/clearbalances.h"

#include <cmath>
#include <map>

#include "ledger/ledger.h"
#include "payables/payablelines.h"
#include "store/coding.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"

namespace payables {

SmallBalanceTotals TotalSmallPayables(const store::DataStore& store, double minimum,
                                      double maximum) {
    return ledger::TotalSmallBalances(
        store,
        {store::FileId::Payables, store::PayableRecord::kLength, store::payable_offsets::kBalance,
         store::payable_offsets::kForeignCurrency},
        minimum, maximum, [](store::ByteView b) {
            return store::GetText(b, store::payable_offsets::kStatus, 1) == kStatusOpen;
        });
}

ClearBalancesResult ClearSmallPayables(store::DataStore& store, const std::string& date,
                                       double minimum, double maximum) {
    ClearBalancesResult result;
    store::Messages& messages = store.messages();
    if (!ledger::ConfirmClearing(store)) return result;
    const std::string postingDate = PostingDate(store, date);

    // The lines to clear and their suppliers, read once.
    struct Cleared {
        int recordNo;
        store::PayableRecord line;
    };
    std::vector<Cleared> lines;
    std::map<std::int16_t, std::pair<int, store::SupplierRecord>> suppliers;
    double home = 0;
    double second = 0;
    const store::RecordFile& payables = store.file(store::FileId::Payables);
    store::Bytes all;
    if (store::Status s = payables.readAll(all); !s) {
        result.status = std::move(s);
        store::Tell(messages, result.status.message(), "Attention", store::Icon::Warning);
        return result;
    }
    constexpr std::size_t len = store::PayableRecord::kLength;
    for (std::size_t at = 0, no = 1; at + len <= all.size(); at += len, ++no) {
        const store::ByteView b(all.data() + at, len);
        if (store::GetText(b, store::payable_offsets::kStatus, 1) != kStatusOpen) continue;
        store::PayableRecord r;
        if (!store::Decode(b, &r).ok() || !ledger::WithinBounds(r.balance, minimum, maximum))
            continue;
        if (r.supplierNo == 0) continue;
        auto it = suppliers.find(r.supplierNo);
        if (it == suppliers.end()) {
            store::SupplierRecord s;
            int recordNo = 0;
            if (!store::FindSupplier(store, r.supplierNo, &s, &recordNo)) continue;
            it = suppliers.emplace(r.supplierNo, std::pair{recordNo, s}).first;
        }
        (IsForeignSupplier(it->second.second) ? second : home) += r.balance;
        lines.push_back({static_cast<int>(no), std::move(r)});
    }
    if (std::fabs(second) >= ledger::kPostingThreshold && !CheckFodRate(store)) return result;
    const double rate = store.settings.fodRate;

    ledger::Entry entry;
    entry.date = postingDate;
    entry.description = "SMALL BALANCES";
    entry.reference = "CLEARED";
    const std::int16_t journalNo = store::PeekJournalNumber(store);
    // Lines 221 and 220 are handed the number; each line carries the number last handed over
    // unless a line was posted since.
    struct Planned {
        std::int16_t account;
        double amount;
        ledger::Side side;
        const char* code;
        bool handed;
    };
    const Planned planned[] = {
        {kPayablesFod, second, ledger::Side::Debit, "", true},
        {kPayablesUsd, home, ledger::Side::Debit, "A", true},
        {kMiscellaneousCos, home + second * rate, ledger::Side::Credit, "A", false},
        {kExchangeVariance, second * rate - second, ledger::Side::Debit, "A", false},
    };
    std::int16_t handed = 0;
    bool postedSince = false;
    for (const Planned& p : planned) {
        if (p.handed) {
            handed = journalNo;
            postedSince = false;
        }
        if (std::fabs(p.amount) < ledger::kPostingThreshold) continue;
        ledger::PostingLine l;
        l.accountNo = p.account;
        l.amount = std::fabs(p.amount);
        l.side = p.amount < 0 ? ledger::Opposite(p.side) : p.side;
        l.date = entry.date;
        l.entryCode = p.code;
        l.description = entry.description;
        l.reference = entry.reference;
        l.journalNo = postedSince ? 0 : handed;
        postedSince = true;
        entry.lines.push_back(std::move(l));
    }

    const ledger::WriteOffResult w = ledger::CommitWriteOff(store, entry, [&] {
        store::Status s = store::Status::Ok();
        store::RecordFile& payablesFile = store.file(store::FileId::Payables);
        for (Cleared& c : lines) {
            auto& [recordNo, supplier] = suppliers.at(c.line.supplierNo);
            supplier.totalPurchases -= c.line.balance;
            supplier.balance = ClearedBalance(supplier.balance - c.line.balance);
            c.line.status = kStatusClosed;
            c.line.balance = 0;
            c.line.paidMark = "X";
            s = payablesFile.writeRecord(c.recordNo, c.line);
            if (!s) break;
        }
        for (const auto& [no, entryOf] : suppliers) {
            if (!s) break;
            s = store.file(store::FileId::Suppliers).writeRecord(entryOf.first, entryOf.second);
        }
        return s;
    });
    result.status = w.status;
    result.journalNo = w.journalNo;
    if (!w.committed) return result;
    result.cleared = true;
    result.lines = static_cast<int>(lines.size());
    return result;
}

}  // namespace payables
