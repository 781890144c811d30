#pragma once

// The purges of the ledger's maintenance menu.
//
// "Purge &Records" removes the accounts, suppliers, clients and employees marked "X" and the
// client profiles whose client is gone, in one commit (every old file kept as .bak). A marked
// account, supplier or client whose balance is not within 0.01 of 0 is kept and named to the
// user: removing it would lose an amount the books still carry.
//
// The purges of detail files share their first steps here (DetailPurgeDate); each kind keeps
// its own rule with the file's owner: the journal here, receipts and invoices in receivables,
// payables lines in payables, pays in payroll. Each is one commit of the file it rewrites (and
// the files that go with it), the old file kept as .bak.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/journalrecord.h"
#include "store/status.h"

namespace ledger {

struct MarkedPurgeResult {
    bool done = false;              // committed
    std::vector<std::string> kept;  // marked records kept for their balance, as named
    std::string message;            // the failure, as shown
    int accounts = 0, suppliers = 0, clients = 0, profiles = 0, employees = 0;  // removed
};

// Stages the purge of marked records in the open batch; no question, no message.
store::Status StageMarkedPurge(store::DataStore& store, MarkedPurgeResult& result);

// "Purge &Records": asks "This Deletes All Marked(X) Records", purges in one commit and tells the
// user which marked records were kept.
MarkedPurgeResult PurgeMarkedRecords(store::DataStore& store);

// The first steps of every purge of a detail file: the question, then the purge date P of the
// typed end date; a date after the year-end date is refused with "Date Exceeds Year-End".
// Nothing when the user cancels or the date is refused (or cannot be read: a beep).
std::optional<std::int32_t> DetailPurgeDate(store::DataStore& store, const std::string& endDate);

// The journal lines a purge to P keeps: those dated after P, and the lines of account 265 on or
// before P whose tax has not been paid over (taxStatus not 100).
bool KeepJournalLine(const store::JournalRecord& line, std::int32_t purgeDate);

// Stages the journal purge to P in the open batch; `removed` counts the lines dropped.
store::Status StageJournalPurge(store::DataStore& store, std::int32_t purgeDate, int* removed);

// Commits one staged detail purge and tells the user of a failure; true once on file.
bool CommitDetailPurge(store::DataStore& store,
                       const std::function<store::Status(store::DataStore&)>& stage);

}  // namespace ledger
