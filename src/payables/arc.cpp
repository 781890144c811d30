#include "payables/arc.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "ledger/ledger.h"
#include "payables/chequerun.h"
#include "payables/payablelines.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"

namespace payables {

namespace {

bool NearZero(double v) { return std::fabs(v) < kZeroBalance; }

// A single-precision field as the decimal amount it was typed as (3.15f gives 3.15, not
// 3.1500000953...), so sums of many tickets carry no float noise into the cents.
double SingleAmount(float v) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc()) return static_cast<double>(v);
    double d = 0;
    std::from_chars(text, end, d);
    return d;
}

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

// What a picked ticket adds to the list total: a cash line's net, or minus a card line's
// commission and tax on it (the same figure).
double PickValue(const store::PayableRecord& r) { return FiguresOf(r).net; }

// Sums of one report or listing section.
struct SectionTotals {
    int tickets = 0;
    double gross = 0;
    double taxes = 0;
    double commission = 0;
    double commissionTax = 0;
    double net = 0;

    void add(const TicketFigures& f) {
        gross += f.gross;
        taxes += f.taxes;
        commission += f.commission;
        commissionTax += f.commissionTax;
        net += f.net;
    }
};

std::string CardTotalLine(const SectionTotals& t) {
    return "   " + store::FormatCount(static_cast<std::int16_t>(t.tickets), 3) + " TICKETS     " +
           store::FormatAmount(t.gross, 9) + "   " + store::FormatAmount(t.commission, 9) + " " +
           store::FormatAmount(t.commissionTax, 8) + std::string(12, ' ') +
           store::FormatAmount(t.net, 8) + std::string(9, ' ');
}

std::string CashTotalLine(const SectionTotals& t) {
    return "   " + store::FormatCount(static_cast<std::int16_t>(t.tickets), 3) + " TICKETS    " +
           store::FormatAmount(t.gross, 9) + "    " + store::FormatAmount(t.commission, 9) + " " +
           store::FormatAmount(t.commissionTax, 8) + std::string(12, ' ') +
           store::FormatAmount(t.net, 8) + std::string(9, ' ');
}

// Cash due to ARC: cash sales less every commission the agency keeps and the tax on it.
double CashDue(const SectionTotals& card, const SectionTotals& cash) {
    return cash.gross - (card.commissionTax + cash.commissionTax) - card.commission -
           cash.commission;
}

std::string ListedEntry(const store::PayableRecord& r, int recordNo) {
    return TicketEntry(r) + std::string(20, ' ') + " " + std::to_string(recordNo);
}

// The ticket number after a conjunction ticket's: the reference's value + 1, no leading zeros.
std::string NextTicketText(const store::PayableRecord& r) {
    const std::string ref = store::Trim(r.reference);
    std::size_t digits = 0;
    while (digits < ref.size() && ref[digits] >= '0' && ref[digits] <= '9') ++digits;
    std::string number = ref.substr(0, digits);
    // Decimal increment on the text, so a 13-digit ticket number is never rounded.
    if (number.empty()) number = "0";
    int i = static_cast<int>(number.size()) - 1;
    while (i >= 0 && number[static_cast<std::size_t>(i)] == '9') {
        number[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i < 0) {
        number.insert(number.begin(), '1');
    } else {
        ++number[static_cast<std::size_t>(i)];
    }
    const std::size_t first = number.find_first_not_of('0');
    return first == std::string::npos ? "0" : number.substr(first);
}

bool IsConjunction(const store::PayableRecord& r) {
    const std::string mark = store::Trim(r.conjunctionMark);
    return mark.substr(0, 4) == "CONJ";
}

std::string TicketKey(std::string_view ticket) {
    std::string t = store::Trim(ticket);
    const std::size_t first = t.find_first_not_of('0');
    return first == std::string::npos ? (t.empty() ? t : "0") : t.substr(first);
}

}  // namespace

