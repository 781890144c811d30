#include "ledger/accountingreports.h"

#include <cmath>
#include <map>
#include <vector>

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/records/invoicerecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"

namespace ledger {

using store::AccountRecord;
using store::DataStore;
using store::FileId;
using store::FixedWidth;
using store::FormatAmount;
using store::FormatCount;
using store::ReportLine;
using store::ReportRequest;
using store::ReportSink;
using store::Status;

const std::array<const char*, 12> kMonthNames = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

std::string Sp(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }
std::string Fix(std::string_view s, int w) { return FixedWidth(s, static_cast<std::size_t>(w)); }
std::string Amt(double v, int w) { return FormatAmount(v, w); }
// An account number as the reports print it: one blank before it.
std::string Number(int n) { return " " + std::to_string(n); }
double Clean(double v) { return std::fabs(v) < 0.005 ? 0.0 : v; }

int TwoDigits(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
    }
    return s.empty() ? -1 : v;
}

// The accounts on file in number order, sub accounts left out.
Status ReadAccounts(const DataStore& store, std::map<int, AccountRecord>* out,
                    bool withSubAccounts = false) {
    return store::ForEachRecord<AccountRecord>(store.file(FileId::Accounts),
                                               [&](int, const AccountRecord& a) {
                                                   if (a.accountNo <= 0) return;
                                                   if (!withSubAccounts && a.accountKind == "S")
                                                       return;
                                                   (*out)[a.accountNo] = a;
                                               });
}

void Heading(ReportSink& sink, const ReportRequest& request) {
    if (!request.print) return;
    for (int i = 0; i < 3; ++i) sink.printLine("");
}

void Bold(ReportSink& sink, std::string text) {
    sink.printLine(ReportLine().bold(std::move(text)));
}

Status Finish(ReportSink& sink) { return SinkStatus(sink.end()); }

// Whether a date text lies after month `month` of the current two-digit year `year`.
bool AfterMonth(std::string_view date, int month, int year) {
    if (date.size() < 8) return false;
    const int mm = TwoDigits(date.substr(3, 2));
    const int yy = TwoDigits(date.substr(6, 2));
    if (mm < 0 || yy < 0) return false;
    return yy > year || (yy == year && mm > month);
}

// AfterMonth of the date text of DayNumber `day` (DayNumberToDate), without the text: the text's
// month is the day number's, its year the last two digits of the day number's year, and a
// negative day number is no date (spaces).
bool DayAfterMonth(std::int32_t day, int month, int year) {
    if (day < 0) return false;
    const int mm = (day % 420) / 32;
    const int yy = (day / 420) % 100;
    return yy > year || (yy == year && mm > month);
}

// Whether the one-character text field at `off` reads as `c` (a NUL or a space reads as empty).
bool FlagIs(store::ByteView b, std::size_t off, char c) { return b[off] == c; }

// What the journal reports keep of a journal line: no allocation per line. Taken from the
// record's bytes as DecodeJournalRecord takes these fields; the others are not decoded.
struct JournalRow {
    store::FixedText<8> entryDate;
    store::FixedText<10> reference;
    store::FixedText<32> description;
    store::FixedText<1> accountType;
    std::int16_t accountNo = 0;
    std::int16_t journalNo = 0;
    double debitAmount = 0;
    double creditAmount = 0;

    explicit JournalRow(store::ByteView b)
        : entryDate(store::GetTextView(b, store::journal_offsets::kEntryDate, 8)),
          reference(store::GetTextView(b, store::journal_offsets::kReference, 10)),
          description(store::GetTextView(b, store::journal_offsets::kDescription, 32)),
          accountType(store::GetTextView(b, store::journal_offsets::kAccountType, 1)),
          accountNo(store::GetInt16(b, store::journal_offsets::kAccountNo)),
          journalNo(store::GetInt16(b, store::journal_offsets::kJournalNo)),
          debitAmount(store::GetDouble(b, store::journal_offsets::kDebitAmount)),
          creditAmount(store::GetDouble(b, store::journal_offsets::kCreditAmount)) {}
};

