#include "receivables/clients.h"

#include "store/coding.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace receivables {

using store::AddMasterRecord;
using store::CheckSelection;
using store::kBadSelectionMessage;
using store::kFileInUseMessage;
using store::NextMasterNumber;
using store::NumberBoxText;
using store::NumericValue;
using store::OverrideRecordTotals;
using store::PurgeAllowed;
using store::RateBoxText;
using store::RewriteMasterRecord;
using store::TotalsLines;
using store::WholeNumberValue;

namespace {

bool ValidType(int clientType) {
    return clientType >= 0 && clientType < static_cast<int>(kClientTypes.size());
}

std::string UpperAscii(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

ClientSaveResult Refuse(store::DataStore& store, ClientField field, const std::string& why) {
    store::Tell(store.messages(), why, "Attention!", store::Icon::Warning);
    ClientSaveResult r;
    r.status = store::Status::Error(why);
    r.refused = field;
    return r;
}

// The checks a save repeats from the boxes' own, so that a save reached without leaving a box
// (an accelerator key) cannot store what the box would have refused.
bool CheckAgentFields(store::DataStore& store, const ClientForm& form, ClientSaveResult* refused) {
    if (!WholeNumberValue(form.agentNo)) {
        *refused = Refuse(store, ClientField::AgentNo, kAgentNumberRefused);
        return false;
    }
    // The rates are typed on the sales-agent panel, which only that type shows.
    if (form.clientType != kSalesAgentType) return true;
    if (!AgentRateAllowed(form.regularRate)) {
        *refused = Refuse(store, ClientField::RegularRate, kRegularRateRefused);
        return false;
    }
    if (!AgentRateAllowed(form.insuranceRate)) {
        *refused = Refuse(store, ClientField::InsuranceRate, kInsuranceRateRefused);
        return false;
    }
    return true;
}

}  // namespace

std::string ClientClassOf(int clientType) {
    if (!ValidType(clientType)) return "I";
    const char first = kClientTypes[static_cast<std::size_t>(clientType)].text[0];
    if (first == 'C') return "C";
    if (first == 'S') return "S";
    return "I";
}

ClientForm FormFromClient(const store::ClientRecord& r) {
    ClientForm f;
    f.name = r.name;
    f.street = r.street;
    f.street2 = r.street2;
    f.city = r.city;
    f.zipCode = r.zipCode;
    f.phone = r.phone;
    f.fax = r.fax;
    f.cardNumber = r.cardNumber;
    f.cardExpiry = r.cardExpiry;
    f.email = r.email;
    f.agentNo = NumberBoxText(r.agentNo);
    f.regularRate = RateBoxText(r.regularRate);
    f.insuranceRate = RateBoxText(r.insuranceRate);
    if (ValidType(r.clientType)) {
        f.clientType = r.clientType;
    } else {
        f.clientType = r.clientClass == "C" ? 1 : (r.clientClass == "S" ? kSalesAgentType : 0);
    }
    f.purge = r.purgeMark == "X";
    return f;
}

bool AgentRateAllowed(std::string_view text) { return NumericValue(text) <= 1.0; }

bool CollectClient(const ClientForm& form, store::ClientRecord& r) {
    r.name = store::Trim(form.name);
    r.street = store::Trim(form.street);
    r.city = store::Trim(form.city);
    r.zipCode = store::Trim(form.zipCode);
    r.phone = store::Trim(form.phone);
    r.fax = store::Trim(form.fax);
    r.cardNumber = store::Trim(form.cardNumber);
    r.email = store::Trim(form.email);
    r.street2 = store::Trim(form.street2);
    r.cardExpiry = store::Trim(form.cardExpiry);
    r.spareText.clear();
    r.agentNo = WholeNumberValue(form.agentNo).value_or(0);
    const int type = ValidType(form.clientType) ? form.clientType : 0;
    r.clientClass = ClientClassOf(type);
    r.clientType = static_cast<std::int16_t>(type);
    r.regularRate = static_cast<float>(NumericValue(form.regularRate));
    r.insuranceRate = static_cast<float>(NumericValue(form.insuranceRate));
    const bool mark = form.purge && PurgeAllowed(r.balance);
    r.purgeMark = std::string(mark ? 1 : 0, 'X');
    return mark || !form.purge;
}

int NextClientNumber(const store::DataStore& store) {
    return NextMasterNumber(store, store::IndexKind::Clients);
}

ClientSaveResult AddClient(store::DataStore& store, const ClientForm& form) {
    ClientSaveResult result;
    if (!CheckAgentFields(store, form, &result)) return result;
    result.status = store::ReloadClientIndex(store);
    if (!result.status) {
        store::Tell(store.messages(), kFileInUseMessage, "Attention", store::Icon::Warning);
        return result;
    }
    const int number = NextClientNumber(store);
    if (number == 0) {
        store::Tell(store.messages(), kNoClientNumberMessage, "Attention", store::Icon::Warning);
        result.status = store::Status::Error(kNoClientNumberMessage);
        return result;
    }
    store::ClientRecord r;
    const bool keepTick = CollectClient(form, r);
    r.clientNo = static_cast<std::int16_t>(number);
    store::Bytes bytes;
    store::Encode(r, bytes);
    result.status = AddMasterRecord(store, store::IndexKind::Clients, bytes, r.clientNo, r.name,
                                    &result.recordNo);
    result.saved = result.recordNo > 0;
    result.clientNo = r.clientNo;
    result.purgeTicked = form.purge && keepTick;
    return result;
}

ClientSaveResult SaveClient(store::DataStore& store, int recordNo, store::ClientRecord& record,
                            const ClientForm& form) {
    ClientSaveResult result;
    if (!CheckSelection(store, store::FileId::Clients, recordNo)) {
        // The boxes are collected before the write is refused: the tick follows the purge rule
        // on the balance of the record held.
        result.purgeTicked = form.purge && PurgeAllowed(record.balance);
        result.status = store::Status::Error(kBadSelectionMessage);
        return result;
    }
    if (!CheckAgentFields(store, form, &result)) return result;
    store::ClientRecord r = record;
    const bool keepTick = CollectClient(form, r);
    store::Bytes bytes;
    store::Encode(r, bytes);
    result.status = RewriteMasterRecord(store, store::IndexKind::Clients, recordNo, bytes,
                                        UpperAscii(store::Trim(r.name)));
    result.clientNo = r.clientNo;
    result.recordNo = recordNo;
    result.purgeTicked = form.purge && keepTick;
    if (!result.status) return result;
    result.saved = true;
    r.raw = std::move(bytes);
    record = std::move(r);
    return result;
}

ClientLookup LookUpClient(store::DataStore& store, std::string_view typed) {
    ClientLookup out;
    const std::string text = store::Trim(typed);
    if (text.empty()) return out;
    if (!store::IsNumberText(text)) {
        out.lines = store::ClientPickList(store, text);
        out.kind = ClientLookup::Kind::List;
        return out;
    }
    if (text.size() < 3) return out;
    const std::int32_t number = text.size() <= 5 ? store::PickLineNumber(text) : 0;
    if (number > 0 && number <= 32767 &&
        store::FindClient(store, static_cast<std::int16_t>(number), &out.record, &out.recordNo)) {
        out.kind = ClientLookup::Kind::Found;
        return out;
    }
    store::Tell(store.messages(), "Unable To Locate!", "Attention!", store::Icon::Warning);
    out.kind = ClientLookup::Kind::NotFound;
    return out;
}

ClientLookup PickClient(store::DataStore& store, std::string_view line) {
    ClientLookup out;
    const std::int32_t number = store::PickLineNumber(line.substr(0, 4));
    if (number > 0 &&
        store::FindClient(store, static_cast<std::int16_t>(number), &out.record, &out.recordNo)) {
        out.kind = ClientLookup::Kind::Found;
        return out;
    }
    store::Tell(store.messages(), "Unable To Locate!", "Attention!", store::Icon::Warning);
    out.kind = ClientLookup::Kind::NotFound;
    return out;
}

OverrideOutcome OverrideClientTotals(store::DataStore& store, int recordNo,
                                     store::ClientRecord& record, TotalsOverride which,
                                     std::string_view amountText) {
    const std::string question = which == TotalsOverride::Purchases
                                     ? "Edits Client Purchases! Continue?"
                                     : "Edits Client Balance! Continue?";
    return OverrideRecordTotals(store, store::FileId::Clients, recordNo, record, which, amountText,
                                question);
}

std::vector<std::string> ClientTotalsLines(const store::ClientRecord& r) {
    return TotalsLines(r.totalPurchases, r.totalPaid, r.balance);
}

}  // namespace receivables
