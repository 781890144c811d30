#pragma once

// AccountRecord: one account of the general ledger in acc.dta (890 bytes a record). An account
// carries its running debit and credit totals, its balance in the account's natural sign, the net
// amount of each calendar month of the current year, the months already posted for the next year
// and five years of monthly history that the year end shifts along.
//
// On disk the twelve current-year months are neither contiguous nor in calendar order (June comes
// first, December after the purge mark); `currentMonths` is always in calendar order and the codec
// maps each month to its own offset. Every other month block is twelve doubles in calendar order.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/coding.h"
#include "store/recordfile.h"

namespace store {

struct AccountRecord {
    static constexpr std::size_t kLength = 890;

    std::int16_t accountNo = 0;        // 100..999, unique
    std::int16_t totalsAccountNo = 0;  // sub account: its totals account; standard account: 0
    std::string accountType;           // "A", "L", "Q", "R", "E" or blank, from the number range
    std::string accountKind;           // "R" standard account, "S" sub account
    double spareAmount1 = 0;           // never posted; cleared with the totals
    double spareAmount2 = 0;           // as spareAmount1
    double debitTotal = 0;             // debits posted since the last year end
    double creditTotal = 0;            // credits posted since the last year end
    std::string name;                  // 25; its first five characters are the name-index key
    double balance = 0;                // natural sign: debit-natural for "A" and "E"
    double spareAmount3 = 0;           // cleared with the totals
    std::array<double, 12> currentMonths{};  // index 0 = January
    double lastYearSpare1 = 0;               // spareAmount1 at the last year end
    double lastYearSpare2 = 0;               // spareAmount2 at the last year end
    double carriedNextYearTotal = 0;         // nextYearTotal as computed at the last year end
    std::string purgeMark;                   // "X": remove at the next purge of records
    double nextYearTotal = 0;                // net of the postings dated after the year-end date
    std::array<double, 12> twoYearsBackMonths{};
    std::array<double, 12> threeYearsBackMonths{};
    std::array<double, 12> lastYearMonths{};
    std::array<double, 12> nextYearMonths{};  // postings dated after the year-end date
    std::array<double, 12> fourYearsBackMonths{};
    std::array<double, 12> fiveYearsBackMonths{};
    std::array<double, 12> spareMonths{};  // cleared with the totals

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace account_offsets {
constexpr std::size_t kAccountNo = 0;
constexpr std::size_t kTotalsAccountNo = 2;
constexpr std::size_t kAccountType = 4;
constexpr std::size_t kAccountKind = 5;
constexpr std::size_t kSpareAmount1 = 6;
constexpr std::size_t kSpareAmount2 = 14;
constexpr std::size_t kDebitTotal = 22;
constexpr std::size_t kCreditTotal = 30;
constexpr std::size_t kName = 38;
constexpr std::size_t kBalance = 63;
constexpr std::size_t kSpareAmount3 = 71;
constexpr std::size_t kCurrentJune = 79;
constexpr std::size_t kCurrentJanuary = 87;
constexpr std::size_t kCurrentFebruary = 95;
constexpr std::size_t kCurrentMarch = 103;
constexpr std::size_t kCurrentApril = 111;
constexpr std::size_t kCurrentMay = 119;
constexpr std::size_t kCurrentJuly = 127;
constexpr std::size_t kCurrentAugust = 135;
constexpr std::size_t kCurrentSeptember = 143;
constexpr std::size_t kCurrentOctober = 151;
constexpr std::size_t kCurrentNovember = 159;
constexpr std::size_t kLastYearSpare1 = 167;
constexpr std::size_t kLastYearSpare2 = 175;
constexpr std::size_t kCarriedNextYearTotal = 183;
constexpr std::size_t kPurgeMark = 191;
constexpr std::size_t kCurrentDecember = 192;
constexpr std::size_t kNextYearTotal = 200;
constexpr std::size_t kSpareAmount4 = 208;        // reserved double
constexpr std::size_t kSpareCount = 216;          // reserved int16
constexpr std::size_t kTwoYearsBackMonths = 218;  // 12 doubles each, January first
constexpr std::size_t kThreeYearsBackMonths = 314;
constexpr std::size_t kLastYearMonths = 410;
constexpr std::size_t kNextYearMonths = 506;
constexpr std::size_t kFourYearsBackMonths = 602;
constexpr std::size_t kFiveYearsBackMonths = 698;
constexpr std::size_t kSpareMonths = 794;
constexpr std::size_t kEnd = kSpareMonths + 96;
static_assert(kEnd == AccountRecord::kLength);

// Offset of each current-year month, in calendar order (index 0 = January).
constexpr std::array<std::size_t, 12> kCurrentMonths = {
    kCurrentJanuary,   kCurrentFebruary, kCurrentMarch,    kCurrentApril,
    kCurrentMay,       kCurrentJune,     kCurrentJuly,     kCurrentAugust,
    kCurrentSeptember, kCurrentOctober,  kCurrentNovember, kCurrentDecember};
}  // namespace account_offsets

void EncodeAccountRecord(const AccountRecord& r, Bytes& out);
Status DecodeAccountRecord(ByteView bytes, AccountRecord* r);

inline void Encode(const AccountRecord& r, Bytes& out) { EncodeAccountRecord(r, out); }
inline Status Decode(ByteView b, AccountRecord* r) { return DecodeAccountRecord(b, r); }

// Clears an account. Without `whole`, every amount (totals, balance, spare amounts, all month
// blocks) and the purge mark are cleared and the chart data stays: the year end's clearing form.
// With `whole`, number, totals number, type, kind and name are cleared too and the record starts
// over as a new one (its reserved bytes are no longer carried from the record it held).
void ClearAccountRecord(AccountRecord& r, bool whole);

// The type letter an account number gets when the account is created: "A" 100-199, "L" 200-349,
// "Q" 350-399, "R" 400-499, "E" 500-998; blank for 999 and for any number outside 100..998.
std::string AccountTypeForNumber(int accountNo);

constexpr int kSystemAccountCount = 46;

// The built-in chart, in the order the accounts are created (record 1 is account 100): all
// amounts zero, purge mark blank, standard accounts except the sub accounts 231, 232 and 233 (of
// totals account 250) and 266 (of 265).
std::vector<AccountRecord> SystemAccounts();

// Appends the system accounts to an account file (meant for an empty one). Room for all of them
// is checked first, so a file without room is left as it was; an append error is returned as is.
Status CreateSystemAccounts(RecordFile& accounts);

}  // namespace store