// Calls `visit(bytes)` with the bytes of every journal line, block by block (an open batch's
// writes included), as ForEachRecord visits the records.
template <class Visit>
Status ForEachJournalLine(const DataStore& store, Visit&& visit) {
    return store::ForEachRecordBytes(store.file(FileId::Journal), store::JournalRecord::kLength,
                                     [&](int, store::ByteView b) { visit(b); });
}

// The fields a journal report picks its lines by.
std::int16_t AccountNoOf(store::ByteView b) {
    return store::GetInt16(b, store::journal_offsets::kAccountNo);
}
bool SubAccountLine(store::ByteView b) {
    return store::GetTextView(b, store::journal_offsets::kAccountKind, 1) == "S";
}
std::int32_t EntryDayOf(store::ByteView b) {
    return store::DateToDayNumber(store::GetTextView(b, store::journal_offsets::kEntryDate, 8));
}

}  // namespace

Status SinkStatus(const store::ReportStatus& status) {
    if (status.outcome() == store::ReportOutcome::Failed) return Status::Error(status.message());
    return Status::Ok();
}

FiscalValues FiscalPeriodValues(char kind, std::string& period, const AccountRecord& account,
                                std::int32_t yearEndDate) {
    FiscalValues out;
    const std::string yearEnd = store::DayNumberToDate(yearEndDate);
    const int y = yearEnd.size() >= 5 ? TwoDigits(std::string_view(yearEnd).substr(3, 2)) : -1;
    int named = -1;
    for (int m = 0; m < 12; ++m) {
        if (period == kMonthNames[static_cast<std::size_t>(m)]) named = m + 1;
    }
    if (y < 1 || y > 12) {
        if (named > 0) period.clear();
        return out;
    }
    if (named > 0) {
        const int p = ((named - y - 1) % 12 + 12) % 12 + 1;
        period = (p < 10 ? "0" : "") + std::to_string(p);
    }
    const int n = period.size() == 2 ? TwoDigits(period) : -1;
    if (n < 1 || n > 12) {
        period.clear();
        return out;
    }
    out.monthName = kMonthNames[static_cast<std::size_t>(n - 1)];
    const std::array<double, 12>* months = kind == 'A'   ? &account.currentMonths
                                           : kind == 'G' ? &account.lastYearMonths
                                                         : nullptr;
    if (!months) return out;
    for (int p = 1; p <= n; ++p) {
        const int calendar = (y + p - 1) % 12;  // 0 = January
        const double v = (*months)[static_cast<std::size_t>(calendar)];
        out.yearToDate += v;
        if (p == n) out.period = v;
    }
    return out;
}

// --- List of Accounts ------------------------------------------------------------------------

Status ListOfAccounts(DataStore& store, ReportSink& sink) {
    std::map<int, AccountRecord> accounts;
    if (Status s = ReadAccounts(store, &accounts, true); !s) return s;
    if (!sink.open("List of Accounts")) return Finish(sink);
    for (int i = 0; i < 3; ++i) sink.printLine("");
    sink.printLine("   LIST OF ACCOUNTS      " + store::TrimRight(store.settings.agencyName));
    const struct {
        const char* heading;
        int from, to;
    } sections[] = {
        {"   CURRENT ASSETS: 100-149", 100, 149},
        {"   FIXED ASSETS: 150-199", 150, 199},
        {"   CURRENT LIABILITIES: 200-299", 200, 299},
        {"   LONG TERM LIABILITIES: 300-349", 300, 349},
        {"   EQUITY: 350-399", 350, 399},
        {"   REVENUE: 400-499", 400, 499},
        {"   SUPPLIER COSTS: 500-599", 500, 599},
        {"   OPERATING EXPENSES: 600-799", 600, 799},
        {"   GENERAL EXPENSES: 800-899", 800, 998},
    };
    for (const auto& section : sections) {
        sink.printLine("");
        sink.printLine(section.heading);
        std::string line;
        int onLine = 0;
        for (auto it = accounts.lower_bound(section.from);
             it != accounts.end() && it->first <= section.to; ++it) {
            std::string name = store::TrimRight(it->second.name) + " ";
            if (name.size() < 32) name += std::string(32 - name.size(), '.');
            line += "  " + name + " " + Number(it->first) + " " + " ";
            if (++onLine == 2) {
                sink.printLine(line);
                line.clear();
                onLine = 0;
            }
        }
        if (onLine > 0) sink.printLine(line);
    }
    return Finish(sink);
}