TicketFigures FiguresOf(const store::PayableRecord& line) {
    TicketFigures f;
    f.taxes = line.tax1 + SingleAmount(line.tax2);
    f.gross = line.baseCost + f.taxes;
    f.commission = line.commission;
    f.commissionTax = SingleAmount(line.taxAmount);
    f.card = line.cardPaid == "C";
    f.net = f.card ? -(f.commission + f.commissionTax) : f.gross - (f.commission + f.commissionTax);
    f.leftOut = NearZero(f.gross) && NearZero(f.commission);
    return f;
}

std::string TicketEntry(const store::PayableRecord& line) {
    const TicketFigures f = FiguresOf(line);
    std::string s = "    " + store::FixedWidth(line.reference, 10);
    if (f.card) {
        s += "     " + store::FormatAmount(f.gross, 9) + "    " +
             store::FormatAmount(f.commission, 8);
    } else {
        s += "    " + store::FormatAmount(f.gross, 9) + "    " +
             store::FormatAmount(f.commission, 9);
    }
    s += " " + store::FormatAmount(f.commissionTax, 8) + " " +
         store::FormatNumber(line.invoiceNo, 5) + " " + store::FormatNumber(line.supplierNo, 4) +
         " " + store::FormatAmount(f.net, 8);
    return s;
}

std::string DaysLater(std::string_view date, int days) {
    const std::int32_t n = store::DateToDayNumber(date);
    if (n <= 0) return std::string(date);
    const int year = n / 420;
    const int month = (n % 420) / 32;
    const int day = (n % 420) % 32;
    using namespace std::chrono;
    const year_month_day ymd{
        sys_days{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                 std::chrono::day{static_cast<unsigned>(day)}} +
        std::chrono::days{days}};
    if (!ymd.ok()) return std::string(date);
    return store::DateText({static_cast<int>(static_cast<unsigned>(ymd.day())),
                            static_cast<int>(static_cast<unsigned>(ymd.month())),
                            static_cast<int>(ymd.year())});
}

ArcPeriod ProposedArcPeriod(const store::DataStore& store) {
    ArcPeriod p;
    const double next = store::NumericValue(store.settings.arcNextDate);
    if (next > 0) {
        p.start = store::DayNumberToDate(static_cast<std::int32_t>(next));
        p.end = DaysLater(p.start, 6);
    }
    return p;
}

bool ArcSettlement::picked(int recordNo) const {
    if (recordNo <= 0) return false;
    return std::any_of(bottom.begin(), bottom.end(),
                       [recordNo](const ArcEntry& e) { return e.recordNo == recordNo; });
}

std::string ListTotalText(double total) { return store::Trim(store::FormatAmount(total, 0)); }

