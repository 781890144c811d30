#include "ledger/journalentry.h"

#include <algorithm>
#include <cmath>

#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"

namespace ledger {

using store::DataStore;
using store::NumericValue;
using store::Status;

namespace {

constexpr double kBalanceTolerance = 0.005;

std::string AmountText(double value) {
    if (std::fabs(value) <= kBalanceTolerance) return "";
    return store::Trim(store::FormatAmount(value, 10));
}

void Warn(DataStore& store, const std::string& text, const std::string& title) {
    store::Tell(store.messages(), text, title, store::Icon::Warning);
}

LedgerAccountBox WithBalancingAmount(DataStore& store, const PendingEntry& entry,
                                     AccountBoxResult box) {
    LedgerAccountBox result;
    if (box.kind == AccountBoxResult::Kind::Restricted) {
        Warn(store, "Restricted Account!", "Attention");
    } else if (box.kind == AccountBoxResult::Kind::Found) {
        result.amountText = BalancingAmountText(entry, box.account.accountType);
    }
    result.box = std::move(box);
    return result;
}

}  // namespace

double PendingEntry::debits() const {
    double sum = 0;
    for (int slot : listed) {
        if (slotLines[slot].side == Side::Debit) sum += slotLines[slot].amount;
    }
    return sum;
}

double PendingEntry::credits() const {
    double sum = 0;
    for (int slot : listed) {
        if (slotLines[slot].side == Side::Credit) sum += slotLines[slot].amount;
    }
    return sum;
}

std::vector<std::string> PendingEntry::listLines() const {
    std::vector<std::string> lines;
    lines.reserve(listed.size());
    for (int slot : listed) lines.push_back(PendingLineText(slotLines[slot]));
    return lines;
}

void PendingEntry::clear() { *this = PendingEntry{}; }

std::string PendingLineText(const PendingLine& line) {
    return std::to_string(line.accountNo) + (line.side == Side::Debit ? " " : "      ") +
           store::FormatAmount(line.amount, 10) + std::string(15, ' ');
}

std::string EntryAmountText(const PendingEntry& entry) { return AmountText(entry.difference()); }

std::string BalancingAmountText(const PendingEntry& entry, std::string_view accountType) {
    const double d = entry.difference();
    return AmountText(IsDebitNatural(accountType) ? -d : d);
}

LedgerAccountBox LeaveLedgerNumberBox(DataStore& store, const PendingEntry& entry,
                                      std::string_view typed) {
    return WithBalancingAmount(store, entry, ReadAccountBox(store, typed));
}

LedgerAccountBox ChooseLedgerAccount(DataStore& store, const PendingEntry& entry,
                                     std::string_view chooserLine) {
    return WithBalancingAmount(store, entry, ReadChooserLine(store, chooserLine));
}

EntryResult EnterLine(DataStore& store, PendingEntry& entry, std::string_view accountText,
                      double amount, std::string_view date) {
    EntryResult result;
    if (amount == 0) {
        store.messages().beep();
        return result;
    }
    const double no = NumericValue(accountText);
    store::AccountRecord account;
    if (!(no >= 1 && no <= 32767) ||
        !store::FindAccount(store, static_cast<std::int16_t>(no), &account)) {
        Warn(store, "Unable To Locate Account!", "Attention!");
        result.clearNumber = true;
        result.focus = Focus::NumberBox;
        return result;
    }
    if (store::Trim(date).empty()) {
        Warn(store, "Enter A Date!", "Attention!");
        result.focus = Focus::DateBox;
        return result;
    }
    const auto free = std::find_if(entry.slotLines.begin(), entry.slotLines.end(),
                                   [](const PendingLine& l) { return l.accountNo == 0; });
    if (free == entry.slotLines.end()) {
        store.messages().beep();
        return result;
    }
    if (account.accountNo == kCurrentEarnings) {
        Warn(store, "Restricted Account!", "Attention!");
        return result;
    }
    free->accountNo = account.accountNo;
    free->amount = std::fabs(amount);
    free->side =
        amount > 0 ? NaturalSide(account.accountType) : Opposite(NaturalSide(account.accountType));
    entry.listed.push_back(static_cast<int>(free - entry.slotLines.begin()));

    result.changed = true;
    result.amountText = EntryAmountText(entry);
    result.clearNumber = true;
    result.focus = Focus::NumberBox;
    return result;
}

EntryResult DeleteLine(DataStore& store, PendingEntry& entry, int listIndex) {
    EntryResult result;
    if (listIndex < 0 || listIndex >= entry.lineCount()) return result;
    if (store.messages().ask("Delete Selected Entry?", "", store::Icon::Question,
                             store::Buttons::YesNo) != store::Answer::Yes) {
        return result;
    }
    const int slot = entry.listed[static_cast<std::size_t>(listIndex)];
    entry.slotLines[slot] = PendingLine{};
    entry.listed.erase(entry.listed.begin() + listIndex);
    result.changed = true;
    result.amountText = EntryAmountText(entry);
    return result;
}

PostResult PostPendingEntry(DataStore& store, PendingEntry& entry, const PostForm& form) {
    PostResult result;
    if (!ConfirmArchivePosting(store)) return result;
    if (std::fabs(entry.difference()) > kBalanceTolerance) {
        Warn(store, "Entries Not Balanced!", "Attention!");
        result.focus = Focus::NumberBox;
        return result;
    }

    PostingLine shared;
    shared.date = !form.date.empty() && form.date[0] >= '0' && form.date[0] <= '9'
                      ? form.date
                      : store::TodayText(store.clock());
    shared.reference = form.reference.substr(0, 10);
    shared.description = form.description.substr(0, 32);
    shared.entryCode = form.mark ? "X" : "I";
    std::vector<PostingLine> lines;
    for (const PendingLine& slot : entry.slotLines) {
        if (slot.accountNo == 0) continue;
        PostingLine line = shared;
        line.accountNo = slot.accountNo;
        line.amount = slot.amount;
        line.side = slot.side;
        lines.push_back(std::move(line));
    }

    Status s = CheckJournalRoom(store, lines);
    if (!s) {
        Warn(store, s.message(), "Attention!");
        result.status = std::move(s);
        return result;
    }
    store::Transaction tx(store);
    result.journalNo = store::AdvanceJournalNumber(store);
    if (!lines.empty()) lines.front().journalNo = result.journalNo;
    s = PostEntry(store, lines);
    if (s) s = tx.commit();
    if (!s) {
        tx.abandon();
        result.journalNo = 0;
        Warn(store, s.message(), "Attention");
        result.status = std::move(s);
        return result;
    }
    entry.clear();
    result.posted = true;
    result.focus = Focus::NumberBox;
    return result;
}

std::string JournalNumberText(DataStore& store) {
    (void)store.rereadSettings();
    return "Jrn #" + store::FormatCount(store::PeekJournalNumber(store), 5);
}

void RefuseJournalInAddMode(store::Messages& messages) {
    store::Tell(messages, "Exit function. Select [Edit] or [Transactions]for posting to accounts",
                "Attention", store::Icon::Warning);
}

}  // namespace ledger
