#include "cli/ledgerexport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "ledger/adjustment.h"
#include "ledger/posting.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"
#include "store/reportoutput.h"
#include "store/reportrequest.h"

namespace cli {

namespace {

using Cents = std::int64_t;

// RETAINED EARNINGS: the year end moves the year's earnings into it.
constexpr int kRetainedEarnings = 359;

Cents ToCents(double amount) { return std::llround(amount * 100.0); }

std::string Money(Cents cents) {
    const bool negative = cents < 0;
    const Cents a = negative ? -cents : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", negative ? "-" : "",
                  static_cast<long long>(a / 100), static_cast<long long>(a % 100));
    return text;
}

std::string TypeRoot(const std::string& type) {
    if (type == "A") return "Assets";
    if (type == "L") return "Liabilities";
    if (type == "Q") return "Equity";
    if (type == "R") return "Revenues";
    if (type == "E") return "Expenses";
    return "Unclassified";
}

// A text safe inside an account name or a description: no ':' (names only), no tab, no run of
// spaces, no ';' (a comment to the tools).
std::string Clean(const std::string& text, bool accountName) {
    std::string out;
    for (char c : store::Trim(text)) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        if (accountName && c == ':') c = '-';
        if (c == ';') c = ',';
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return store::Latin1ToUtf8(out);
}

// dd-mm-yy as YYYY-MM-DD; "" when it is no date.
std::string IsoDate(const std::string& text) {
    std::string iso;
    return store::IsoDate(text, &iso) ? iso : std::string();
}

bool IsFodAccount(int accountNo) {
    return accountNo == 101 || accountNo == 121 || accountNo == 221 || accountNo == 241;
}

struct Posting {
    std::string account;
    Cents cents = 0;
    std::string date;  // its own date when it differs from the transaction's
    std::string comment;
};

struct Transaction {
    std::string date;
    std::string code;
    std::string description;
    std::vector<Posting> postings;
    bool adjustment = false;
};

// "100 BANK TRUST": one level of an account's name.
std::string Leaf(int accountNo, const std::string& name) {
    const std::string cleaned = Clean(name, true);
    return std::to_string(accountNo) + (cleaned.empty() ? "" : " " + cleaned);
}

}  // namespace

std::string LedgerAccountName(const std::string& accountType, int accountNo,
                              const std::string& name) {
    return TypeRoot(store::Trim(accountType)) + ":" + Leaf(accountNo, name);
}

