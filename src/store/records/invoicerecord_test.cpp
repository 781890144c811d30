#include "store/records/invoicerecord.h"

#include <gtest/gtest.h>

#include "store/testing/recordtesting.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::Int32At;
using testing::SingleAt;
using testing::TextAt;

// Where each field of the six detail lines lives, written out by hand from the record layout.
struct LineAt {
    std::size_t supplierNo, pax, unitCost, unitCommission, unitFare, unitStdFare, unitTax1,
        unitTax2, reference, commTaxFlag, unitCard, conjMark, cardPaid;
};
constexpr LineAt kLineAt[6] = {
    {263, 269, 275, 287, 299, 311, 323, 410, 335, 365, 368, 380, 470},
    {265, 271, 279, 291, 303, 315, 327, 414, 345, 366, 372, 384, 471},
    {267, 273, 283, 295, 307, 319, 331, 418, 355, 367, 376, 388, 472},
    {522, 524, 526, 530, 534, 538, 542, 571, 546, 556, 557, 561, 473},
    {703, 665, 667, 705, 709, 713, 717, 740, 721, 731, 732, 736, 744},
    {783, 745, 747, 785, 789, 793, 797, 820, 801, 811, 812, 816, 824},
};

InvoiceLine DistinctLine(int i) {
    InvoiceLine l;
    l.supplierNo = static_cast<std::int16_t>(100 + i);
    l.pax = static_cast<std::int16_t>(1 + i);
    l.unitCost = 1000.5f + i;
    l.unitCommission = 2000.5f + i;
    l.unitFare = 3000.5f + i;
    l.unitStdFare = 4000.5f + i;
    l.unitTax1 = 5000.5f + i;
    l.unitTax2 = 6000.5f + i;
    l.reference = "TKT00000" + std::to_string(i) + "X";  // 10 wide, full
    l.commTaxFlag = std::string(1, static_cast<char>('A' + i));
    l.unitCard = 7000.5f + i;
    l.conjMark = "CJ" + std::to_string(i) + "Z";
    l.cardPaid = std::string(1, static_cast<char>('P' + i));
    return l;
}