// --- General Journal -------------------------------------------------------------------------

Status GeneralJournal(DataStore& store, const ReportRequest& request, ReportSink& sink) {
    std::map<int, AccountRecord> accounts;
    if (request.print) {
        if (Status s = ReadAccounts(store, &accounts, true); !s) return s;
    }
    const std::int32_t start = store::DateToDayNumber(request.startDate);
    const std::int32_t end = store::DateToDayNumber(request.endDate);
    std::vector<JournalRow> lines;
    if (end != 0) {
        Status s = ForEachJournalLine(store, [&](store::ByteView b) {
            if (AccountNoOf(b) < 1 || SubAccountLine(b)) return;
            const std::int32_t day = EntryDayOf(b);
            if (day < start || day > end) return;
            lines.emplace_back(b);
        });
        if (!s) return s;
    }
    if (!sink.open("General Journal")) return Finish(sink);
    const std::string period = "FROM " + request.startDate + " TO " + request.endDate;
    const std::string today = store::TodayText(store.clock());
    Heading(sink, request);
    if (request.print) {
        sink.printLine(ReportLine().bold("GENERAL JOURNAL: " + period + Sp(5) +
                                         store::TrimRight(store.settings.agencyName) + "  " +
                                         "PRINT DATE " + today));
        Bold(sink, Sp(91) + "  DEBIT        CREDIT");
    } else {
        sink.printLine("FOR THE PERIOD : " + period);
        sink.printLine(Sp(53) + " DEBIT      CREDIT");
    }
    // The account names of the printed form, by number.
    std::array<std::string, 1000> names;
    for (const auto& [no, account] : accounts) {
        if (no > 0 && no < 1000) names[static_cast<std::size_t>(no)] = Fix(account.name, 25);
    }
    const std::string noName = Sp(25);
    const ReportLine blank(request.print ? "" : " ");
    double debits = 0;
    double credits = 0;
    store::LineText line;
    for (const JournalRow& j : lines) {
        const double diff = debits - credits;
        if (j.journalNo >= 1) sink.printLine(blank);
        line.clear();
        line.count(j.journalNo, 5);
        if (request.print) {
            const std::string& name = j.accountNo > 0 && j.accountNo < 1000 &&
                                              !names[static_cast<std::size_t>(j.accountNo)].empty()
                                          ? names[static_cast<std::size_t>(j.accountNo)]
                                          : noName;
            line.spaces(2).fixed(j.entryDate, 8).spaces(2).fixed(j.description, 24).spaces(1);
            line.fixed(j.reference, 10).spaces(1).fixed(j.accountType, 1);
            line.count(j.accountNo, 4);
            line.spaces(2).text(name).spaces(2).amount(j.debitAmount, 11).spaces(3);
            line.amount(j.creditAmount, 11);
        } else {
            line.spaces(1).fixed(j.entryDate, 8).spaces(1).fixed(j.description, 21).spaces(2);
            line.fixed(j.reference, 5).count(j.accountNo, 4).spaces(1);
            line.amount(j.debitAmount, 11).spaces(1).amount(j.creditAmount, 11).spaces(1);
        }
        // The running difference: "0" where debits and credits are even.
        if (std::fabs(diff) < 0.005) {
            line.text("      0");
        } else {
            line.amount(diff, 9);
        }
        if (!request.print) line.spaces(1);
        sink.printLine(line.line());
        debits += j.debitAmount;
        credits += j.creditAmount;
    }
    if (request.print) {
        Bold(sink, Sp(84) + Amt(debits, 12) + "  " + Amt(credits, 12));
    } else {
        sink.printLine(Sp(48) + Amt(debits, 11) + " " + Amt(credits, 11));
    }
    return Finish(sink);
}

// --- General Ledger --------------------------------------------------------------------------

