#include "ledger/chart.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ledger/posting.h"
#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/testing/booksfixture.h"

namespace ledger {
namespace {

using store::AccountRecord;
using testing::AccountOf;
using testing::Line;

AccountForm Form(std::string number, std::string name, int totals = -1, bool purge = false) {
    AccountForm form;
    form.numberText = std::move(number);
    form.name = std::move(name);
    form.subAccount = totals >= 0;
    form.totalsText = totals >= 0 ? std::to_string(totals) : "";
    form.purge = purge;
    return form;
}

std::vector<int> ChooserAccounts(const std::vector<std::string>& lines) {
    std::vector<int> accounts;
    for (const std::string& l : lines) accounts.push_back(ChooserLineAccount(l));
    return accounts;
}

TEST(ProtectedAccounts, IsTheFixedListNotTheSystemAccounts) {
    for (int no : {100, 360, 430, 250, 680}) EXPECT_TRUE(IsProtectedAccount(no)) << no;
    for (int no : {107, 109, 234, 235, 265, 266, 440, 450, 665, 105}) {
        EXPECT_FALSE(IsProtectedAccount(no)) << no;
    }
}

TEST(ShowEntryMessage, ShowsTheCodesTextAndNothingForOtherCodes) {
    store::testing::RecordingMessages messages;
    for (int code = 0; code <= 9; ++code) ShowEntryMessage(messages, code);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"Enter Data", "Account Number Out of Range!",
                                        "Account Number In Use!", "Enter a Totals Account!",
                                        "Protected System Account!", "Outstanding Balance!",
                                        "Unable To Locate!", "Select Entry Method!"}));
    for (const store::testing::RecordedBox& box : messages.boxes()) {
        EXPECT_EQ(box.title, "Attention!");
        EXPECT_EQ(box.icon, store::Icon::Warning);
    }
}

TEST(FillAccountChooser, ListsByNumberPrefixNumberOrNameKey) {
    store::testing::Books books;
    store::DataStore& store = books.open();

    EXPECT_FALSE(FillAccountChooser(store, "   ").has_value());
    EXPECT_EQ(ChooserAccounts(*FillAccountChooser(store, "5")),
              (std::vector<int>{505, 510, 515, 520, 525, 530, 540, 545}));
    EXPECT_EQ(ChooserAccounts(*FillAccountChooser(store, " 12 ")), (std::vector<int>{120, 121}));
    EXPECT_TRUE(FillAccountChooser(store, "-5")->empty());
    EXPECT_TRUE(FillAccountChooser(store, "0")->empty());
    EXPECT_TRUE(FillAccountChooser(store, "ZZ")->empty());

    // Above 99: every account in number order.
    const std::vector<int> byNumber = ChooserAccounts(*FillAccountChooser(store, "150"));
    ASSERT_EQ(byNumber.size(), 46u);
    EXPECT_TRUE(std::is_sorted(byNumber.begin(), byNumber.end()));

    // "XX": every account in name order.
    const std::vector<std::string> byName = *FillAccountChooser(store, "XX");
    ASSERT_EQ(byName.size(), 46u);
    std::vector<std::string> keys;
    for (const std::string& l : byName) keys.push_back(l.substr(l.find(' ', 1) + 1, 5));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

    const std::vector<std::string> tax = *FillAccountChooser(store, "TAX");
    EXPECT_EQ(ChooserAccounts(tax).size(), 2u);  // TAX PAYABLE, TAX CREDITS
    EXPECT_EQ(FillAccountChooser(store, "CURRE")->size(), 1u);
    EXPECT_TRUE(FillAccountChooser(store, "CURREN")->empty());  // longer than the key

    const std::vector<std::string> exchange = *FillAccountChooser(store, "EXCH");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0], " 110 EXCHANGE VARIANCE        ");
    EXPECT_EQ(ChooserLineAccount(exchange[0]), 110);
}

