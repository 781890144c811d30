#include "ledger/ledgercheck.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "ledger/adjustment.h"
#include "ledger/posting.h"
#include "store/coding.h"
#include "store/records/accountrecord.h"
#include "store/records/journalrecord.h"
#include "store/reportrequest.h"

namespace ledger {

using store::Status;

namespace {

std::string Money(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

template <class R>
Status ReadAll(const store::RecordFile& file, const char* name,
               const std::function<void(const R&)>& each) {
    if (!file.isOpen()) return Status::Error(std::string("The file ") + name + " is not open.");
    return store::ForEachRecord<R>(file, [&](int, const R& r) { each(r); });
}

}  // namespace

Status CheckLedger(const store::DataStore& store) {
    double debits = 0;
    double credits = 0;
    double revenue = 0;
    double expenses = 0;
    double earnings = 0;
    bool haveEarnings = false;
    Status s = ReadAll<store::AccountRecord>(store.file(store::FileId::Accounts), "acc.dta",
                                             [&](const store::AccountRecord& a) {
                                                 if (a.accountNo == kCurrentEarnings) {
                                                     earnings += a.balance;
                                                     haveEarnings = true;
                                                     return;
                                                 }
                                                 if (a.accountKind == "S") return;
                                                 debits += a.debitTotal;
                                                 credits += a.creditTotal;
                                                 if (a.accountType == "R") revenue += a.balance;
                                                 if (a.accountType == "E") expenses += a.balance;
                                             });
    if (!s) return s;

    double adjustedDebits = 0;
    double adjustedCredits = 0;
    s = ReadAll<store::JournalRecord>(
        store.file(store::FileId::Journal), "acd.dta", [&](const store::JournalRecord& j) {
            if (j.accountNo == 0 || j.accountNo == kCurrentEarnings) return;
            if (j.reference != kAdjustmentReference || !store::Trim(j.entryCode).empty()) return;
            if (j.accountKind == "S") return;
            adjustedDebits += j.debitAmount;
            adjustedCredits += j.creditAmount;
        });
    if (!s) return s;

    std::string problems;
    const double d = debits - adjustedDebits;
    const double c = credits - adjustedCredits;
    if (!(std::fabs(d - c) <= kLedgerTolerance)) {
        problems += "the debits " + Money(d) + " and credits " + Money(c) +
                    " of the standard accounts (adjustments of " + Money(adjustedDebits) +
                    " Dr and " + Money(adjustedCredits) + " Cr set aside) differ by " +
                    Money(d - c) + ".";
    }
    const double profit = revenue - expenses;
    if (haveEarnings && !(std::fabs(earnings - profit) <= kLedgerTolerance)) {
        if (!problems.empty()) problems += " ";
        problems += "Account 360 holds " + Money(earnings) + " but revenue " + Money(revenue) +
                    " less expenses " + Money(expenses) + " is " + Money(profit) + ".";
    }
    if (!haveEarnings && std::fabs(profit) > kLedgerTolerance) {
        if (!problems.empty()) problems += " ";
        problems += "Account 360 is missing while revenue less expenses is " + Money(profit) + ".";
    }
    if (problems.empty()) return Status::Ok();
    problems[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problems[0])));
    return Status::Error(problems);
}

}  // namespace ledger
