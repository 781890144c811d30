#pragma once

// The purge of the payables lines (pyd.dta) to a purge date P (a DayNumber; the question and the
// year-end check are ledger::DetailPurgeDate): the lines whose entryDate is after P are kept;
// older lines only while their status is "Y", "B" or "M" and their balance or commission is not
// within 0.005 of zero, or while the sales agent's share is still held for a later run
// (agentMark "J"), which a purge must not lose. The new file is staged whole in the open batch,
// the old one kept as pyd.bak.

#include <cstdint>

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/status.h"

namespace payables {

bool KeepPayableLine(const store::PayableRecord& line, std::int32_t purgeDate);
store::Status StagePayablesPurge(store::DataStore& store, std::int32_t purgeDate, int* removed);

}  // namespace payables
