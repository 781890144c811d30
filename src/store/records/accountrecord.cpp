#include "store/records/accountrecord.h"

#include <iterator>
#include <utility>

namespace store {

namespace {

template <class Io, class Months>
void MapMonthBlock(Io& io, std::size_t off, Months& months) {
    for (std::size_t i = 0; i < months.size(); ++i) io.dbl(off + 8 * i, months[i]);
}

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace account_offsets;
    io.i16(kAccountNo, r.accountNo);
    io.i16(kTotalsAccountNo, r.totalsAccountNo);
    io.text(kAccountType, 1, r.accountType);
    io.text(kAccountKind, 1, r.accountKind);
    io.dbl(kSpareAmount1, r.spareAmount1);
    io.dbl(kSpareAmount2, r.spareAmount2);
    io.dbl(kDebitTotal, r.debitTotal);
    io.dbl(kCreditTotal, r.creditTotal);
    io.text(kName, 25, r.name);
    io.dbl(kBalance, r.balance);
    io.dbl(kSpareAmount3, r.spareAmount3);
    for (std::size_t m = 0; m < 12; ++m) io.dbl(kCurrentMonths[m], r.currentMonths[m]);
    io.dbl(kLastYearSpare1, r.lastYearSpare1);
    io.dbl(kLastYearSpare2, r.lastYearSpare2);
    io.dbl(kCarriedNextYearTotal, r.carriedNextYearTotal);
    io.text(kPurgeMark, 1, r.purgeMark);
    io.dbl(kNextYearTotal, r.nextYearTotal);
    MapMonthBlock(io, kTwoYearsBackMonths, r.twoYearsBackMonths);
    MapMonthBlock(io, kThreeYearsBackMonths, r.threeYearsBackMonths);
    MapMonthBlock(io, kLastYearMonths, r.lastYearMonths);
    MapMonthBlock(io, kNextYearMonths, r.nextYearMonths);
    MapMonthBlock(io, kFourYearsBackMonths, r.fourYearsBackMonths);
    MapMonthBlock(io, kFiveYearsBackMonths, r.fiveYearsBackMonths);
    MapMonthBlock(io, kSpareMonths, r.spareMonths);
}

struct SystemAccount {
    std::int16_t no;
    const char* name;
    const char* type;
    const char* kind;
    std::int16_t totalsNo;
};

constexpr SystemAccount kSystemAccounts[] = {
    {100, "BANK-TRUST HOLDING", "A", "R", 0},
    {102, "BANK-TRUST DEPOSIT", "A", "R", 0},
    {104, "BANK-GENERAL HOLDING", "A", "R", 0},
    {106, "BANK-GENERAL DEPOSIT", "A", "R", 0},
    {101, "BANK-FOD HOLDING", "A", "R", 0},
    {103, "BANK-FOD DEPOSIT", "A", "R", 0},
    {107, "BANK-DEBIT/CREDIT HOLDING", "A", "R", 0},
    {109, "BANK-DEBIT/CREDIT DEPOSIT", "A", "R", 0},
    {110, "EXCHANGE VARIANCE", "A", "R", 0},
    {120, "ACCOUNTS RECEIVABLE USD", "A", "R", 0},
    {121, "ACCOUNTS RECEIVABLE FOD", "A", "R", 0},
    {220, "ACCOUNTS PAYABLE USD", "L", "R", 0},
    {221, "ACCOUNTS PAYABLE FOD", "L", "R", 0},
    {230, "VACATION PAY HOLDING", "L", "R", 0},
    {231, "SOCIAL SECURITY PAYABLE", "L", "S", 250},
    {232, "MEDICARE PAYABLE", "L", "S", 250},
    {233, "EMPLOYEE TAXES PAYABLE", "L", "S", 250},
    {234, "FEDERAL UNEMP. TAX PAYABLE", "L", "R", 0},
    {235, "STATE UNEMP. TAX PAYABLE", "L", "R", 0},
    {240, "COMMISSION HOLDING USD", "L", "R", 0},
    {241, "COMMISSION HOLDING FOD", "L", "R", 0},
    {250, "PAYROLL REMITTANCE", "L", "R", 0},
    {265, "TAX PAYABLE", "L", "R", 0},
    {266, "TAX CREDITS", "L", "S", 265},
    {359, "RETAINED EARNINGS", "Q", "R", 0},
    {360, "CURRENT EARNINGS", "Q", "R", 0},
    {440, "MISCELLANEOUS REVENUES", "R", "R", 0},
    {450, "SERVICE CHARGES", "R", "R", 0},
    {460, "TOUR REVENUES", "R", "R", 0},
    {470, "CLIENT DISCOUNTS", "R", "R", 0},
    {505, "AIRLINE COS", "E", "R", 0},
    {510, "BUS/AUTO COS", "E", "R", 0},
    {515, "RAILWAY COS", "E", "R", 0},
    {520, "INSURANCE COS", "E", "R", 0},
    {525, "CRUISE COS", "E", "R", 0},
    {530, "HOTEL COS", "E", "R", 0},
    {540, "TOUR COS", "E", "R", 0},
    {545, "MISCELLANEOUS COS", "E", "R", 0},
    {660, "EMPLOYEE WAGES", "E", "R", 0},
    {661, "EMPLOYEE BENEFITS", "E", "R", 0},
    {662, "EMPLOYEE DEDUCTION1", "E", "R", 0},
    {663, "EMPLOYEE DEDUCTION2", "E", "R", 0},
    {664, "EMPLOYEE DEDUCTION3", "E", "R", 0},
    {665, "EMPLOYEE DEDUCTION4", "E", "R", 0},
    {670, "AGENT COMMISSIONS", "E", "R", 0},
    {680, "ARC VARIANCE", "E", "R", 0},
};
static_assert(std::size(kSystemAccounts) == kSystemAccountCount);

}  // namespace

