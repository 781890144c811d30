#include "payables/suppliers.h"

#include "store/coding.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace payables {

using store::NumericValue;

namespace {

bool ValidType(int supplierType) {
    return supplierType >= 0 && supplierType < static_cast<int>(kSupplierTypes.size());
}

// One byte per character, Latin-1: the letters a-z and a-grave to thorn (not the division
// sign) have capitals 0x20 below them.
char Capital(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
        return static_cast<char>(u - 0x20);
    }
    return c;
}

char Small(char c) {
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) {
        return static_cast<char>(u + 0x20);
    }
    return c;
}

std::string UpperText(std::string s) {
    for (char& c : s) c = Capital(c);
    return s;
}

}  // namespace

std::string SupplierClassOf(int supplierType) {
    if (!ValidType(supplierType)) return "M";
    const std::string text = store::Trim(kSupplierTypes[static_cast<std::size_t>(supplierType)]);
    if (text.empty() || text[0] < 'A') return "M";
    return text.substr(0, 1);
}

int SupplierTypeOf(std::string_view supplierClass) {
    const std::string cls = store::Trim(supplierClass);
    if (!cls.empty()) {
        for (std::size_t i = 0; i < kSupplierTypes.size(); ++i) {
            if (store::Trim(kSupplierTypes[i])[0] == cls[0]) return static_cast<int>(i);
        }
    }
    return static_cast<int>(kSupplierTypes.size()) - 1;
}

SupplierForm FormFromSupplier(const store::SupplierRecord& r) {
    SupplierForm f;
    f.address.name = r.name;
    f.address.street = r.street;
    f.address.street2 = r.street2;
    f.address.city = r.city;
    f.address.zipCode = r.zipCode;
    f.address.phone = r.phone;
    f.address.phone2 = r.phone2;
    f.address.taxNumber = r.taxNumber;
    f.address.email = r.email;
    f.commissionRate = store::RateBoxText(r.commissionRate);
    f.commissionTax = r.commissionTax == "YES" ? kCommissionTaxYes : kCommissionTaxNo;
    f.purge = r.purgeMark == "X";
    f.currency = r.foreignCurrency == "Y" ? kForeignCurrency : kHomeCurrency;
    f.supplierType = SupplierTypeOf(r.supplierClass);
    return f;
}

bool CommissionRateAllowed(std::string_view text) {
    const double v = NumericValue(text);
    return v >= 0 && v <= 0.99;
}

void CollectSupplier(const SupplierForm& form, store::SupplierRecord& r) {
    r.name = store::Trim(form.address.name);
    r.street = store::Trim(form.address.street);
    r.street2 = store::Trim(form.address.street2);
    r.city = store::Trim(form.address.city);
    r.zipCode = store::Trim(form.address.zipCode);
    r.phone = store::Trim(form.address.phone);
    r.phone2 = store::Trim(form.address.phone2);
    r.taxNumber = store::Trim(form.address.taxNumber);
    r.email = store::Trim(form.address.email);
    r.spareNo = 0;
    r.commissionRate = static_cast<float>(NumericValue(form.commissionRate));
    r.commissionTax = form.commissionTax == kCommissionTaxYes ? "YES" : "NO ";
    r.purgeMark = form.purge && store::PurgeAllowed(r.balance) ? "X" : "";
    r.foreignCurrency = form.currency == kForeignCurrency ? "Y" : "N";
    r.supplierClass = SupplierClassOf(form.supplierType);
}

int NextSupplierNumber(const store::DataStore& store) {
    return store::NextMasterNumber(store, store::IndexKind::Suppliers);
}

namespace {

bool RefuseRate(store::DataStore& store, const SupplierForm& form, SupplierSaveResult* result) {
    if (CommissionRateAllowed(form.commissionRate)) return false;
    store::Tell(store.messages(), kCommissionRateRefused, "Attention!", store::Icon::Warning);
    result->status = store::Status::Error(kCommissionRateRefused);
    result->rateRefused = true;
    return true;
}

}  // namespace

SupplierSaveResult AddSupplier(store::DataStore& store, const SupplierForm& form) {
    SupplierSaveResult result;
    if (RefuseRate(store, form, &result)) return result;
    result.status = store::ReloadSupplierIndex(store);
    if (!result.status) {
        store::Tell(store.messages(), store::kFileInUseMessage, "Attention", store::Icon::Warning);
        return result;
    }
    const int number = NextSupplierNumber(store);
    if (number == 0) {
        store::Tell(store.messages(), kNoSupplierNumberMessage, "Attention", store::Icon::Warning);
        result.status = store::Status::Error(kNoSupplierNumberMessage);
        return result;
    }
    store::SupplierRecord r;
    CollectSupplier(form, r);
    r.supplierNo = static_cast<std::int16_t>(number);
    store::Bytes bytes;
    store::Encode(r, bytes);
    result.status = store::AddMasterRecord(store, store::IndexKind::Suppliers, bytes, r.supplierNo,
                                           r.name, &result.recordNo);
    result.saved = result.recordNo > 0;
    result.supplierNo = r.supplierNo;
    return result;
}

