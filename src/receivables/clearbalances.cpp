#include "receivables/clearbalances.h"

#include <cmath>
#include <map>
#include <vector>

#include "ledger/ledger.h"
#include "store/coding.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"

namespace receivables {

namespace {

// An invoice with nothing owing is never cleared.
bool Within(double balance, double minimum, double maximum) {
    return balance != 0 && ledger::WithinBounds(balance, minimum, maximum);
}

void Warn(store::DataStore& store, const std::string& text) {
    store::Tell(store.messages(), text, "Attention", store::Icon::Warning);
}

}  // namespace

SmallBalanceTotals TotalSmallInvoices(const store::DataStore& store, double minimum,
                                      double maximum) {
    return ledger::TotalSmallBalances(
        store,
        {store::FileId::Invoices, store::InvoiceRecord::kLength,
         store::invoice_offsets::kBalanceOwing, store::invoice_offsets::kForeignCurrency},
        minimum, maximum, [](store::ByteView b) {
            return store::GetDouble(b, store::invoice_offsets::kBalanceOwing) != 0;
        });
}

ClearBalancesResult ClearSmallInvoices(store::DataStore& store, const std::string& date,
                                       double minimum, double maximum) {
    ClearBalancesResult result;
    if (!ledger::ConfirmClearing(store)) return result;
    {
        store::AccountRecord account;
        if (!store::FindAccount(store, kSmallBalanceWriteOff, &account)) {
            Warn(store, "Account 430 Not Found!");
            return result;
        }
    }
    const std::string postingDate = store::Trim(date).empty() || store::DateToDayNumber(date) == 0
                                        ? store::TodayText(store.clock())
                                        : date;

    struct Cleared {
        int recordNo;
        store::InvoiceRecord invoice;
    };
    std::vector<Cleared> invoices;
    std::map<std::int16_t, std::pair<int, store::ClientRecord>> clients;
    double home = 0;
    double second = 0;
    store::Bytes all;
    if (store::Status s = store.file(store::FileId::Invoices).readAll(all); !s) {
        result.status = std::move(s);
        Warn(store, result.status.message());
        return result;
    }
    constexpr std::size_t len = store::InvoiceRecord::kLength;
    for (std::size_t at = 0, no = 1; at + len <= all.size(); at += len, ++no) {
        const store::ByteView b(all.data() + at, len);
        if (!Within(store::GetDouble(b, store::invoice_offsets::kBalanceOwing), minimum, maximum))
            continue;
        store::InvoiceRecord r;
        if (!store::Decode(b, &r).ok()) continue;
        auto it = clients.find(r.clientNo);
        if (it == clients.end()) {
            store::ClientRecord c;
            int recordNo = 0;
            if (!store::FindClient(store, r.clientNo, &c, &recordNo)) continue;
            it = clients.emplace(r.clientNo, std::pair{recordNo, c}).first;
        }
        (r.foreignCurrency == "Y" ? second : home) += r.balanceOwing;
        invoices.push_back({static_cast<int>(no), std::move(r)});
    }
    if (std::fabs(second) >= ledger::kPostingThreshold && !ledger::CheckFodRate(store))
        return result;
    const float rate = store.settings.fodRate;

    ledger::Entry entry;
    entry.date = postingDate;
    entry.entryCode = "A";
    entry.description = "SMALL BALANCES";
    entry.reference = "CLEARED";
    entry.journalNo = store::PeekJournalNumber(store);
    entry.add(kReceivableFod, second, ledger::Side::Credit);
    entry.add(kReceivableUsd, home, ledger::Side::Credit);
    entry.add(kSmallBalanceWriteOff, home + second * rate, ledger::Side::Debit);
    entry.add(kExchangeVariance, second * rate - second, ledger::Side::Credit);

    const ledger::WriteOffResult w = ledger::CommitWriteOff(store, entry, [&] {
        store::Status s = store::Status::Ok();
        for (Cleared& c : invoices) {
            auto& [recordNo, client] = clients.at(c.invoice.clientNo);
            const double h = c.invoice.foreignCurrency == "Y" ? c.invoice.balanceOwing * rate
                                                              : c.invoice.balanceOwing;
            client.totalPurchases -= h;
            client.balance -= h;
            c.invoice.paidMark = "X";
            c.invoice.balanceOwing = 0;
            s = store.file(store::FileId::Invoices).writeRecord(c.recordNo, c.invoice);
            if (!s) break;
        }
        for (const auto& [no, entryOf] : clients) {
            if (!s) break;
            s = store.file(store::FileId::Clients).writeRecord(entryOf.first, entryOf.second);
        }
        return s;
    });
    result.status = w.status;
    result.journalNo = w.journalNo;
    if (!w.committed) return result;
    result.cleared = true;
    result.invoices = static_cast<int>(invoices.size());
    return result;
}

}  // namespace receivables
