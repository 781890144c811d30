#pragma once

// The scratch file pyx of the working directory: the six detail lines of the invoice being
// entered or edited, one PayableRecord each (records 1 to 6, per-unit values). It is created
// with six blank records when a new invoice or an edit starts (an earlier pyx is deleted first)
// and deleted when the invoice is saved or cleared and at shut-down.

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/status.h"

namespace invoicing {

inline constexpr int kDetailLines = 6;
inline constexpr const char* kScratchFileName = "pyx";

// Deletes any pyx and writes six blank records.
store::Status CreateScratchFile(store::DataStore& store);
// Deletes pyx; a missing file is no error.
store::Status DeleteScratchFile(store::DataStore& store);
bool ScratchFileExists(const store::DataStore& store);

// Line 1..6 of pyx.
store::Status ReadScratchLine(const store::DataStore& store, int lineNo, store::PayableRecord* r);
store::Status WriteScratchLine(store::DataStore& store, int lineNo, const store::PayableRecord& r);

}  // namespace invoicing
