#include "payables/reports.h"

#include <cmath>
#include <unordered_map>

#include "ledger/accountingreports.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/keyindex.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"

namespace payables {

using store::DataStore;
using store::FileId;
using store::ReportLine;
using store::ReportRequest;
using store::ReportSink;
using store::Status;

namespace {

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }
std::string Fix(std::string_view s, int w) {
    return store::FixedWidth(s, static_cast<std::size_t>(w));
}
std::string Amt(double v, int w) { return store::FormatAmount(v, w); }
std::string Single(float v, int w) { return store::FormatAmountSingle(v, w); }

Status Finish(ReportSink& sink) { return ledger::SinkStatus(sink.end()); }
void Bold(ReportSink& sink, std::string text) {
    sink.printLine(ReportLine().bold(std::move(text)));
}
void Top(ReportSink& sink, bool print) {
    if (!print) return;
    for (int i = 0; i < 3; ++i) sink.printLine("");
}

const char* kClassNames[] = {"AIRLINE        ", "BUS/AUTO       ", "CRUISE         ",
                             "HOTEL          ", "INSURANCE      ", "MISCELLANEOUS  ",
                             "RAILWAY        ", "TOUR COMPANY   "};

// A ratio of the breakdown: blank where the divisor is 0, never "inf" or "nan".
std::string Ratio(double value, double divisor, int width) {
    if (divisor == 0 || !std::isfinite(value / divisor)) return Sp(width);
    return Amt(value / divisor, width);
}

}  // namespace

// --- Supplier Records ------------------------------------------------------------------------

Status SupplierRecordsReport(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    std::unordered_map<int, store::SupplierRecord> byRecord;
    Status s = store::ForEachRecord<store::SupplierRecord>(
        store.file(FileId::Suppliers), [&](int recordNo, const store::SupplierRecord& sup) {
            if (sup.supplierNo < 1 || (sup.foreignCurrency == "Y") != r.foreignCurrency) return;
            if (r.option == 1 && std::fabs(sup.totalPurchases) < 0.01) return;
            if (r.option == 2 && std::fabs(sup.balance) < 0.01) return;
            byRecord[recordNo] = sup;
            byRecord[recordNo].raw.clear();
        });
    if (!s) return s;
    const std::string currency = r.foreignCurrency ? " FOD " : " USD ";
    if (!sink.open("YTD" + currency + "Supplier Purchases/Balances")) return Finish(sink);
    Top(sink, r.print);
    if (r.print) {
        Bold(sink, Sp(4) + store::TrimRight(store.settings.agencyName) + " TOTAL YTD" + currency +
                       "PURCHASES " + Sp(4) + store::TodayText(store.clock()));
        Bold(sink,
             "    CODE SUPPLIER                               TOTAL     BALANCE TYPE    COMM ");
    } else {
        sink.printLine(" CODE SUPPLIER                       TOTAL     BALANCE  TYPE   COMM ");
    }
    double purchases = 0;
    double balance = 0;
    for (const store::NameEntry& e : store.index(store::IndexKind::Suppliers).names) {
        auto it = byRecord.find(e.recordNo);
        if (it == byRecord.end()) continue;
        const store::SupplierRecord& sup = it->second;
        purchases += sup.totalPurchases;
        balance += sup.balance;
        const std::string no = store::FormatCount(sup.supplierNo, 4);
        const std::string amounts = Amt(sup.totalPurchases, 12) + Amt(sup.balance, 12);
        if (r.print) {
            sink.printLine(Sp(4) + no + " " + Fix(sup.name, 32) + amounts + Sp(3) +
                           Fix(sup.supplierClass, 1) + Sp(4) + Single(sup.commissionRate, 5));
        } else {
            sink.printLine(" " + no + " " + Fix(sup.name, 24) + amounts + Sp(3) +
                           Fix(sup.supplierClass, 1) + Sp(3) + Single(sup.commissionRate, 5));
        }
        byRecord.erase(it);
    }
    const std::string totals = Amt(purchases, 12) + Amt(balance, 12);
    if (r.print) {
        Bold(sink, Sp(41) + totals);
    } else {
        sink.printLine(Sp(30) + totals);
    }
    return Finish(sink);
}

// --- Supplier Payments -----------------------------------------------------------------------