Status GeneralLedgerReport(DataStore& store, const ReportRequest& request, ReportSink& sink) {
    int first = static_cast<int>(store::NumericValue(request.startAccount));
    int last = static_cast<int>(store::NumericValue(request.endAccount));
    if (last < first) last = first;
    first = std::min(first, 999);
    last = std::min(last, 999);
    std::int32_t start = store::DateToDayNumber(request.startDate);
    std::int32_t end = store::DateToDayNumber(request.endDate);
    std::string endText = request.endDate;
    if (end < start) {
        end = start;
        endText = request.startDate;
    }

    std::map<int, AccountRecord> accounts;
    if (Status s = ReadAccounts(store, &accounts); !s) return s;
    // One pass over the journal: each account's lines of the period, in journal order.
    std::map<int, std::vector<JournalRow>> byAccount;
    for (auto it = accounts.lower_bound(first); it != accounts.end() && it->first <= last; ++it) {
        byAccount[it->first];
    }
    Status s = ForEachJournalLine(store, [&](store::ByteView b) {
        const std::int16_t accountNo = AccountNoOf(b);
        if (accountNo < first || accountNo > last) return;
        auto it = byAccount.find(accountNo);
        if (it == byAccount.end()) return;
        const std::int32_t day = EntryDayOf(b);
        if (day < start || day > end) return;
        it->second.emplace_back(b);
    });
    if (!s) return s;

    if (!sink.open("Ledger Detail")) return Finish(sink);
    const std::string tail = Sp(40);
    Heading(sink, request);
    if (request.print) Bold(sink, "   PRINT DATE " + store::TodayText(store.clock()));
    for (const auto& [accountNo, lines] : byAccount) {
        const AccountRecord& account = accounts[accountNo];
        if (request.print) {
            Bold(sink, "  " + std::string(" ACCOUNT ") + Number(accountNo) + " " + " " +
                           Fix(account.name, 25) + "FROM " + request.startDate + " TO " + endText);
            Bold(sink, "  " + std::string(" DATE      DOC NO              DEBIT     CREDIT    "
                                          "DESCRIPTION  "));
        } else {
            sink.printLine(" ");
            sink.printLine(" ACCOUNT " + Number(accountNo) + " " + Fix(account.name, 25) + tail);
            sink.printLine(" DATE      DOC NO           DEBIT     CREDIT  DESCRIPTION  " + tail);
        }
        double debits = 0;
        double credits = 0;
        store::LineText line;
        for (const JournalRow& j : lines) {
            line.clear();
            line.spaces(request.print ? 3 : 1).fixed(j.entryDate, 8).spaces(2);
            line.fixed(j.reference, 10).spaces(request.print ? 4 : 1);
            line.amount(j.debitAmount, 11).amount(j.creditAmount, 11);
            line.spaces(request.print ? 3 : 2).fixed(j.description, 32);
            if (!request.print) line.text(tail);
            sink.printLine(line.line());
            debits += j.debitAmount;
            credits += j.creditAmount;
        }
        const bool debitNatural = account.accountType == "A" || account.accountType == "E";
        const double net = debitNatural ? debits - credits : credits - debits;
        const std::string totals = Amt(debits, 11) + Amt(credits, 11) + Amt(net, 11);
        if (request.print) {
            Bold(sink, "");
            Bold(sink, "   TOTAL FOR PERIOD        " + totals);
        } else {
            sink.printLine(" ");
            sink.printLine(" TOTAL FOR PERIOD     " + totals + tail);
        }
    }
    if (request.print) sink.newPage();
    return Finish(sink);
}

// --- Statements ------------------------------------------------------------------------------