store::Status ExportLedgerJournal(store::DataStore& store, std::string* out) {
    std::map<int, store::AccountRecord> accounts;
    store::Status s = store::ForEachRecord<store::AccountRecord>(
        store.file(store::FileId::Accounts),
        [&](int, const store::AccountRecord& a) { accounts.emplace(a.accountNo, a); });
    if (!s) return s;
    std::vector<store::JournalRecord> journal;
    s = store::ForEachRecord<store::JournalRecord>(
        store.file(store::FileId::Journal),
        [&](int, const store::JournalRecord& j) { journal.push_back(j); });
    if (!s) return s;

    // Names: a sub account under its totals account when that account is a standard one.
    std::map<int, std::string> names;
    std::map<int, int> parentOf;
    for (const auto& [no, a] : accounts) {
        if (a.accountKind != "S") names[no] = LedgerAccountName(a.accountType, no, a.name);
    }
    for (const auto& [no, a] : accounts) {
        if (a.accountKind != "S") continue;
        const auto totals = names.find(a.totalsAccountNo);
        if (a.totalsAccountNo != no && totals != names.end()) {
            names[no] = totals->second + ":" + Leaf(no, a.name);
            parentOf[no] = a.totalsAccountNo;
        } else {
            names[no] = LedgerAccountName(a.accountType, no, a.name);
        }
    }
    const auto nameOf = [&](const store::JournalRecord& j) {
        const auto it = names.find(j.accountNo);
        if (it != names.end()) return it->second;
        return LedgerAccountName(j.accountType, j.accountNo, "");  // no longer on file
    };
    const double rate = store.settings.fodRate;

    // The years closed by the year end: a revenue or expense line dated on or before the last
    // year end was moved into 359 by its year's close (the account's balance no longer holds
    // it), on the year-end date of its own year.
    const std::int32_t yearEnd = store.settings.yearEndDate;
    const std::int32_t lastYearEnd = yearEnd > 0 ? yearEnd - 420 : 0;
    const auto closedBy = [&](const store::JournalRecord& j) -> std::int32_t {
        if (lastYearEnd <= 0 || j.accountNo == ledger::kCurrentEarnings) return 0;
        const auto a = accounts.find(j.accountNo);
        const std::string& type = a != accounts.end() ? a->second.accountType : j.accountType;
        if (type != "R" && type != "E") return 0;
        const std::int32_t day = store::DateToDayNumber(j.entryDate);
        if (day <= 0 || day > lastYearEnd) return 0;
        return lastYearEnd - 420 * ((lastYearEnd - day) / 420);
    };
    std::map<std::int32_t, std::map<int, Cents>> closings;  // year end -> account -> its lines

    std::vector<Transaction> entries;
    std::map<int, Cents> posted;  // per account, the lines exported
    std::string firstDate;
    for (std::size_t i = 0; i < journal.size(); ++i) {
        const store::JournalRecord& j = journal[i];
        if (j.accountNo == 0) continue;
        // The totals account's copy of the sub account line just before it.
        if (i > 0 && journal[i - 1].accountKind == "S" && j.accountKind != "S") {
            const store::JournalRecord& sub = journal[i - 1];
            const auto parent = parentOf.find(sub.accountNo);
            if (parent != parentOf.end() && parent->second == j.accountNo &&
                sub.debitAmount == j.debitAmount && sub.creditAmount == j.creditAmount &&
                sub.entryDate == j.entryDate) {
                continue;
            }
        }
        const std::string date = IsoDate(j.entryDate);
        // The opening balances come before every line: on the earliest date, which need not be
        // the first line's (a line may be posted with an earlier date than those before it).
        if (!date.empty() && (firstDate.empty() || date < firstDate)) firstDate = date;
        if (entries.empty() || j.journalNo != 0) {
            Transaction t;
            t.date = date;
            if (j.journalNo != 0) t.code = std::to_string(j.journalNo);
            const std::string ref = Clean(j.reference, false);
            const std::string text = Clean(j.description, false);
            t.description = ref.empty() ? text : text.empty() ? ref : text + " | " + ref;
            entries.push_back(std::move(t));
        }
        Transaction& t = entries.back();
        if (t.date.empty()) t.date = date;
        if (j.reference == ledger::kAdjustmentReference && store::Trim(j.entryCode).empty())
            t.adjustment = true;
        Posting p;
        p.account = nameOf(j);
        p.cents = ToCents(j.debitAmount) - ToCents(j.creditAmount);
        if (!date.empty() && date != t.date) p.date = date;
        if (IsFodAccount(j.accountNo) && rate > 0) {
            char note[128];
            std::snprintf(note, sizeof note, "FOD %s at %.4f = %s home", Money(p.cents).c_str(),
                          double(rate),
                          Money(ToCents((j.debitAmount - j.creditAmount) * rate)).c_str());
            p.comment = note;
        }
        posted[j.accountNo] += p.cents;
        if (const std::int32_t closed = closedBy(j)) closings[closed][j.accountNo] += p.cents;
        t.postings.push_back(std::move(p));
    }

    // Opening balances: each account's signed balance less its own lines and its sub accounts'.
    const auto signedBalance = [](const store::AccountRecord& a) {
        const Cents b = ToCents(a.balance);
        return ledger::IsDebitNatural(a.accountType) ? b : -b;
    };
    std::map<int, Cents> childBalances;
    Cents revenueAndExpenses = 0;
    for (const auto& [no, a] : accounts) {
        const auto parent = parentOf.find(no);
        if (parent != parentOf.end()) childBalances[parent->second] += signedBalance(a);
        if (a.accountKind != "S" && no != ledger::kCurrentEarnings &&
            (a.accountType == "R" || a.accountType == "E"))
            revenueAndExpenses += signedBalance(a);
    }
    // Each closed year's revenue and expense lines back to zero on its year-end date, into 359.
    const auto retained = names.find(kRetainedEarnings);
    const std::string retainedName =
        retained != names.end() ? retained->second : "Equity:" + Leaf(kRetainedEarnings, "");
    std::vector<Transaction> closingEntries;
    std::map<int, Cents> closed;  // per account, what the closings post
    for (const auto& [day, lines] : closings) {
        Transaction t;
        t.date = IsoDate(store::DayNumberToDate(day));
        t.description = "Year End Closing";
        for (const auto& [no, cents] : lines) {
            if (cents == 0) continue;
            const auto it = names.find(no);
            t.postings.push_back(
                {it != names.end() ? it->second : LedgerAccountName("", no, ""), -cents, "", ""});
            closed[no] -= cents;
            closed[kRetainedEarnings] += cents;
        }
        closingEntries.push_back(std::move(t));
    }

    Transaction opening;
    opening.date = firstDate.empty() ? IsoDate(store::TodayText(store.clock())) : firstDate;
    opening.description = "Opening Balances";
    for (const auto& [no, a] : accounts) {
        Cents want = signedBalance(a) - childBalances[no];
        if (no == ledger::kCurrentEarnings) want -= revenueAndExpenses;
        const Cents open = want - posted[no] - closed[no];
        if (open != 0) opening.postings.push_back({names[no], open, "", ""});
    }

    std::string text;
    text += "; The general ledger of " + store::Latin1ToUtf8(store.workingDir()) +
            " (acc.dta, acd.dta), written by orvel-report.\n";
    text += "; Debits are positive. Account 360 (current earnings) is revenue less expenses,\n";
    text += "; which the income statement computes from the Revenues and Expenses accounts.\n";
    if (rate > 0) {
        char line[96];
        std::snprintf(line, sizeof line,
                      "; Accounts 101, 121, 221 and 241 hold second-currency (FOD) amounts; "
                      "rate %.4f.\n",
                      double(rate));
        text += line;
    }
    const auto write = [&](const Transaction& t, const char* balancing) {
        text += '\n';
        text += t.date.empty() ? opening.date : t.date;
        if (!t.code.empty()) text += " (" + t.code + ")";
        if (!t.description.empty()) text += " " + t.description;
        text += '\n';
        Cents sum = 0;
        for (const Posting& p : t.postings) {
            text += "    " + p.account + "  " + Money(p.cents);
            sum += p.cents;
            if (!p.comment.empty() || !p.date.empty()) {
                text += "  ;";
                if (!p.comment.empty()) text += " " + p.comment;
                if (!p.date.empty()) text += (p.comment.empty() ? " date:" : ", date:") + p.date;
            }
            text += '\n';
        }
        if (sum != 0) text += std::string("    ") + balancing + "  " + Money(-sum) + "\n";
    };
    if (!opening.postings.empty()) write(opening, "Equity:Opening Balances");
    for (const Transaction& t : entries) {
        if (t.postings.empty()) continue;
        write(t, t.adjustment ? "Equity:Balance Adjustments" : "Equity:Unbalanced Entries");
    }
    for (const Transaction& t : closingEntries) {
        if (!t.postings.empty()) write(t, retainedName.c_str());
    }
    *out = std::move(text);
    return store::Status::Ok();
}

}  // namespace cli
