#include "invoicing/posting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "invoicing/clientinvoices.h"
#include "invoicing/numbering.h"
#include "invoicing/refund.h"
#include "ledger/testing/ledgercheck.h"
#include "store/coding.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"
#include "store/records/receiptrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

using store::Answer;

constexpr std::int16_t kTours = 104;    // starter supplier ALBA TOURS, class "T", USD
constexpr std::int16_t kAirline = 105;  // starter supplier AMERICAN AIRLINES, class "A", USD
constexpr std::int16_t kFodTours = 300;
constexpr std::int16_t kClient = 100;  // starter client AMBLER TRISTAN, class "I"

template <class R>
std::vector<R> ReadAll(const store::DataStore& s, store::FileId id) {
    std::vector<R> out;
    const store::RecordFile& f = s.file(id);
    for (int i = 1; i <= f.count(); ++i) {
        R r;
        EXPECT_TRUE(f.readRecord(i, &r).ok());
        out.push_back(r);
    }
    return out;
}

struct Posting {
    std::int16_t account;
    char side;
    double amount;
    bool operator==(const Posting&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Posting& p) {
    return os << p.account << " " << p.side << " " << p.amount;
}

class InvoiceBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        s = &books.open();
        s->settings.commissionTaxRate = 0;
        s->settings.fodRate = 1.4f;
        s->settings.yearEndDate = store::DateToDayNumber("31-12-26");
        ASSERT_TRUE(s->saveSettings().ok());
        store::ClientRecord c;
        if (!store::FindClient(*s, kClient, &c)) addClient(kClient, "AMBLER TRISTAN", "I");
        if (!store::FindClient(*s, 101, &c)) addClient(101, "ANSELL MIRIAM", "I");
    }

    void TearDown() override { EXPECT_TRUE(books.messages.unexpected().empty()); }

    void addSupplier(std::int16_t no, const std::string& name, const std::string& cls, bool fod) {
        store::testing::SmallBooks(*s).supplier(no, name, cls, [&](store::SupplierRecord& r) {
            r.foreignCurrency = fod ? "Y" : "N";
            r.commissionTax = "NO";
        });
    }

    void addClient(std::int16_t no, const std::string& name, const std::string& cls,
                   std::int16_t agentNo = 0, float regularRate = 0, float insuranceRate = 0) {
        store::testing::SmallBooks(*s).client(no, name, cls, [&](store::ClientRecord& r) {
            r.street = "1 MAIN ST";
            r.city = " DETROIT, MI";
            r.zipCode = "48201";
            r.phone = "555-0000";
            r.agentNo = agentNo;
            r.regularRate = regularRate;
            r.insuranceRate = insuranceRate;
        });
    }

    void startNew(std::int16_t clientNo = kClient) {
        ASSERT_TRUE(BeginNewInvoice(*s, form));
        form.clientNo = clientNo;
        form.acctDate = "10-01-26";
    }

    // The one-line example: 2 passengers, unit cost 400, tax1 20, commission 0.1, fare 450.
    static LineBoxes ExampleLine(std::int16_t supplierNo = kTours) {
        LineBoxes b;
        b.supplierNo = supplierNo;
        b.pax = 2;
        b.baseCost = 400;
        b.tax1 = 20;
        b.commission = 0.1;
        b.baseFare = 450;
        b.stdFare = 450;
        return b;
    }

    void storeLine(int lineNo, const LineBoxes& b) {
        ASSERT_TRUE(StoreDetailLine(*s, form, lineNo, b).ok());
    }

    // The boxes of line 1 as pyx holds them (empty once the scratch file is gone).
    LineBoxes onScreen() {
        store::PayableRecord p;
        if (!ReadScratchLine(*s, 1, &p).ok()) return LineBoxes{};
        return BoxesOfLine(form, 1, p);
    }

    SaveOutcome save() {
        books.messages.expect(Answer::Ok);  // "Save Current Invoice?"
        SaveOutcome out = SaveInvoice(*s, form, 1, onScreen());
        EXPECT_TRUE(out.status.ok()) << out.status.message();
        return out;
    }

    std::int32_t saveExample(const LineBoxes& line = ExampleLine()) {
        startNew();
        storeLine(1, line);
        const SaveOutcome out = save();
        EXPECT_TRUE(out.saved);
        return out.invoiceNo;
    }

    void edit(std::int32_t invoiceNo) { ASSERT_TRUE(BeginEditInvoice(*s, form, invoiceNo)); }

    std::vector<store::JournalRecord> journal() {
        return ReadAll<store::JournalRecord>(*s, store::FileId::Journal);
    }
    std::vector<store::PayableRecord> payables() {
        return ReadAll<store::PayableRecord>(*s, store::FileId::Payables);
    }
    std::vector<store::ReceiptRecord> receipts() {
        return ReadAll<store::ReceiptRecord>(*s, store::FileId::Receipts);
    }
    store::InvoiceRecord invoice(std::int32_t no) {
        store::InvoiceRecord r;
        EXPECT_TRUE(store::FindInvoice(*s, no, &r));
        return r;
    }
    store::ClientRecord client(std::int16_t no) {
        store::ClientRecord r;
        EXPECT_TRUE(store::FindClient(*s, no, &r));
        return r;
    }
    store::SupplierRecord supplier(std::int16_t no) {
        store::SupplierRecord r;
        EXPECT_TRUE(store::FindSupplier(*s, no, &r));
        return r;
    }

    // The journal's postings from record `from` on, as (account, side, amount), rounded to cents.
    std::vector<Posting> postings(std::size_t from = 0) {
        std::vector<Posting> out;
        const auto lines = journal();
        for (std::size_t i = from; i < lines.size(); ++i) {
            const store::JournalRecord& j = lines[i];
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            const double a = debit ? j.debitAmount : j.creditAmount;
            out.push_back({j.accountNo, debit ? 'D' : 'C', std::round(a * 100) / 100});
        }
        return out;
    }

    // Every entry (a journal number starts one) has equal debits and credits.
    void expectEntriesBalance() {
        double debit = 0, credit = 0;
        int entryNo = -1;
        auto close = [&]() {
            if (entryNo >= 0) {
                EXPECT_NEAR(debit, credit, 0.01) << "journal entry " << entryNo;
            }
        };
        for (const store::JournalRecord& j : journal()) {
            if (j.accountNo == 0) continue;
            if (j.journalNo != 0) {
                close();
                entryNo = j.journalNo;
                debit = credit = 0;
            }
            if (j.accountKind == "S") continue;  // its totals account carries the same line
            debit += j.debitAmount;
            credit += j.creditAmount;
        }
        close();
        EXPECT_LEDGER_BALANCED(*s);
    }

    store::testing::Books books;
    store::DataStore* s = nullptr;
    InvoiceForm form;
};

