#include "ledger/chart.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ledger/posting.h"
#include "store/coding.h"
#include "store/formats.h"
#include "store/keyindex.h"
#include "store/lookup.h"

namespace ledger {

using store::AccountRecord;
using store::DataStore;
using store::FileId;
using store::IndexKind;
using store::NumericValue;
using store::Status;

namespace {

// A whole number with an optional sign, as the chooser tells numbers from names.
bool IsSignedNumber(std::string_view text) {
    std::size_t i = text.size() > 0 && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i >= text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> ListByNumber(const DataStore& store, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const store::NumberEntry& e : store.index(IndexKind::Accounts).numbers) {
        if (e.recordNo <= 0) continue;
        if (!prefix.empty() && std::to_string(e.key).rfind(prefix, 0) != 0) continue;
        AccountRecord r;
        if (store.file(FileId::Accounts).readRecord(e.recordNo, &r)) {
            lines.push_back(AccountChooserLine(r));
        }
    }
    return lines;
}

std::vector<std::string> ListByName(const DataStore& store, const std::string& text) {
    std::vector<std::string> lines;
    const bool all = text == "XX";
    for (const store::NameEntry& e : store.index(IndexKind::Accounts).names) {
        if (e.recordNo <= 0) continue;
        if (!all && (text.size() > e.key.size() ||
                     std::memcmp(e.key.data(), text.data(), text.size()) != 0)) {
            continue;
        }
        AccountRecord r;
        if (store.file(FileId::Accounts).readRecord(e.recordNo, &r)) {
            lines.push_back(AccountChooserLine(r));
        }
    }
    return lines;
}

void Warn(DataStore& store, const std::string& text, const std::string& title) {
    store::Tell(store.messages(), text, title, store::Icon::Warning);
}

AccountSaveResult Failed(DataStore& store, Status status) {
    Warn(store, status.message(), "Attention");
    AccountSaveResult result;
    result.status = std::move(status);
    return result;
}

int WholeValue(std::string_view text) {
    const double v = NumericValue(text);
    if (!(std::fabs(v) < 1e9)) return v < 0 ? -1000000000 : 1000000000;
    return static_cast<int>(v);
}

std::string NameOfBox(std::string_view name) { return store::TrimLeft(name).substr(0, 25); }

}  // namespace

bool IsProtectedAccount(int accountNo) {
    return std::find(kProtectedAccounts.begin(), kProtectedAccounts.end(), accountNo) !=
           kProtectedAccounts.end();
}

void ShowEntryMessage(store::Messages& messages, int code) {
    static constexpr const char* kTexts[] = {"Enter Data",
                                             "Account Number Out of Range!",
                                             "Account Number In Use!",
                                             "Enter a Totals Account!",
                                             "Protected System Account!",
                                             "Outstanding Balance!",
                                             "Unable To Locate!",
                                             "Select Entry Method!"};
    if (code < 1 || code > 8) return;
    store::Tell(messages, kTexts[code - 1], "Attention!", store::Icon::Warning);
}

std::string AccountChooserLine(const AccountRecord& account) {
    return " " + std::to_string(account.accountNo) + " " + store::FixedWidth(account.name, 25);
}

std::int16_t ChooserLineAccount(std::string_view line) {
    const double v = NumericValue(line.substr(0, std::min<std::size_t>(4, line.size())));
    return static_cast<std::int16_t>(v);
}

std::optional<std::vector<std::string>> FillAccountChooser(const DataStore& store,
                                                           std::string_view typed) {
    const std::string text = store::Trim(typed);
    if (text.empty()) return std::nullopt;
    if (IsSignedNumber(text)) {
        const int value = WholeValue(text);
        if (value > 99) return ListByNumber(store, "");
        if (value >= 1) return ListByNumber(store, std::to_string(value));
        return std::vector<std::string>{};
    }
    return ListByName(store, text);
}

std::array<std::string, 3> AccountAreaLines(const AccountRecord& account) {
    return {"Dr " + store::FormatAmount(account.debitTotal, 11),
            "Cr " + store::FormatAmount(account.creditTotal, 11),
            "Bal" + store::FormatAmount(account.balance, 11)};
}

AccountBoxResult ReadChooserLine(const DataStore& store, std::string_view line) {
    AccountBoxResult result;
    const std::int16_t no = ChooserLineAccount(line);
    if (no == kCurrentEarnings) {
        result.kind = AccountBoxResult::Kind::Restricted;
        return result;
    }
    if (no > 0 && store::FindAccount(store, no, &result.account)) {
        result.kind = AccountBoxResult::Kind::Found;
        result.chooserLine = AccountChooserLine(result.account);
    }
    return result;
}

AccountBoxResult ReadAccountBox(const DataStore& store, std::string_view typed) {
    AccountBoxResult result;
    if (store::Trim(typed).empty()) return result;
    const bool number = IsSignedNumber(typed);
    if (typed.size() == 3 && number && WholeValue(typed) > 0) {
        const int no = WholeValue(typed);
        if (no == kCurrentEarnings) {
            result.kind = AccountBoxResult::Kind::Restricted;
        } else if (store::FindAccount(store, static_cast<std::int16_t>(no), &result.account)) {
            result.kind = AccountBoxResult::Kind::Found;
            result.chooserLine = AccountChooserLine(result.account);
        }
        return result;
    }
    if (typed.size() <= 2 || !number) {
        result.kind = AccountBoxResult::Kind::Chooser;
        result.chooserLines = FillAccountChooser(store, typed).value_or(std::vector<std::string>{});
    }
    return result;
}

bool CheckNewAccountNumber(DataStore& store, std::string_view numberText) {
    const int no = WholeValue(numberText);
    if (no <= 0 || no > 32767) return false;
    AccountRecord existing;
    if (!store::FindAccount(store, static_cast<std::int16_t>(no), &existing)) return false;
    Warn(store, "Account in Use", "Attention");
    return true;
}

AccountSaveResult AddAccount(DataStore& store, const AccountForm& form) {
    AccountSaveResult result;
    AccountRecord account;
    store::ClearAccountRecord(account, true);

    const int no = WholeValue(form.numberText);
    AccountRecord existing;
    if (no < 100 || no > 999) {
        Warn(store, "Range is 100-999", "Attention!");
        result.clearNumber = true;
        result.focus = Focus::NumberBox;
        return result;
    }
    if (store::FindAccount(store, static_cast<std::int16_t>(no), &existing)) {
        Warn(store, "Number in Use!", "Attention!");
        result.clearNumber = true;
        result.focus = Focus::NumberBox;
        return result;
    }
    if (form.subAccount) {
        const int totals = WholeValue(form.totalsText);
        if (totals == 0 || totals == no) {
            Warn(store, "Enter A Totals Account!", "Attention!");
            result.focus = Focus::TotalsBox;
            return result;
        }
        account.accountKind = "S";
        account.totalsAccountNo = static_cast<std::int16_t>(totals);
    } else {
        account.accountKind = "R";
        account.totalsAccountNo = 0;
    }
    account.purgeMark = "";
    account.name = NameOfBox(form.name);
    account.accountNo = static_cast<std::int16_t>(no);
    account.accountType = store::AccountTypeForNumber(no);

    store::RecordFile& file = store.file(FileId::Accounts);
    if (!file.hasRoom(1)) return Failed(store, Status::Error(store::NoRoomMessage(file.name())));
    int recordNo = 0;
    Status s = file.appendRecord(account, &recordNo);
    if (!s) return Failed(store, std::move(s));
    store.setCount(FileId::Accounts, recordNo);
    store::KeyIndex& index = store.index(IndexKind::Accounts);
    index.numbers.push_back({static_cast<std::int16_t>(recordNo), account.accountNo});
    index.names.push_back(
        {static_cast<std::int16_t>(recordNo), store::MakeNameKey(account.name, false)});
    store::SortKeyIndexAfterChange(index.numbers, index.numbers.size() - 1);
    store::SortNameIndexAfterChange(index.names, index.names.size() - 1);

    result.written = true;
    result.focus = Focus::NameBox;
    return result;
}

AccountSaveResult EditAccount(DataStore& store, const AccountForm& form) {
    AccountSaveResult result;
    const int no = WholeValue(form.numberText);
    AccountRecord account;
    int recordNo = 0;
    if (no <= 0 || no > 32767 ||
        !store::FindAccount(store, static_cast<std::int16_t>(no), &account, &recordNo)) {
        store.messages().beep();
        return result;
    }
    const std::string oldName = account.name;
    account.name = NameOfBox(form.name);

    if (form.subAccount) {
        const int totals = WholeValue(form.totalsText);
        if (totals == 0 || totals == no) {
            Warn(store, "Enter A Totals Account", "Attention");
            result.focus = Focus::TotalsBox;
            return result;
        }
        account.accountKind = "S";
        account.totalsAccountNo = static_cast<std::int16_t>(totals);
    } else {
        account.accountKind = "R";
        account.totalsAccountNo = 0;
    }

    if (form.purge) {
        if (std::fabs(account.balance) > 0.01) {
            Warn(store, "Outstanding Balance!", "Attention");
            result.untickPurge = true;
            return result;
        }
        if (IsProtectedAccount(no)) {
            Warn(store, "Protected System Account!", "Attention");
            result.untickPurge = true;
            account.purgeMark = "";
        } else {
            account.purgeMark = "X";
        }
    } else {
        account.purgeMark = "";
    }

    Status s = store.file(FileId::Accounts).writeRecord(recordNo, account);
    if (!s) return Failed(store, std::move(s));
    if (account.name != oldName) {
        const store::NameKey key = store::MakeNameKey(account.name, false);
        store::KeyIndex& index = store.index(IndexKind::Accounts);
        for (store::NameEntry& e : index.names) {
            if (e.recordNo == recordNo) e.key = key;
        }
        store::SortNameIndex(index.names);
    }
    result.written = true;
    result.focus = Focus::NumberBox;
    return result;
}

}  // namespace ledger
