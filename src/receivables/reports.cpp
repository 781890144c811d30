#include "receivables/reports.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "ledger/accountingreports.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/keyindex.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"

namespace receivables {

using store::DataStore;
using store::FileId;
using store::FormatAmount;
using store::InvoiceRecord;
using store::ReportLine;
using store::ReportRequest;
using store::ReportSink;
using store::Status;

namespace {

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }
std::string Fix(std::string_view s, int w) {
    return store::FixedWidth(s, static_cast<std::size_t>(w));
}
std::string Amt(double v, int w) { return FormatAmount(v, w); }
std::string Num(std::int32_t v) { return store::FormatNumber(v, 5); }
bool NearZero(double v) { return std::fabs(v) < 0.01; }

Status Finish(ReportSink& sink) { return ledger::SinkStatus(sink.end()); }

void Top(ReportSink& sink, const ReportRequest& r) {
    if (!r.print) return;
    for (int i = 0; i < 3; ++i) sink.printLine("");
}
void Bold(ReportSink& sink, std::string text) {
    sink.printLine(ReportLine().bold(std::move(text)));
}
void Blank(ReportSink& sink, const ReportRequest& r) { sink.printLine(r.print ? "" : " "); }

std::string Currency(const ReportRequest& r) { return r.foreignCurrency ? " FOD" : " USD"; }
bool CurrencyMatches(const ReportRequest& r, const std::string& foreignCurrency) {
    return (foreignCurrency == "Y") == r.foreignCurrency;
}

int BasisIndex(const ReportRequest& r) { return std::clamp(r.option, 0, 2); }
const std::string& BasisDate(const InvoiceRecord& i, int basis) {
    return basis == 1 ? i.dueDate : basis == 2 ? i.departDate : i.invoiceDate;
}
const char* BasisPrintLabel(int basis) {
    return basis == 1 ? " DUE DATE:" : basis == 2 ? " TRAVEL DATE:" : " INVOICE DATE:";
}
const char* BasisDisplayLabel(int basis) {
    return basis == 1 ? "Due Date" : basis == 2 ? "Dep't Date" : "Inv Date";
}

bool InPeriod(std::string_view date, const ReportRequest& r) {
    const std::int32_t d = store::DateToDayNumber(date);
    return d >= store::DateToDayNumber(r.startDate) && d <= store::DateToDayNumber(r.endDate);
}

std::string Period(const ReportRequest& r) { return "FROM " + r.startDate + " TO " + r.endDate; }

// The invoices that pass `take`, in invoice-number or in name-index order.
template <class Take>
Status ReadInvoices(const DataStore& store, bool nameOrder, Take take,
                    std::vector<InvoiceRecord>* out) {
    std::unordered_map<int, std::size_t> byRecord;
    std::vector<InvoiceRecord> taken;
    Status s = store::ForEachRecord<InvoiceRecord>(store.file(FileId::Invoices),
                                                   [&](int recordNo, const InvoiceRecord& i) {
                                                       if (!take(i)) return;
                                                       byRecord[recordNo] = taken.size();
                                                       taken.push_back(i);
                                                       taken.back().raw.clear();
                                                   });
    if (!s) return s;
    if (!nameOrder) {
        std::stable_sort(taken.begin(), taken.end(),
                         [](const InvoiceRecord& a, const InvoiceRecord& b) {
                             return a.invoiceNo < b.invoiceNo;
                         });
        *out = std::move(taken);
        return s;
    }
    out->clear();
    out->reserve(taken.size());
    for (const store::NameEntry& e : store.index(store::IndexKind::Invoices).names) {
        auto it = byRecord.find(e.recordNo);
        if (it == byRecord.end()) continue;
        out->push_back(std::move(taken[it->second]));
        byRecord.erase(it);
    }
    return s;
}

double LineSum(const InvoiceRecord& i, float store::InvoiceLine::*field) {
    double sum = 0;
    for (const store::InvoiceLine& l : i.lines) sum += static_cast<double>(l.*field) * l.pax;
    return sum;
}

}  // namespace

// --- Invoice Listings ------------------------------------------------------------------------

