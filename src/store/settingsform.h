#pragma once

// The Default Settings screen's rules, apart from its widgets: what its boxes show when it
// opens, how their texts go back into the settings record when it saves, the checks of its
// number boxes, the year-end question and the data path. The screen reads its boxes into a
// SettingsForm, calls these functions and shows the result.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "store/datastore.h"
#include "store/records/settingsrecord.h"
#include "store/status.h"

namespace store {

inline constexpr const char* kDefaultAgencyName = "ORVEL FOR TRAVEL";
inline constexpr const char* kSettingsFont = "Courier New";
inline constexpr const char* kYearEndChangeQuestion =
    "Have You Purged for Year-End?\nOK to Change, CANCEL for old Date";
inline constexpr const char* kYearEndMissingQuestion = "Enter Year-End Date Before Posting";

// Field widths of the screen's text boxes (the widths of their record fields).
namespace settings_widths {
constexpr int kAgencyName = 34;
constexpr int kStreet = 25;
constexpr int kCity = 15;
constexpr int kStateCode = 2;
constexpr int kZip = 11;
constexpr int kPhone = 12;
constexpr int kFax = 15;
constexpr int kBusinessNumber = 14;
constexpr int kIata = 8;
constexpr int kAccessCode = 8;
constexpr int kSmtpServer = 40;
constexpr int kEmailAddress = 40;
constexpr int kLogoAddress = 50;
constexpr int kFont = 20;
constexpr int kDataPath = 45;
// Number boxes: as many characters as the largest value they take needs.
constexpr int kJournalNumber = 7;   // 30000, or a value with decimals to be rounded
constexpr int kInvoiceNumber = 10;  // up to 2147483647
constexpr int kRate = 10;
constexpr int kChequeTopMargin = 3;
}  // namespace settings_widths

// The smallest and largest journal number the counter may hold.
inline constexpr std::int16_t kFirstJournalNumber = 1;
inline constexpr std::int16_t kLastJournalNumber = 30000;

// The contents of the screen's boxes, as texts in the books' one-byte characters.
struct SettingsForm {
    // "Agency Data"
    std::string agencyName;
    std::string street;
    std::string city;
    std::string stateCode;
    std::string zip;
    std::string phone;
    std::string fax;
    std::string businessNumber;
    std::string iata;
    // " Program Settings"
    std::string yearEnd;  // date text; "" when no year-end date is set
    std::string accessCode;
    std::string journalNumber;
    std::string fodRate;
    std::string commissionTaxRate;
    std::string invoiceNumber;
    bool supplierCurrencyInvoice = false;
    bool helpTips = false;
    std::string smtpServer;
    std::string emailAddress;
    std::string logoAddress;
    // " Printer Settings"
    bool invoiceSize7 = false;  // the 8 1/2 x 7 invoice option, else 8 1/2 x 11
    bool chequeSize11 = false;  // the 8 1/2 x 11 cheque option, else 8 1/2 x 7
    std::string chequeTopMargin;
    bool printAgencyOn11 = false;
    std::string font7;
    std::string font11;
    int fontChoice = 0;  // position in the (hidden) font list
    int station = 0;     // position in the (hidden) station selector: 0 "Server", the only one
    // Below the tabs
    std::string dataPath;
};

// The value of a number box as a user reads it: leading spaces skipped, an optional sign, digits
// with at most one decimal point, up to the first other character; 0 when there is no number
// ("12.5X" gives 12.5, "X" gives 0).
double NumberBoxValue(std::string_view text);

// The journal number a box holds: its value rounded to a whole number, when that is 1 to 30000;
// nothing otherwise (the box refuses it).
std::optional<std::int16_t> JournalNumberOf(std::string_view text);
// The invoice number a box holds: its whole value, raised to 1000 when below 1000; nothing when
// it is above what the 32-bit counter holds (the box refuses it).
std::optional<std::int32_t> InvoiceNumberOf(std::string_view text);

// A number as its box shows it: the shortest text that reads back as the same single value
// ("1.4", "0.07", "3"); "" for 0 when `blankWhenZero`.
std::string NumberBoxText(float value, bool blankWhenZero);

// Opening the screen: the shared copy's invoice counter is raised to 1000 and its journal
// counter set to 1 when it is 0, its station number set to 0; then the boxes' contents are
// returned (texts trimmed, the agency name "ORVEL FOR TRAVEL" when it is empty, both fonts
// "Courier New", the year end as date text when set).
SettingsForm OpenSettingsForm(SettingsRecord& settings);

// True when leaving the year-end box with `boxText` must ask kYearEndChangeQuestion: a year-end
// date was set before (the stored DayNumber is above 100) and the box's date differs from it.
bool YearEndChangeNeedsQuestion(std::int32_t storedYearEnd, std::string_view boxText);

// The data path as it is stored: trimmed, and when it sorts after "!" a "/" appended unless it
// ends in one. A blank path stays blank (the working directory).
std::string StoredDataPath(std::string_view boxText);

// Copies the boxes into a settings record over the values it holds; fields the screen does not
// show (counters of other screens, payroll defaults, reserved bytes) stay as they are. The
// number boxes must have passed JournalNumberOf and InvoiceNumberOf.
void ApplySettingsForm(const SettingsForm& form, SettingsRecord& settings);

// An access code counts as no code when it sorts before "1" (start-up erases it), so a code the
// user sets must begin with "1" or above: a letter or a digit from 1 to 9. An empty box sets no
// code.
bool AccessCodeAllowed(std::string_view boxText);
inline constexpr const char* kAccessCodeRefused =
    "An access code must begin with a letter or a digit from 1 to 9. A code that begins with 0, "
    "a space or a mark such as - or . would be erased at the next start and leave the books "
    "open. Nothing was saved.";

enum class SettingsSaveOutcome {
    Saved,        // record 1 was written
    Cancelled,    // "Enter Year-End Date Before Posting" was answered Cancel: nothing written
    Refused,      // a number box holds what its field cannot: nothing written
    CodeRefused,  // the access code would be erased at the next start (kAccessCodeRefused)
    Failed,       // writing record 1 failed (status says why)
};

struct SettingsSaveResult {
    SettingsSaveOutcome outcome = SettingsSaveOutcome::Saved;
    // The data directory changed (or the files were not open): every file was closed and the
    // books loaded again under the new path. The caller clears the invoice screen.
    bool booksReloaded = false;
    Status status;
};

// "Sa&ve": reads record 1 of dfl.dta again into the shared copy (so fields other screens wrote
// meanwhile are kept), builds the new record from it and the boxes, asks
// kYearEndMissingQuestion when the year-end box is empty (Cancel writes nothing and leaves the
// shared copy as read), and writes record 1. When the data path differs from `pathInForce` (the
// path the screen opened with) or the record files are not open, every file is closed and
// LoadDataStore runs again, under the busy pointer.
SettingsSaveResult SaveSettingsForm(DataStore& store, const SettingsForm& form,
                                    std::string_view pathInForce);

// The access-code screen's comparison: both codes trimmed and in capitals (letters of Latin-1
// too), compared byte by byte.
bool AccessCodeMatches(std::string_view entered, std::string_view stored);

}  // namespace store
