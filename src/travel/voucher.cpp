#include "travel/voucher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "ledger/wholefile.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/htmlpage.h"
#include "store/lookup.h"
#include "store/records/payablerecord.h"
#include "travel/printcolumns.h"

namespace travel {

namespace {

using store::IsBlankText;
using store::Trim;

template <class Texts>
auto& ListOf(Texts& t, PickList list) {
    switch (list) {
        case PickList::Service1:
            return t.serviceList1;
        case PickList::Service2:
            return t.serviceList2;
        case PickList::Payment:
            return t.paymentMethods;
        case PickList::Extras:
            break;
    }
    return t.extras;
}

// An entry is in use when its trimmed text sorts after "1".
bool InUse(const std::string& entry) { return Trim(entry) > std::string("1"); }

// Record 1 of vcr.dta written (appended when the file is still empty) in the open batch.
store::Status WriteTexts(store::DataStore& store, const store::VoucherTextRecord& t) {
    store::RecordFile& f = store.file(store::FileId::VoucherTexts);
    return f.writeRecord(1, t);
}

store::Status WriteList(store::DataStore& store, PickList list,
                        const std::vector<std::string>& entries) {
    store::VoucherTextRecord t = ReadVoucherTexts(store);
    store::VoucherTextRecord::List& slots = ListOf(t, list);
    slots.fill("");
    for (std::size_t i = 0; i < entries.size() && i < slots.size(); ++i) slots[i] = entries[i];
    store::Transaction tx(store);
    if (store::Status s = WriteTexts(store, t); !s) return s;
    return tx.commit();
}

std::string ChoiceText(const store::VoucherTextRecord& texts, PickList list, std::int16_t at) {
    const std::vector<std::string> entries = ListEntries(texts, list);
    if (at < 0 || static_cast<std::size_t>(at) >= entries.size()) return "";
    return Trim(entries[static_cast<std::size_t>(at)]);
}

}  // namespace

store::VoucherTextRecord ReadVoucherTexts(const store::DataStore& store) {
    store::VoucherTextRecord t;
    const store::RecordFile& f = store.file(store::FileId::VoucherTexts);
    if (f.count() >= 1) (void)f.readRecord(1, &t);
    return t;
}

std::vector<std::string> ListEntries(const store::VoucherTextRecord& texts, PickList list) {
    std::vector<std::string> out;
    for (const std::string& e : ListOf(texts, list))
        if (InUse(e)) out.push_back(Trim(e));
    return out;
}

std::int32_t NextVoucherNumber(const store::DataStore& store) {
    return ReadVoucherTexts(store).lastVoucherNo + 1;
}

ListChange AddListEntry(store::DataStore& store, PickList list, const std::string& text,
                        store::Status* status) {
    *status = store::Status::Ok();
    if (IsBlankText(text)) return ListChange::Refused;
    std::vector<std::string> entries = ListEntries(ReadVoucherTexts(store), list);
    if (entries.size() >= store::VoucherTextRecord::kListEntries) return ListChange::Full;
    entries.push_back(Trim(text));
    *status = WriteList(store, list, entries);
    return ListChange::Done;
}

store::Status DeleteListEntry(store::DataStore& store, PickList list, int position) {
    std::vector<std::string> entries = ListEntries(ReadVoucherTexts(store), list);
    if (position < 0 || static_cast<std::size_t>(position) >= entries.size())
        return store::Status::Ok();
    entries.erase(entries.begin() + position);
    return WriteList(store, list, entries);
}

std::int16_t VoucherInvoiceNo(std::int32_t invoiceNo) {
    if (invoiceNo <= 0 || invoiceNo > std::numeric_limits<std::int16_t>::max()) return 0;
    return static_cast<std::int16_t>(invoiceNo);
}

void FillVoucher(store::VoucherRecord& r, const VoucherForm& f,
                 const store::SupplierRecord* supplier, std::int32_t invoiceNo,
                 const std::string& today) {
    r.serviceChoice1 = f.choices[0];
    r.serviceChoice2 = f.choices[1];
    r.paymentChoice = f.choices[2];
    r.extrasChoice = f.choices[3];
    r.voucherNo = f.voucherNo;
    r.supplierNo = f.supplierNo;
    r.tax = f.tax;
    if (invoiceNo > 0) r.invoiceNo = VoucherInvoiceNo(invoiceNo);
    r.company = f.company;
    r.client = f.client;
    if (supplier) {
        r.supplierName = supplier->name;
        r.supplierStreet = supplier->street;
        r.supplierStreet2 = supplier->street2;
        r.supplierCity = supplier->city;
        r.supplierZipCode =
            supplier->zipCode.substr(0, std::min<std::size_t>(7, supplier->zipCode.size()));
        r.supplierPhone = supplier->phone;
        r.supplierPhone2 = supplier->phone2;
    }
    r.voucherDate = today;
    r.arrivalDate = f.arrivalDate;
    r.departureDate = f.departureDate;
    // The e-mail address goes with the price: a voucher without a price keeps none (as stored).
    if (f.price != 0) {
        r.price = f.price;
        r.email = f.email;
    }
    if (f.pax != 0) r.passengers = f.pax;
    if (f.total != 0) r.total = f.total;
    r.reference = f.reference;
    r.supplierReference = f.supplierReference;
    r.consultant = f.consultant;
    r.comments = f.comments;
}

VoucherForm FormOfVoucher(const store::VoucherRecord& r) {
    VoucherForm f;
    f.voucherNo = r.voucherNo;
    f.supplierNo = r.supplierNo;
    f.choices = {r.serviceChoice1, r.serviceChoice2, r.paymentChoice, r.extrasChoice};
    f.price = r.price;
    f.tax = r.tax;
    f.total = r.total;
    f.pax = r.passengers;
    f.arrivalDate = Trim(r.arrivalDate);
    f.departureDate = Trim(r.departureDate);
    f.reference = Trim(r.reference);
    f.supplierReference = Trim(r.supplierReference);
    f.client = Trim(r.client);
    f.company = Trim(r.company);
    f.comments = Trim(r.comments);
    f.consultant = Trim(r.consultant);
    f.email = Trim(r.email);
    return f;
}

store::Status SaveNewVoucher(store::DataStore& store, const VoucherForm& form,
                             std::int32_t invoiceNo, int* recordNo) {
    store::SupplierRecord supplier;
    if (form.supplierNo <= 0 || !store::FindSupplier(store, form.supplierNo, &supplier))
        return store::Status::Error(kSelectSupplierMessage);
    store::RecordFile& vouchers = store.file(store::FileId::Vouchers);
    if (!vouchers.hasRoom()) return store::Status::Error(store::NoRoomMessage(vouchers.name()));
    store::VoucherTextRecord texts = ReadVoucherTexts(store);
    texts.lastVoucherNo = form.voucherNo;
    store::VoucherRecord r;
    FillVoucher(r, form, &supplier, invoiceNo, store::TodayText(store.clock()));
    store::Transaction tx(store);
    if (store::Status s = WriteTexts(store, texts); !s) return s;
    int at = 0;
    if (store::Status s = vouchers.appendRecord(r, &at); !s) return s;
    store::Status s = tx.commit();
    if (s) {
        store.setCount(store::FileId::Vouchers, vouchers.count());
        if (recordNo) *recordNo = at;
    }
    return s;
}

store::Status SaveVoucherEdit(store::DataStore& store, int recordNo, const VoucherForm& form,
                              std::int32_t invoiceNo) {
    store::RecordFile& vouchers = store.file(store::FileId::Vouchers);
    store::VoucherRecord r;
    if (store::Status s = vouchers.readRecord(recordNo, &r); !s) return s;
    store::SupplierRecord supplier;
    const bool found = store::FindSupplier(store, form.supplierNo, &supplier);
    FillVoucher(r, form, found ? &supplier : nullptr, invoiceNo, store::TodayText(store.clock()));
    store::Transaction tx(store);
    if (store::Status s = vouchers.writeRecord(recordNo, r); !s) return s;
    return tx.commit();
}

std::vector<std::string> VoucherListLines(const store::DataStore& store, std::int16_t supplierNo) {
    const store::RecordFile& f = store.file(store::FileId::Vouchers);
    std::vector<std::string> lines;
    for (int i = 1; i <= f.count(); ++i) {
        store::VoucherRecord r;
        if (!f.readRecord(i, &r)) continue;
        if (supplierNo > 0 && r.supplierNo != supplierNo) continue;
        lines.push_back(
            " " + std::to_string(r.voucherNo) + " " + store::FixedWidth(r.voucherDate, 8) + " " +
            store::FormatAmountSingle(r.total, 7) + " " + store::FixedWidth(r.supplierName, 32) +
            std::string(20, ' ') + " " + std::to_string(i));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

int VoucherLineRecordNo(const std::string& line) {
    const std::string tail = line.size() > 8 ? line.substr(line.size() - 8) : line;
    return static_cast<int>(store::NumericValue(tail));
}

store::Status DeleteVoucher(store::DataStore& store, int recordNo) {
    return ledger::DeleteRecord(store, store::FileId::Vouchers, store::VoucherRecord::kLength,
                                recordNo, ".bak");
}

store::Status AddVoucherIncome(store::DataStore& store, const VoucherForm& form,
                               const std::string& supplierLine, std::int16_t clientNo) {
    store::SupplierRecord supplier;
    if (!store::FindSupplier(store, form.supplierNo, &supplier) || supplier.commissionRate == 0)
        return store::Status::Error(kNoCommissionMessage);
    store::RecordFile& payables = store.file(store::FileId::Payables);
    if (!payables.hasRoom()) return store::Status::Error(store::NoRoomMessage(payables.name()));
    store::PayableRecord p;
    p.entryDate = store::TodayText(store.clock());
    p.reference = "MSC INCOME";
    p.amount = static_cast<double>(form.total) * supplier.commissionRate;
    p.taxAmount = form.tax * supplier.commissionRate;
    p.tax2 = p.taxAmount;
    p.commission = p.amount - p.taxAmount;
    p.balance = p.commission;
    p.cardAmount = 0;
    const std::string client = Trim(form.client);
    p.description = client.substr(0, std::min<std::size_t>(22, client.size()));
    p.supplierName = supplierLine;
    p.supplierNo = form.supplierNo;
    p.invoiceNo = static_cast<std::int32_t>(store::NumericValue(form.reference));
    p.clientNo = clientNo;
    p.foreignCurrency = supplier.foreignCurrency;
    p.status = "M";
    p.sourceCode = 6;
    p.paidMark = "X";
    p.supplierClass = "M";
    p.agentMark = "J";
    store::Transaction tx(store);
    if (store::Status s = payables.appendRecord(p); !s) return s;
    store::Status s = tx.commit();
    if (s) store.setCount(store::FileId::Payables, payables.count());
    return s;
}

namespace {

// "#####.00" without padding: 12.5 prints as 12.50, 0 as .00.
std::string Price(float value) {
    char out[64];
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(value));
    std::string s = out;
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

// A supplier's address text prints only when its trimmed form sorts at or after "/".
std::string Address(const std::string& text) {
    return Trim(text) < std::string("/") ? "" : store::TrimRight(text);
}
std::string Agency(const std::string& text) { return IsBlankText(text) ? "" : Trim(text); }
std::string Whole(int n) { return " " + std::to_string(n) + " "; }

}  // namespace

store::ReportStatus PrintVoucher(const store::DataStore& store, const store::VoucherRecord& r,
                                 const store::VoucherTextRecord& texts, store::ReportSink& sink) {
    const store::SettingsRecord& set = store.settings;
    if (store::ReportStatus s = sink.open("Service Voucher", store::kPageHeight, 61); !s) return s;
    const std::string city =
        Trim(Address(r.supplierCity)) + "  " + Trim(Address(r.supplierZipCode));
    auto place = [&sink](int position, const ColumnLine& l) { sink.placeLine(position, 1, l); };
    place(4, ColumnLine().at(4, store::TrimRight(r.supplierName)).at(48, Agency(set.agencyName)));
    place(5, ColumnLine().at(4, Address(r.supplierStreet)).at(48, Agency(set.agencyStreet)));
    place(6, ColumnLine()
                 .at(4, Address(r.supplierStreet2))
                 .at(48, Trim(Agency(set.agencyCity) + "  " + Agency(set.agencyZip))));
    place(7, ColumnLine().at(4, Trim(city) == "" ? "" : city));
    place(8, ColumnLine()
                 .at(4, store::TrimRight("Tel/Fax: " + Address(r.supplierPhone) + " " +
                                         Address(r.supplierPhone2)))
                 .at(48, Trim(Agency(set.agencyPhone) + " " + Agency(set.agencyFax))));
    place(10, ColumnLine()
                  .bold(4, "No.")
                  .at(7, Whole(r.voucherNo))
                  .bold(18, "Date: ")
                  .at(24, Trim(r.voucherDate))
                  .bold(35, "Pax:")
                  .at(39, Whole(r.passengers))
                  .bold(48, "Consultant: ")
                  .at(60, Trim(r.consultant)));
    place(12, ColumnLine().bold(4, "Client : ").at(13, Trim(r.client)).bold(48, "Services"));
    place(13, ColumnLine()
                  .bold(4, "Company: ")
                  .at(13, Trim(r.company))
                  .at(48, ChoiceText(texts, PickList::Service1, r.serviceChoice1)));
    place(14, ColumnLine()
                  .bold(4, "Our Ref: ")
                  .at(13, Trim(r.reference))
                  .at(48, ChoiceText(texts, PickList::Service2, r.serviceChoice2)));
    place(15, ColumnLine()
                  .bold(4, "Sup Ref: ")
                  .at(13, Trim(r.supplierReference))
                  .bold(48, "Unit: ")
                  .at(54, Price(r.price))
                  .bold(63, "Tot: ")
                  .at(68, Price(r.total)));
    place(16, ColumnLine()
                  .bold(4, "Payment: ")
                  .at(13, ChoiceText(texts, PickList::Payment, r.paymentChoice))
                  .bold(48, "Arrive: ")
                  .at(56, Trim(r.arrivalDate)));
    place(17, ColumnLine()
                  .bold(4, "Extras : ")
                  .at(13, ChoiceText(texts, PickList::Extras, r.extrasChoice))
                  .bold(48, "Depart: ")
                  .at(56, Trim(r.departureDate)));
    place(18, ColumnLine().bold(4, "Comment: ").at(13, Trim(r.comments)));
    return sink.end();
}

std::string VoucherMailSubject(std::int32_t voucherNo) {
    return "Voucher:" + std::to_string(voucherNo);
}

std::string VoucherPage(const store::DataStore& store, const store::VoucherRecord& r,
                        const store::VoucherTextRecord& texts) {
    using store::html::Escape;
    using store::html::Row;
    const store::SettingsRecord& set = store.settings;
    // As the pattern "#####.00" shows it: no leading zero before the point.
    auto amount = [](float value) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
        std::string out = text;
        if (out.rfind("0.", 0) == 0) out.erase(0, 1);
        if (out.rfind("-0.", 0) == 0) out.erase(1, 1);
        return out;
    };
    std::string p = store::html::PageStart("Voucher");
    p += store::html::LogoHeading(set) + "SERVICE VOUCHER" + store::html::kHeadingEnd;
    p += store::html::Table();
    p += Row("NUMBER:", std::to_string(r.voucherNo),
             "DATE:", IsBlankText(r.voucherDate) ? std::string() : store::ShortDate(r.voucherDate));
    p += Row("CLIENT:", Trim(r.client), "COMPANY:", Trim(r.company));
    p += Row("PASSENGERS:", std::to_string(r.passengers), "CONSULTANT:", Trim(r.consultant));
    p += Row("OUR REF:", Trim(r.reference), "YOUR REF:", Trim(r.supplierReference));
    p += Row("ARRIVE:", Trim(r.arrivalDate), "DEPART:", Trim(r.departureDate));
    p += "<tr><td>&nbsp;</td></tr></table><p>";
    p += "<b>SERVICES</b><br>" + Escape(ChoiceText(texts, PickList::Service1, r.serviceChoice1)) +
         "<br>" + Escape(ChoiceText(texts, PickList::Service2, r.serviceChoice2)) + "<p>";
    p += store::html::Table("50%");
    p += Row("RATE PER: ", amount(r.price), "DUE:  ", amount(r.total));
    p += "</td></tr></table><p>";
    p += "<b>EXTRAS:</b>&nbsp;&nbsp;" +
         Escape(ChoiceText(texts, PickList::Extras, r.extrasChoice)) + "<br>";
    p += "<b>PAYMENT:</b>&nbsp;" + Escape(ChoiceText(texts, PickList::Payment, r.paymentChoice)) +
         "<br>";
    p += "<b>COMMENT:</b>&nbsp;" + Escape(Trim(r.comments)) + "<p>";
    p += "<b>" + Escape(Trim(set.agencyName)) + "</b><br>" + Escape(Trim(set.agencyStreet)) +
         "<br>" + Escape(Trim(set.agencyCity)) + "&nbsp;" + Escape(Trim(set.stateCode)) +
         "&nbsp;&nbsp;" + Escape(Trim(set.agencyZip)) + "<br>";
    p += "<b>TEL: </b>" + Escape(Trim(set.agencyPhone)) + "<b>&nbsp; Fax: </b>" +
         Escape(Trim(set.agencyFax));
    p += store::html::kPageEnd;
    return p;
}

}  // namespace travel
