#pragma once

// Service vouchers (vcd.dta) and their pick lists (record 1 of vcr.dta): numbering, saving a new
// voucher and an edit, the voucher list, the whole-file delete, the lists' "Add" and "Del", the
// hand-over of the supplier's commission to the miscellaneous income register (pyd.dta), and
// the printed voucher. Every command that writes is one commit.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/datastore.h"
#include "store/records/supplierrecord.h"
#include "store/records/voucherrecord.h"
#include "store/reportsink.h"
#include "store/status.h"

namespace travel {

inline constexpr const char* kDeleteVoucherQuestion = "Delete voucher?";
inline constexpr const char* kIncomeQuestion = "Add to Misc. Income Register?";
inline constexpr const char* kNoCommissionMessage = "No Supplier Commission Entered";
inline constexpr const char* kSelectSupplierMessage = "Select a Supplier";
inline constexpr const char* kSupplierNotFoundMessage = "Supplier Not Found";
inline constexpr const char* kSaveBeforePrintingVoucher = "Save before printing.";
inline constexpr const char* kSaveEditQuestion = "Save Edit?";

// The four pick lists of the voucher screen, in the order of their slots in vcr.dta.
enum class PickList { Service1 = 0, Service2 = 1, Payment = 2, Extras = 3 };
inline constexpr std::size_t kPickLists = 4;

// Record 1 of vcr.dta; a missing or empty file reads as blanks and zero.
store::VoucherTextRecord ReadVoucherTexts(const store::DataStore& store);
// The entries in use of a list (trimmed text sorting after "1"), in slot order. A voucher's
// choice is a position in this list.
std::vector<std::string> ListEntries(const store::VoucherTextRecord& texts, PickList list);
// The number the screen proposes: the last saved number + 1 (1 for the first voucher).
std::int32_t NextVoucherNumber(const store::DataStore& store);

enum class ListChange { Done, Refused, Full };
// "Add": a text whose trimmed form sorts before "1" is refused (the caller beeps); a list
// holding its 26 entries is full and nothing is written (the caller beeps and says so);
// otherwise the list's slots are refilled with its entries and the new text, in order, and
// record 1 of vcr.dta is written in one commit.
ListChange AddListEntry(store::DataStore& store, PickList list, const std::string& text,
                        store::Status* status);
// "Del": removes the entry at `position` (none when out of range) and rewrites the list.
store::Status DeleteListEntry(store::DataStore& store, PickList list, int position);

// What the screen holds for a voucher.
struct VoucherForm {
    std::int32_t voucherNo = 0;
    std::int16_t supplierNo = 0;
    std::array<std::int16_t, kPickLists> choices{-1, -1, -1, -1};  // -1: nothing chosen
    float price = 0, tax = 0, total = 0;
    std::int16_t pax = 0;
    std::string arrivalDate, departureDate, reference, supplierReference;
    std::string client, company, comments, consultant, email;
};

// The voucher's invoice-number field is 16 bits: an invoice number that does not fit (above
// 32767) is stored as 0, like no invoice, rather than as a wrapped number.
std::int16_t VoucherInvoiceNo(std::int32_t invoiceNo);

// Fills a record from the screen: `r` is cleared first for a new voucher; an edit fills the
// record as read, so a price, pax or total of 0 leaves the stored value. The supplier's name,
// address and phones are copied when `supplier` is given; the voucher date is today.
void FillVoucher(store::VoucherRecord& r, const VoucherForm& f,
                 const store::SupplierRecord* supplier, std::int32_t invoiceNo,
                 const std::string& today);
VoucherForm FormOfVoucher(const store::VoucherRecord& r);

// "&Save": the voucher appended at count + 1 and the last voucher number set to its number, in
// one commit. The supplier must be on file (kSelectSupplierMessage otherwise, nothing written).
store::Status SaveNewVoucher(store::DataStore& store, const VoucherForm& form,
                             std::int32_t invoiceNo, int* recordNo = nullptr);
// "Save Edit?" Yes: the record at `recordNo` filled from the screen and written back.
store::Status SaveVoucherEdit(store::DataStore& store, int recordNo, const VoucherForm& form,
                              std::int32_t invoiceNo);

// The voucher list: one line per voucher (every voucher, or those of `supplierNo` when above 0)
// sorted as text: " " number, " ", date, " ", total (7 wide), " ", supplier name (32), 20
// blanks, " " record number. VoucherLineRecordNo reads the record number back.
std::vector<std::string> VoucherListLines(const store::DataStore& store, std::int16_t supplierNo);
int VoucherLineRecordNo(const std::string& line);

// "&Delete ": vcd.dta rewritten whole without record `recordNo` (0: without none), the old file
// kept as vcd.bak, in one commit through the atomic rewrite: on any failure vcd.dta is as it was
// and the status says why.
store::Status DeleteVoucher(store::DataStore& store, int recordNo);

// "&Income": a payables line "MSC INCOME" appended to pyd.dta for the supplier's commission on
// the voucher's total and tax (status "M"). A supplier with no commission rate gets
// kNoCommissionMessage as a failed status and nothing is written. `supplierLine` is the
// supplier list's entry text; `clientNo` the screen's client (0 when none).
store::Status AddVoucherIncome(store::DataStore& store, const VoucherForm& form,
                               const std::string& supplierLine, std::int16_t clientNo);

// The printed voucher (lines 4 to 18 of a 60-line page); `texts` gives the chosen entries' text.
store::ReportStatus PrintVoucher(const store::DataStore& store, const store::VoucherRecord& r,
                                 const store::VoucherTextRecord& texts, store::ReportSink& sink);

// The voucher as an HTML page, for "&Email": the logo heading, the voucher's table, the services
// chosen, rate and total, extras, payment and comment, and the agency's address, in the frame
// the documents share (store/htmlpage.h), every value escaped.
std::string VoucherPage(const store::DataStore& store, const store::VoucherRecord& r,
                        const store::VoucherTextRecord& texts);
// "Voucher:" and the voucher number.
std::string VoucherMailSubject(std::int32_t voucherNo);

}  // namespace travel