namespace {

struct Future {
    double revenue = 0;
    double commission = 0;
    std::map<int, double> accounts;  // the balance sheet's six accounts
};

// What the FUTURE column needs and the invoice statistics, from one pass over the invoices and,
// for the balance sheet, one over the payables lines.
struct InvoiceStats {
    int count = 0;
    int cancelled = 0;
    double totals = 0;
};

// The fields are read from the records' bytes with their offsets, not decoded: a record of
// either file always decodes (a decode refuses only a short record, and every record visited is
// whole), so the same records are counted, and each sum adds the same values in the same order
// as it would over decoded records.
Status ReadFuture(DataStore& store, int month, bool withPayables, Future* future,
                  InvoiceStats* stats) {
    const int year = store.clock().today().year % 100;
    const double fodRate = store.settings.fodRate;
    const std::int32_t statsFrom = store.settings.yearEndDate - 420;
    Status s = store::ForEachRecordBytes(
        store.file(FileId::Invoices), store::InvoiceRecord::kLength, [&](int, store::ByteView b) {
            namespace at = store::invoice_offsets;
            if (store::GetInt32(b, at::kInvoiceNo) < 1) return;
            const bool foreign = FlagIs(b, at::kForeignCurrency, 'Y');
            const double invoiceTotal = store::GetDouble(b, at::kInvoiceTotal);
            // Blank means spaces here: a date such as 01-12-26 sorts before "1" and is still a
            // date. A text read this way has no trailing space, so it is blank only when empty.
            const std::string_view depart = store::GetTextView(b, at::kDepartDate, 8);
            const std::string_view futureDate =
                depart.empty() ? store::GetTextView(b, at::kDueDate, 8) : depart;
            if (AfterMonth(futureDate, month, year)) {
                const double r = foreign ? fodRate : 1.0;
                future->revenue += (invoiceTotal - store::GetDouble(b, at::kTaxTotal)) * r;
                double commission = 0;
                for (const at::LineOffsets& line : at::kLines) {
                    commission += static_cast<double>(store::GetSingle(b, line.unitCommission)) *
                                  store::GetInt16(b, line.pax);
                }
                future->commission += commission * r;
                future->accounts[foreign ? 101 : 100] += store::GetSingle(b, at::kCashReceived);
                future->accounts[foreign ? 121 : 120] += store::GetDouble(b, at::kBalanceOwing);
            }
            if (stats &&
                store::DateToDayNumber(store::GetTextView(b, at::kInvoiceDate, 8)) >= statsFrom) {
                ++stats->count;
                stats->totals += invoiceTotal;
                if (invoiceTotal == 0) ++stats->cancelled;
            }
        });
    if (!s || !withPayables) return s;
    return store::ForEachRecordBytes(
        store.file(FileId::Payables), store::PayableRecord::kLength, [&](int, store::ByteView b) {
            namespace at = store::payable_offsets;
            if (!FlagIs(b, at::kStatus, 'Y') && !FlagIs(b, at::kStatus, 'B')) return;
            const double balance = store::GetDouble(b, at::kBalance);
            if (balance == 0) return;
            const auto depart = static_cast<std::int32_t>(store::GetDouble(b, at::kDepartureDay));
            if (!DayAfterMonth(depart, month, year)) return;
            future->accounts[FlagIs(b, at::kForeignCurrency, 'Y') ? 221 : 220] += balance;
        });
}

struct StatementValues {
    std::array<double, 4> v{};  // MONTH, PREV YR, YTD, PREV YR (the balance sheet uses 2 and 3)
    bool any() const { return v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0; }
    StatementValues& operator+=(const StatementValues& o) {
        for (std::size_t i = 0; i < 4; ++i) v[i] += o.v[i];
        return *this;
    }
    StatementValues operator-(const StatementValues& o) const {
        StatementValues r = *this;
        for (std::size_t i = 0; i < 4; ++i) r.v[i] -= o.v[i];
        return r;
    }
};

StatementValues ValuesOf(const AccountRecord& account, int month, std::int32_t yearEnd) {
    StatementValues out;
    std::string period = kMonthNames[static_cast<std::size_t>(month - 1)];
    std::string again = period;
    const FiscalValues current = FiscalPeriodValues('A', period, account, yearEnd);
    const FiscalValues last = FiscalPeriodValues('G', again, account, yearEnd);
    out.v = {Clean(current.period), Clean(last.period), Clean(current.yearToDate),
             Clean(last.yearToDate)};
    return out;
}

int ChosenMonth(const ReportRequest& request) {
    return request.month >= 1 && request.month <= 12 ? request.month : 1;
}

}  // namespace