TEST(InvoiceRecord, FieldsLandAtTheirOffsets) {
    InvoiceRecord r;
    r.invoiceNo = 70123;
    r.clientNo = 4321;
    r.invoiceDate = "01-02-25";
    r.dueDate = "02-02-25";
    r.departDate = "03-02-25";
    r.returnDate = "04-02-25";
    r.agentNo = -7;
    r.travelFrom = "DETROIT";
    r.travelTo = "LONDON HEATHROW AIRP";
    r.billPhone = "555-1212";
    r.cashReceived = 12.5f;
    r.serviceFee = 25.25f;
    r.balanceOwing = 1234.56;
    r.amountPaid = 78.9;
    r.commentNo = 17;
    r.invoiceTotal = 1313.46;
    r.paidMark = "X";
    r.clientClass = "C";
    r.agentCommissionMark = "Z";
    r.foreignCurrency = "Y";
    r.accountingDate = "05-02-25";
    r.agentRateText = ".25";
    r.taxTotal = 3.75;
    r.invoiceName = "AMBLER TRISTAN";
    r.cardNumber1 = "VIS5510 234 323 323";
    r.cardNumber2 = "MC 1111";
    r.insuranceCommissionAdjust = -1.5f;
    r.otherCommissionAdjust = 2.5f;
    r.paymentMethod = "D";
    r.editLetter = "B";
    r.serviceIndex = 42;
    r.commentCodes = 102030405;
    r.billStreet2 = "SUITE 4";
    r.billStreet = "1012 ADELAIDE ST.";
    r.billCity = " DETROIT, MI";
    r.billZip = "95600";
    r.saveKind = "E";
    r.itineraryMark = "Y";
    for (int i = 0; i < 8; ++i) r.passengers[i] = "PASSENGER " + std::to_string(i + 1);
    for (int i = 0; i < 6; ++i) r.lines[i] = DistinctLine(i);

    Bytes b;
    EncodeInvoiceRecord(r, b);
    ASSERT_EQ(b.size(), InvoiceRecord::kLength);

    EXPECT_TRUE(Int32At(b, 1, 70123));
    EXPECT_TRUE(Int16At(b, 5, 4321));
    EXPECT_TRUE(TextAt(b, 7, 8, "01-02-25"));
    EXPECT_TRUE(TextAt(b, 15, 8, "02-02-25"));
    EXPECT_TRUE(TextAt(b, 23, 8, "03-02-25"));
    EXPECT_TRUE(TextAt(b, 31, 8, "04-02-25"));
    EXPECT_TRUE(Int16At(b, 39, -7));
    EXPECT_TRUE(TextAt(b, 41, 20, "DETROIT"));
    EXPECT_TRUE(TextAt(b, 61, 20, "LONDON HEATHROW AIRP"));
    EXPECT_TRUE(TextAt(b, 81, 12, "555-1212"));
    EXPECT_TRUE(SingleAt(b, 93, 12.5f));
    EXPECT_TRUE(SingleAt(b, 97, 25.25f));
    EXPECT_TRUE(DoubleAt(b, 101, 1234.56));
    EXPECT_TRUE(DoubleAt(b, 109, 78.9));
    EXPECT_TRUE(Int16At(b, 117, 17));
    EXPECT_TRUE(DoubleAt(b, 119, 1313.46));
    EXPECT_TRUE(TextAt(b, 127, 4, "XCZY"));
    EXPECT_TRUE(TextAt(b, 392, 8, "05-02-25"));
    EXPECT_TRUE(TextAt(b, 400, 10, ".25"));
    EXPECT_TRUE(DoubleAt(b, 422, 3.75));
    EXPECT_TRUE(TextAt(b, 438, 32, "AMBLER TRISTAN"));
    EXPECT_TRUE(TextAt(b, 474, 20, "VIS5510 234 323 323"));
    EXPECT_TRUE(TextAt(b, 494, 20, "MC 1111"));
    EXPECT_TRUE(SingleAt(b, 514, -1.5f));
    EXPECT_TRUE(SingleAt(b, 518, 2.5f));
    EXPECT_TRUE(TextAt(b, 566, 1, "D"));
    EXPECT_TRUE(TextAt(b, 568, 1, "B"));
    EXPECT_TRUE(Int16At(b, 569, 42));
    EXPECT_TRUE(Int32At(b, 575, 102030405));
    EXPECT_TRUE(TextAt(b, 579, 25, "SUITE 4"));
    EXPECT_TRUE(TextAt(b, 604, 25, "1012 ADELAIDE ST."));
    EXPECT_TRUE(TextAt(b, 629, 21, " DETROIT, MI"));
    EXPECT_TRUE(TextAt(b, 650, 11, "95600"));
    EXPECT_TRUE(TextAt(b, 663, 2, "EY"));

    const std::size_t passengerAt[8] = {134, 166, 198, 230, 671, 751, 825, 857};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(TextAt(b, passengerAt[i], 32, "PASSENGER " + std::to_string(i + 1)));
    }

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const LineAt& at = kLineAt[i];
        const InvoiceLine want = DistinctLine(i);
        EXPECT_TRUE(Int16At(b, at.supplierNo, want.supplierNo));
        EXPECT_TRUE(Int16At(b, at.pax, want.pax));
        EXPECT_TRUE(SingleAt(b, at.unitCost, want.unitCost));
        EXPECT_TRUE(SingleAt(b, at.unitCommission, want.unitCommission));
        EXPECT_TRUE(SingleAt(b, at.unitFare, want.unitFare));
        EXPECT_TRUE(SingleAt(b, at.unitStdFare, want.unitStdFare));
        EXPECT_TRUE(SingleAt(b, at.unitTax1, want.unitTax1));
        EXPECT_TRUE(SingleAt(b, at.unitTax2, want.unitTax2));
        EXPECT_TRUE(TextAt(b, at.reference, 10, want.reference));
        EXPECT_TRUE(TextAt(b, at.commTaxFlag, 1, want.commTaxFlag));
        EXPECT_TRUE(SingleAt(b, at.unitCard, want.unitCard));
        EXPECT_TRUE(TextAt(b, at.conjMark, 4, want.conjMark));
        EXPECT_TRUE(TextAt(b, at.cardPaid, 1, want.cardPaid));
    }

    // Reserved text of a new record is blank, reserved numbers are 0.
    for (std::size_t off : {0, 131, 262, 565, 567}) EXPECT_TRUE(TextAt(b, off, 1, ""));
    EXPECT_TRUE(Int16At(b, 132, 0));
    EXPECT_TRUE(DoubleAt(b, 430, 0));
    EXPECT_TRUE(Int16At(b, 661, 0));

    InvoiceRecord back;
    ASSERT_TRUE(DecodeInvoiceRecord(b, &back).ok());
    EXPECT_EQ(back.lines, r.lines);
    EXPECT_EQ(back.passengers, r.passengers);
}