Status SupplierPayments(DataStore& store, const ReportRequest& r, ReportSink& sink) {
    if (store.file(FileId::Payables).count() == 0) return Status::Ok();
    const auto listing = static_cast<PaymentListing>(std::clamp(r.option, 0, 2));
    const bool one = r.selection == 1;
    const bool byDeparture = r.order == 1;
    const std::int32_t start = store::DateToDayNumber(r.startDate);
    const std::int32_t end = store::DateToDayNumber(r.endDate);
    const bool afterYearEnd = end >= store.settings.yearEndDate;
    std::vector<store::PayableRecord> lines;
    Status s = store::ForEachRecord<store::PayableRecord>(
        store.file(FileId::Payables), [&](int, const store::PayableRecord& p) {
            const std::int32_t day = byDeparture ? static_cast<std::int32_t>(p.departureDay)
                                                 : store::DateToDayNumber(p.entryDate);
            if (day < start || day > end) return;
            if (one) {
                if (p.supplierNo == 0 || p.supplierNo != r.clientNo) return;
            } else if ((p.foreignCurrency == "Y") != r.foreignCurrency) {
                return;
            }
            const std::string& st = p.status;
            bool taken = false;
            switch (listing) {
                case PaymentListing::Balances:
                    taken = st == "Y" || st == "B" || (st == "W" && afterYearEnd);
                    break;
                case PaymentListing::PaidUp:
                    taken = st == "N" || st == "C" || st == "W";
                    break;
                case PaymentListing::Cheques:
                    taken = st == "T";
                    break;
            }
            if (!taken) return;
            lines.push_back(p);
            lines.back().raw.clear();
            // A line paid after the year end is still owed as the books stood at the year end.
            if (listing == PaymentListing::Balances && st == "W") lines.back().balance = p.amount;
        });
    if (!s) return s;
    std::vector<store::NumberEntry> order;
    order.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        order.push_back({static_cast<std::int16_t>(i), one ? 0 : lines[i].supplierNo});
    }
    if (!one) store::SortKeyIndex(order);

    const char* title = listing == PaymentListing::Balances ? " BALANCES OWING "
                        : listing == PaymentListing::PaidUp ? " PAYMENTS"
                                                            : " CHEQUES ISSUED";
    const std::string currency = r.foreignCurrency ? " FOD" : " USD";
    const std::string period = "FROM " + r.startDate + " TO " + r.endDate;
    std::string supplierName;
    if (one) {
        store::SupplierRecord sup;
        if (store::FindSupplier(store, r.clientNo, &sup)) supplierName = store::TrimRight(sup.name);
    }
    const std::string caption = one ? currency + " " + supplierName + title + " " + period
                                    : currency + " SUPPLIER " + title + period;
    if (!sink.open(caption)) return Finish(sink);
    const bool cheques = listing == PaymentListing::Cheques;
    Top(sink, r.print);
    if (r.print) {
        Bold(sink, Sp(4) + (cheques ? "" : store::TrimRight(store.settings.agencyName)) + currency +
                       (one ? " " + supplierName : "") + title + period + "  " + "PRINT DATE " +
                       store::TodayText(store.clock()));
        Bold(sink,
             cheques ? "     DATE          AMOUNT    CHK   SUPP                                REF"
                     : "    DATE      CLIENT            INV#        AMT    CR CARD    BALANCE"
                       "     COMM      TAX  CHK    SUPPLIER ");
    } else {
        sink.printLine(
            cheques ? " DATE          AMOUNT    CHK   SUPP                                REF"
            : one   ? " DATE      INV#        AMT    CR CARD    BALANCE     COMM  CHK    SUPP "
                    : " DATE      INV#        AMT    CR CARD    BALANCE     COMM   CHK   SUPP ");
    }
    const int lead = r.print ? 4 + 8 + 2 + 15 + 2 + 5 : 1 + 8 + 1 + 5;
    double amount = 0, card = 0, balance = 0, commission = 0, tax = 0;
    double subAmount = 0, subBalance = 0;
    auto subtotal = [&] {
        sink.printLine(Sp(lead) + Sp(2) + Amt(subAmount, 9) + Sp(11) + Sp(2) + Amt(subBalance, 9));
        subAmount = subBalance = 0;
    };
    bool any = false;
    std::int16_t current = 0;
    for (const store::NumberEntry& e : order) {
        const store::PayableRecord& p = lines[static_cast<std::size_t>(e.recordNo)];
        if (!one && any && p.supplierNo != current) {
            subtotal();
            sink.printLine(r.print ? "" : " ");
        }
        any = true;
        current = p.supplierNo;
        const std::string invoice = p.invoiceNo == 0 ? Sp(5) : store::FormatNumber(p.invoiceNo, 5);
        const std::string cheque = store::FormatCount(p.chequeNo, 6);
        const std::string supplierNo = store::FormatCount(p.supplierNo, 5);
        if (cheques) {
            sink.printLine(Sp(r.print ? 5 : 1) + Fix(p.entryDate, 8) + " " + Amt(p.balance, 11) +
                           " " + cheque + " " + supplierNo + " " + Fix(p.supplierName, 32) +
                           Fix(p.reference, 10));
        } else if (r.print) {
            sink.printLine(Sp(4) + Fix(p.entryDate, 8) + "  " + Fix(p.description, 15) + "  " +
                           invoice + Amt(p.amount, 11) + Single(p.cardAmount, 11) +
                           Amt(p.balance, 11) + Amt(p.commission, 9) + Single(p.taxAmount, 9) +
                           cheque + (one ? "" : " " + supplierNo + " " + Fix(p.supplierName, 32)));
        } else {
            sink.printLine(" " + Fix(p.entryDate, 8) + " " + invoice + Amt(p.amount, 11) +
                           Single(p.cardAmount, 11) + Amt(p.balance, 11) + Amt(p.commission, 9) +
                           cheque + " " + supplierNo + " " + Fix(p.supplierName, 32));
        }
        amount += p.amount;
        card += p.cardAmount;
        balance += p.balance;
        commission += p.commission;
        tax += p.taxAmount;
        subAmount += p.amount;
        subBalance += p.balance;
    }
    if (!cheques && any) subtotal();
    if (cheques) {
        const std::string totals = Amt(balance, 11) + " " + Amt(commission, 9);
        if (r.print) {
            Bold(sink, Sp(14) + totals);
        } else {
            sink.printLine(Sp(10) + totals);
        }
    } else {
        const std::string totals = Amt(amount, 11) + Amt(card, 11) + "  " + Amt(balance, 9) +
                                   Amt(commission, 9) + (r.print ? Amt(tax, 9) : "");
        if (r.print) {
            Bold(sink, Sp(lead) + totals);
        } else {
            sink.printLine(Sp(lead) + totals);
        }
    }
    return Finish(sink);
}

