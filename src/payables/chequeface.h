#pragma once

// The face of every payables cheque (direct payables, the cheque run, refunds, agent commissions
// and tax remittances) printed on the pre-printed 8 1/2 x 11 or 8 1/2 x 7 inch form, and the
// amount-in-words line that every cheque of the system carries.
//
// The face is written with ReportSink::placeLine at fixed line positions of the page, so the
// printer back end puts line n where the form expects it and the capture back end shows exactly
// what lands on each line. Columns assume a 12-point fixed-pitch font: text "after n spaces"
// starts in column n + 1.

#include <cstdint>
#include <string>

#include "store/datastore.h"
#include "store/records/settingsrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace payables {

inline constexpr int kAmountInWordsLength = 75;

// The amount-in-words line: 6 spaces, the words, asterisks to column 70, 2 spaces and the cents
// (".56", or three blanks for none); exactly 75 characters. A fraction of 0.995 or more counts
// as the next whole dollar. Amounts of 100000 and above are written as "******", the dollars
// right-aligned in 8 and " DOLLARS ". An amount under one dollar (or not a number) gives an
// empty line: nothing is printed.
std::string AmountInWords(double amount);

// The words part alone for whole dollars 1..99999 ("TWO THOUSAND  DOLLARS "), as the line holds
// it; empty outside that range.
std::string DollarsInWords(int dollars);

struct ChequePayee {
    std::string name;  // printed in all its 32 characters beside the amount
    std::string street;
    std::string street2;
    std::string city;
    std::string zipCode;
};

struct ChequeFace {
    ChequePayee payee;
    std::string date;  // dd-mm-yy
    double amount = 0;
    std::int32_t chequeNumber = 0;
};

// Line positions of a cheque page: 60 for the 11-inch form (`chequeSize11` "Y"), else 42.
int ChequePageHeight(const store::SettingsRecord& settings);

// The printer font of cheques: the settings' font name for the form, "Courier New" when empty.
// The caller gives it to the printer back end when it opens the page.
std::string ChequeFontName(const std::string& settingsFont);

// The first line position of the 7-inch face: the settings' `chequeTopMargin` as a whole number
// (the fraction dropped). Fails when the margin is negative, not a number, or so large that the
// face would run off the 42-line page.
store::Status ChequeTopMargin(const store::SettingsRecord& settings, int* topMargin);

// Prints the face on the current page of an open sink, in the form size of the settings (the
// sink is to be opened with ChequePageHeight). The caller prints its stub below and ends the
// report. Fails without printing when the top margin is unusable.
//   11-inch: line 0 a single blank; 1 cheque number after 65 spaces; 2 date after 66; 7 the
//   payee name after 10, 27 spaces and the amount in 10; 9 the amount in words; 11-15 name and
//   address after 10.
//   7-inch, T the top margin: T+1 cheque number after 70 spaces; T+6 the amount in words; T+8
//   date after 48, 6 spaces and the amount in 10; T+9 to T+13 name and address after 6.
// The cheque number is printed as a number: one blank before it and one after.
store::Status PrintChequeFace(store::ReportSink& sink, const store::SettingsRecord& settings,
                              const ChequeFace& face);

// The "Print test page" of "Set Printer": the face of a sample cheque (sample payee, today's
// date, 1234.56, cheque number 1001) on plain paper in the settings' cheque size, so the user
// can hold it against a pre-printed form. Opens and ends the sink itself; no counter moves. An
// unusable top margin is shown to the user (title "Attention") and nothing is printed; a failure
// of the back end is left in the sink's status.
void PrintChequeTestPage(store::DataStore& store, store::ReportSink& sink);

}  // namespace payables
