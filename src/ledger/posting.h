#pragma once

// Posting to the general ledger. Every change to an account's totals goes through
// PostLedgerEntry: one debit or one credit of one amount to one account, carried on to the
// account's totals account (sub accounts) and to account 360 "CURRENT EARNINGS" (revenue and
// expense accounts), filed under the month of its date or under the next fiscal year, and
// written to the journal acd.dta. A balanced entry is a series of lines posted with PostEntry.
//
// Amounts are doubles in the currency the caller keeps the ledger in; they are never converted
// here. Nothing in this file touches the journal counter: the caller takes the entry's number
// with store::AdvanceJournalNumber (which advances first and returns the new number) and puts
// it on the lines that are to carry it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"
#include "store/status.h"

namespace ledger {

// The restricted account that collects revenue less expenses.
inline constexpr std::int16_t kCurrentEarnings = 360;

// Amounts within this distance of zero are not posted by the screens that skip small lines.
inline constexpr double kPostingThreshold = 0.003;

enum class Side : char { Debit = 'D', Credit = 'C' };

inline Side Opposite(Side side) { return side == Side::Debit ? Side::Credit : Side::Debit; }

// True for the account types a debit increases ("A" asset, "E" expense); every other type,
// blank included, grows with credits.
bool IsDebitNatural(std::string_view accountType);

// The side on which a positive amount moves an account of this type in its natural direction.
inline Side NaturalSide(std::string_view accountType) {
    return IsDebitNatural(accountType) ? Side::Debit : Side::Credit;
}

// One call of PostLedgerEntry. Every field is the caller's own: nothing is carried from one
// line to the next, so a cheque number or tax status given for one line never reaches another.
struct PostingLine {
    std::int16_t accountNo = 0;
    double amount = 0;  // zero or positive; the side says which way it goes
    Side side = Side::Debit;
    std::string date;            // dd-mm-yy; a text whose numeric value is 0 (blank) means today
    std::string entryCode;       // one letter: "I", "X", "Q", "C", blank, ...
    std::string description;     // up to 32 characters (longer text is cut)
    std::string reference;       // up to 10 characters (longer text is cut)
    std::int16_t journalNo = 0;  // the entry's number on the lines that carry it, else 0
    std::int32_t chequeNo = 0;   // cheque or document number; 0 when none
    std::int16_t taxStatus = 0;  // 100 only on the commission-tax payment's line of 265
};

// The lines of one entry that share their date, texts, cheque number and journal number, as the
// posting screens build them.
struct Entry {
    std::string date;
    std::string entryCode;
    std::string description;
    std::string reference;
    std::int32_t chequeNo = 0;
    std::int16_t journalNo = 0;  // carried by the first line added, 0 on the others
    std::vector<PostingLine> lines;

