#include "receivables/receipts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "receivables/testing/receipttesting.h"
#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/records/journalrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace receivables {
namespace {

using store::Answer;
using store::ClientRecord;
using store::FileId;
using store::IndexKind;
using store::InvoiceRecord;
using store::ReceiptRecord;

constexpr float kRate = 1.40f;
const double kR = static_cast<double>(kRate);

// One journal line of a posting, as the tests compare them.
struct Posted {
    int accountNo;
    double debit;
    double credit;
    std::string entryCode = "Q";
};

class ReceiptBooks : public ::testing::Test {
  public:
    void SetUp() override {
        store = &books.open();
        store->settings.fodRate = kRate;
        store->settings.commissionTaxRate = 0.07f;
        store->settings.journalNumber = 41;
        ASSERT_TRUE(store->saveSettings().ok());
        addClient(100, "ADAMS/JOHN", "I", 500);
        addClient(101, "BEACH AGENT", "S", 0);
        addClient(102, "CARTER/ANN", "I", 300);
        addInvoice(1001, 100, "N", 500);
        addInvoice(1002, 102, "N", 300);
        addInvoice(1003, 100, "Y", 200);
        addInvoice(1004, 101, "N", 400);
    }

    void addClient(std::int16_t no, const char* name, const char* cls, double balance) {
        store::testing::SmallBooks(*store).client(no, name, cls, [&](ClientRecord& c) {
            c.balance = balance;
            c.totalPurchases = balance;
        });
    }

    void addInvoice(std::int32_t no, std::int16_t clientNo, const char* foreign, double total) {
        const std::string name = "INVOICE " + std::to_string(no);
        store::testing::SmallBooks(*store).invoice(no, name, [&](InvoiceRecord& inv) {
            inv.clientNo = clientNo;
            inv.invoiceDate = "05-01-26";
            inv.invoiceName = name;
            inv.foreignCurrency = foreign;
            inv.invoiceTotal = total;
            inv.balanceOwing = total;
        });
    }

    static ReceiptForm Form() { return testing::ChequeAgainstInvoice1001(); }

    ClientRecord client(std::int16_t no) {
        ClientRecord c;
        EXPECT_TRUE(store::FindClient(*store, no, &c));
        return c;
    }
    InvoiceRecord invoice(std::int32_t no) {
        InvoiceRecord inv;
        EXPECT_TRUE(store::FindInvoice(*store, no, &inv));
        return inv;
    }
    std::vector<ReceiptRecord> receipts() {
        std::vector<ReceiptRecord> out;
        const store::RecordFile& f = store->file(FileId::Receipts);
        for (int i = 1; i <= f.count(); ++i) {
            ReceiptRecord r;
            EXPECT_TRUE(f.readRecord(i, &r).ok());
            out.push_back(r);
        }
        return out;
    }
    // The journal lines, placeholder left out.
    std::vector<store::JournalRecord> journal() {
        std::vector<store::JournalRecord> out;
        for (const auto& r : ledger::testing::JournalOf(*store)) {
            if (r.accountNo != 0) out.push_back(r);
        }
        return out;
    }
    void expectJournal(const std::vector<Posted>& expected) {
        const auto lines = journal();
        ASSERT_EQ(lines.size(), expected.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE("journal line " + std::to_string(i + 1));
            EXPECT_EQ(lines[i].accountNo, expected[i].accountNo);
            EXPECT_NEAR(lines[i].debitAmount, expected[i].debit, 1e-4);
            EXPECT_NEAR(lines[i].creditAmount, expected[i].credit, 1e-4);
            EXPECT_EQ(lines[i].entryCode, expected[i].entryCode);
        }
    }
    // The bytes of every file a posting may write.
    std::map<std::string, store::Bytes> snapshot() {
        std::map<std::string, store::Bytes> files;
        for (const char* name : {"rcd.dta", "rcv.dta", "inv.dta", "acd.dta", "acc.dta"}) {
            EXPECT_TRUE(store::ReadWholeFile(store->dataPathOf(name), files[name]).ok());
        }
        EXPECT_TRUE(store::ReadWholeFile(store->workPathOf("dfl.dta"), files["dfl.dta"]).ok());
        return files;
    }