store::Status ListArcPeriod(const store::DataStore& store, ArcSettlement& arc,
                            std::string_view start, std::string_view end) {
    arc.top.clear();
    arc.reportShown = false;
    const std::int32_t from = store::DateToDayNumber(start);
    const std::int32_t to = store::DateToDayNumber(end);
    const store::RecordFile& file = store.file(store::FileId::Payables);
    if (file.count() == 0) return store::Status::Ok();
    store::Bytes all;
    if (store::Status s = file.readAll(all); !s) return s;

    struct Listed {
        int recordNo;
        store::PayableRecord record;
        std::string key;
    };
    std::vector<Listed> lines;
    constexpr std::size_t len = store::PayableRecord::kLength;
    for (std::size_t at = 0, no = 1; at + len <= all.size(); at += len, ++no) {
        const store::ByteView b(all.data() + at, len);
        if (store::GetText(b, store::payable_offsets::kStatus, 1) != kStatusAirlineOpen) continue;
        const std::int32_t day =
            store::DateToDayNumber(store::GetText(b, store::payable_offsets::kEntryDate, 8));
        if (day < from || day > to) continue;
        store::PayableRecord r;
        if (store::Status s = store::Decode(b, &r); !s) return s;
        lines.push_back({static_cast<int>(no), r, store::FixedWidth(r.reference, 10)});
    }
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Listed& a, const Listed& b) { return a.key < b.key; });

    SectionTotals card, cash;
    arc.top.push_back({kArcCardHeading, 0});
    for (const Listed& l : lines) {
        const TicketFigures f = FiguresOf(l.record);
        if (!IsAirlineClass(l.record.supplierClass) || !f.card || f.leftOut) continue;
        arc.top.push_back({ListedEntry(l.record, l.recordNo), l.recordNo});
        ++card.tickets;
        card.add(f);
    }
    arc.top.push_back({CardTotalLine(card), 0});
    arc.top.push_back({"", 0});
    arc.top.push_back({kArcCashHeading, 0});
    for (const Listed& l : lines) {
        const TicketFigures f = FiguresOf(l.record);
        if (!IsAirlineClass(l.record.supplierClass) || f.card || f.leftOut) continue;
        arc.top.push_back({ListedEntry(l.record, l.recordNo), l.recordNo});
        ++cash.tickets;
        cash.add(f);
    }
    arc.top.push_back({CashTotalLine(cash), 0});
    arc.top.push_back({"", 0});
    arc.listTotal = CashDue(card, cash);
    return store::Status::Ok();
}

void PickArcEntry(store::DataStore& store, ArcSettlement& arc, int topIndex) {
    if (topIndex < 0 || topIndex >= static_cast<int>(arc.top.size())) return;
    const ArcEntry entry = arc.top[static_cast<std::size_t>(topIndex)];
    if (arc.picked(entry.recordNo)) {
        store.messages().beep();
        return;
    }
    if (!arc.allMark && !arc.pickingMark) {
        arc.listTotal = 0;
        arc.pickingMark = true;
    }
    arc.bottom.push_back(entry);
    if (!arc.allMark && entry.recordNo > 0) {
        store::PayableRecord r;
        if (store.file(store::FileId::Payables).readRecord(entry.recordNo, &r).ok()) {
            arc.listTotal += PickValue(r);
        }
    }
    arc.top.erase(arc.top.begin() + topIndex);
}

void PickAllArcEntries(store::DataStore& store, ArcSettlement& arc) {
    if (arc.top.empty()) {
        store.messages().beep();
        return;
    }
    arc.allMark = true;
    for (const ArcEntry& e : arc.top) {
        if (e.recordNo > 0 && !arc.picked(e.recordNo)) arc.bottom.push_back(e);
    }
    arc.top.clear();
}

void DeleteArcEntry(store::DataStore& store, ArcSettlement& arc, int bottomIndex) {
    if (bottomIndex < 0 || bottomIndex >= static_cast<int>(arc.bottom.size())) {
        store.messages().beep();
        return;
    }
    const ArcEntry entry = arc.bottom[static_cast<std::size_t>(bottomIndex)];
    if (entry.recordNo > 0) {
        store::PayableRecord r;
        if (store.file(store::FileId::Payables).readRecord(entry.recordNo, &r).ok()) {
            arc.listTotal -= PickValue(r);
        }
    }
    arc.bottom.erase(arc.bottom.begin() + bottomIndex);
}

store::Status RedoArc(const store::DataStore& store, ArcSettlement& arc, std::string_view start,
                      std::string_view end) {
    arc.bottom.clear();
    arc.allMark = false;
    arc.pickingMark = false;
    return ListArcPeriod(store, arc, start, end);
}