TEST(ReadAccountBox, ClassifiesWhatWasTyped) {
    using Kind = AccountBoxResult::Kind;
    const std::pair<const char*, Kind> cases[] = {
        {"", Kind::Nothing},    {"360", Kind::Restricted}, {"450", Kind::Found},
        {"777", Kind::Nothing}, {"5", Kind::Chooser},      {"12", Kind::Chooser},
        {"AB", Kind::Chooser},  {"SERV", Kind::Chooser},   {"1000", Kind::Nothing},
        {"-12", Kind::Nothing}};
    store::testing::Books books;
    store::DataStore& store = books.open();
    for (const auto& [typed, kind] : cases) {
        const AccountBoxResult r = ReadAccountBox(store, typed);
        EXPECT_EQ(r.kind, kind) << typed;
    }
    const AccountBoxResult found = ReadAccountBox(store, "450");
    EXPECT_EQ(found.account.name, "SERVICE CHARGES");
    EXPECT_EQ(found.chooserLine, " 450 SERVICE CHARGES          ");
    EXPECT_EQ(ChooserAccounts(ReadAccountBox(store, "SERV").chooserLines), std::vector<int>{450});
    EXPECT_EQ(ReadChooserLine(store, " 360 CURRENT EARNINGS").kind, Kind::Restricted);
    EXPECT_EQ(ReadChooserLine(store, " 505 AIRLINE COS").account.accountNo, 505);
    EXPECT_TRUE(books.messages.events().empty());
}

struct AddCase {
    AccountForm form;
    const char* message;  // nullptr: written
    const char* type;
    Focus focus;
};

TEST(AddAccount, ChecksRangeNumberAndTotalsAccount) {
    const AddCase cases[] = {
        {Form("999", "SUSPENSE"), nullptr, "", Focus::NameBox},
        {Form("998", "  OTHER COSTS"), nullptr, "E", Focus::NameBox},
        {Form("105", "BANK-PETTY CASH", 100), nullptr, "A", Focus::NameBox},
        {Form("99", "TOO LOW"), "Range is 100-999", nullptr, Focus::NumberBox},
        {Form("1000", "TOO HIGH"), "Range is 100-999", nullptr, Focus::NumberBox},
        {Form("450", "AGAIN"), "Number in Use!", nullptr, Focus::NumberBox},
        {Form("455", "NO TOTALS", 0), "Enter A Totals Account!", nullptr, Focus::TotalsBox},
        // Its own totals account would receive every amount twice.
        {Form("455", "ITSELF", 455), "Enter A Totals Account!", nullptr, Focus::TotalsBox},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.form.numberText + " " + c.form.name);
        store::testing::Books books;
        store::DataStore& store = books.open();
        const AccountSaveResult r = AddAccount(store, c.form);
        EXPECT_EQ(r.focus, c.focus);
        if (c.message) {
            EXPECT_FALSE(r.written);
            EXPECT_EQ(books.messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(books.messages.boxes()[0].title, "Attention!");
            EXPECT_EQ(r.clearNumber, c.focus == Focus::NumberBox);
            EXPECT_EQ(store.file(store::FileId::Accounts).count(), 46);
            continue;
        }
        ASSERT_TRUE(r.written);
        EXPECT_TRUE(books.messages.boxes().empty());
        EXPECT_EQ(store.count(store::FileId::Accounts), 47);
        const AccountRecord a =
            AccountOf(store, static_cast<std::int16_t>(std::stoi(c.form.numberText)));
        EXPECT_EQ(a.accountType, c.type);
        EXPECT_EQ(a.name, store::TrimLeft(c.form.name));
        EXPECT_EQ(a.accountKind, c.form.subAccount ? "S" : "R");
        EXPECT_EQ(a.totalsAccountNo, c.form.subAccount ? 100 : 0);
        EXPECT_EQ(a.purgeMark, "");
        // The new account is in the name index too.
        const std::string key = store::TrimLeft(c.form.name).substr(0, 5);
        const std::vector<int> listed = ChooserAccounts(*FillAccountChooser(store, key));
        EXPECT_NE(std::find(listed.begin(), listed.end(), a.accountNo), listed.end());
    }
}

TEST(AddAccount, NumberBoxInAddModeRefusesANumberInUse) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    EXPECT_FALSE(CheckNewAccountNumber(store, "105"));
    EXPECT_TRUE(CheckNewAccountNumber(store, "450"));
    EXPECT_EQ(books.messages.texts(), std::vector<std::string>{"Account in Use"});
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
}