SupplierSaveResult SaveSupplier(store::DataStore& store, int recordNo,
                                store::SupplierRecord& record, const SupplierForm& form) {
    SupplierSaveResult result;
    if (!store::CheckSelection(store, store::FileId::Suppliers, recordNo)) {
        result.status = store::Status::Error(store::kBadSelectionMessage);
        return result;
    }
    if (RefuseRate(store, form, &result)) return result;
    store::SupplierRecord r = record;
    CollectSupplier(form, r);
    store::Bytes bytes;
    store::Encode(r, bytes);
    result.status = store::RewriteMasterRecord(store, store::IndexKind::Suppliers, recordNo, bytes,
                                               UpperText(store::Trim(r.name)));
    result.supplierNo = r.supplierNo;
    result.recordNo = recordNo;
    if (!result.status) return result;
    result.saved = true;
    r.raw = std::move(bytes);
    record = std::move(r);
    return result;
}

namespace {

SupplierLookup Find(store::DataStore& store, std::int32_t number) {
    SupplierLookup out;
    if (number > 0 && number <= 32767 &&
        store::FindSupplier(store, static_cast<std::int16_t>(number), &out.record, &out.recordNo)) {
        out.kind = SupplierLookup::Kind::Found;
        return out;
    }
    store::Tell(store.messages(), "Supplier Not Found", "Attention", store::Icon::Warning);
    out.kind = SupplierLookup::Kind::NotFound;
    return out;
}

}  // namespace

SupplierLookup LookUpSupplier(store::DataStore& store, std::string_view typed) {
    SupplierLookup out;
    const std::string text = store::Trim(typed);
    if (text.empty()) return out;
    if (!store::IsNumberText(text)) {
        out.lines = store::SupplierPickList(store, text);
        out.kind = SupplierLookup::Kind::List;
        return out;
    }
    if (text.size() < 3) return out;
    return Find(store, text.size() <= 5 ? store::PickLineNumber(text) : 0);
}

SupplierLookup PickSupplier(store::DataStore& store, std::string_view line) {
    return Find(store, store::PickLineNumber(line.substr(0, 4)));
}

OverrideOutcome OverrideSupplierTotals(store::DataStore& store, int recordNo,
                                       store::SupplierRecord& record, TotalsOverride which,
                                       std::string_view amountText) {
    const std::string question = which == TotalsOverride::Purchases
                                     ? "Edits Supplier Purchases! Continue?"
                                     : "Edits Supplier Balance! Continue?";
    return store::OverrideRecordTotals(store, store::FileId::Suppliers, recordNo, record, which,
                                       amountText, question);
}

std::vector<std::string> SupplierTotalsLines(const store::SupplierRecord& r) {
    return store::TotalsLines(r.totalPurchases, r.totalPaid, r.balance);
}

std::string CopyAddressText(const SupplierAddress& a) {
    std::string text;
    for (const std::string* field : {&a.name, &a.street, &a.street2, &a.city, &a.zipCode, &a.phone,
                                     &a.phone2, &a.taxNumber, &a.email}) {
        text += *field;
        text += ',';
    }
    return text;
}

std::vector<std::string> PasteAddressFields(std::string_view text) {
    std::vector<std::string> fields;
    std::string running;
    for (char c : text) {
        if (fields.size() == static_cast<std::size_t>(kAddressFields)) break;
        if (c != ',') {
            running.push_back(Capital(c));
            continue;
        }
        fields.push_back(std::move(running));
        running.clear();
    }
    if (fields.size() == static_cast<std::size_t>(kAddressFields)) {
        for (char& c : fields.back()) c = Small(c);
    }
    return fields;
}

void ApplyPastedFields(const std::vector<std::string>& fields, SupplierAddress& a) {
    std::string* places[] = {&a.name,  &a.street, &a.street2,   &a.city, &a.zipCode,
                             &a.phone, &a.phone2, &a.taxNumber, &a.email};
    for (std::size_t i = 0; i < fields.size() && i < std::size(places); ++i) *places[i] = fields[i];
}

}  // namespace payables
