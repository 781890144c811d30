#include "ledger/posting.h"

#include <cmath>

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace ledger {

using store::AccountRecord;
using store::DataStore;
using store::FileId;
using store::JournalRecord;
using store::NumericValue;
using store::Status;

bool IsDebitNatural(std::string_view accountType) {
    return accountType == "A" || accountType == "E";
}

bool Entry::add(std::int16_t accountNo, double amount, Side side) {
    if (!(std::fabs(amount) > kPostingThreshold)) return false;
    PostingLine line;
    line.accountNo = accountNo;
    line.amount = std::fabs(amount);
    line.side = amount < 0 ? Opposite(side) : side;
    line.date = date;
    line.entryCode = entryCode;
    line.description = description;
    line.reference = reference;
    line.chequeNo = chequeNo;
    line.journalNo = lines.empty() ? journalNo : 0;
    lines.push_back(std::move(line));
    return true;
}

namespace {

// The month index 0..11 of characters 4-5 of a date text, or -1 when they are not "01".."12".
int MonthIndex(std::string_view date) {
    if (date.size() < 5) return -1;
    const char tens = date[3];
    const char units = date[4];
    if (tens < '0' || tens > '1' || units < '0' || units > '9') return -1;
    const int month = (tens - '0') * 10 + (units - '0');
    return month >= 1 && month <= 12 ? month - 1 : -1;
}

std::string PostingDate(const DataStore& store, const std::string& date) {
    return NumericValue(date) == 0 ? store::TodayText(store.clock()) : date;
}

std::string NotFoundText(std::int16_t accountNo) {
    return std::string("Account") + (accountNo >= 0 ? " " : "") + std::to_string(accountNo) +
           " Not Found!";
}

Status AppendJournal(DataStore& store, const JournalRecord& record) {
    int recordNo = 0;
    Status s = store.file(FileId::Journal).appendRecord(record, &recordNo);
    if (!s) return s;
    store.setCount(FileId::Journal, recordNo);
    return Status::Ok();
}

// Posts the amount to one account found at `recordNo` and writes its journal line.
Status PostToAccount(DataStore& store, AccountRecord& account, int recordNo,
                     const PostingLine& line, const std::string& date) {
    ApplyToAccount(account, line.amount, line.side, date, store.settings.yearEndDate);
    Status s = store.file(FileId::Accounts).writeRecord(recordNo, account);
    if (!s) return s;

    if (store.file(FileId::Journal).count() == 0) {
        JournalRecord placeholder;
        placeholder.entryDate = date;
        s = AppendJournal(store, placeholder);
        if (!s) return s;
    }
    if (account.accountNo == kCurrentEarnings || line.amount == 0) return Status::Ok();

    JournalRecord journal;
    journal.entryDate = date;
    journal.accountNo = account.accountNo;
    journal.reference = line.reference;
    journal.chequeNo = line.chequeNo;
    journal.description = line.description;
    journal.debitAmount = line.side == Side::Debit ? line.amount : 0;
    journal.creditAmount = line.side == Side::Credit ? line.amount : 0;
    journal.accountType = account.accountType;
    journal.accountKind = account.accountKind;
    journal.entryCode = line.entryCode;
    journal.taxStatus = line.taxStatus;
    journal.journalNo = line.journalNo;
    return AppendJournal(store, journal);
}

bool RollsIntoEarnings(const AccountRecord& account) {
    return account.accountKind != "S" && (account.accountType == "R" || account.accountType == "E");
}

Status PostOne(DataStore& store, const PostingLine& line) {
    AccountRecord account;
    int recordNo = 0;
    if (!store::FindAccount(store, line.accountNo, &account, &recordNo)) {
        store::Tell(store.messages(), NotFoundText(line.accountNo), "Attention",
                    store::Icon::Warning);
        return Status::Ok();
    }
    const std::string date = PostingDate(store, line.date);
    Status s = PostToAccount(store, account, recordNo, line, date);
    if (!s) return s;

    if (account.accountKind == "S") {
        AccountRecord totals;
        int totalsNo = 0;
        if (account.totalsAccountNo <= 0 ||
            !store::FindAccount(store, account.totalsAccountNo, &totals, &totalsNo)) {
            return Status::Ok();
        }
        s = PostToAccount(store, totals, totalsNo, line, date);
        if (!s) return s;
        account = totals;
    }

    if (!RollsIntoEarnings(account)) return Status::Ok();
    AccountRecord earnings;
    int earningsNo = 0;
    if (!store::FindAccount(store, kCurrentEarnings, &earnings, &earningsNo)) return Status::Ok();
    return PostToAccount(store, earnings, earningsNo, line, date);
}

}  // namespace

void AddToPeriod(std::string_view date, double amount, AccountRecord& account,
                 std::int32_t yearEndDate) {
    const int month = MonthIndex(date);
    if (yearEndDate > 0 && yearEndDate < store::DateToDayNumber(date)) {
        account.nextYearTotal += amount;
        if (month >= 0) account.nextYearMonths[month] += amount;
        return;
    }
    if (month >= 0) account.currentMonths[month] += amount;
}

void SubtractFromPeriod(std::string_view date, double amount, AccountRecord& account,
                        std::int32_t yearEndDate) {
    AddToPeriod(date, -amount, account, yearEndDate);
}

void ApplyToAccount(AccountRecord& account, double amount, Side side, std::string_view date,
                    std::int32_t yearEndDate) {
    const bool debitNatural = IsDebitNatural(account.accountType);
    if (side == Side::Debit) {
        account.debitTotal += amount;
    } else if (side == Side::Credit) {
        account.creditTotal += amount;
    } else {
        return;
    }
    const bool increases = (side == Side::Debit) == debitNatural;
    if (increases) {
        account.balance += amount;
        AddToPeriod(date, amount, account, yearEndDate);
    } else {
        account.balance -= amount;
        SubtractFromPeriod(date, amount, account, yearEndDate);
    }
}

int JournalLinesNeeded(const DataStore& store, std::span<const PostingLine> lines) {
    int needed = 0;
    bool anyPosted = false;
    for (const PostingLine& line : lines) {
        AccountRecord account;
        if (!store::FindAccount(store, line.accountNo, &account)) continue;
        anyPosted = true;
        if (line.amount == 0) continue;
        if (account.accountNo != kCurrentEarnings) ++needed;
        AccountRecord totals;
        if (account.accountKind == "S" && account.totalsAccountNo > 0 &&
            account.totalsAccountNo != kCurrentEarnings &&
            store::FindAccount(store, account.totalsAccountNo, &totals)) {
            ++needed;
        }
    }
    if (anyPosted && store.file(FileId::Journal).count() == 0) ++needed;
    return needed;
}

namespace {

// True when one of the lines would carry on to account 360, as PostOne carries it: a standard
// account of type "R" or "E", or a sub account whose totals account on file is one.
bool RollsIntoEarnings(const DataStore& store, std::span<const PostingLine> lines) {
    for (const PostingLine& line : lines) {
        AccountRecord account;
        if (!store::FindAccount(store, line.accountNo, &account)) continue;
        if (account.accountNo == kCurrentEarnings) continue;
        if (account.accountKind == "S") {
            AccountRecord totals;
            if (account.totalsAccountNo <= 0 ||
                !store::FindAccount(store, account.totalsAccountNo, &totals))
                continue;
            account = totals;
        }
        if (RollsIntoEarnings(account)) return true;
    }
    return false;
}

}  // namespace

Status CheckJournalRoom(const DataStore& store, std::span<const PostingLine> lines) {
    const store::RecordFile& journal = store.file(FileId::Journal);
    if (!journal.isOpen()) return Status::Error("The journal file acd.dta is not open.");
    if (!journal.hasRoom(JournalLinesNeeded(store, lines)))
        return Status::Error(store::NoRoomMessage(journal.name()));
    AccountRecord earnings;
    if (RollsIntoEarnings(store, lines) && !store::FindAccount(store, kCurrentEarnings, &earnings))
        return Status::Error(kNoEarningsAccountMessage);
    return Status::Ok();
}

Status PostLedgerEntry(DataStore& store, const PostingLine& line) {
    const std::span<const PostingLine> one(&line, 1);
    Status s = CheckJournalRoom(store, one);
    if (!s) return s;
    return PostOne(store, line);
}

Status PostEntry(DataStore& store, std::span<const PostingLine> lines) {
    Status s = CheckJournalRoom(store, lines);
    if (!s) return s;
    for (const PostingLine& line : lines) {
        s = PostOne(store, line);
        if (!s) return s;
    }
    return Status::Ok();
}

bool AccountsOnFile(DataStore& store, std::span<const PostingLine> lines) {
    for (const PostingLine& l : lines) {
        store::AccountRecord account;
        if (!store::FindAccount(store, l.accountNo, &account)) {
            store::Tell(store.messages(), "Account " + std::to_string(l.accountNo) + " Not Found!",
                        "Attention", store::Icon::Warning);
            return false;
        }
    }
    return true;
}

bool CheckFodRate(DataStore& store) {
    const float rate = store.settings.fodRate;
    if (std::isfinite(rate) && rate > 0) return true;
    store::Tell(store.messages(), kFodRateMessage, "Attention", store::Icon::Warning);
    return false;
}

bool ConfirmArchivePosting(DataStore& store, ArchivePrompt prompt) {
    const std::string path = store::Trim(store.settings.dataPath);
    if (!(path > "!") || store.settings.stationNumber != 0) return true;
    const std::string text =
        prompt == ArchivePrompt::DataPath
            ? "Accessing " + store::TrimRight(store.settings.dataPath) + " Continue?"
            : std::string("Accessing Archive Directory. Continue?");
    return store.messages().ask(text, "Attention", store::Icon::Error, store::Buttons::OkCancel) ==
           store::Answer::Ok;
}

}  // namespace ledger
