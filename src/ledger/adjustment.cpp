#include "ledger/adjustment.h"

#include <cmath>

#include "ledger/posting.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/formats.h"
#include "store/lookup.h"

namespace ledger {

using store::DataStore;
using store::NumericValue;
using store::Status;

namespace {

AccountBoxResult BeepOnRestricted(DataStore& store, AccountBoxResult result) {
    if (result.kind == AccountBoxResult::Kind::Restricted) store.messages().beep();
    return result;
}

}  // namespace

AccountBoxResult LeaveAdjustmentAccountBox(DataStore& store, std::string_view typed) {
    return BeepOnRestricted(store, ReadAccountBox(store, typed));
}

AccountBoxResult ChooseAdjustmentAccount(DataStore& store, std::string_view chooserLine) {
    return BeepOnRestricted(store, ReadChooserLine(store, chooserLine));
}

AdjustmentResult SaveAdjustment(DataStore& store, const AdjustmentForm& form) {
    AdjustmentResult result;
    const double accountValue = NumericValue(form.accountText);
    if (NumericValue(form.date) == 0 || accountValue == 0 || accountValue == kCurrentEarnings) {
        store.messages().beep();
        return result;
    }
    const auto accountNo =
        static_cast<std::int16_t>(std::fabs(accountValue) <= 32767 ? accountValue : 0);
    const double amount = NumericValue(form.amountText);

    store::AccountRecord account;
    const bool found = store::FindAccount(store, accountNo, &account);
    PostingLine line;
    line.accountNo = accountNo;
    line.amount = std::fabs(amount);
    const Side natural = NaturalSide(found ? account.accountType : std::string());
    line.side = amount < 0 ? Opposite(natural) : natural;
    line.date = form.date;
    line.entryCode = "";
    line.description = store::Trim(form.description);
    line.reference = kAdjustmentReference;
    const bool posts = std::fabs(amount) > kPostingThreshold;

    if (posts) {
        Status room = CheckJournalRoom(store, std::span<const PostingLine>(&line, 1));
        if (!room) {
            store::Tell(store.messages(), room.message(), "Attention", store::Icon::Warning);
            result.status = std::move(room);
            return result;
        }
    }
    store::Transaction tx(store);
    result.journalNo = store::AdvanceJournalNumber(store);
    line.journalNo = result.journalNo;
    {
        Status s = posts ? PostLedgerEntry(store, line) : Status::Ok();
        if (s) s = tx.commit();
        if (!s) {
            tx.abandon();
            result.journalNo = 0;
            store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
            result.status = std::move(s);
            return result;
        }
    }
    result.saved = true;
    return result;
}

}  // namespace ledger