Status InvoiceListings(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    if (store.file(FileId::Payables).count() == 0) return Status::Ok();
    const int basis = BasisIndex(r);
    const auto scope = static_cast<ListingScope>(std::clamp(r.selection, 0, 2));
    std::int16_t agentNo = 0;
    if (scope != ListingScope::All) {
        store::ClientRecord client;
        if (r.clientNo <= 0 || !store::FindClient(store, r.clientNo, &client)) {
            store::Tell(store.messages(), "Select a Client!", "Attention!", store::Icon::Warning);
            return Status::Ok();
        }
        agentNo = client.agentNo;
    }
    std::vector<InvoiceRecord> invoices;
    Status s = ReadInvoices(
        store, r.order == static_cast<int>(ListingOrder::Alphabetical),
        [&](const InvoiceRecord& i) {
            if (i.invoiceNo < 1 || !CurrencyMatches(r, i.foreignCurrency)) return false;
            if (!InPeriod(BasisDate(i, basis), r)) return false;
            if (scope == ListingScope::ByClient) return i.clientNo == r.clientNo;
            if (scope == ListingScope::ByAgent) return i.agentNo == agentNo;
            return true;
        },
        &invoices);
    if (!s) return s;
    // What has been paid to suppliers, by invoice, from one pass over the payables lines.
    std::unordered_map<std::int32_t, double> paid;
    s = store::ForEachRecord<store::PayableRecord>(
        store.file(FileId::Payables), [&](int, const store::PayableRecord& p) {
            if (p.supplierNo <= 0) return;
            const bool open = p.status == "Y" || p.status == "B";
            if (open) {
                if (p.balance < p.amount) paid[p.invoiceNo] += p.amount - p.balance;
            } else {
                paid[p.invoiceNo] += p.amount;
            }
        });
    if (!s) return s;

    std::string selection = "- TOTAL";
    if (scope == ListingScope::ByClient) selection = "BY CLIENT " + std::to_string(r.clientNo);
    if (scope == ListingScope::ByAgent) selection = "BY AGENT " + std::to_string(agentNo);
    const std::string caption =
        Currency(r) + " Invoice Listing " + selection + " - " + BasisDisplayLabel(basis);
    if (!sink.open(caption)) return Finish(sink);
    Top(sink, r);
    if (r.print) {
        Bold(sink, Sp(5) + store::TrimRight(store.settings.agencyName) + " " + Currency(r) +
                       " INVOICE LISTING " + selection + " " + BasisPrintLabel(basis) + " " +
                       Period(r) + "  " + " " + store::TodayText(store.clock()));
        Bold(sink,
             "     INV# DATE           TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM"
             "      TAX  PASSENGER");
    } else {
        sink.printLine(Period(r) + Sp(3));
        sink.printLine(
            " INV#     DATE      TOTAL    BALANCE    CR CARD  SUPP PMTS     COMM      TAX"
            " CLIENT");
    }
    std::array<double, 6> totals{};
    for (const InvoiceRecord& i : invoices) {
        const auto p = paid.find(i.invoiceNo);
        const std::array<double, 6> v = {
            i.invoiceTotal,
            i.balanceOwing,
            LineSum(i, &store::InvoiceLine::unitCard),
            p == paid.end() ? 0.0 : p->second,
            LineSum(i, &store::InvoiceLine::unitCommission) + i.serviceFee,
            i.taxTotal};
        std::string amounts;
        for (std::size_t k = 0; k < 6; ++k) {
            amounts += Amt(v[k], k < 4 ? 11 : 9);
            totals[k] += v[k];
        }
        if (r.print) {
            sink.printLine(Sp(4) + Num(i.invoiceNo) + " " + Fix(BasisDate(i, basis), 8) + " " +
                           amounts + "  " + Fix(i.invoiceName, 32));
        } else {
            sink.printLine(Num(i.invoiceNo) + " " + Fix(BasisDate(i, basis), 8) + amounts + " " +
                           Fix(i.invoiceName, 32));
        }
    }
    std::string amounts;
    for (std::size_t k = 0; k < 6; ++k) amounts += Amt(totals[k], k < 4 ? 11 : 9);
    if (r.print) {
        Bold(sink, Sp(19) + amounts);
    } else {
        sink.printLine(Sp(14) + amounts);
    }
    return Finish(sink);
}

// --- Invoice Aging ---------------------------------------------------------------------------