void EncodeAccountRecord(const AccountRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeAccountRecord(ByteView bytes, AccountRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Account record (acc.dta)");
}

void ClearAccountRecord(AccountRecord& r, bool whole) {
    if (whole) {
        r = AccountRecord{};
        return;
    }
    AccountRecord cleared;
    cleared.accountNo = r.accountNo;
    cleared.totalsAccountNo = r.totalsAccountNo;
    cleared.accountType = std::move(r.accountType);
    cleared.accountKind = std::move(r.accountKind);
    cleared.name = std::move(r.name);
    cleared.raw = std::move(r.raw);
    r = std::move(cleared);
}

std::string AccountTypeForNumber(int accountNo) {
    if (accountNo >= 100 && accountNo <= 199) return "A";
    if (accountNo >= 200 && accountNo <= 349) return "L";
    if (accountNo >= 350 && accountNo <= 399) return "Q";
    if (accountNo >= 400 && accountNo <= 499) return "R";
    if (accountNo >= 500 && accountNo <= 998) return "E";
    return "";
}

std::vector<AccountRecord> SystemAccounts() {
    std::vector<AccountRecord> accounts;
    accounts.reserve(kSystemAccountCount);
    for (const SystemAccount& a : kSystemAccounts) {
        AccountRecord r;
        r.accountNo = a.no;
        r.totalsAccountNo = a.totalsNo;
        r.accountType = a.type;
        r.accountKind = a.kind;
        r.name = a.name;
        accounts.push_back(std::move(r));
    }
    return accounts;
}

Status CreateSystemAccounts(RecordFile& accounts) {
    if (!accounts.hasRoom(kSystemAccountCount)) {
        return Status::Error(NoRoomMessage(accounts.name()));
    }
    for (const AccountRecord& r : SystemAccounts()) {
        Status s = accounts.appendRecord(r);
        if (!s) return s;
    }
    return Status::Ok();
}

}  // namespace store
