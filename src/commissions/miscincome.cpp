#include "commissions/miscincome.h"

#include <algorithm>
#include <cmath>

#include "commissions/agentcommissions.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"

namespace commissions {

namespace {

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

std::string NameKey(const store::PayableRecord& r) {
    return store::Trim(r.supplierName).substr(0, 5);
}

std::int32_t InvoiceNumberOf(std::string_view text) {
    const double v = store::NumericValue(text);
    if (!std::isfinite(v) || v <= 0 || v > 2147483647.0) return 0;
    return static_cast<std::int32_t>(v);
}

bool ValidIndex(const MiscRegister& reg, int index) {
    return index >= 0 && index < static_cast<int>(reg.items.size());
}

}  // namespace

store::PayableRecord MiscItemOf(const store::DataStore& store, const MiscItemForm& form,
                                store::PayableRecord item) {
    item.entryDate = form.date;
    item.reference = kMiscReference;
    item.amount = form.amount;
    item.description = store::FixedWidth(form.passenger, 22);
    item.supplierName = store::FixedWidth(form.supplier, 32);
    item.chequeNo = payables::ReadChequeNumber(form.chequeText).value_or(0);
    item.tax2 = static_cast<float>(form.tax);
    item.taxAmount = static_cast<float>(form.tax);
    item.invoiceNo = InvoiceNumberOf(form.invoiceText);
    item.foreignCurrency = form.fod ? "Y" : "N";
    item.commission = form.amount - form.tax;
    item.balance = form.amount - form.tax;
    item.cardAmount = 0;
    item.clientNo = 0;
    item.agentCommission = 0;
    store::ClientRecord agent;
    if (form.agentClientNo != 0 && store::FindClient(store, form.agentClientNo, &agent)) {
        item.clientNo = agent.clientNo;
        item.agentCommission = static_cast<double>(agent.regularRate) * (form.amount - form.tax);
    }
    item.agentMark = kAgentAwaiting;
    item.paidMark = "X";
    item.supplierClass = "M";
    item.status = kItemOutstanding;
    return item;
}

MiscItemForm FormOfItem(const store::PayableRecord& item) {
    MiscItemForm f;
    f.date = item.entryDate;
    f.invoiceText = item.invoiceNo > 0 ? std::to_string(item.invoiceNo) : "";
    f.fod = item.foreignCurrency == "Y";
    f.chequeText = item.chequeNo != 0 ? std::to_string(item.chequeNo) : "";
    f.passenger = store::TrimRight(item.description);
    f.supplier = store::TrimRight(item.supplierName);
    f.amount = item.amount;
    f.tax = item.taxAmount;
    f.agentClientNo = item.clientNo;
    f.noAgentCommission = false;
    return f;
}

std::string MiscEntry(const store::PayableRecord& item, int recordNo) {
    const std::string invoice = std::to_string(item.invoiceNo).substr(0, 5);
    return std::string(item.foreignCurrency == "Y" ? "FD " : "US ") +
           store::FixedWidth(item.entryDate, 8) + " " + store::FormatAmount(item.amount, 8) + "  " +
           store::FormatNumber(static_cast<std::int32_t>(std::stol(invoice)), 5) + "  " +
           store::FixedWidth(item.supplierName, 17) + " " +
           store::FixedWidth(item.description, 15) + std::string(18, ' ') +
           std::to_string(recordNo);
}

std::vector<std::string> MiscRegister::entries() const {
    std::vector<std::string> out;
    for (const Item& i : items) out.push_back(MiscEntry(i.record, i.recordNo));
    return out;
}

store::Status LoadMiscRegister(const store::DataStore& store, MiscRegister& reg) {
    reg.items.clear();
    store::Bytes all;
    if (store::Status s = store.file(store::FileId::Payables).readAll(all); !s) return s;
    const std::size_t length = store::PayableRecord::kLength;
    for (std::size_t at = 0; at + length <= all.size(); at += length) {
        if (all[at + store::payable_offsets::kStatus] != 'M') continue;
        store::PayableRecord r;
        if (store::Status s =
                store::DecodePayableRecord(store::ByteView(all).subspan(at, length), &r);
            !s) {
            return s;
        }
        if (r.status != kItemOutstanding) continue;
        reg.items.push_back({static_cast<int>(at / length) + 1, std::move(r)});
    }
    std::stable_sort(reg.items.begin(), reg.items.end(),
                     [](const MiscRegister::Item& a, const MiscRegister::Item& b) {
                         return NameKey(a.record) < NameKey(b.record);
                     });
    return store::Status::Ok();
}

MiscResult AddMiscItem(store::DataStore& store, MiscRegister& reg, const MiscItemForm& form) {
    MiscResult result;
    if (form.amount == 0 || !std::isfinite(form.amount)) return result;
    store::PayableRecord item = MiscItemOf(store, form);
    item.entryDate = payables::PostingDate(store, form.date);
    store::RecordFile& file = store.file(store::FileId::Payables);
    store.recount(store::FileId::Payables);
    if (!file.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(file.name()));
        ShowError(store, result.status);
        return result;
    }
    store::Transaction tx(store);
    store::Status s = file.appendRecord(item, &result.recordNo);
    if (s) s = tx.commit();
    if (!s) {
        result = MiscResult{};
        result.status = std::move(s);
        ShowError(store, result.status);
        return result;
    }
    store.setCount(store::FileId::Payables, result.recordNo);
    result.done = true;
    reg.items.push_back({result.recordNo, item});
    return result;
}

