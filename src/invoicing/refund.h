#pragma once

// The refund that an edit lowering the cash received leaves due: the refund cheque to the client
// (printed, or written by hand and only recorded), filed as a paid PayableRecord (status "T",
// reference "REFUND", supplier 0) in pyd.dta. A refund posts nothing to the ledger.

#include <cstdint>
#include <string>
#include <string_view>

#include "store/datastore.h"
#include "store/records/payablerecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace invoicing {

struct Refund {
    std::string payee;     // the invoice's name at opening, editable
    double amount = 0;     // cash before the edit less cash after it
    bool foreign = false;  // FOD invoice
    std::int32_t invoiceNo = 0;
    std::string travelTo;
};

// The next cheque number of the refund's currency.
std::int16_t ProposedRefundCheque(const store::DataStore& store, bool foreign);

// "&Check #" on leaving: a value above 31000 keeps its last four characters.
std::string CheckBoxOnLeaving(std::string_view text);

// The record a refund files.
store::PayableRecord RefundRecord(const Refund& refund, std::int16_t chequeNo,
                                  const std::string& today);

// "No Check": files the refund under the typed number (0 means the proposed one); the counter is
// left alone.
store::Status FileHandWrittenRefund(store::DataStore& store, const Refund& refund,
                                    std::int16_t chequeNo);

// Prints the refund cheque face of the settings' form size on an open sink (60 lines for
// `chequeSize11` "Y", else 42 lines with the top margin).
store::Status PrintRefundCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                                const Refund& refund, std::int16_t chequeNo,
                                const std::string& date);

// After a printed cheque: the currency's counter becomes the number + 1 and the refund is filed
// under the printed number.
store::Status FilePrintedRefund(store::DataStore& store, const Refund& refund,
                                std::int16_t chequeNo);

}  // namespace invoicing