Status InvoiceAging(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    static constexpr int kBuckets[3][3] = {{30, 60, 90}, {20, 40, 60}, {10, 20, 30}};
    const int* b = kBuckets[std::clamp(r.option, 0, 2)];
    const std::int32_t asOf = store::DateToDayNumber(r.endDate);
    // Receipts after the aging date, by invoice: put back into the balances as of that date.
    std::unordered_map<std::int32_t, double> later;
    Status s = store::ForEachRecord<store::ReceiptRecord>(
        store.file(FileId::Receipts), [&](int, const store::ReceiptRecord& rc) {
            if (!CurrencyMatches(r, rc.foreignCurrency)) return;
            if (store::DateToDayNumber(rc.receiptDate) > asOf) later[rc.invoiceNo] += rc.amount;
        });
    if (!s) return s;
    // What the aging keeps of each invoice it lists, balance as of the aging date included.
    struct Row {
        std::int32_t invoiceNo;
        store::FixedText<32> name;
        std::int32_t age;
        double balance;
    };
    std::vector<Row> rows;
    s = store::ForEachRecord<InvoiceRecord>(
        store.file(FileId::Invoices), [&](int, const InvoiceRecord& i) {
            if (!CurrencyMatches(r, i.foreignCurrency)) return;
            if (store::DateToDayNumber(i.invoiceDate) > asOf) return;
            const auto l = later.find(i.invoiceNo);
            const double balance = i.balanceOwing + (l == later.end() ? 0.0 : l->second);
            if (NearZero(balance)) return;
            const std::string& due = store::Trim(i.dueDate).empty() ? i.invoiceDate : i.dueDate;
            rows.push_back({i.invoiceNo, store::FixedText<32>(i.invoiceName),
                            asOf - store::DateToDayNumber(due), balance});
        });
    if (!s) return s;
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.invoiceNo < b.invoiceNo; });

    if (!sink.open("Invoice Aging")) return Finish(sink);
    auto overs = [&](const char* before, const char* lastBefore, bool trailing) {
        std::string out;
        for (int k = 0; k < 3; ++k) {
            out += (k == 2 ? lastBefore : before) + std::string("OVER ") + std::to_string(b[k]) +
                   (trailing ? " " : "");
        }
        return out;
    };
    Top(sink, r);
    if (r.print) {
        Bold(sink, Sp(8) + store::TrimRight(store.settings.agencyName) + " INVOICE AGING " +
                       (r.foreignCurrency ? " FOD " : " USD ") + "  " + "FOR DATE " + r.endDate +
                       "      PRINT DATE: " + store::TodayText(store.clock()));
        Bold(sink, "        INV   CLIENT                                 BALANCE      CURRENT" +
                       overs("       ", "       ", true));
    } else {
        sink.printLine(" INVOICE AGING " + Currency(r) + "  " + "FOR DATE " + r.endDate);
        sink.printLine("  INV   CLIENT                                 BALANCE      CURRENT" +
                       overs("       ", "         ", false));
    }
    double total = 0;
    std::array<double, 4> buckets{};
    for (const Row& row : rows) {
        const std::int32_t age = row.age;
        const std::size_t k = age < b[0] ? 0 : age < b[1] ? 1 : age < b[2] ? 2 : 3;
        std::array<double, 4> v{};
        v[k] = row.balance;
        buckets[k] += row.balance;
        total += row.balance;
        store::LineText line;
        line.spaces(r.print ? 7 : 1).text(Num(row.invoiceNo)).spaces(2).fixed(row.name, 32);
        line.spaces(5).text(Amt(row.balance, 9)).spaces(2).text(Amt(v[0], 11)).spaces(3);
        line.text(Amt(v[1], 11)).spaces(4).text(Amt(v[2], 11)).spaces(4).text(Amt(v[3], 11));
        sink.printLine(line.take());
    }
    if (r.print) {
        Bold(sink, "        TOTALS" + Sp(35) + Amt(total, 11) + "  " + Amt(buckets[0], 11) + "   " +
                       Amt(buckets[1], 11) + "    " + Amt(buckets[2], 11) + Sp(5) +
                       Amt(buckets[3], 11));
    } else {
        sink.printLine(" ");
        sink.printLine("  TOTALS" + Sp(36) + Amt(total, 11) + " " + Amt(buckets[0], 11) + "  " +
                       Amt(buckets[1], 11) + "    " + Amt(buckets[2], 11) + Sp(5) +
                       Amt(buckets[3], 11));
    }
    return Finish(sink);
}

// --- Client Receipts -------------------------------------------------------------------------