MiscResult DeleteMiscItem(store::DataStore& store, MiscRegister& reg, int index) {
    MiscResult result;
    if (!ValidIndex(reg, index)) {
        store::Tell(store.messages(), kNoRecordSelected, "Attention!", store::Icon::Warning);
        return result;
    }
    const int recordNo = reg.items[static_cast<std::size_t>(index)].recordNo;
    store::RecordFile& file = store.file(store::FileId::Payables);
    store::Transaction tx(store);
    store::PayableRecord r;
    store::Status s = file.readRecord(recordNo, &r);
    if (s) {
        r.status = kItemDeleted;
        r.agentMark = kAgentPaid;
        r.paidMark = "X";
        s = file.writeRecord(recordNo, r);
    }
    if (s) s = tx.commit();
    if (!s) {
        result.status = std::move(s);
        ShowError(store, result.status);
        return result;
    }
    result.done = true;
    result.recordNo = recordNo;
    reg.items.erase(reg.items.begin() + index);
    return result;
}

RevenueBox ReadRevenueBox(store::DataStore& store, std::string_view typed) {
    RevenueBox box;
    const std::string text = store::Trim(typed);
    if (text.empty()) return box;
    const ledger::AccountBoxResult r = ledger::ReadAccountBox(store, text);
    switch (r.kind) {
        case ledger::AccountBoxResult::Kind::Restricted:
            store.messages().beep();
            box.kind = RevenueBox::Kind::Refused;
            break;
        case ledger::AccountBoxResult::Kind::Found:
            box.kind = RevenueBox::Kind::Found;
            box.accountNo = r.account.accountNo;
            box.line = r.chooserLine;
            break;
        case ledger::AccountBoxResult::Kind::Chooser:
            box.kind = RevenueBox::Kind::List;
            box.lines = r.chooserLines;
            break;
        case ledger::AccountBoxResult::Kind::Nothing:
            if (!store::IsNumberText(text)) {
                box.kind = RevenueBox::Kind::List;
                box.lines =
                    ledger::FillAccountChooser(store, text).value_or(std::vector<std::string>{});
            }
            break;
    }
    return box;
}

RevenueBox ReadRevenueLine(store::DataStore& store, std::string_view line) {
    RevenueBox box;
    const ledger::AccountBoxResult r = ledger::ReadChooserLine(store, line);
    if (r.kind == ledger::AccountBoxResult::Kind::Restricted) {
        store.messages().beep();
        box.kind = RevenueBox::Kind::Refused;
    } else if (r.kind == ledger::AccountBoxResult::Kind::Found) {
        box.kind = RevenueBox::Kind::Found;
        box.accountNo = r.account.accountNo;
        box.line = r.chooserLine;
    }
    return box;
}

std::int16_t RevenueAccountOf(std::string_view typed) {
    const std::optional<std::int16_t> no = store::WholeNumberValue(store::Trim(typed));
    if (!no || *no == 0) return kDefaultRevenueAccount;
    return *no;
}