Status IncomeStatement(DataStore& store, const ReportRequest& request, ReportSink& sink) {
    const int month = ChosenMonth(request);
    std::map<int, AccountRecord> accounts;
    if (Status s = ReadAccounts(store, &accounts); !s) return s;
    Future future;
    InvoiceStats stats;
    if (Status s = ReadFuture(store, month, false, &future, &stats); !s) return s;

    if (!sink.open("Income Statement")) return Finish(sink);
    const bool print = request.print;
    const std::string m = kMonthNames[static_cast<std::size_t>(month - 1)];
    const std::string today = store::TodayText(store.clock());
    const std::int32_t yearEnd = store.settings.yearEndDate;
    Heading(sink, request);
    if (print) {
        Bold(sink, "     INCOME STATEMENT FOR " + m + Sp(6) +
                       store::TrimRight(store.settings.agencyName) + "   " + today);
        Bold(sink,
             "                                               MONTH      PREV YR          YTD"
             "      PREV YR       FUTURE");
    } else {
        sink.printLine("INCOME STATEMENT FOR " + m + Sp(19) + today);
        sink.printLine(
            "                             MONTH     PREV YR         YTD     PREV YR"
            "      FUTURE");
    }
    const std::string gap = print ? "  " : " ";
    auto columns = [&](const StatementValues& values) {
        std::string out;
        for (std::size_t i = 0; i < 4; ++i) out += (i ? gap : "") + Amt(values.v[i], 11);
        return out;
    };
    auto blank = [&] { sink.printLine(print ? "" : " "); };
    auto heading = [&](const char* text) {
        sink.printLine(print ? "     " + std::string(text) : text);
    };
    auto section = [&](int from, int to) {
        StatementValues total;
        for (auto it = accounts.lower_bound(from); it != accounts.end() && it->first <= to; ++it) {
            const StatementValues values = ValuesOf(it->second, month, yearEnd);
            if (!values.any()) continue;
            total += values;
            const std::int16_t no = static_cast<std::int16_t>(it->first);
            if (print) {
                sink.printLine(Sp(9) + Fix(it->second.name, 25) + " " + FormatCount(no, 4) + gap +
                               columns(values));
            } else {
                sink.printLine(" " + Fix(it->second.name, 16) + " " + FormatCount(no, 4) + " " +
                               columns(values));
            }
        }
        return total;
    };
    auto totalLine = [&](const char* printLabel, const char* displayLabel,
                         const StatementValues& values, const std::string& extra) {
        if (print) {
            Bold(sink, std::string(printLabel) + columns(values) + extra);
        } else {
            sink.printLine(std::string(displayLabel) + columns(values) + extra);
        }
    };
    auto futureText = [&](double v) { return gap + Amt(v, 11); };

    heading("REVENUE");
    const StatementValues revenue = section(400, 499);
    totalLine("     TOTAL REVENUE                       ", "TOTAL REVENUE          ", revenue,
              futureText(future.revenue));
    blank();
    heading("SUPPLIER PURCHASES");
    const StatementValues purchases = section(500, 599);
    totalLine("     TOTAL SUPPLIER PURCHASES            ", "TOT SUPPLIER PURCHASES ", purchases,
              futureText(future.revenue - future.commission));
    blank();
    const StatementValues commission = revenue - purchases;
    const double balance = commission.v[2] - future.commission;
    totalLine(
        "     COMMISSION                          ", "COMMISSION             ", commission,
        futureText(future.commission) + (print ? "   BAL: " : "     BAL: ") + Amt(balance, 11));
    blank();
    heading("EXPENSE");
    const StatementValues operating = section(600, 799);
    totalLine("       Total Operating Expenses          ", "    Operating Expenses ", operating,
              "");
    const StatementValues general = section(800, 899);
    totalLine("       Total General Expenses            ", "    Total Gen Expenses ", general, "");
    StatementValues expenses = operating;
    expenses += general;
    totalLine("     TOTAL EXPENSES                      ", "TOTAL EXPENSES         ", expenses, "");
    blank();
    const StatementValues income = commission - expenses;
    totalLine("     INCOME                              ", "INCOME                 ", income, "");
    blank();

    // A ratio is shown only when its divisor and the year's expenses are not 0.
    const bool ratios = expenses.v[2] != 0 && stats.count != 0;
    const double averageValue = ratios ? stats.totals / stats.count : 0;
    const double averageCost = ratios ? expenses.v[2] / stats.count : 0;
    const std::string counts = FormatCount(static_cast<std::int16_t>(stats.count), 6) +
                               " Cancelled " + " " + std::to_string(stats.cancelled);
    if (print) {
        sink.printLine("     Average Value Per Invoice " + Sp(35) + Amt(averageValue, 9));
        sink.printLine("     Average Cost Per Invoice  " + Sp(35) + Amt(averageCost, 9));
        sink.printLine("     Total Invoices " + Sp(49) + counts);
    } else {
        sink.printLine("Average Value Per Invoice   " + Amt(averageValue, 9));
        sink.printLine("Average Cost Per Invoice    " + Amt(averageCost, 9));
        sink.printLine("Total Invoices " + Sp(21) + counts);
    }
    return Finish(sink);
}