namespace {

// The picked tickets, read as they stand, in bottom-list order; each record once.
struct PickedTicket {
    int recordNo;
    store::PayableRecord record;
};

// The report's lines (without the printed heading), with what the run writes.
struct ArcReport {
    std::vector<store::ReportLine> lines;
    SectionTotals card, cash;
    double cashDue = 0;
    double variance = 0;
};

store::ReportLine Bold(std::string text) {
    store::ReportLine l;
    l.bold(std::move(text));
    return l;
}

std::string Amount10(double v) { return store::FormatAmount(v, 10); }

ArcReport BuildArcReport(const std::vector<PickedTicket>& tickets, double bankTotal, bool printed,
                         const std::string& columnHeading) {
    ArcReport rep;
    auto section = [&](bool cardPass, SectionTotals& t) {
        for (const PickedTicket& p : tickets) {
            if (!IsAirlineClass(p.record.supplierClass)) continue;
            const TicketFigures f = FiguresOf(p.record);
            if (f.card != cardPass || f.leftOut) continue;
            rep.lines.emplace_back(TicketEntry(p.record));
            ++t.tickets;
            if (IsConjunction(p.record)) {
                rep.lines.emplace_back("    " + NextTicketText(p.record));
                ++t.tickets;
            }
            t.add(f);
        }
    };
    section(true, rep.card);
    const std::string cardTotal = CardTotalLine(rep.card);
    rep.lines.push_back(printed ? Bold(cardTotal) : store::ReportLine(cardTotal));
    rep.lines.emplace_back("");
    rep.lines.push_back(printed ? Bold(kArcCashHeading) : store::ReportLine(kArcCashHeading));
    if (printed) rep.lines.push_back(Bold(columnHeading));
    section(false, rep.cash);
    const std::string cashTotal = CashTotalLine(rep.cash);
    rep.lines.push_back(printed ? Bold(cashTotal) : store::ReportLine(cashTotal));
    rep.lines.emplace_back("");
    if (printed) rep.lines.emplace_back("");

    const double fares = rep.card.gross + rep.cash.gross;
    const double taxes = rep.card.taxes + rep.cash.taxes;
    const double commissions = rep.card.commission + rep.cash.commission;
    const double commissionTax = rep.card.commissionTax + rep.cash.commissionTax;
    rep.cashDue = CashDue(rep.card, rep.cash);
    rep.variance = bankTotal != 0 ? rep.cashDue - bankTotal : 0;
    auto summary = [&](std::vector<std::pair<std::string, double>> items) {
        store::ReportLine l;
        for (auto& [label, value] : items) {
            l.add(label, printed, false);
            l.plain(Amount10(value));
        }
        rep.lines.push_back(l);
    };
    if (printed) {
        summary({{"    TOTAL FARES: ", fares},
                 {"  TOTAL TAXES: ", taxes},
                 {"  LESS TAXES:  ", fares - taxes}});
    } else {
        summary({{"    TOTAL FARES: ", fares}, {"  LESS TAXES:  ", fares - taxes}});
    }
    summary({{"    COMMISSIONS: ", commissions}, {"  TAX ON COMM: ", commissionTax}});
    summary({{"    CASH (+/-) : ", rep.variance}, {"  CASH OWING:  ", rep.cashDue - rep.variance}});
    if (rep.variance != 0) {
        if (printed) rep.lines.emplace_back("");
        summary({{"    CASH VARIANCE TO ARC: ", rep.variance}});
    }
    return rep;
}

std::vector<store::ReportLine> PrintedHeading(const store::SettingsRecord& s,
                                              const ArcRunForm& form, bool final) {
    std::vector<store::ReportLine> h;
    h.push_back(Bold("    ARC SUBMISSIONS FROM " + form.start + " TO " + form.end + "   " +
                     (final ? " FINAL " : " TEST ")));
    h.emplace_back("    " + store::Trim(s.agencyName) + std::string(12, ' ') +
                   "TELEPHONE: " + s.agencyPhone);
    h.emplace_back("    " + store::Trim(s.agencyStreet) + " * " + store::TrimRight(s.agencyCity) +
                   ", " + s.stateCode + " * " + s.agencyZip);
    h.emplace_back("");
    h.emplace_back("    IATA: " + s.iataNumber + "         AUTHORIZATION #: ");
    h.emplace_back("");
    h.push_back(Bold("    CREDIT CARD"));
    return h;
}

// The final run's writes into the open batch.
store::Status WriteArcSettlement(store::DataStore& store, const std::vector<PickedTicket>& tickets,
                                 const ledger::Entry& entry, const std::string& nextStart) {
    store::RecordFile& payables = store.file(store::FileId::Payables);
    // Each airline's payment, summed so its record is written once.
    std::map<std::int16_t, double> paid;
    for (const PickedTicket& p : tickets) {
        if (!IsAirlineClass(p.record.supplierClass)) continue;
        store::PayableRecord r = p.record;
        r.status = kStatusAirlineClosed;
        r.agentMark = "Y";
        r.paidMark = "X";
        if (store::Status s = payables.writeRecord(p.recordNo, r); !s) return s;
        paid[p.record.supplierNo] += p.record.balance;
    }
    store::RecordFile& suppliers = store.file(store::FileId::Suppliers);
    for (const auto& [supplierNo, amount] : paid) {
        store::SupplierRecord supplier;
        int recordNo = 0;
        // A supplier no longer on file is passed over; its tickets are still settled.
        if (!store::FindSupplier(store, supplierNo, &supplier, &recordNo)) continue;
        supplier.totalPaid += amount;
        supplier.balance = ClearedBalance(supplier.balance - amount);
        if (store::Status s = suppliers.writeRecord(recordNo, supplier); !s) return s;
    }
    if (store::Status s = ledger::PostEntry(store, entry); !s) return s;
    (void)store::AdvanceJournalNumber(store);
    store.settings.arcNextDate = std::to_string(store::DateToDayNumber(nextStart));
    return store.saveSettings();
}

}  // namespace