MiscAgentBox ReadMiscAgentBox(store::DataStore& store, std::string_view typed) {
    MiscAgentBox box;
    const std::string text = store::Trim(typed);
    if (text.empty()) return box;
    if (store::IsNumberText(text)) {
        if (text.size() < 3) return box;
        store::ClientRecord r;
        const std::optional<std::int16_t> no = store::WholeNumberValue(text);
        if (no && *no > 0 && store::FindClient(store, *no, &r)) {
            box.kind = MiscAgentBox::Kind::Found;
            box.clientNo = r.clientNo;
            box.line = std::to_string(r.clientNo) + " " + store::TrimRight(r.name);
            return box;
        }
        ledger::ShowEntryMessage(store.messages(), 7);
        box.kind = MiscAgentBox::Kind::NotFound;
        return box;
    }
    box.kind = MiscAgentBox::Kind::List;
    box.lines = store::AgentPickList(store, text);
    return box;
}

MiscResult PostMiscItem(store::DataStore& store, MiscRegister& reg, int index,
                        const MiscItemForm& form, std::int16_t revenueAccount) {
    MiscResult result;
    store::Messages& messages = store.messages();
    if (!ValidIndex(reg, index)) {
        store::Tell(messages, kNoRecordSelected, "Attention!", store::Icon::Warning);
        return result;
    }
    if (revenueAccount == ledger::kCurrentEarnings) {
        messages.beep();
        return result;
    }
    if (!ledger::ConfirmArchivePosting(store)) return result;
    const int recordNo = reg.items[static_cast<std::size_t>(index)].recordNo;
    store::RecordFile& file = store.file(store::FileId::Payables);
    store::PayableRecord onFile;
    if (store::Status s = file.readRecord(recordNo, &onFile); !s) {
        result.status = s;
        ShowError(store, s);
        return result;
    }
    if (onFile.status != kItemOutstanding) {
        // Posted or deleted meanwhile: it is no longer in the register.
        messages.beep();
        reg.items.erase(reg.items.begin() + index);
        return result;
    }
    store::PayableRecord item = MiscItemOf(store, form, onFile);
    item.entryDate = payables::PostingDate(store, form.date);
    if (form.noAgentCommission) {
        item.clientNo = 0;
        item.agentCommission = 0;
    }

    const bool fod = item.foreignCurrency == "Y";
    const double r = store.settings.fodRate;
    const double a = item.amount;
    const double t = item.taxAmount;
    const double c = item.agentCommission;
    ledger::Entry head;
    head.date = item.entryDate;
    head.entryCode = "Q";
    head.reference = kMiscReference;
    head.description = store::TrimRight(item.supplierName);
    head.journalNo = store::PeekJournalNumber(store);
    head.add(fod ? kBankFodHolding : kBankGeneralHolding, a, ledger::Side::Debit);
    if (fod) head.add(kExchangeVariance, a * r - a, ledger::Side::Debit);
    head.add(revenueAccount, fod ? a * r - t * r : a - t, ledger::Side::Credit);
    head.add(kTaxPayable, fod ? t * r : t, ledger::Side::Credit);
    ledger::Entry agentLines = head;
    agentLines.lines.clear();
    agentLines.description = store::TrimRight(item.description);
    agentLines.journalNo = head.lines.empty() ? head.journalNo : 0;
    if (!form.noAgentCommission) {
        agentLines.add(fod ? kCommissionHoldingFod : kCommissionHoldingUsd, c,
                       ledger::Side::Credit);
        agentLines.add(kAgentCommissions, fod ? c * r : c, ledger::Side::Debit);
        if (fod) agentLines.add(kExchangeVariance, c * r - c, ledger::Side::Credit);
    }
    std::vector<ledger::PostingLine> lines = head.lines;
    lines.insert(lines.end(), agentLines.lines.begin(), agentLines.lines.end());

    if (!ledger::AccountsOnFile(store, lines)) return result;
    if (store::Status s = ledger::CheckJournalRoom(store, lines); !s) {
        result.status = s;
        ShowError(store, s);
        return result;
    }

    item.agentMark = form.noAgentCommission ? kAgentPaid : kAgentAwaiting;
    item.status = kItemPosted;
    store::Transaction tx(store);
    store::Status s = file.writeRecord(recordNo, item);
    if (s && !lines.empty()) {
        result.journalNo = store::AdvanceJournalNumber(store);
        lines.front().journalNo = result.journalNo;
        s = ledger::PostEntry(store, lines);
    }
    if (s) s = tx.commit();
    if (!s) {
        result = MiscResult{};
        result.status = std::move(s);
        ShowError(store, result.status);
        return result;
    }
    result.done = true;
    result.recordNo = recordNo;
    reg.items.erase(reg.items.begin() + index);
    return result;
}

}  // namespace commissions