TEST(InvoiceRecord, ClearedInvoiceIsBlankAndZero) {
    const InvoiceRecord r;
    Bytes b;
    EncodeInvoiceRecord(r, b);
    EXPECT_TRUE(TextAt(b, 7, 8, ""));
    EXPECT_TRUE(TextAt(b, 438, 32, ""));
    EXPECT_TRUE(TextAt(b, 335, 30, ""));
    EXPECT_TRUE(TextAt(b, 816, 4, ""));
    EXPECT_TRUE(Int32At(b, 1, 0));
    EXPECT_TRUE(DoubleAt(b, 119, 0));
    for (const InvoiceLine& l : r.lines) EXPECT_TRUE(IsEmptyLine(l));
}

TEST(InvoiceRecord, EmptyLineIsNoCostCommissionOrFare) {
    InvoiceLine l;
    l.supplierNo = 105;
    l.pax = 2;
    l.unitTax1 = 10;
    l.reference = "1234";
    EXPECT_TRUE(IsEmptyLine(l));
    for (float InvoiceLine::*f :
         {&InvoiceLine::unitCost, &InvoiceLine::unitCommission, &InvoiceLine::unitFare}) {
        InvoiceLine m = l;
        m.*f = 0.01f;
        EXPECT_FALSE(IsEmptyLine(m));
    }
}

TEST(InvoiceRecord, ReservedBytesAndOddTextSurvive) {
    const Bytes in = testing::PatternBytes(InvoiceRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<InvoiceRecord>(in));

    // Changing one field of line 5 changes only its own four bytes.
    InvoiceRecord r;
    ASSERT_TRUE(DecodeInvoiceRecord(in, &r).ok());
    r.lines[4].unitCost = 99.5f;
    Bytes out;
    EncodeInvoiceRecord(r, out);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (i >= 667 && i < 671) continue;
        ASSERT_EQ(out[i], in[i]) << "offset " << i;
    }
    EXPECT_TRUE(SingleAt(out, 667, 99.5f));

    // The save blanks the reserved characters at 262 and 567 of an invoice read from the file.
    BlankInvoiceReservedMarks(r);
    EncodeInvoiceRecord(r, out);
    EXPECT_EQ(out[262], ' ');
    EXPECT_EQ(out[567], ' ');
    EXPECT_EQ(out[0], in[0]);
    EXPECT_EQ(out[565], in[565]);
}

TEST(InvoiceRecord, DamagedInput) {
    testing::ExpectDamagedInputHandled<InvoiceRecord>(invoice_offsets::kBalanceOwing, true);
}

}  // namespace
}  // namespace store
