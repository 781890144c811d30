#include "store/records/accountrecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "store/testing/recordtesting.h"
#include "store/testing/tempdir.h"

namespace store {
namespace {

using testing::DoubleAt;
using testing::Int16At;
using testing::TextAt;

using MonthBlock = std::array<double, 12> AccountRecord::*;

constexpr std::size_t kCurrentMonthOffsets[12] = {87,  95,  103, 111, 119, 79,
                                                  127, 135, 143, 151, 159, 192};

const struct {
    double AccountRecord::*field;
    std::size_t off;
} kDoubles[] = {
    {&AccountRecord::spareAmount1, 6},
    {&AccountRecord::spareAmount2, 14},
    {&AccountRecord::debitTotal, 22},
    {&AccountRecord::creditTotal, 30},
    {&AccountRecord::balance, 63},
    {&AccountRecord::spareAmount3, 71},
    {&AccountRecord::lastYearSpare1, 167},
    {&AccountRecord::lastYearSpare2, 175},
    {&AccountRecord::carriedNextYearTotal, 183},
    {&AccountRecord::nextYearTotal, 200},
};

const struct {
    MonthBlock field;
    std::size_t off;
} kBlocks[] = {
    {&AccountRecord::twoYearsBackMonths, 218},  {&AccountRecord::threeYearsBackMonths, 314},
    {&AccountRecord::lastYearMonths, 410},      {&AccountRecord::nextYearMonths, 506},
    {&AccountRecord::fourYearsBackMonths, 602}, {&AccountRecord::fiveYearsBackMonths, 698},
    {&AccountRecord::spareMonths, 794},
};

// A record with a distinct value in every field.
AccountRecord FullRecord() {
    AccountRecord r;
    r.accountNo = 231;
    r.totalsAccountNo = 250;
    r.accountType = "L";
    r.accountKind = "S";
    r.name = "SOCIAL SECURITY PAYABLE25";
    r.purgeMark = "X";
    for (std::size_t i = 0; i < std::size(kDoubles); ++i) r.*kDoubles[i].field = 1.5 + i;
    for (std::size_t m = 0; m < 12; ++m) r.currentMonths[m] = 100.25 + m;
    for (std::size_t k = 0; k < std::size(kBlocks); ++k) {
        for (std::size_t m = 0; m < 12; ++m) (r.*kBlocks[k].field)[m] = 1000.0 * (k + 1) + m;
    }
    return r;
}

TEST(AccountRecord, FieldsLandAtTheirOffsets) {
    Bytes b;
    EncodeAccountRecord(FullRecord(), b);
    ASSERT_EQ(b.size(), AccountRecord::kLength);

    EXPECT_TRUE(Int16At(b, 0, 231));
    EXPECT_TRUE(Int16At(b, 2, 250));
    EXPECT_TRUE(TextAt(b, 4, 1, "L"));
    EXPECT_TRUE(TextAt(b, 5, 1, "S"));
    EXPECT_TRUE(TextAt(b, 38, 25, "SOCIAL SECURITY PAYABLE25"));
    EXPECT_TRUE(TextAt(b, 191, 1, "X"));
    for (std::size_t i = 0; i < std::size(kDoubles); ++i) {
        EXPECT_TRUE(DoubleAt(b, kDoubles[i].off, 1.5 + i));
    }
    // January..December come from their scattered places: June at 79, December at 192.
    for (std::size_t m = 0; m < 12; ++m) {
        EXPECT_TRUE(DoubleAt(b, kCurrentMonthOffsets[m], 100.25 + m)) << "month " << m + 1;
    }
    for (std::size_t k = 0; k < std::size(kBlocks); ++k) {
        for (std::size_t m = 0; m < 12; ++m) {
            EXPECT_TRUE(DoubleAt(b, kBlocks[k].off + 8 * m, 1000.0 * (k + 1) + m));
        }
    }
    // The reserved amount and count of a new record are zero.
    for (std::size_t i = 208; i < 218; ++i) EXPECT_EQ(b[i], 0) << "offset " << i;

    AccountRecord back;
    ASSERT_TRUE(DecodeAccountRecord(b, &back).ok());
    EXPECT_EQ(back.currentMonths, FullRecord().currentMonths);
    EXPECT_EQ(back.nextYearMonths, FullRecord().nextYearMonths);
}

TEST(AccountRecord, ReservedBytesSurviveAndDamagedInputIsRefused) {
    const Bytes in = testing::PatternBytes(AccountRecord::kLength);
    EXPECT_TRUE(testing::RoundTripsExactly<AccountRecord>(in));
    EXPECT_TRUE(testing::RoundTripsExactly<AccountRecord>(Bytes(AccountRecord::kLength, 0)));
    testing::ExpectDamagedInputHandled<AccountRecord>(account_offsets::kBalance, true);
}

TEST(AccountRecord, ClearingKeepsTheChartOrStartsOver) {
    const Bytes in = testing::PatternBytes(AccountRecord::kLength);
    AccountRecord r;
    ASSERT_TRUE(DecodeAccountRecord(in, &r).ok());
    ClearAccountRecord(r, false);
    Bytes out;
    EncodeAccountRecord(r, out);
    // Number, totals number, type, kind, name and the reserved amount and count stay as read.
    for (std::size_t i : {0, 1, 2, 3, 4, 5, 38, 62, 208, 215, 216, 217}) {
        EXPECT_EQ(out[i], in[i]) << "offset " << i;
    }
    EXPECT_TRUE(TextAt(out, 191, 1, ""));
    for (const auto& d : kDoubles) EXPECT_TRUE(DoubleAt(out, d.off, 0));
    for (std::size_t off : kCurrentMonthOffsets) EXPECT_TRUE(DoubleAt(out, off, 0));
    for (const auto& block : kBlocks) {
        for (std::size_t m = 0; m < 12; ++m) EXPECT_TRUE(DoubleAt(out, block.off + 8 * m, 0));
    }

    ClearAccountRecord(r, true);
    EncodeAccountRecord(r, out);
    Bytes blank(AccountRecord::kLength, 0);
    for (std::size_t i : {4, 5, 191}) blank[i] = ' ';
    std::memset(blank.data() + 38, ' ', 25);
    EXPECT_EQ(out, blank);
}

TEST(AccountRecord, TypeFollowsTheNumberRange) {
    const struct {
        int no;
        const char* type;
    } cases[] = {{99, ""},   {100, "A"}, {199, "A"}, {200, "L"}, {349, "L"},
                 {350, "Q"}, {399, "Q"}, {400, "R"}, {499, "R"}, {500, "E"},
                 {799, "E"}, {998, "E"}, {999, ""},  {1000, ""}, {-150, ""}};
    for (const auto& c : cases) EXPECT_EQ(AccountTypeForNumber(c.no), c.type) << c.no;
}

// Account 360 as created: number, blank totals number, "Q", "R", the name padded, blank purge
// mark, every amount zero.
Bytes CurrentEarningsBytes() {
    Bytes b(AccountRecord::kLength, 0);
    b[0] = 0x68;  // 360 = 0x0168
    b[1] = 0x01;
    b[4] = 'Q';
    b[5] = 'R';
    const std::string name = "CURRENT EARNINGS         ";
    std::memcpy(b.data() + 38, name.data(), 25);
    b[191] = ' ';
    return b;
}

TEST(AccountRecord, SystemAccounts) {
    const std::vector<AccountRecord> accounts = SystemAccounts();
    ASSERT_EQ(accounts.size(), 46u);
    EXPECT_EQ(accounts[0].accountNo, 100);
    EXPECT_EQ(accounts[4].accountNo, 101);
    EXPECT_EQ(accounts[45].accountNo, 680);
    std::set<int> numbers;
    for (const AccountRecord& a : accounts) {
        numbers.insert(a.accountNo);
        EXPECT_EQ(a.accountType, AccountTypeForNumber(a.accountNo)) << a.accountNo;
        const bool sub = a.accountKind == "S";
        EXPECT_TRUE(sub || a.accountKind == "R") << a.accountNo;
        EXPECT_EQ(a.totalsAccountNo, !sub ? 0 : a.accountNo == 266 ? 265 : 250) << a.accountNo;
    }
    EXPECT_EQ(numbers.size(), 46u);

    Bytes b;
    EncodeAccountRecord(accounts[25], b);
    EXPECT_EQ(b, CurrentEarningsBytes());

    EncodeAccountRecord(accounts[14], b);  // 231, a sub account of 250
    EXPECT_TRUE(Int16At(b, 0, 231));
    EXPECT_TRUE(Int16At(b, 2, 250));
    EXPECT_TRUE(TextAt(b, 4, 2, "LS"));
    EXPECT_TRUE(TextAt(b, 38, 25, "SOCIAL SECURITY PAYABLE"));

    EncodeAccountRecord(accounts[6], b);  // a name of the full 25 characters
    EXPECT_TRUE(TextAt(b, 38, 25, "BANK-DEBIT/CREDIT HOLDING"));
}

TEST(AccountRecord, CreateSystemAccountsAppendsAllOrNothing) {
    testing::TempDir dir;
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("acc.dta"), AccountRecord::kLength).ok());
    ASSERT_TRUE(CreateSystemAccounts(f).ok());
    ASSERT_EQ(f.count(), 46);
    Bytes b;
    ASSERT_TRUE(f.read(26, b).ok());
    EXPECT_EQ(b, CurrentEarningsBytes());
    AccountRecord r;
    ASSERT_TRUE(f.readRecord(5, &r).ok());
    EXPECT_EQ(r.accountNo, 101);
    EXPECT_EQ(r.name, "BANK-FOD HOLDING");

    // A file with room for 45 more records gets none of the 46.
    const std::string path = dir.file("full.dta");
    { std::ofstream out(path, std::ios::binary); }
    const auto size = static_cast<std::uintmax_t>(kMaxRecords - 45) * AccountRecord::kLength;
    std::filesystem::resize_file(path, size);
    RecordFile full;
    ASSERT_TRUE(full.open(path, AccountRecord::kLength).ok());
    const Status s = CreateSystemAccounts(full);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("full.dta"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

}  // namespace
}  // namespace store
