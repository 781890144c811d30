#pragma once

// The Account Balance Adjustment: a single-sided correction of one account's balance, posted
// with the reference "ADJUST ACC" and a blank entry code. No balancing line is posted; the
// roll-ups into the totals account and account 360 apply as to any posting.

#include <string>
#include <string_view>

#include "ledger/chart.h"
#include "store/datastore.h"
#include "store/status.h"

namespace ledger {

inline constexpr const char* kAdjustmentReference = "ADJUST ACC";

// Leaving the "Account " box: the rules of ReadAccountBox, with 360 refused by a beep only (the
// screen empties the box and the chooser).
AccountBoxResult LeaveAdjustmentAccountBox(store::DataStore& store, std::string_view typed);
// Choosing an item of the chooser; 360 only beeps.
AccountBoxResult ChooseAdjustmentAccount(store::DataStore& store, std::string_view chooserLine);

struct AdjustmentForm {
    std::string date;         // "Adjustment Date"; today when its numeric value is 0 (see below)
    std::string accountText;  // "Account "
    std::string amountText;   // "Amount [+/-]": positive increases the account, negative lowers it
    std::string description;  // "Description" (trimmed)
};

struct AdjustmentResult {
    bool saved = false;          // empty the amount box, the account box and the chooser
    std::int16_t journalNo = 0;  // the journal number the adjustment used
    store::Status status;        // a file error (already shown to the user)
};

// "Sa&ve": a date or account box of value 0, or account 360, only beeps. Otherwise the journal
// counter is advanced (store::AdvanceJournalNumber) and, when the amount is more than 0.003 away
// from zero, its absolute value is posted on the side that moves the account the way its sign
// says: a positive amount on the account type's natural side ("D" for "A" and "E", "C" for the
// others), a negative one on the other side. The side follows the type of the account posted.
// An amount within 0.003 posts nothing but still uses up a journal number. A journal without
// room refuses the adjustment before the counter moves.
AdjustmentResult SaveAdjustment(store::DataStore& store, const AdjustmentForm& form);

}  // namespace ledger
