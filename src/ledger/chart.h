#pragma once

// The chart of accounts: the protected accounts, the account chooser that every screen asking
// for an account fills, the account-number box rules, and adding, editing and purge-marking an
// account on the General Ledger screen.
//
// Operations that refuse an entry tell the user themselves through store::Messages (the texts
// and titles are the program's own) and return what the screen is to do with its boxes. A
// failure to read or write a file is shown to the user as well and returned in `status`.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/messages.h"
#include "store/records/accountrecord.h"
#include "store/status.h"

namespace ledger {

// Accounts that can never be marked for purging. A fixed list, not the list of system accounts
// (it holds 430, which is not created, and lacks 107, 109, 234, 235, 265, 266, 440, 450, 665).
inline constexpr std::array<std::int16_t, 38> kProtectedAccounts = {
    100, 101, 102, 103, 104, 106, 110, 120, 121, 220, 221, 230, 231, 232, 233, 240, 241, 250, 359,
    360, 430, 460, 470, 505, 510, 515, 520, 525, 530, 540, 545, 660, 661, 662, 663, 664, 670, 680};

bool IsProtectedAccount(int accountNo);

// The fixed messages of the entry screens, shown with the title "Attention!" and a warning icon:
// 1 "Enter Data", 2 "Account Number Out of Range!", 3 "Account Number In Use!", 4 "Enter a Totals
// Account!", 5 "Protected System Account!", 6 "Outstanding Balance!", 7 "Unable To Locate!",
// 8 "Select Entry Method!". Any other code shows nothing.
void ShowEntryMessage(store::Messages& messages, int code);

// The chooser item of an account: a blank, the number, a blank and the 25-character name.
std::string AccountChooserLine(const store::AccountRecord& account);
// The account number of a chooser item: the numeric value of its first four characters.
std::int16_t ChooserLineAccount(std::string_view line);

// The chooser items for what the user typed in an account-number box (trimmed). An empty text
// gives no value: the chooser is left as it is. Otherwise the chooser is to be emptied and
// filled with the items returned:
// - a number above 99: every account, in number order;
// - a number from 1 to 99: the accounts whose number begins with its digits, in number order;
// - any other number (0, negative): nothing;
// - "XX": every account in name order;
// - other text: the accounts whose five-character name key begins with it, in name order.
std::optional<std::vector<std::string>> FillAccountChooser(const store::DataStore& store,
                                                           std::string_view typed);

// The three lines of the account area: "Dr ", "Cr " and "Bal" with the debit total, credit total
// and balance, each by FormatAmount with width 11.
std::array<std::string, 3> AccountAreaLines(const store::AccountRecord& account);

// Where a screen puts the focus after an operation.
enum class Focus { Stay, NumberBox, NameBox, TotalsBox, Chooser, DateBox, EnterButton };

// What leaving an account-number box (or choosing a chooser item) comes to.
struct AccountBoxResult {
    enum class Kind {
        Nothing,     // blank, a number not on file, or a number longer than three characters
        Restricted,  // account 360: empty the box and the chooser, stay in the box
        Found,       // `account` is shown; the chooser shows `chooserLine`
        Chooser,     // the chooser takes the focus and shows `chooserLines`
    };
    Kind kind = Kind::Nothing;
    store::AccountRecord account;
    std::string chooserLine;
    std::vector<std::string> chooserLines;
};

// The account-number box rules shared by the General Ledger and the balance adjustment: blank
// does nothing; three characters that form a positive number select that account (360 is
// restricted; a number not on file does nothing); one or two characters, or a text that is not a
// number, fill the chooser; a longer number does nothing. Nothing is shown to the user here.
AccountBoxResult ReadAccountBox(const store::DataStore& store, std::string_view typed);
// Choosing a chooser item reads its account: 360 is restricted, a missing one does nothing.
AccountBoxResult ReadChooserLine(const store::DataStore& store, std::string_view line);

// The boxes of the account area of the General Ledger screen.
struct AccountForm {
    std::string numberText;   // "Acc't N&o."
    std::string name;         // "Acc't &Name"
    bool subAccount = false;  // "S&ub Acc't" chosen (else "S&td Acc't")
    std::string totalsText;   // "&Totals "
    bool purge = false;       // "P&urge" ticked
};

struct AccountSaveResult {
    bool written = false;      // the account record was written; empty the account boxes
    bool clearNumber = false;  // empty the number box
    bool untickPurge = false;  // untick "P&urge"
    Focus focus = Focus::Stay;
    store::Status status;  // a file error (already shown to the user)
};

// Leaving the number box in add mode: a number already on file gives "Account in Use" (title
// "Attention"); true when the box is to be emptied.
bool CheckNewAccountNumber(store::DataStore& store, std::string_view numberText);

// "Sa&ve" in add mode. Refuses a number outside 100..999 ("Range is 100-999") or in use
// ("Number in Use!"), and a sub account whose totals account is 0 or the account itself
// ("Enter A Totals Account!"), all with the title "Attention!". Otherwise appends the account
// (type from the number range, kind "R" or "S", purge mark blank, name without leading blanks),
// adds it to both account indexes and sorts them. Focus then goes to the name box.
AccountSaveResult AddAccount(store::DataStore& store, const AccountForm& form);

// "Sa&ve" in edit mode, for the account whose number is in the number box (a value of 0 or a
// number not on file only beeps). A sub account needs a totals account other than 0 and itself
// ("Enter A Totals Account", title "Attention"). Ticking "P&urge" on an account whose balance is
// more than 0.01 away from zero gives "Outstanding Balance!" and writes nothing; on a protected
// account it gives "Protected System Account!" and the record is written with the other changes
// and no mark; otherwise the mark is "X". A changed name updates the name index. The number and
// type never change.
AccountSaveResult EditAccount(store::DataStore& store, const AccountForm& form);

}  // namespace ledger