struct PurgeCase {
    int accountNo;
    double balance;
    const char* message;  // nullptr: marked
    bool written;
};

TEST(EditAccount, PurgeMarkFollowsBalanceAndProtection) {
    const PurgeCase cases[] = {
        {105, 0.004, nullptr, true},
        {105, 0.02, "Outstanding Balance!", false},
        {265, 0, nullptr, true},
        {430, 0, "Protected System Account!", true},
        {360, 0, "Protected System Account!", true},
    };
    for (const PurgeCase& c : cases) {
        SCOPED_TRACE(c.accountNo);
        store::testing::Books books;
        store::DataStore& store = books.open();
        for (const char* no : {"105", "430"})
            ASSERT_TRUE(AddAccount(store, Form(no, "USER")).written);
        if (c.balance != 0) {
            const std::vector<PostingLine> entry = {
                Line(static_cast<std::int16_t>(c.accountNo), c.balance, Side::Debit),
                Line(106, c.balance, Side::Credit)};
            ASSERT_TRUE(PostEntry(store, entry).ok());
        }
        const AccountSaveResult r =
            EditAccount(store, Form(std::to_string(c.accountNo), "RENAMED", -1, true));
        EXPECT_EQ(r.written, c.written);
        EXPECT_EQ(r.untickPurge, c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(books.messages.texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
        } else {
            EXPECT_TRUE(books.messages.boxes().empty());
        }
        const AccountRecord a = AccountOf(store, static_cast<std::int16_t>(c.accountNo));
        EXPECT_EQ(a.purgeMark, c.message ? "" : "X");
        EXPECT_EQ(a.name == "RENAMED", c.written);
        EXPECT_LEDGER_BALANCED(store);
    }
}

TEST(EditAccount, KindTotalsAndRenaming) {
    store::testing::Books books;
    store::DataStore& store = books.open();

    AccountSaveResult r = EditAccount(store, Form("440", "MISC REVENUES", 0));
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.focus, Focus::TotalsBox);
    r = EditAccount(store, Form("440", "MISC REVENUES", 440));
    EXPECT_FALSE(r.written);
    EXPECT_EQ(books.messages.texts(),
              (std::vector<std::string>{"Enter A Totals Account", "Enter A Totals Account"}));
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(AccountOf(store, 440).name, "MISCELLANEOUS REVENUES");

    r = EditAccount(store, Form("440", "  OTHER REVENUES", 450));
    ASSERT_TRUE(r.written);
    const AccountRecord a = AccountOf(store, 440);
    EXPECT_EQ(a.name, "OTHER REVENUES");
    EXPECT_EQ(a.accountKind, "S");
    EXPECT_EQ(a.totalsAccountNo, 450);
    EXPECT_EQ(a.accountType, "R");
    EXPECT_EQ(ChooserAccounts(*FillAccountChooser(store, "OTHER")), std::vector<int>{440});
    EXPECT_TRUE(FillAccountChooser(store, "MISCE")->size() == 1u);  // 545 only

    // Back to a standard account: the totals number goes.
    ASSERT_TRUE(EditAccount(store, Form("440", "OTHER REVENUES")).written);
    EXPECT_EQ(AccountOf(store, 440).totalsAccountNo, 0);
    EXPECT_EQ(AccountOf(store, 440).accountKind, "R");

    // No account to edit: a beep.
    books.messages.clear();
    EXPECT_FALSE(EditAccount(store, Form("0", "X")).written);
    EXPECT_FALSE(EditAccount(store, Form("777", "X")).written);
    EXPECT_EQ(books.messages.beeps(), 2);
}

TEST(AccountAreaLines, ShowTotalsAndBalanceBlankAtZero) {
    AccountRecord a;
    a.debitTotal = 1234.5;
    a.balance = -34.5;
    const auto lines = AccountAreaLines(a);
    EXPECT_EQ(lines[0], "Dr     1234.50");
    EXPECT_EQ(lines[1], "Cr            ");
    EXPECT_EQ(lines[2], "Bal     -34.50");
}

}  // namespace
}  // namespace ledger