Status ClientReceipts(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    const bool byClient = r.option == 1;
    std::vector<store::ReceiptRecord> receipts;
    Status s = store::ForEachRecord<store::ReceiptRecord>(
        store.file(FileId::Receipts), [&](int, const store::ReceiptRecord& rc) {
            if (!InPeriod(rc.receiptDate, r)) return;
            if (byClient && rc.clientNo != r.clientNo) return;
            receipts.push_back(rc);
            receipts.back().raw.clear();
        });
    if (!s) return s;
    // Sorted by invoice number with the shell sort of the indexes (equal keys keep file order).
    std::vector<store::NumberEntry> order;
    order.reserve(receipts.size());
    for (std::size_t i = 0; i < receipts.size(); ++i) {
        order.push_back({static_cast<std::int16_t>(i), receipts[i].invoiceNo});
    }
    store::SortKeyIndex(order);
    std::unordered_map<std::int32_t, InvoiceRecord> invoices;
    for (const store::ReceiptRecord& rc : receipts) invoices.emplace(rc.invoiceNo, InvoiceRecord{});
    s = store::ForEachRecord<InvoiceRecord>(
        store.file(FileId::Invoices), [&](int, const InvoiceRecord& i) {
            auto it = invoices.find(i.invoiceNo);
            if (it == invoices.end() || it->second.invoiceNo != 0) return;
            it->second = i;
            it->second.raw.clear();
        });
    if (!s) return s;

    if (!sink.open("Client Receipts")) return Finish(sink);
    Top(sink, r);
    if (r.print) {
        Bold(sink, Sp(4) + store::TrimRight(store.settings.agencyName) + " CLIENT RECEIPTS " +
                       (byClient ? Sp(3) : Period(r)) + " " + store::TodayText(store.clock()));
    }
    std::array<double, 4> totals{};  // USD cash, USD card, FOD cash, FOD card
    bool first = true;
    std::int32_t group = 0;
    for (const store::NumberEntry& e : order) {
        const store::ReceiptRecord& rc = receipts[static_cast<std::size_t>(e.recordNo)];
        if (first || rc.invoiceNo != group) {
            first = false;
            group = rc.invoiceNo;
            Blank(sink, r);
            const InvoiceRecord& i = invoices[group];
            if (i.invoiceNo != 0) {
                if (r.print) {
                    sink.printLine(Num(i.invoiceNo) + Sp(4) + Fix(i.invoiceDate, 8) + " " +
                                   Fix(i.invoiceName, 32) + " " + Amt(i.invoiceTotal, 11) + " " +
                                   Amt(i.balanceOwing, 11) + " " + i.paidMark);
                } else {
                    sink.printLine(Num(i.invoiceNo) + " " + Fix(i.invoiceDate, 8) + " " +
                                   Fix(i.invoiceName, 32) + " " + Amt(i.invoiceTotal, 11) +
                                   Amt(i.balanceOwing, 11) + " " + i.paidMark);
                }
            }
        }
        const std::string cash = store::FormatAmountSingle(rc.cashAmount, 11);
        const std::string card = store::FormatAmountSingle(rc.cardAmount, 11);
        if (r.print) {
            sink.printLine(Sp(9) + Fix(rc.receiptDate, 8) + " TOTAL:" + Amt(rc.amount, 11) +
                           "  CASH:" + cash + "  CREDIT:   " + card + "  " +
                           Fix(rc.description, 25));
        } else {
            sink.printLine(Sp(6) + Fix(rc.receiptDate, 8) + Sp(16) + " CASH:" + cash +
                           "  CREDIT:   " + card + "  " + Fix(rc.description, 25));
        }
        const std::size_t k = rc.foreignCurrency == "Y" ? 2 : 0;
        totals[k] += rc.cashAmount;
        totals[k + 1] += rc.cardAmount;
    }
    Blank(sink, r);
    const std::string lead = r.print ? "    " : " ";
    sink.printLine(lead + "USD CASH: " + Amt(totals[0], 11) + "  CREDIT: " + Amt(totals[1], 11));
    sink.printLine(lead + "FOD CASH: " + Amt(totals[2], 11) + "  CREDIT: " + Amt(totals[3], 11));
    return Finish(sink);
}

// --- Client Records --------------------------------------------------------------------------