// --- Commission breakdown --------------------------------------------------------------------

Status BuildCommissionBreakdown(DataStore& store, const std::string& startDate,
                                const std::string& endDate, CommissionBreakdown* out) {
    *out = {};
    std::unordered_map<int, int> classOf;  // supplier number -> class slot, -1 not counted
    Status s = store::ForEachRecord<store::SupplierRecord>(
        store.file(FileId::Suppliers), [&](int, const store::SupplierRecord& sup) {
            if (sup.supplierNo <= 0) return;
            int slot = -1;
            for (std::size_t k = 0; k < kBreakdownClasses.size(); ++k) {
                if (sup.supplierClass == kBreakdownClasses[k]) slot = static_cast<int>(k);
            }
            classOf[sup.supplierNo] = slot;
        });
    if (!s) return s;
    const std::int32_t start = store::DateToDayNumber(startDate);
    const std::int32_t end = store::DateToDayNumber(endDate);
    const double fodRate = store.settings.fodRate;
    return store::ForEachRecord<store::InvoiceRecord>(
        store.file(FileId::Invoices), [&](int, const store::InvoiceRecord& i) {
            const std::int32_t day = store::DateToDayNumber(i.invoiceDate);
            if (day < start || day > end) return;
            const double rate = i.foreignCurrency == "Y" ? fodRate : 1.0;
            for (const store::InvoiceLine& line : i.lines) {
                if (line.supplierNo <= 0) continue;
                const auto it = classOf.find(line.supplierNo);
                if (it == classOf.end() || it->second < 0) continue;
                ClassTotals& c = out->classes[static_cast<std::size_t>(it->second)];
                const double cost = static_cast<double>(line.unitCost) * line.pax * rate;
                const double commission =
                    static_cast<double>(line.unitCommission) * line.pax * rate;
                c.cost += cost;
                c.commission += commission;
                c.passengers += line.pax;
                out->total.cost += cost;
                out->total.commission += commission;
                out->total.passengers += line.pax;
            }
        });
}

namespace {

std::string BreakdownColumns(const ClassTotals& c) {
    return Amt(c.cost, 11) + Amt(c.commission, 11) + Sp(3) + Ratio(c.commission * 100, c.cost, 5) +
           Ratio(c.cost, c.passengers, 9);
}

}  // namespace

std::vector<std::string> BreakdownDisplayLines(const CommissionBreakdown& b) {
    std::vector<std::string> out;
    for (std::size_t k = 0; k < b.classes.size(); ++k) {
        const ClassTotals& c = b.classes[k];
        out.push_back(c.cost > 0 ? " " + std::string(kClassNames[k]) + BreakdownColumns(c) : "");
    }
    out.push_back(" TOTALS" + Sp(9) + BreakdownColumns(b.total));
    out.push_back(" TOTAL PASSENGERS    " + store::FormatNumber(b.total.passengers, 6));
    return out;
}

Status PrintBreakdown(const CommissionBreakdown& b, const std::string& startDate,
                      const std::string& endDate, ReportSink& sink) {
    if (!sink.open("Commission Breakdown", store::kPageHeight, 57)) return Finish(sink);
    Top(sink, true);
    sink.printLine("     COMMISSIONS ON BASE COST (LESS TAX)   " + startDate + " TO " + endDate);
    sink.printLine("     CLASS           TOTAL COST       COMM PERCENT  PER PAX");
    sink.printLine("");
    for (std::size_t k = 0; k < b.classes.size(); ++k) {
        const ClassTotals& c = b.classes[k];
        if (c.cost > 0) sink.printLine(Sp(5) + kClassNames[k] + BreakdownColumns(c));
    }
    sink.printLine(Sp(5) + "TOTALS" + Sp(9) + BreakdownColumns(b.total));
    return Finish(sink);
}

}  // namespace payables