ArcRunResult RunArcSettlement(store::DataStore& store, ArcSettlement& arc, const ArcRunForm& form,
                              store::ReportSink& sink) {
    ArcRunResult result;
    result.output = form.output;
    store::Messages& messages = store.messages();
    if (arc.bottom.empty()) {
        store::Tell(messages, "Nothing Selected", "Attention", store::Icon::Warning);
        return result;
    }
    if (store::DateToDayNumber(form.start) == 0 || store::DateToDayNumber(form.end) == 0) {
        store::Tell(messages, "Enter Dates!", "Attention", store::Icon::Warning);
        return result;
    }
    if (result.output == ArcOutput::Display &&
        messages.ask("Print Listing?", "Attention", store::Icon::Question, store::Buttons::YesNo) ==
            store::Answer::Yes) {
        result.output = ArcOutput::Print;
    }
    const bool final = form.mode == ArcMode::Final;
    const bool printed = result.output == ArcOutput::Print;

    if (final) {
        if (store::DateToDayNumber(form.end) > store.settings.yearEndDate) {
            store::Tell(messages, " Purge Year-End Before Clearing", "Attention",
                        store::Icon::Error);
            return result;
        }
        if (!ledger::ConfirmArchivePosting(store)) return result;
    }

    // The picked tickets as they stand on file, each once. A ticket no longer open (settled
    // meanwhile) is not reported or settled again.
    std::vector<PickedTicket> tickets;
    std::set<int> seen;
    const store::RecordFile& payables = store.file(store::FileId::Payables);
    for (const ArcEntry& e : arc.bottom) {
        if (e.recordNo <= 0 || !seen.insert(e.recordNo).second) continue;
        store::PayableRecord r;
        if (store::Status s = payables.readRecord(e.recordNo, &r); !s) {
            result.status = std::move(s);
            ShowError(store, result.status);
            return result;
        }
        if (r.status != kStatusAirlineOpen) continue;
        tickets.push_back({e.recordNo, std::move(r)});
    }

    const double bankTotal = store::NumericValue(form.bankTotal);
    const ArcReport report = BuildArcReport(tickets, bankTotal, printed, kArcColumnHeading);
    result.cashDue = report.cashDue;
    result.variance = report.variance;
    result.tickets = report.card.tickets + report.cash.tickets;

    ledger::Entry entry;
    std::string nextStart;
    if (final) {
        entry.date = PostingDate(store, form.accountingDate);
        entry.description = kArcDescription;
        entry.reference = store::Trim(form.end);
        entry.chequeNo = 0;
        entry.journalNo = store::PeekJournalNumber(store);
        entry.add(kBankTrustHolding, report.cashDue - report.variance, ledger::Side::Credit);
        entry.add(kPayablesUsd, report.cashDue, ledger::Side::Debit);
        if (report.variance != 0) entry.add(kArcVariance, report.variance, ledger::Side::Credit);
        if (!ledger::AccountsOnFile(store, entry.lines)) return result;
        result.status = ledger::CheckJournalRoom(store, entry.lines);
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
        nextStart = DaysLater(form.start, 7);
    }

    // The report goes out first; only then is anything written.
    messages.setBusy(true);
    if (printed) {
        result.printStatus = sink.open(store::Trim(kArcCaption), store::kPageHeight);
        if (result.printStatus.ok()) {
            for (const store::ReportLine& l : PrintedHeading(store.settings, form, final))
                sink.printLine(l);
            sink.printLine(Bold(kArcColumnHeading));
            for (const store::ReportLine& l : report.lines) sink.printLine(l);
            result.printStatus = sink.end();
        }
        if (!result.printStatus.ok()) {
            messages.setBusy(false);
            if (result.printStatus.outcome() == store::ReportOutcome::Failed) {
                store::Tell(messages, result.printStatus.message(), " Check Printer! ",
                            store::Icon::Warning);
            }
            return result;
        }
    } else {
        arc.top.clear();
        arc.top.push_back({kArcCardHeading, 0});
        for (const store::ReportLine& l : report.lines) arc.top.push_back({l.text(), 0});
        arc.reportShown = true;
    }
    result.ran = true;

    if (final) {
        store::Transaction tx(store);
        store::Status s = WriteArcSettlement(store, tickets, entry, nextStart);
        if (s) s = tx.commit();
        if (!s) {
            tx.abandon();
            messages.setBusy(false);
            result.status = std::move(s);
            ShowError(store, result.status);
            return result;
        }
        result.settled = true;
        result.journalNo = entry.journalNo;
    }
    messages.setBusy(false);

    arc.bottom.clear();
    arc.allMark = false;
    arc.pickingMark = false;
    arc.listTotal = final ? 0 : report.cashDue;
    return result;
}

