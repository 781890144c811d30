#pragma once

// The supplier records of pyb.dta as the Supplier Records screen keeps them: the form, the
// supplier types, currencies and commission-tax choices, the commission check, the add and edit
// saves with their numbering and index upkeep (the rules client records follow), the purge mark,
// the look-up of the supplier box, the "T" and "B" overrides, and the copy and paste of an
// address as one comma-separated text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/masterrecords.h"
#include "store/records/supplierrecord.h"
#include "store/status.h"

namespace payables {

using store::OverrideOutcome;
using store::TotalsOverride;

// The supplier types as the list shows them, spaces included; the class letter is the first
// letter of the trimmed text.
inline constexpr std::array<const char*, 10> kSupplierTypes{
    " AIRLINE  ", " BUS/AUTO ", " CRUISE   ", " EXPENSES ", " HOTEL    ",
    " INSURANCE", " MISC     ", " OTHER    ", " RAILWAY  ", " TOUR CO  ",
};
inline constexpr int kNoSupplierType = -1;

// A save refused for "Comm .##" out of its range; nothing is written.
inline constexpr const char* kCommissionRateRefused =
    "Comm .## is the commission as a fraction, from 0 to 0.99 (.10 for 10%). Nothing was saved.";

inline constexpr std::array<const char*, 2> kCurrencies{" USD ", " FOD "};
inline constexpr int kHomeCurrency = 0;
inline constexpr int kForeignCurrency = 1;

inline constexpr std::array<const char*, 2> kCommissionTaxChoices{" YES", " NO "};
inline constexpr int kCommissionTaxYes = 0;
inline constexpr int kCommissionTaxNo = 1;

// The class letter of a type index: the first letter of its trimmed text; "M" for no type.
std::string SupplierClassOf(int supplierType);
// The type a stored class shows: the first type whose letter is the class, else " TOUR CO  ".
int SupplierTypeOf(std::string_view supplierClass);

// The nine boxes of a supplier's address, in the order Copy and Paste carry them.
struct SupplierAddress {
    std::string name;
    std::string street;
    std::string street2;
    std::string city;
    std::string zipCode;
    std::string phone;
    std::string phone2;
    std::string taxNumber;
    std::string email;
    friend bool operator==(const SupplierAddress&, const SupplierAddress&) = default;
};
inline constexpr int kAddressFields = 9;

// The boxes of the Supplier Records screen, as typed.
struct SupplierForm {
    SupplierAddress address;
    std::string commissionRate;  // "Comm .##"
    int supplierType = kNoSupplierType;
    int currency = kHomeCurrency;
    int commissionTax = kCommissionTaxNo;
    bool purge = false;  // "Pur&ge"
    friend bool operator==(const SupplierForm&, const SupplierForm&) = default;
};

// The form showing a record: "Comm .##" empty for 0, Comm Tax " NO " unless the field is
// "YES", the purge box ticked for "X", " FOD " for the flag "Y", and the type of the class.
SupplierForm FormFromSupplier(const store::SupplierRecord& r);

// "Comm .##" takes 0 to 0.99; anything else is refused on leaving the box (beep, box emptied,
// focus kept) and again at saving.
bool CommissionRateAllowed(std::string_view text);

// Collects the form into the record: texts trimmed, `spareNo` 0, the rate by value, "YES" or
// "NO ", "Y" or "N", the class of the type, and the purge mark "X" only when ticked and the
// record's balance allows it (the tick stays on the screen either way). Number and totals are
// left as they are.
void CollectSupplier(const SupplierForm& form, store::SupplierRecord& r);

int NextSupplierNumber(const store::DataStore& store);

struct SupplierSaveResult {
    store::Status status;  // a failure has already been shown (or beeped)
    bool saved = false;
    std::int16_t supplierNo = 0;
    int recordNo = 0;
    bool rateRefused = false;  // "Comm .##" was out of range; focus goes back there
};

inline constexpr const char* kNoSupplierNumberMessage =
    "Every supplier number from 100 to 9999 is in use. Purge Outdated Records first.";

// Add mode: reloads the supplier indexes, takes the next number at this moment and appends a
// cleared record holding the form. With no number free nothing is written.
SupplierSaveResult AddSupplier(store::DataStore& store, const SupplierForm& form);
// Edit mode: rewrites the record read from `recordNo`; a changed name moves its own NameIndex
// entry. On success `record` holds what was written.
SupplierSaveResult SaveSupplier(store::DataStore& store, int recordNo,
                                store::SupplierRecord& record, const SupplierForm& form);

// The supplier box on leaving: three or more digits are looked up ("Supplier Not Found", title
// "Attention", when missing: the screen empties the box and keeps the focus); one or two digits
// do nothing; letters give the supplier pick-list lines.
struct SupplierLookup {
    enum class Kind { Nothing, Found, NotFound, List };
    Kind kind = Kind::Nothing;
    store::SupplierRecord record;
    int recordNo = 0;
    std::vector<std::string> lines;
};
SupplierLookup LookUpSupplier(store::DataStore& store, std::string_view typed);
// Reads the supplier of a pick-list line (the number is in its first four characters).
SupplierLookup PickSupplier(store::DataStore& store, std::string_view line);

// "T" ("Edits Supplier Purchases! Continue?") and "B" ("Edits Supplier Balance! Continue?").
OverrideOutcome OverrideSupplierTotals(store::DataStore& store, int recordNo,
                                       store::SupplierRecord& record, TotalsOverride which,
                                       std::string_view amountText);

std::vector<std::string> SupplierTotalsLines(const store::SupplierRecord& r);

// "Copy": the nine fields, each followed by a comma.
std::string CopyAddressText(const SupplierAddress& address);

// "Paste": the text is read character by character and upper-cased; each comma ends a field,
// which goes to the next of the nine places in order (the e-mail lower-cased). Returns the
// fields that were ended by a comma, at most nine: text after the last comma and commas beyond
// the ninth are ignored, and the places after the last field are left to the caller as they are.
std::vector<std::string> PasteAddressFields(std::string_view text);

// Puts pasted fields into the places of an address in order; the other places keep their text.
void ApplyPastedFields(const std::vector<std::string>& fields, SupplierAddress& address);

}  // namespace payables