Status ClientRecordsReport(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    std::unordered_map<int, store::ClientRecord> byRecord;
    Status s = store::ForEachRecord<store::ClientRecord>(
        store.file(FileId::Clients), [&](int recordNo, const store::ClientRecord& c) {
            if (c.clientNo == 0) return;
            if (r.option == 1 && NearZero(c.totalPurchases)) return;
            if (r.option == 2 && NearZero(c.balance)) return;
            byRecord[recordNo] = c;
            byRecord[recordNo].raw.clear();
        });
    if (!s) return s;
    if (!sink.open("YTD Client Purchases/Balances")) return Finish(sink);
    const std::string today = store::TodayText(store.clock());
    Top(sink, r);
    if (r.print) {
        Bold(sink,
             "     TOTAL SALES   " + store::TrimRight(store.settings.agencyName) + Sp(4) + today);
        Bold(sink, "     CLIENT " + Sp(34) + "TOTAL      BALANCE");
    } else {
        sink.printLine(" TOTAL SALES   " + today);
        sink.printLine(" CLIENT " + Sp(35) + "TOTAL" + "   BALANCE");
    }
    double purchases = 0;
    double balance = 0;
    for (const store::NameEntry& e : store.index(store::IndexKind::Clients).names) {
        auto it = byRecord.find(e.recordNo);
        if (it == byRecord.end()) continue;
        const store::ClientRecord& c = it->second;
        purchases += c.totalPurchases;
        balance += c.balance;
        const std::string no = store::FormatCount(c.clientNo, 4);
        if (r.print) {
            sink.printLine(Sp(5) + no + " " + Fix(c.name, 32) + Sp(39) + Amt(c.totalPurchases, 10) +
                           Sp(3) + Amt(c.balance, 10));
        } else {
            sink.printLine(no + " " + Fix(c.name, 32) + " " + Amt(c.totalPurchases, 10) +
                           Amt(c.balance, 10));
        }
        byRecord.erase(it);
    }
    if (r.print) {
        Bold(sink, Sp(66) + Amt(purchases, 11) + Sp(3) + Amt(balance, 10));
    } else {
        sink.printLine(Sp(37) + Amt(purchases, 11) + Amt(balance, 10));
    }
    return Finish(sink);
}

// --- Corporate Summary -----------------------------------------------------------------------

Status CorporateSummary(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    const int basis = BasisIndex(r);
    store::ClientRecord client;
    if (!store::FindClient(store, r.clientNo, &client)) client.name.clear();
    std::vector<InvoiceRecord> invoices;
    Status s = ReadInvoices(
        store, true,
        [&](const InvoiceRecord& i) {
            return i.invoiceNo != 0 && CurrencyMatches(r, i.foreignCurrency) &&
                   i.clientNo == r.clientNo && InPeriod(BasisDate(i, basis), r);
        },
        &invoices);
    if (!s) return s;
    const std::string name = store::TrimRight(client.name);
    if (!sink.open(Currency(r) + " " + name + Sp(3) + " - " + BasisDisplayLabel(basis))) {
        return Finish(sink);
    }
    Top(sink, r);
    if (r.print) {
        Bold(sink, Sp(6) + name + Sp(3) + Currency(r) + " CORPORATE TRAVEL " + " " +
                       BasisPrintLabel(basis) + " " + Period(r) + "  " + " " +
                       store::TodayText(store.clock()));
        Bold(sink,
             "      INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER          "
             "   FROM/TO ");
    } else {
        sink.printLine(Period(r));
        sink.printLine(
            "  INV#      DATE       TOTAL     BALANCE        TAX  PASSENGER             "
            "FROM/TO ");
    }
    auto totalLine = [&](const std::array<double, 3>& t) {
        if (r.print) {
            Bold(sink, Sp(21) + Amt(t[0], 11) + " " + Amt(t[1], 11) + " " + Amt(t[2], 9));
        } else {
            sink.printLine(Sp(17) + Amt(t[0], 11) + " " + Amt(t[1], 11) + "  " + Amt(t[2], 9));
        }
    };
    std::array<double, 3> group{};
    std::array<double, 3> grand{};
    std::string groupKey;
    bool any = false;
    for (const InvoiceRecord& i : invoices) {
        const std::string key = store::TrimLeft(i.invoiceName).substr(0, 5);
        if (any && key != groupKey) {
            totalLine(group);
            Blank(sink, r);
            group = {};
        }
        any = true;
        groupKey = key;
        const double tax = LineSum(i, &store::InvoiceLine::unitTax2);
        const std::array<double, 3> v = {i.invoiceTotal, i.balanceOwing, tax};
        for (std::size_t k = 0; k < 3; ++k) {
            group[k] += v[k];
            grand[k] += v[k];
        }
        sink.printLine(Sp(r.print ? 5 : 1) + Num(i.invoiceNo) + "  " + Fix(BasisDate(i, basis), 8) +
                       " " + Amt(v[0], 11) + " " + Amt(v[1], 11) + Amt(tax, 11) + "  " +
                       Fix(i.invoiceName, 20) + "  " + Fix(i.travelFrom, 10) + "/" +
                       Fix(i.travelTo, 10));
    }
    if (any) totalLine(group);
    Blank(sink, r);
    totalLine(grand);
    return Finish(sink);
}

}  // namespace receivables