StatementRead ReadArcStatement(std::string_view csv) {
    StatementRead out;
    int lineNo = 0;
    std::size_t at = 0;
    while (at <= csv.size()) {
        std::size_t nl = csv.find('\n', at);
        if (nl == std::string_view::npos) nl = csv.size();
        std::string_view row = csv.substr(at, nl - at);
        at = nl + 1;
        ++lineNo;
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (store::Trim(row).empty()) {
            if (nl == csv.size()) break;
            continue;
        }
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (char c : row) {
            if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                cells.push_back(store::Trim(cell));
                cell.clear();
            } else {
                cell += c;
            }
        }
        cells.push_back(store::Trim(cell));
        const auto isNumber = [](const std::string& t) {
            if (t.empty()) return false;
            std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
            bool digit = false;
            for (; i < t.size(); ++i) {
                if (t[i] >= '0' && t[i] <= '9') {
                    digit = true;
                } else if (t[i] != '.') {
                    return false;
                }
            }
            return digit;
        };
        if (cells.size() < 6) {
            out.error = "Line " + std::to_string(lineNo) + ": six columns expected";
            return out;
        }
        if (out.lines.empty() && lineNo == 1 && !isNumber(cells[2])) continue;  // a header
        for (int c : {2, 3, 4}) {
            if (!isNumber(cells[static_cast<std::size_t>(c)])) {
                out.error = "Line " + std::to_string(lineNo) + ": \"" +
                            cells[static_cast<std::size_t>(c)] + "\" is not an amount";
                return out;
            }
        }
        std::string kind = cells[5];
        for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        StatementLine l;
        if (kind == "CARD" || kind == "CC") {
            l.card = true;
        } else if (kind != "CASH" && kind != "CA") {
            out.error = "Line " + std::to_string(lineNo) + ": \"" + cells[5] +
                        "\" is neither CASH nor CARD";
            return out;
        }
        l.ticket = cells[0];
        l.issueDate = cells[1];
        l.gross = store::NumericValue(cells[2]);
        l.commission = store::NumericValue(cells[3]);
        l.commissionTax = store::NumericValue(cells[4]);
        out.lines.push_back(std::move(l));
        if (nl == csv.size()) break;
    }
    return out;
}