    store::testing::Books books;
    store::DataStore* store = nullptr;
};

TEST_F(ReceiptBooks, ChequeWithCommissionTaxAgainstAnInvoice) {
    const ReceiptResult r = PostReceipt(*store, Form());
    ASSERT_TRUE(r.posted) << r.status.message();
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_EQ(r.journalNo, 42);

    const auto filed = receipts();
    ASSERT_EQ(filed.size(), 1u);
    const ReceiptRecord& rc = filed[0];
    EXPECT_EQ(rc.clientNo, 100);
    EXPECT_EQ(rc.invoiceNo, 1001);
    EXPECT_EQ(rc.description, "CHEQUE RECEIVED");
    EXPECT_EQ(rc.chequeNo, 555);
    EXPECT_EQ(rc.amount, 110.0);
    EXPECT_EQ(rc.receiptDate, "10-01-26");
    EXPECT_EQ(rc.taxAmount, 10.0f);
    EXPECT_EQ(rc.clientClass, "I");
    EXPECT_EQ(rc.cardAmount, 0.0f);
    EXPECT_EQ(rc.foreignCurrency, "N");
    EXPECT_EQ(rc.cashAmount, 110.0f);
    EXPECT_EQ(rc.homeAmount, 0.0);

    const ClientRecord c = client(100);
    EXPECT_DOUBLE_EQ(c.totalPaid, 110);
    EXPECT_DOUBLE_EQ(c.balance, 390);
    EXPECT_DOUBLE_EQ(c.totalPurchases, 500);

    const InvoiceRecord inv = invoice(1001);
    EXPECT_DOUBLE_EQ(inv.amountPaid, 110);
    EXPECT_FLOAT_EQ(inv.cashReceived, 110);
    EXPECT_DOUBLE_EQ(inv.balanceOwing, 390);
    EXPECT_EQ(inv.paidMark, "");

    expectJournal({{104, 110, 0}, {120, 0, 100}, {265, 0, 10}});
    const auto lines = journal();
    EXPECT_EQ(lines[0].journalNo, 42);
    EXPECT_EQ(lines[1].journalNo, 0);
    for (const auto& line : lines) {
        EXPECT_EQ(line.reference, "1001");
        EXPECT_EQ(line.chequeNo, 555);
        EXPECT_EQ(line.description, "CHEQUE RECEIVED");
        EXPECT_EQ(line.entryDate, "10-01-26");
    }
    EXPECT_EQ(store->settings.journalNumber, 42);
    ASSERT_TRUE(store->rereadSettings().ok());
    EXPECT_EQ(store->settings.journalNumber, 42);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, SalesAgentReceiptAddsToPurchasesAndLeavesTheBalance) {
    ReceiptForm f = Form();
    f.clientText = "101";
    f.invoiceNo = 1004;
    f.method = ReceiptMethod::Cash;
    f.bank = ReceiptBank::Trust;
    ASSERT_TRUE(PostReceipt(*store, f).posted);

    const ClientRecord c = client(101);
    EXPECT_DOUBLE_EQ(c.totalPurchases, 110);
    EXPECT_DOUBLE_EQ(c.totalPaid, 110);
    EXPECT_DOUBLE_EQ(c.balance, 0);
    EXPECT_EQ(receipts().at(0).clientClass, "S");
    EXPECT_DOUBLE_EQ(invoice(1004).balanceOwing, 290);
    expectJournal({{100, 110, 0, "C"}, {120, 0, 100, "C"}, {265, 0, 10, "C"}});
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, ReceiptToAnAccountWithoutAnInvoice) {
    ReceiptForm f = Form();
    f.invoiceNo = 0;
    f.accountText = "450";
    f.accountNo = 450;
    f.taxAmount = 0;
    books.messages.expect(Answer::No);
    const auto invoicesBefore = snapshot()["inv.dta"];
    ASSERT_TRUE(PostReceipt(*store, f).posted);

    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Enter Invoice Number?");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(receipts().at(0).invoiceNo, 1);
    EXPECT_EQ(snapshot()["inv.dta"], invoicesBefore);
    EXPECT_DOUBLE_EQ(client(100).balance, 390);
    // No tax: no line of 265.
    expectJournal({{104, 110, 0}, {450, 0, 110}});
    EXPECT_EQ(journal()[0].reference, "1");
    EXPECT_DOUBLE_EQ(ledger::testing::AccountOf(*store, 360).balance, 110);
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void(ReceiptBooks&, ReceiptForm&)> prepare;
        std::string message;  // "" when only a beep or a question
        ReceiptFocus focus;
    };
    const std::vector<Case> cases = {
        {"invoice of another client", [](ReceiptBooks&, ReceiptForm& f) { f.invoiceNo = 1002; },
         "Invoice Not Found!", ReceiptFocus::Stay},
        {"invoice not on file", [](ReceiptBooks&, ReceiptForm& f) { f.invoiceNo = 1009; },
         "Invoice Not Found!", ReceiptFocus::Stay},
        {"client not on file", [](ReceiptBooks&, ReceiptForm& f) { f.clientText = "555"; },
         "Client Record Not Found!", ReceiptFocus::Stay},
        {"account box empty", [](ReceiptBooks&, ReceiptForm& f) { f.accountText = " "; }, "",
         ReceiptFocus::Account},
        {"no account chosen",
         [](ReceiptBooks&, ReceiptForm& f) {
             f.accountText = "45";
             f.accountNo = 0;
         },
         "Select Account", ReceiptFocus::Account},
        {"Yes to the invoice number question",
         [](ReceiptBooks& t, ReceiptForm& f) {
             f.invoiceNo = 0;
             t.books.messages.expect(Answer::Yes);
         },
         "Enter Invoice Number?", ReceiptFocus::InvoiceNo},
        {"FOD receipt while the rate is 0",
         [](ReceiptBooks& t, ReceiptForm& f) {
             t.store->settings.fodRate = 0;
             f.foreign = true;
         },
         kEnterRateMessage, ReceiptFocus::Stay},
        {"USD receipt on a FOD invoice while the rate is negative",
         [](ReceiptBooks& t, ReceiptForm& f) {
             t.store->settings.fodRate = -1.4f;
             f.invoiceNo = 1003;
         },
         kEnterRateMessage, ReceiptFocus::Stay},
        {"archive directory, Cancel",
         [](ReceiptBooks& t, ReceiptForm&) {
             t.store->settings.dataPath = "/somewhere/else";
             t.books.messages.expect(Answer::Cancel);
         },
         "Accessing Archive Directory. Continue?", ReceiptFocus::Stay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = snapshot();
        const store::SettingsRecord settings = store->settings;
        books.messages.clear();
        ReceiptForm f = Form();
        c.prepare(*this, f);
        const ReceiptResult r = PostReceipt(*store, f);
        EXPECT_FALSE(r.posted);
        EXPECT_TRUE(r.status.ok());
        EXPECT_EQ(r.focus, c.focus);
        if (c.message.empty()) {
            EXPECT_TRUE(books.messages.boxes().empty());
            EXPECT_EQ(books.messages.beeps(), 1);
        } else {
            ASSERT_EQ(books.messages.boxes().size(), 1u);
            EXPECT_EQ(books.messages.boxes()[0].text, c.message);
        }
        EXPECT_TRUE(books.messages.unexpected().empty());
        EXPECT_EQ(snapshot(), before);
        store->settings = settings;
    }
    EXPECT_EQ(books.messages.boxes().at(0).title, "Attention");
}

TEST_F(ReceiptBooks, InvoiceOfAnotherClientShowsTheInvoiceTitle) {
    ReceiptForm f = Form();
    f.invoiceNo = 1002;
    EXPECT_FALSE(PostReceipt(*store, f).posted);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention!");
}

TEST_F(ReceiptBooks, PaymentWithinHalfACentMarksTheInvoicePaid) {
    struct Case {
        double owing;
        double paid;
        double balance;
        const char* mark;
    };
    const std::vector<Case> cases = {
        {110.004, 110, 0, "X"},
        {109.996, 110, 0, "X"},
        {110.006, 110, 0.006, ""},
        {500, 110, 390, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owing);
        int recordNo = 0;
        InvoiceRecord inv;
        ASSERT_TRUE(store::FindInvoice(*store, 1001, &inv, &recordNo));
        inv.balanceOwing = c.owing;
        inv.paidMark = "X";
        ASSERT_TRUE(store->file(FileId::Invoices).writeRecord(recordNo, inv).ok());
        ReceiptForm f = Form();
        f.amount = c.paid;
        ASSERT_TRUE(PostReceipt(*store, f).posted);
        const InvoiceRecord after = invoice(1001);
        EXPECT_NEAR(after.balanceOwing, c.balance, 1e-9);
        if (c.balance == 0) {
            EXPECT_EQ(after.balanceOwing, 0.0);
        }
        EXPECT_EQ(after.paidMark, c.mark);
    }
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, NegativeReceiptPostsTheOtherSides) {
    ReceiptForm f = Form();
    f.amount = -110;
    f.taxAmount = -10;
    ASSERT_TRUE(PostReceipt(*store, f).posted);
    const ClientRecord c = client(100);
    EXPECT_DOUBLE_EQ(c.totalPaid, -110);
    EXPECT_DOUBLE_EQ(c.balance, 610);
    const InvoiceRecord inv = invoice(1001);
    EXPECT_DOUBLE_EQ(inv.balanceOwing, 610);
    EXPECT_DOUBLE_EQ(inv.amountPaid, -110);
    EXPECT_EQ(receipts().at(0).amount, -110.0);
    expectJournal({{104, 0, 110}, {120, 100, 0}, {265, 10, 0}});
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, FodReceiptOnAHomeCurrencyInvoice) {
    ReceiptForm f = Form();
    f.foreign = true;
    f.amount = 100;
    f.taxAmount = 10;
    f.accountText = "121";
    f.accountNo = 121;
    ASSERT_TRUE(PostReceipt(*store, f).posted);

    const ReceiptRecord rc = receipts().at(0);
    EXPECT_EQ(rc.foreignCurrency, "Y");
    EXPECT_DOUBLE_EQ(rc.homeAmount, 100 * kR);
    // The client and the USD invoice take the home value, 140.00.
    EXPECT_NEAR(client(100).totalPaid, 140, 1e-4);
    EXPECT_NEAR(client(100).balance, 360, 1e-4);
    EXPECT_NEAR(invoice(1001).balanceOwing, 360, 1e-4);
    EXPECT_NEAR(invoice(1001).amountPaid, 140, 1e-4);
    expectJournal({{101, 100, 0}, {120, 0, 126}, {110, 40, 0}, {265, 0, 14}});
    EXPECT_LEDGER_BALANCED(*store);
}

TEST_F(ReceiptBooks, UsdReceiptOnAFodInvoiceIsAppliedInFod) {
    ReceiptForm f = Form();
    f.invoiceNo = 1003;
    ASSERT_TRUE(PostReceipt(*store, f).posted);
    EXPECT_NEAR(invoice(1003).balanceOwing, 200 - 110 / kR, 1e-4);
    EXPECT_DOUBLE_EQ(client(100).balance, 390);
    expectJournal({{104, 110, 0}, {121, 0, 100 / kR}, {110, 0, 100 - 100 / kR}, {265, 0, 10}});
    EXPECT_LEDGER_BALANCED(*store);
}

// Every kind of receipt gives a balanced entry with the lines of its kind.
TEST(BuildReceiptEntry, EveryKindBalances) {
    struct Case {
        const char* name;
        bool foreign;
        int invoice;  // 0 none, 1 USD invoice, 2 FOD invoice
        std::int16_t account;
        std::vector<Posted> lines;
    };
    // A = 110, T = 10, r = 1.40, client class "I".
    const double r = 1.4;
    const std::vector<Case> cases = {
        {"USD on USD invoice", false, 1, 120, {{104, 110, 0}, {120, 0, 100}, {265, 0, 10}}},
        {"FOD on FOD invoice",
         true,
         2,
         121,
         {{101, 110, 0}, {121, 0, 100}, {110, 4, 0, "I"}, {265, 0, 14, "I"}}},
        {"USD on FOD invoice",
         false,
         2,
         120,
         {{104, 110, 0}, {121, 0, 100 / r}, {110, 0, 100 - 100 / r}, {265, 0, 10}}},
        {"FOD on USD invoice",
         true,
         1,
         120,
         {{101, 110, 0}, {120, 0, 140}, {110, 44, 0}, {265, 0, 14}}},
        {"USD to an account", false, 0, 450, {{104, 110, 0}, {450, 0, 100}, {265, 0, 10}}},
        {"FOD to an account",
         true,
         0,
         450,
         {{101, 110, 0}, {450, 0, 140}, {110, 44, 0, "I"}, {265, 0, 14, "I"}}},
        {"FOD to 121",
         true,
         0,
         121,
         {{101, 110, 0}, {121, 0, 100}, {110, 4, 0, "I"}, {265, 0, 14, "I"}}},
        {"FOD to 101",
         true,
         0,
         101,
         {{101, 110, 0}, {101, 0, 100}, {110, 4, 0, "I"}, {265, 0, 14, "I"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReceiptForm f;
        f.foreign = c.foreign;
        f.accountNo = c.account;
        f.taxAmount = 10;
        ReceiptRecord rc;
        rc.amount = 110;
        rc.taxAmount = 10;
        rc.foreignCurrency = c.foreign ? "Y" : "N";
        rc.clientClass = "I";
        rc.invoiceNo = c.invoice == 0 ? 1 : 1001;
        InvoiceRecord inv;
        inv.foreignCurrency = c.invoice == 2 ? "Y" : "N";
        const ledger::Entry e = BuildReceiptEntry(rc, f, c.invoice == 0 ? nullptr : &inv, r);
        ASSERT_EQ(e.lines.size(), c.lines.size());
        double debits = 0, credits = 0;
        for (std::size_t i = 0; i < e.lines.size(); ++i) {
            const ledger::PostingLine& l = e.lines[i];
            const Posted& want = c.lines[i];
            const bool debit = l.side == ledger::Side::Debit;
            EXPECT_EQ(l.accountNo, want.accountNo) << i;
            EXPECT_NEAR(debit ? l.amount : 0, want.debit, 1e-9) << i;
            EXPECT_NEAR(debit ? 0 : l.amount, want.credit, 1e-9) << i;
            EXPECT_EQ(l.entryCode, want.entryCode) << i;
            (debit ? debits : credits) += l.amount;
        }
        EXPECT_NEAR(debits, credits, 1e-9);
    }
}

TEST(ApplyToClient, ClassAndYearEndDecideTheTotals) {
    struct Case {
        const char* cls;
        const char* date;
        std::int32_t yearEnd;
        double purchases, paid, balance, nextYear;
    };
    const std::int32_t yearEnd = store::DateToDayNumber("31-12-25");
    const std::vector<Case> cases = {
        {"I", "10-12-25", yearEnd, 100, 50, 50, 0},   {"C", "10-01-26", yearEnd, 100, 50, 50, 50},
        {"S", "10-01-26", yearEnd, 150, 50, 100, 50}, {"M", "10-01-26", 0, 150, 50, 100, 0},
        {"I", "10-01-26", 10, 100, 50, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " " + c.date);
        ClientRecord client;
        client.clientClass = c.cls;
        client.totalPurchases = 100;
        client.balance = 100;
        ApplyToClient(client, 50, c.date, c.yearEnd);
        EXPECT_DOUBLE_EQ(client.totalPurchases, c.purchases);
        EXPECT_DOUBLE_EQ(client.totalPaid, c.paid);
        EXPECT_DOUBLE_EQ(client.balance, c.balance);
        EXPECT_DOUBLE_EQ(client.nextYearPurchases, c.nextYear);
    }
    ClientRecord nearZero;
    nearZero.balance = 50.004;
    ApplyToClient(nearZero, 50, "10-12-25", 0);
    EXPECT_EQ(nearZero.balance, 0.0);
}

TEST(ReceiptBoxes, ChequeNumberMustFitItsField) {
    EXPECT_EQ(ReadChequeNumber(""), 0);
    EXPECT_EQ(ReadChequeNumber("31000"), 31000);
    EXPECT_EQ(ReadChequeNumber("2147483647"), 2147483647);
    EXPECT_EQ(ReadChequeNumber("2147483648"), std::nullopt);
    EXPECT_EQ(ReadChequeNumber("99999999999999999999"), std::nullopt);
    EXPECT_EQ(ReadChequeNumber("12A"), std::nullopt);
}

TEST(ReceiptBoxes, InvoiceBoxKeepsTheLastFiveCharacters) {
    EXPECT_FALSE(TrimInvoiceBox("12345").beep);
    const TrimmedBox t = TrimInvoiceBox("1234567");
    EXPECT_TRUE(t.beep);
    EXPECT_EQ(t.text, "34567");
}

TEST(ReceiptBoxes, CurrencyMovesOnlyTheReceivableAccounts) {
    EXPECT_EQ(AccountForCurrency("", true), kReceivableFod);
    EXPECT_EQ(AccountForCurrency("121", false), kReceivableUsd);
    EXPECT_EQ(AccountForCurrency("120", true), kReceivableFod);
    EXPECT_EQ(AccountForCurrency("450", true), std::nullopt);
}

TEST_F(ReceiptBooks, ClientBoxLooksUpNumbersAndListsNames) {
    EXPECT_EQ(ReadReceiptClientBox(*store, "100").kind, ReceiptClientLookup::Kind::Found);
    EXPECT_EQ(ReadReceiptClientBox(*store, "10").kind, ReceiptClientLookup::Kind::Nothing);
    EXPECT_TRUE(books.messages.boxes().empty());
    EXPECT_EQ(ReadReceiptClientBox(*store, "999").kind, ReceiptClientLookup::Kind::NotFound);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Client Not Found");
    const ReceiptClientLookup list = ReadReceiptClientBox(*store, "CART");
    EXPECT_EQ(list.kind, ReceiptClientLookup::Kind::List);
    ASSERT_EQ(list.lines.size(), 1u);
    EXPECT_EQ(ClientLineNumber(list.lines[0]), 102);
}

TEST_F(ReceiptBooks, OpeningTakesTheMainWindowsClientAndInvoice) {
    const ReceiptDefaults d = OpenReceiptDefaults(*store, 100, 1001);
    EXPECT_EQ(d.date, "15-01-26");
    EXPECT_EQ(d.clientNo, 100);
    EXPECT_EQ(d.invoiceNo, 1001);
    EXPECT_EQ(d.accountLine.substr(0, 5), " 120 ");
    const ReceiptDefaults none = OpenReceiptDefaults(*store, 555, 999);
    EXPECT_EQ(none.clientNo, 0);
    EXPECT_EQ(none.invoiceNo, 0);
}

}  // namespace
}  // namespace receivables