// The one-line example, without and with commission tax at 0.07.
TEST_F(InvoiceBooks, OneLineExamplePostsTheTables) {
    struct Case {
        float ctr;
        double taxAmount, amount, markupTax;
        std::vector<Posting> expected;
    };
    const Case cases[] = {
        {0.0f,
         0,
         760,
         0,
         {{220, 'C', 760}, {540, 'D', 760}, {120, 'D', 940}, {460, 'C', 840}, {470, 'C', 100}}},
        {0.07f,
         5.60,
         754.40,
         7.00,
         {{220, 'C', 754.40},
          {540, 'D', 754.40},
          {120, 'D', 940},
          {460, 'C', 834.40},
          {265, 'C', 12.60},
          {470, 'C', 93}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ctr);
        s->settings.commissionTaxRate = c.ctr;
        ASSERT_TRUE(s->saveSettings().ok());
        const std::size_t journalBefore = journal().size();
        const std::size_t pydBefore = payables().size();
        LineBoxes line = ExampleLine();
        line.commTaxFlag = c.ctr > 0 ? "Y" : "N";
        const std::int32_t no = saveExample(line);

        const auto pyd = payables();
        ASSERT_EQ(pyd.size(), pydBefore + 1);
        const store::PayableRecord& p = pyd.back();
        EXPECT_DOUBLE_EQ(p.baseCost, 800);
        EXPECT_NEAR(p.commission, 80, 1e-4);
        EXPECT_NEAR(p.taxAmount, c.taxAmount, 1e-4);
        EXPECT_NEAR(p.amount, c.amount, 1e-4);
        EXPECT_NEAR(p.balance, c.amount, 1e-4);
        EXPECT_EQ(p.status, "Y");
        EXPECT_EQ(p.invoiceNo, no);
        EXPECT_EQ(p.agentMark, "N");
        EXPECT_EQ(store::Trim(p.reference), std::to_string(no));

        const store::InvoiceRecord inv = invoice(no);
        EXPECT_DOUBLE_EQ(inv.invoiceTotal, 940);
        EXPECT_NEAR(inv.taxTotal, 5.60 * (c.ctr > 0) + c.markupTax, 1e-4);
        EXPECT_FLOAT_EQ(inv.lines[0].unitCommission, 40);  // stored as an amount
        EXPECT_EQ(inv.saveKind, "N");
        EXPECT_EQ(inv.paidMark, "");
        EXPECT_DOUBLE_EQ(inv.balanceOwing, 940);
        EXPECT_EQ(store::Trim(inv.invoiceName), "AMBLER TRISTAN");
        EXPECT_EQ(postings(journalBefore), c.expected);
        expectEntriesBalance();
    }
    // Both invoices are in the index files: reloaded from them, both are found.
    ASSERT_TRUE(store::ReloadInvoiceIndex(*s).ok());
    EXPECT_NE(store::FindInNumberIndex(s->index(store::IndexKind::Invoices).numbers, 1000), 0);
    EXPECT_NE(store::FindInNumberIndex(s->index(store::IndexKind::Invoices).numbers, 1001), 0);
    EXPECT_EQ(s->settings.invoiceNumber, 1001);
    EXPECT_NEAR(client(kClient).balance, 1880, 1e-6);
    EXPECT_NEAR(supplier(kTours).balance, 760 + 754.40, 1e-4);
    EXPECT_FALSE(ScratchFileExists(*s));
}

TEST_F(InvoiceBooks, AirlineLineIsLeftForArcOnAccount505AndTheTicketCounterFollows) {
    startNew();
    LineBoxes line = ExampleLine(kAirline);
    line.reference = "9876543210";  // ten digits: beyond 32 bits
    line.conjunction = true;
    storeLine(1, line);
    EXPECT_EQ(store::NextTicketNumber(*s), 9876543212LL);
    ASSERT_TRUE(save().saved);
    const auto pyd = payables();
    EXPECT_EQ(pyd.back().status, "B");
    EXPECT_EQ(store::Trim(pyd.back().conjunctionMark), "CONJ");
    EXPECT_EQ(postings()[1], (Posting{505, 'D', 760}));
    expectEntriesBalance();
    // The next airline line proposes the next ticket.
    LineBoxes next;
    ApplySupplierToLine(*s, supplier(kAirline), true, next);
    EXPECT_EQ(next.reference, "9876543212");
    EXPECT_EQ(next.pax, 1);
}

TEST_F(InvoiceBooks, CashByChequeCashAndDebitCard) {
    struct Case {
        PaymentMethod method;
        std::int16_t bank;
        const char* code;
        const char* mark;
        std::int32_t chequeNo;
    };
    const Case cases[] = {{PaymentMethod::Cheque, 100, "Q", "Y", 555},
                          {PaymentMethod::Cash, 100, "C", "N", 0},
                          {PaymentMethod::DebitCredit, 107, "D", "D", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::size_t before = journal().size();
        startNew();
        form.payment = c.method;
        form.chequeNoText = "555";
        form.totalCash = "300";
        storeLine(1, ExampleLine());
        const SaveOutcome out = save();
        const store::InvoiceRecord inv = invoice(out.invoiceNo);
        EXPECT_EQ(inv.paymentMethod, c.mark);
        EXPECT_FLOAT_EQ(inv.cashReceived, 300);
        EXPECT_DOUBLE_EQ(inv.amountPaid, 300);
        EXPECT_DOUBLE_EQ(inv.balanceOwing, 640);
        const auto lines = journal();
        bool bankSeen = false;
        for (std::size_t i = before; i < lines.size(); ++i) {
            if (lines[i].accountNo == c.bank) {
                bankSeen = true;
                EXPECT_DOUBLE_EQ(lines[i].debitAmount, 300);
                EXPECT_EQ(lines[i].entryCode, c.code);
                EXPECT_EQ(lines[i].chequeNo, c.chequeNo);
            }
            if (lines[i].accountNo == 120) {
                EXPECT_DOUBLE_EQ(lines[i].debitAmount, 640);
            }
        }
        EXPECT_TRUE(bankSeen);
        const store::ReceiptRecord r = receipts().back();
        EXPECT_DOUBLE_EQ(r.amount, 300);
        EXPECT_FLOAT_EQ(r.cashAmount, 300);
        EXPECT_EQ(r.invoiceNo, out.invoiceNo);
        EXPECT_EQ(r.receiptDate, "10-01-26");
    }
    EXPECT_EQ(receipts().size(), 3u);
    expectEntriesBalance();
}

// A stored commission between 0 and 1 is an amount: an edit that changes nothing posts nothing.
TEST_F(InvoiceBooks, UnchangedEditPostsNothing) {
    LineBoxes line = ExampleLine();
    line.baseCost = 4;  // a rate of 0.1 on a cost of 4 is a commission of 0.40 per unit
    line.baseFare = 5;
    line.card = 1;
    startNew();
    form.totalCash = "3";
    form.agentText = "1";
    storeLine(1, line);
    const std::int32_t no = save().invoiceNo;
    ASSERT_FLOAT_EQ(invoice(no).lines[0].unitCommission, 0.4f);

    const auto journalBefore = journal().size();
    const auto pydBefore = payables().size();
    const auto rcdBefore = receipts().size();
    const store::ClientRecord clientBefore = client(kClient);
    edit(no);
    EXPECT_EQ(form.editLetter, "A");
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(journal().size(), journalBefore);
    EXPECT_EQ(payables().size(), pydBefore);
    EXPECT_EQ(receipts().size(), rcdBefore);
    EXPECT_DOUBLE_EQ(client(kClient).balance, clientBefore.balance);
    const store::InvoiceRecord inv = invoice(no);
    EXPECT_EQ(inv.editLetter, "A");
    EXPECT_EQ(inv.saveKind, "E");
    EXPECT_FLOAT_EQ(inv.lines[0].unitCommission, 0.4f);
    expectEntriesBalance();
    // Typed again, 0.4 is a rate once more.
    edit(no);
    EXPECT_EQ(form.editLetter, "B");
    CommissionTyped(form, 1);
    EXPECT_NEAR(UnitCommissionAmount(0.4, 4, form.commissionEntry[0]), 1.6, 1e-9);
}

TEST_F(InvoiceBooks, EditLoweringTheCashLeavesARefundDue) {
    startNew();
    form.totalCash = "100";
    storeLine(1, ExampleLine());
    const std::int32_t no = save().invoiceNo;
    edit(no);
    form.totalCash = "40";
    const SaveOutcome out = save();
    EXPECT_DOUBLE_EQ(out.refundAmount, 60);
    const store::ReceiptRecord r = receipts().back();
    EXPECT_DOUBLE_EQ(r.amount, -60);
    EXPECT_DOUBLE_EQ(invoice(no).amountPaid, 40);
    EXPECT_NEAR(client(kClient).balance, 900, 1e-6);
    expectEntriesBalance();

    // "No Check" files the proposed number and leaves the counter; a printed cheque advances it.
    const Refund refund{"AMBLER TRISTAN", out.refundAmount, false, no, "PARIS"};
    const std::int16_t proposed = ProposedRefundCheque(*s, false);
    ASSERT_TRUE(FileHandWrittenRefund(*s, refund, 0).ok());
    EXPECT_EQ(ProposedRefundCheque(*s, false), proposed);
    store::PayableRecord filed = payables().back();
    EXPECT_EQ(filed.status, "T");
    EXPECT_EQ(store::Trim(filed.reference), "REFUND");
    EXPECT_EQ(filed.chequeNo, proposed);
    EXPECT_DOUBLE_EQ(filed.balance, 60);
    EXPECT_EQ(filed.supplierNo, 0);
    EXPECT_EQ(filed.invoiceNo, no);
    ASSERT_TRUE(FilePrintedRefund(*s, refund, proposed).ok());
    EXPECT_EQ(ProposedRefundCheque(*s, false), proposed + 1);
    EXPECT_EQ(CheckBoxOnLeaving("31234"), "1234");
    EXPECT_EQ(CheckBoxOnLeaving("3123"), "3123");
}

TEST_F(InvoiceBooks, RefundChequeOnTheSevenInchForm) {
    s->settings.chequeSize11 = "N";
    s->settings.chequeTopMargin = 2;
    store::CaptureSink sink;
    ASSERT_TRUE(sink.open("Refund", store::kShortPageHeight).ok());
    const Refund refund{"AMBLER TRISTAN", 25.50, false, 1000, "PARIS"};
    ASSERT_TRUE(PrintRefundCheque(sink, s->settings, refund, 120, "15-01-26").ok());
    ASSERT_TRUE(sink.end().ok());
    bool found = false;
    for (const store::PlacedLine& l : sink.pages().at(0).lines) {
        if (l.position == 8) {
            found = true;
            EXPECT_EQ(l.line.text(),
                      std::string(48, ' ') + "15-01-26" + std::string(6, ' ') + "   25.50");
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(InvoiceBooks, AgentShareOnTheLineAndOnTheInvoice) {
    addClient(400, "AGENT ANNE", "S", 7, 0.5f, 0.25f);
    startNew();
    form.agentText = "7";
    form.agentClientNo = 400;
    storeLine(1, ExampleLine());
    const std::int32_t no = save().invoiceNo;
    EXPECT_NEAR(payables().back().agentCommission, 40, 1e-4);
    EXPECT_EQ(invoice(no).agentCommissionMark, "Y");
    EXPECT_EQ(invoice(no).agentNo, 7);
    const std::vector<Posting> expected = {{220, 'C', 760}, {540, 'D', 760}, {240, 'C', 40},
                                           {670, 'D', 40},  {120, 'D', 940}, {460, 'C', 840},
                                           {470, 'C', 100}, {240, 'C', 50},  {670, 'D', 50}};
    EXPECT_EQ(postings(), expected);
    expectEntriesBalance();
}

TEST_F(InvoiceBooks, EditAfterTheAgentWasPaidRecordsTheCommissionChange) {
    addClient(400, "AGENT ANNE", "S", 7, 0.5f, 0.25f);
    startNew();
    form.agentText = "7";
    form.agentClientNo = 400;
    storeLine(1, ExampleLine());
    const std::int32_t no = save().invoiceNo;
    // The agent's commission is settled.
    int recordNo = 0;
    store::InvoiceRecord inv;
    ASSERT_TRUE(store::FindInvoice(*s, no, &inv, &recordNo));
    inv.agentCommissionMark = "N";
    ASSERT_TRUE(s->file(store::FileId::Invoices).writeRecord(recordNo, inv).ok());

    edit(no);
    LineBoxes line = ExampleLine();
    line.commission = 0.2;
    CommissionTyped(form, 1);
    storeLine(1, line);
    ASSERT_TRUE(save().saved);
    const store::InvoiceRecord after = invoice(no);
    EXPECT_EQ(after.agentCommissionMark, "Z");
    EXPECT_FLOAT_EQ(after.otherCommissionAdjust, 80);
    EXPECT_FLOAT_EQ(after.insuranceCommissionAdjust, 0);
    EXPECT_NEAR(payables().back().commission, 80, 1e-4);  // the difference
    EXPECT_NEAR(payables().back().amount, -80, 1e-4);
    expectEntriesBalance();
}

TEST_F(InvoiceBooks, FodInvoiceWithFodSupplierAt140) {
    addSupplier(kFodTours, "EURO TOURS", "T", true);
    startNew();
    form.foreign = true;
    form.totalCash = "100";
    form.payment = PaymentMethod::Cash;
    storeLine(1, ExampleLine(kFodTours));
    const std::int32_t no = save().invoiceNo;
    const store::PayableRecord p = payables().back();
    EXPECT_EQ(p.foreignCurrency, "Y");
    EXPECT_NEAR(p.amount, 760, 1e-4);
    EXPECT_NEAR(p.homeAmount, 760 * 1.4, 1e-3);
    EXPECT_EQ(invoice(no).foreignCurrency, "Y");
    const std::vector<Posting> expected = {{221, 'C', 760},  {540, 'D', 1064}, {110, 'C', 304},
                                           {121, 'D', 840},  {101, 'D', 100},  {110, 'D', 376},
                                           {460, 'C', 1176}, {470, 'C', 140}};
    EXPECT_EQ(postings(), expected);
    const auto lines = journal();
    EXPECT_EQ(lines.back().entryCode, "C");
    EXPECT_EQ(lines[3].entryCode, "Q");  // the exchange posting of a FOD supplier line
    EXPECT_NEAR(client(kClient).balance, 840 * 1.4, 1e-3);
    EXPECT_NEAR(receipts().back().homeAmount, 140, 1e-3);
    EXPECT_NEAR(supplier(kFodTours).balance, 760, 1e-4);
    expectEntriesBalance();
}

// The client paid the supplier by card on lines whose supplier is in the other currency: every
// entry still balances.
TEST_F(InvoiceBooks, CardPaymentsAcrossCurrenciesBalance) {
    addSupplier(kFodTours, "EURO TOURS", "T", true);
    struct Case {
        bool foreignInvoice;
        std::int16_t supplierNo;
    };
    const Case cases[] = {{false, kFodTours}, {true, kTours}, {true, kFodTours}, {false, kTours}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.supplierNo);
        startNew();
        form.foreign = c.foreignInvoice;
        form.payment = PaymentMethod::CreditCard;
        LineBoxes line = ExampleLine(c.supplierNo);
        line.card = 100;
        storeLine(1, line);
        const std::int32_t no = save().invoiceNo;
        const store::InvoiceRecord inv = invoice(no);
        EXPECT_DOUBLE_EQ(inv.amountPaid, 200);
        EXPECT_EQ(inv.lines[0].cardPaid, "C");
        EXPECT_NEAR(receipts().back().cardAmount, 200, 1e-4);
        expectEntriesBalance();
    }
}

TEST_F(InvoiceBooks, NothingIsWrittenWhenASaveCannotComplete) {
    addSupplier(kFodTours, "EURO TOURS", "T", true);
    auto attempt = [&](const LineBoxes& line, const std::string& expected) {
        const auto inv = s->file(store::FileId::Invoices).count();
        const auto acd = journal().size();
        const auto pyd = payables().size();
        const auto counter = s->settings.invoiceNumber;
        startNew();
        storeLine(1, line);
        books.messages.expect(Answer::Ok);  // "Save Current Invoice?"
        books.messages.expect(Answer::Ok);  // the refusal
        const SaveOutcome out = SaveInvoice(*s, form, 1, onScreen());
        EXPECT_FALSE(out.saved);
        EXPECT_NE(books.messages.texts().back().find(expected), std::string::npos)
            << books.messages.texts().back();
        EXPECT_EQ(s->file(store::FileId::Invoices).count(), inv);
        EXPECT_EQ(journal().size(), acd);
        EXPECT_EQ(payables().size(), pyd);
        EXPECT_EQ(s->settings.invoiceNumber, counter);
    };
    attempt(ExampleLine(999), "Supplier Of Detail 1 Not On File!");
    s->settings.fodRate = 0;
    attempt(ExampleLine(kFodTours), "FOD Rate Must Be Above 0");
    s->settings.fodRate = 1.4f;
    // An edit that empties a FOD supplier's line on a home-currency invoice converts the
    // difference, so it needs the rate as well.
    {
        startNew();
        storeLine(1, ExampleLine());
        storeLine(2, ExampleLine(kFodTours));
        const std::int32_t no = save().invoiceNo;
        const auto acd = journal().size();
        const auto pyd = payables().size();
        s->settings.fodRate = 0;
        edit(no);
        LineBoxes emptied;
        emptied.supplierNo = kFodTours;
        storeLine(2, emptied);
        books.messages.expect(Answer::Ok);  // "Save Current Invoice?"
        books.messages.expect(Answer::Ok);  // the refusal
        EXPECT_FALSE(SaveInvoice(*s, form, 1, onScreen()).saved);
        EXPECT_NE(books.messages.texts().back().find("FOD Rate Must Be Above 0"),
                  std::string::npos);
        EXPECT_EQ(journal().size(), acd);
        EXPECT_EQ(payables().size(), pyd);
        EXPECT_DOUBLE_EQ(invoice(no).invoiceTotal, 2 * 940);
        s->settings.fodRate = 1.4f;
    }
    // pyd.dta full.
    {
        store::Bytes full(store::PayableRecord::kLength * store::kMaxRecords, ' ');
        store::RecordFile& pyd = s->file(store::FileId::Payables);
        ASSERT_TRUE(store::RewriteFile(pyd.path(), full).ok());
        s->closeAll();
        ASSERT_TRUE(store::OpenDataFiles(*s).ok());
        const auto inv = s->file(store::FileId::Invoices).count();
        startNew();
        storeLine(1, ExampleLine());
        books.messages.expect(Answer::Ok);
        books.messages.expect(Answer::Ok);
        EXPECT_FALSE(SaveInvoice(*s, form, 1, onScreen()).saved);
        EXPECT_EQ(books.messages.texts().back(), store::NoRoomMessage("pyd.dta"));
        EXPECT_EQ(s->file(store::FileId::Invoices).count(), inv);
    }
}

TEST_F(InvoiceBooks, JournalCounterWrapsPast30000) {
    s->settings.journalNumber = 29999;
    ASSERT_TRUE(s->saveSettings().ok());
    saveExample();
    std::vector<std::int16_t> numbers;
    for (const store::JournalRecord& j : journal()) {
        if (j.accountNo != 0 && j.journalNo != 0) numbers.push_back(j.journalNo);
    }
    EXPECT_EQ(numbers, (std::vector<std::int16_t>{30000, 1}));
    EXPECT_EQ(s->settings.journalNumber, 1);
    expectEntriesBalance();
}

TEST_F(InvoiceBooks, InvoiceNumbersSkipTakenOnesAndWrapTo1000) {
    for (int i = 0; i < 5; ++i) saveExample();
    EXPECT_EQ(invoice(1004).invoiceNo, 1004);
    s->settings.invoiceNumber = 1000;
    ASSERT_TRUE(s->saveSettings().ok());
    EXPECT_EQ(ProposeInvoiceNumber(*s), 1005);

    s->settings.invoiceNumber = 9999;
    ASSERT_TRUE(s->saveSettings().ok());
    EXPECT_EQ(saveExample(), 9999);
    EXPECT_EQ(s->settings.invoiceNumber, 1000);
    EXPECT_EQ(ProposeInvoiceNumber(*s), 1005);
    EXPECT_EQ(InvoiceNumberText(1005), "Inv#  1005");
    expectEntriesBalance();
}

TEST_F(InvoiceBooks, BilledName) {
    addClient(500, "", "I");
    addClient(501, "ACME CORP", "C");
    // No client name and no passenger name.
    startNew(500);
    storeLine(1, ExampleLine());
    const std::int32_t noName = save().invoiceNo;
    EXPECT_EQ(store::Trim(invoice(noName).invoiceName), "NO NAME ENTERED");
    // A corporate client's billed party comes from the passenger screen; its empty boxes from
    // the client record.
    startNew(501);
    form.passengerScreen = BilledParty{"SMITH/JOHN", "", "", "CHICAGO", "", "555-9999"};
    storeLine(1, ExampleLine());
    const std::int32_t corp = save().invoiceNo;
    const store::InvoiceRecord inv = invoice(corp);
    EXPECT_EQ(store::Trim(inv.invoiceName), "SMITH/JOHN");
    EXPECT_EQ(store::Trim(inv.billStreet), "1 MAIN ST");
    EXPECT_EQ(store::Trim(inv.billCity), "CHICAGO");
    EXPECT_EQ(store::Trim(inv.billPhone), "555-9999");
    EXPECT_EQ(inv.clientClass, "C");
    EXPECT_EQ(store::Trim(payables().back().description), "SMITH/JOHN");
    // "Edit &Invoice (Client Name)" and "&Continue" change the billed party on the next save.
    edit(corp);
    form.billedNameChange = true;
    form.passengerScreen = BilledParty{"JONES/MARY", "2 ELM ST", "", "BOSTON", "02101", ""};
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(store::Trim(invoice(corp).invoiceName), "JONES/MARY");
    EXPECT_EQ(store::Trim(invoice(corp).billStreet), "2 ELM ST");
    EXPECT_FALSE(store::InvoicePickList(*s, "JONES").empty());
    expectEntriesBalance();
}

TEST_F(InvoiceBooks, ClientInvoiceListAndFindByTicket) {
    for (std::int32_t n : {1005, 1010, 1002}) {
        s->settings.invoiceNumber = n;
        ASSERT_TRUE(s->saveSettings().ok());
        LineBoxes line = ExampleLine();
        line.reference = "T" + std::to_string(n);
        saveExample(line);
    }
    const auto lines = ListClientInvoices(*s, kClient);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].substr(0, 5), " 1010");
    EXPECT_EQ(lines[1].substr(0, 5), " 1005");
    EXPECT_EQ(lines[2].substr(0, 5), " 1002");
    EXPECT_EQ(lines[0].substr(5, 10), " 10-01-26 ");
    EXPECT_TRUE(ListClientInvoices(*s, 101).empty());
    EXPECT_EQ(FindInvoiceByTicket(*s, " T1005 "), 1005);
    EXPECT_EQ(FindInvoiceByTicket(*s, "T9"), 0);
    // A reference on any of the six lines finds its invoice.
    store::InvoiceRecord later;
    later.invoiceNo = 2000;
    later.lines[3].reference = "T4TH";
    later.lines[5].reference = "T6TH";
    ASSERT_TRUE(s->file(store::FileId::Invoices).appendRecord(later).ok());
    EXPECT_EQ(FindInvoiceByTicket(*s, "T4TH"), 2000);
    EXPECT_EQ(FindInvoiceByTicket(*s, "T6TH"), 2000);
}

TEST_F(InvoiceBooks, SecondSaveBeepsAndCurrencyChangeOfAnEditIsRefused) {
    const std::int32_t no = saveExample();
    const auto beeps = books.messages.beeps();
    EXPECT_FALSE(SaveInvoice(*s, form, 1, ExampleLine()).saved);
    EXPECT_EQ(books.messages.beeps(), beeps + 1);

    edit(no);
    books.messages.expect(Answer::Ok);
    EXPECT_TRUE(CurrencyChangeRefused(*s, form, true));
    EXPECT_EQ(books.messages.boxes().back().title, "Attention!");
    EXPECT_FALSE(CurrencyChangeRefused(*s, form, false));
}

}  // namespace
}  // namespace invoicing