Status BalanceSheet(DataStore& store, const ReportRequest& request, ReportSink& sink) {
    const int month = ChosenMonth(request);
    std::map<int, AccountRecord> accounts;
    if (Status s = ReadAccounts(store, &accounts); !s) return s;
    Future future;
    if (Status s = ReadFuture(store, month, true, &future, nullptr); !s) return s;

    if (!sink.open("Balance Sheet", store::kPageHeight, 59)) return Finish(sink);
    const bool print = request.print;
    const std::string m = kMonthNames[static_cast<std::size_t>(month - 1)];
    const std::string today = store::TodayText(store.clock());
    const std::int32_t yearEnd = store.settings.yearEndDate;
    Heading(sink, request);
    if (print) {
        Bold(sink, "     BALANCE SHEET FOR " + m + Sp(5) +
                       store::TrimRight(store.settings.agencyName) + "   " + today);
        sink.printLine(
            "     ASSETS                                        YTD      PREV YTD"
            "       FUTURE");
    } else {
        sink.printLine("BALANCE SHEET FOR " + m + Sp(21) + today);
        sink.printLine(" ");
        sink.printLine(
            "ASSETS                                        YTD      PREV YTD       FUTURE ");
    }
    auto section = [&](int from, int to) {
        double ytd = 0;
        double prev = 0;
        for (auto it = accounts.lower_bound(from); it != accounts.end() && it->first <= to; ++it) {
            const StatementValues values = ValuesOf(it->second, month, yearEnd);
            if (values.v[2] == 0 && values.v[3] == 0) continue;
            ytd += values.v[2];
            prev += values.v[3];
            const auto f = future.accounts.find(it->first);
            const bool futureShown = it->first == 100 || it->first == 101 || it->first == 120 ||
                                     it->first == 121 || it->first == 220 || it->first == 221;
            const std::string futureText =
                futureShown ? "  " + Amt(f == future.accounts.end() ? 0 : f->second, 11) : "";
            sink.printLine(Sp(print ? 10 : 5) + Fix(it->second.name, 25) + " " +
                           FormatCount(static_cast<std::int16_t>(it->first), 4) + "   " +
                           Amt(values.v[2], 11) + "   " + Amt(values.v[3], 11) + futureText);
        }
        return std::array<double, 2>{ytd, prev};
    };
    auto total = [&](const char* label, std::array<double, 2> values) {
        const std::string text = (print ? "     " : "") + std::string(label) + Amt(values[0], 11) +
                                 "   " + Amt(values[1], 11);
        if (print) {
            Bold(sink, text);
        } else {
            sink.printLine(text);
        }
    };
    auto sum = [](std::array<double, 2> a, std::array<double, 2> b) {
        return std::array<double, 2>{a[0] + b[0], a[1] + b[1]};
    };
    auto heading = [&](const char* text) {
        if (print) {
            Bold(sink, "     " + std::string(text));
        } else {
            sink.printLine(" ");
            sink.printLine(text);
        }
    };
    const auto current = section(100, 149);
    total("  Total Current Assets                ", current);
    const auto fixed = section(150, 199);
    total("  Total Fixed Assets                  ", fixed);
    total("TOTAL ASSETS                          ", sum(current, fixed));
    heading("LIABILITIES");
    const auto currentLiabilities = section(200, 299);
    total("  Total Current Liabilities           ", currentLiabilities);
    const auto longTerm = section(300, 349);
    total("  Total Long Term Liabilities         ", longTerm);
    const auto liabilities = sum(currentLiabilities, longTerm);
    total("TOTAL LIABILITIES                     ", liabilities);
    heading("EQUITY");
    const auto equity = section(350, 399);
    total("TOTAL EQUITY                          ", equity);
    total("TOTAL LIABILITIES AND EQUITY          ", sum(liabilities, equity));
    return Finish(sink);
}

}  // namespace ledger
