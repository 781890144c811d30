#pragma once

// JournalRecord: one line of the general journal acd.dta (79 bytes a record), in posting order.
// Lines are only appended by posting; the bank reconciliation later rewrites `entryCode`, the
// commission-tax payment rewrites `taxStatus`, and the purges rewrite the file. A line whose
// `accountNo` is 0 (the placeholder written first into an empty journal) is skipped by readers.

#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct JournalRecord {
    static constexpr std::size_t kLength = 79;

    std::string entryDate;       // 8, dd-mm-yy
    std::int16_t accountNo = 0;  // 0 = placeholder line
    std::string reference;       // 10: invoice number, cheque number, "ADJUST ACC", ...
    std::int32_t chequeNo = 0;   // cheque or document number; 0 when none
    std::string description;     // 32
    double debitAmount = 0;      // the amount of a debit line, else 0
    double creditAmount = 0;     // the amount of a credit line, else 0
    std::string accountType;     // the account's type at posting time
    std::string accountKind;     // the account's kind at posting time, "R" or "S"
    std::string entryCode;       // "I", "X", "Q", "C", blank, or a letter of the posting screen
    std::int16_t taxStatus = 0;  // 100: a line of account 265 whose tax has been paid over
    std::int16_t journalNo = 0;  // journal number on the lines the caller chooses; else 0

    Bytes raw;  // the bytes as read; written back under the fields
};

namespace journal_offsets {
constexpr std::size_t kEntryDate = 0;
constexpr std::size_t kAccountNo = 8;
constexpr std::size_t kReference = 10;
constexpr std::size_t kChequeNo = 20;
constexpr std::size_t kDescription = 24;
constexpr std::size_t kDebitAmount = 56;
constexpr std::size_t kCreditAmount = 64;
constexpr std::size_t kAccountType = 72;
constexpr std::size_t kAccountKind = 73;
constexpr std::size_t kEntryCode = 74;
constexpr std::size_t kTaxStatus = 75;
constexpr std::size_t kJournalNo = 77;
constexpr std::size_t kEnd = kJournalNo + 2;
static_assert(kEnd == JournalRecord::kLength);
}  // namespace journal_offsets

void EncodeJournalRecord(const JournalRecord& r, Bytes& out);
Status DecodeJournalRecord(ByteView bytes, JournalRecord* r);

inline void Encode(const JournalRecord& r, Bytes& out) { EncodeJournalRecord(r, out); }
inline Status Decode(ByteView b, JournalRecord* r) { return DecodeJournalRecord(b, r); }

}  // namespace store