    // Adds a line with the shared fields: `amount` on `side`, or a negative amount as its
    // absolute value on the other side. An amount within kPostingThreshold of zero adds no line
    // and returns false (the journal number then goes to the next line added). After a true
    // result the caller may change the new line through lines.back() (a reference of its own,
    // a tax status).
    bool add(std::int16_t accountNo, double amount, Side side);
};

// Adds `amount` to, or subtracts it from, the period amount of `date` in `account`: the month is
// characters 4-5 of the date ("01".."12"). When `yearEndDate` (a DayNumber, 0 = not set) is set
// and earlier than the date, the date lies in the next fiscal year and nextYearTotal changes
// together with the month of nextYearMonths; otherwise the month of currentMonths changes. A
// month that is not "01".."12" changes no month (nextYearTotal still changes).
void AddToPeriod(std::string_view date, double amount, store::AccountRecord& account,
                 std::int32_t yearEndDate);
void SubtractFromPeriod(std::string_view date, double amount, store::AccountRecord& account,
                        std::int32_t yearEndDate);

// Applies one posting to an account in memory: the debit or credit total grows by the amount,
// the balance and the period amount move in the account's natural sign.
void ApplyToAccount(store::AccountRecord& account, double amount, Side side, std::string_view date,
                    std::int32_t yearEndDate);

// The number of journal records PostLedgerEntry would append for these lines on the books as
// they stand: one per account posted (the account itself, and the totals account of a sub
// account), none for account 360, for a line of amount 0 or for an account that does not exist,
// and the placeholder record when the journal is still empty.
int JournalLinesNeeded(const store::DataStore& store, std::span<const PostingLine> lines);

// Why the ledger refuses lines that would carry on to account 360 while it is not on file (books
// damaged or cut short): their amounts could not reach it, and the books would no longer balance.
inline constexpr const char* kNoEarningsAccountMessage =
    "Account 360 CURRENT EARNINGS is missing from acc.dta, so revenue and expense accounts "
    "cannot be posted: the books would no longer balance. Restore the books from a backup. "
    "Nothing was posted.";

// The check every posting command makes before it writes: an error naming acd.dta when the
// journal cannot take the lines of JournalLinesNeeded, and kNoEarningsAccountMessage when a line
// would carry on to account 360 (a revenue or expense account, itself or as a sub account's
// totals account) and account 360 is not on file.
store::Status CheckJournalRoom(const store::DataStore& store, std::span<const PostingLine> lines);

// True when every account the lines post to is on file; otherwise tells the user of the first one
// missing ("Account" and the number, " Not Found!", title "Attention") and returns false: nothing
// is to be posted, since a missing account would leave the entry half posted.
bool AccountsOnFile(store::DataStore& store, std::span<const PostingLine> lines);

inline constexpr const char* kFodRateMessage =
    "FOD Rate Not Set! Enter the FOD Rate in Default Settings before posting in FOD.";
// True when the settings' fodRate can convert amounts (above 0 and finite); otherwise tells the
// user kFodRateMessage (title "Attention") and returns false: nothing is to be posted in FOD.
bool CheckFodRate(store::DataStore& store);

// Posts one line:
// 1. The account is found by number; a missing one is reported to the user ("Account" and the
//    number with its leading blank, " Not Found!", title "Attention") and nothing is written.
// 2. The account's totals, balance and period amount change (see ApplyToAccount) and the
//    record is written back in place.
// 3. Into an empty journal a placeholder goes first as record 1: account 0, the posting's date.
// 4. A journal line is appended unless the account is 360 or the amount is 0.
// 5. A sub account whose totals account exists posts to the totals account as well, with a
//    journal line of its own; then a standard account of type "R" or "E" (the first account,
//    or the totals account) posts to account 360 as well, without a journal line.
// Room for every journal record of the call is checked before anything is written. The result
// is an error only for a journal without room or a file that cannot be read or written; a missing
// account is not an error (the user has been told).
store::Status PostLedgerEntry(store::DataStore& store, const PostingLine& line);

// Posts the lines of one entry in order. The journal must have room for all of them
// (JournalLinesNeeded) or the entry is refused whole and nothing is written. A missing account
// is reported and the remaining lines are still posted; a read or write error stops the entry.
store::Status PostEntry(store::DataStore& store, std::span<const PostingLine> lines);
inline store::Status PostEntry(store::DataStore& store, const Entry& entry) {
    return PostEntry(store, std::span<const PostingLine>(entry.lines));
}

// The text variant of the archive question.
enum class ArchivePrompt {
    ArchiveDirectory,  // "Accessing Archive Directory. Continue?" (ledger, receipts, payables)
    DataPath,          // "Accessing " + the data path + " Continue?" (invoice save)
};

// The archive rule of the posting commands. When the settings' data path is set while the
// station number is 0, the books open are another copy (an archive): the user is asked, with
// OK and Cancel, an error icon and the title "Attention", and the posting goes on only on OK.
// True when the posting may go on.
bool ConfirmArchivePosting(store::DataStore& store,
                           ArchivePrompt prompt = ArchivePrompt::ArchiveDirectory);

}  // namespace ledger