std::vector<StatementComparison> CompareArcStatement(const store::DataStore& store,
                                                     const ArcSettlement& arc,
                                                     const std::vector<StatementLine>& statement) {
    struct Open {
        int recordNo;
        std::string ticket;
        TicketFigures figures;
    };
    std::map<std::string, Open> books;
    const store::RecordFile& payables = store.file(store::FileId::Payables);
    auto take = [&](const std::vector<ArcEntry>& list) {
        for (const ArcEntry& e : list) {
            if (e.recordNo <= 0) continue;
            store::PayableRecord r;
            if (!payables.readRecord(e.recordNo, &r).ok()) continue;
            books.emplace(TicketKey(r.reference),
                          Open{e.recordNo, store::Trim(r.reference), FiguresOf(r)});
        }
    };
    if (!arc.reportShown) take(arc.top);
    take(arc.bottom);

    std::map<std::string, StatementComparison> out;
    for (const StatementLine& l : statement) {
        const std::string key = TicketKey(l.ticket);
        StatementComparison c;
        c.ticket = store::Trim(l.ticket);
        c.statementNet = l.net();
        const auto it = books.find(key);
        if (it == books.end()) {
            c.kind = StatementMatch::OnlyInStatement;
        } else {
            c.recordNo = it->second.recordNo;
            c.booksNet = it->second.figures.net;
            c.kind = std::fabs(c.booksNet - c.statementNet) < kZeroBalance &&
                             it->second.figures.card == l.card
                         ? StatementMatch::Matched
                         : StatementMatch::Differs;
            books.erase(it);
        }
        out[key] = c;
    }
    for (const auto& [key, o] : books) {
        StatementComparison c;
        c.kind = StatementMatch::OnlyInBooks;
        c.ticket = o.ticket;
        c.recordNo = o.recordNo;
        c.booksNet = o.figures.net;
        out[key] = c;
    }
    std::vector<StatementComparison> list;
    for (auto& [key, c] : out) {
        static constexpr const char* kKinds[] = {"MATCHED   ", "BOOKS ONLY", "STATEMENT ",
                                                 "DIFFERS   "};
        c.text = std::string(kKinds[static_cast<int>(c.kind)]) + "  " +
                 store::FixedWidth(c.ticket, 14) + " BOOKS " + store::FormatAmount(c.booksNet, 10) +
                 "  STATEMENT " + store::FormatAmount(c.statementNet, 10);
        list.push_back(std::move(c));
    }
    return list;
}

int PickMatchedTickets(store::DataStore& store, ArcSettlement& arc,
                       const std::vector<StatementComparison>& comparison) {
    int picked = 0;
    for (const StatementComparison& c : comparison) {
        if (c.kind != StatementMatch::Matched || arc.picked(c.recordNo)) continue;
        const auto it = std::find_if(arc.top.begin(), arc.top.end(),
                                     [&](const ArcEntry& e) { return e.recordNo == c.recordNo; });
        if (it == arc.top.end()) continue;
        PickArcEntry(store, arc, static_cast<int>(it - arc.top.begin()));
        ++picked;
    }
    return picked;
}

}  // namespace payables
