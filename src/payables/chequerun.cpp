#include "payables/chequerun.h"

#include <algorithm>
#include <cmath>

#include "ledger/ledger.h"
#include "payables/chequeface.h"
#include "payables/payablelines.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"

namespace payables {

std::int16_t CardCompanyOf(PaymentMethod method) {
    switch (method) {
        case PaymentMethod::Visa:
            return 100;
        case PaymentMethod::Diners:
            return 101;
        case PaymentMethod::MasterCard:
            return 102;
        case PaymentMethod::Amex:
            return 103;
        default:
            return 0;
    }
}

double SelectedLine::contribution() const {
    return record.partPayment != 0 ? static_cast<double>(record.partPayment) : record.balance;
}

std::string RegisterEntry(const store::PayableRecord& line, int recordNo, bool departureDate) {
    const std::string date =
        departureDate ? store::DayNumberToDate(static_cast<std::int32_t>(line.departureDay))
                      : line.entryDate;
    return " " + store::FixedWidth(date, 8) + " " + store::FormatAmount(line.balance, 11) + " " +
           store::FormatNumber(line.invoiceNo, 5) + "  " + store::FixedWidth(line.description, 22) +
           std::string(17, ' ') + std::to_string(recordNo);
}

std::string RegisterHeading() {
    return " " + store::FixedWidth("Date", 8) + " " + std::string(4, ' ') + "Balance" + " " +
           "Inv #" + "  " + store::FixedWidth("Description", 22) + std::string(17, ' ') + "Record";
}

int RecordNoOfEntry(std::string_view entry) {
    const std::string_view tail = entry.size() > 5 ? entry.substr(entry.size() - 5) : entry;
    const std::string t = store::Trim(tail);
    if (!store::IsNumberText(t) || t.empty()) return 0;
    return std::stoi(t);
}

std::vector<std::string> ChequeRun::topEntries() const {
    std::vector<std::string> entries;
    for (const RegisterLine& l : open) {
        entries.push_back(RegisterEntry(l.record, l.recordNo, departureDates));
    }
    if (haveSupplier && entries.empty()) entries.emplace_back(kNoRecordsEntry);
    return entries;
}

std::vector<std::string> ChequeRun::bottomEntries() const {
    std::vector<std::string> entries;
    for (const SelectedLine& l : selected) {
        entries.push_back(RegisterEntry(l.record, l.recordNo, departureDates));
    }
    return entries;
}

std::vector<std::string> RegisterSupplierPickList(const store::DataStore& store,
                                                  std::string_view typed) {
    std::vector<std::string> lines;
    for (std::string& line : store::SupplierPickList(store, typed)) {
        store::SupplierRecord r;
        const auto no = static_cast<std::int16_t>(store::PickLineNumber(line));
        if (store::FindSupplier(store, no, &r) && !IsAirlineClass(r.supplierClass)) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

RegisterSupplierBox ReadRegisterSupplierBox(store::DataStore& store, std::string_view typed) {
    RegisterSupplierBox box;
    const std::string text = store::Trim(typed);
    if (text.empty()) return box;
    if (store::IsNumberText(text)) {
        if (text.size() < 3) return box;
        store::SupplierRecord r;
        const long value = text.size() > 5 ? 0 : std::stol(text);
        if (value > 0 && value <= 32767 &&
            store::FindSupplier(store, static_cast<std::int16_t>(value), &r) &&
            !IsAirlineClass(r.supplierClass)) {
            box.kind = RegisterSupplierBox::Kind::Found;
            box.supplierNo = r.supplierNo;
            return box;
        }
        store::Tell(store.messages(), "ARC Supplier or Unable to Locate!", "Attention",
                    store::Icon::Warning);
        box.kind = RegisterSupplierBox::Kind::Refused;
        return box;
    }
    box.kind = RegisterSupplierBox::Kind::List;
    box.lines = RegisterSupplierPickList(store, text);
    return box;
}

namespace {

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

// A line with its part payment put back: balance + part, partPayment 0, status "Y", written
// into the open batch (or committed alone). The caller takes `restored` once it is on file.
store::Status RestorePart(store::DataStore& store, const SelectedLine& line,
                          store::PayableRecord* restored) {
    store::RecordFile& file = store.file(store::FileId::Payables);
    store::PayableRecord r;
    store::Status s = file.readRecord(line.recordNo, &r);
    if (!s) return s;
    r.balance += r.partPayment;
    r.partPayment = 0;
    r.status = kStatusOpen;
    s = file.writeRecord(line.recordNo, r);
    if (s) *restored = r;
    return s;
}

// Every selected line's part payment put back, in one commit.
store::Status RestoreAll(store::DataStore& store, ChequeRun& run) {
    store::Transaction tx(store);
    std::vector<std::pair<SelectedLine*, store::PayableRecord>> restored;
    for (SelectedLine& line : run.selected) {
        if (line.record.partPayment == 0) continue;
        store::PayableRecord r;
        if (store::Status s = RestorePart(store, line, &r); !s) return s;
        restored.push_back({&line, r});
    }
    if (store::Status s = tx.commit(); !s) return s;
    for (auto& [line, r] : restored) line->record = r;
    return store::Status::Ok();
}

}  // namespace

store::Status ListRegisterLines(store::DataStore& store, ChequeRun& run) {
    run.open.clear();
    run.selected.clear();
    run.total = 0;
    if (!run.haveSupplier) return store::Status::Ok();
    store::RecordFile& file = store.file(store::FileId::Payables);
    const int count = store.recount(store::FileId::Payables);
    store::Bytes all;
    store::Status s = file.readAll(all);
    if (!s) return s;
    const std::size_t length = store::PayableRecord::kLength;
    // Part payments an interrupted run left on the supplier's lines are cleared in one commit.
    store::Transaction tx(store);
    for (int no = 1; no <= count && run.open.size() < kMaxRegisterLines; ++no) {
        const std::size_t at = static_cast<std::size_t>(no - 1) * length;
        if (at + length > all.size()) break;
        // Only the supplier's lines are decoded: its number is read straight from the bytes.
        if (store::GetInt16(all, at + store::payable_offsets::kSupplierNo) !=
            run.supplier.supplierNo)
            continue;
        store::PayableRecord r;
        s = store::DecodePayableRecord(store::ByteView(all).subspan(at, length), &r);
        if (!s) return s;
        if (r.supplierNo != run.supplier.supplierNo || store::Trim(r.status) != kStatusOpen) {
            continue;
        }
        if (r.partPayment != 0) {
            r.partPayment = 0;
            s = file.writeRecord(no, r);
            if (!s) return s;
        }
        run.open.push_back({no, r});
    }
    s = tx.commit();
    if (!s) run.open.clear();
    return s;
}

std::optional<std::string> ChooseRegisterSupplier(store::DataStore& store, ChequeRun& run,
                                                  std::int16_t supplierNo) {
    store::SupplierRecord r;
    int recordNo = 0;
    if (!store::FindSupplier(store, supplierNo, &r, &recordNo) || IsAirlineClass(r.supplierClass)) {
        store.messages().beep();
        return std::nullopt;
    }
    store::Status s = RestoreAll(store, run);
    run.haveSupplier = true;
    run.supplier = r;
    run.supplierRecordNo = recordNo;
    if (s) s = ListRegisterLines(store, run);
    if (!s) ShowError(store, s);
    return std::to_string(store::NextChequeNumber(store, ChequeAccountOf(r)));
}

void SelectRegisterLine(store::DataStore& store, ChequeRun& run, int topIndex) {
    if (topIndex < 0 || topIndex >= static_cast<int>(run.open.size())) return;
    const RegisterLine& line = run.open[static_cast<std::size_t>(topIndex)];
    const bool already =
        std::any_of(run.selected.begin(), run.selected.end(),
                    [&](const SelectedLine& l) { return l.recordNo == line.recordNo; });
    if (already || run.count() >= kMaxRegisterLines) {
        store.messages().beep();
        return;
    }
    run.selected.push_back({line.recordNo, line.record});
    run.total += line.record.balance;
    if (run.count() > kStubItems - 1) {
        store::Tell(store.messages(), "Maximum Number Reached ", "Attention", store::Icon::Warning);
    }
}

bool PartPayRegisterLine(store::DataStore& store, ChequeRun& run, int bottomIndex, double part) {
    if (bottomIndex < 0 || bottomIndex >= run.count() || part == 0 || !std::isfinite(part)) {
        return false;
    }
    SelectedLine& line = run.selected[static_cast<std::size_t>(bottomIndex)];
    if (line.record.partPayment != 0) {
        store.messages().beep();
        return false;
    }
    store::RecordFile& file = store.file(store::FileId::Payables);
    store::PayableRecord r;
    store::Status s = file.readRecord(line.recordNo, &r);
    if (s) {
        r.partPayment = static_cast<float>(part);
        r.balance -= r.partPayment;
        s = file.writeRecord(line.recordNo, r);
    }
    if (!s) {
        ShowError(store, s);
        return false;
    }
    run.total += static_cast<double>(r.partPayment) - line.record.balance;
    line.record = r;
    return true;
}

store::Status DeleteRegisterLine(store::DataStore& store, ChequeRun& run, int bottomIndex) {
    if (bottomIndex < 0 || bottomIndex >= run.count()) {
        store.messages().beep();
        return store::Status::Ok();
    }
    const auto at = run.selected.begin() + bottomIndex;
    run.total -= at->contribution();
    store::Status s = store::Status::Ok();
    if (at->record.partPayment != 0) {
        store::PayableRecord restored;
        s = RestorePart(store, *at, &restored);
    }
    if (!s) ShowError(store, s);
    run.selected.erase(at);
    return s;
}

store::Status RedoRegister(store::DataStore& store, ChequeRun& run) {
    store::Status s = RestoreAll(store, run);
    const store::Status listed = ListRegisterLines(store, run);
    if (s) s = listed;
    if (!s) ShowError(store, s);
    return s;
}

store::Status LeaveRegister(store::DataStore& store, ChequeRun& run) {
    const store::Status s = RestoreAll(store, run);
    run.selected.clear();
    run.total = 0;
    if (!s) ShowError(store, s);
    return s;
}

std::optional<std::string> RegisterChequeBoxText(std::string_view typed) {
    const std::string text = store::Trim(typed);
    if (!ReadChequeNumber(text)) return std::nullopt;
    if (store::NumericValue(text) > 31000 && text.size() > 4) return text.substr(text.size() - 4);
    return text;
}

std::string RunStubItemLine(const StubItem& item) {
    const std::string amount = item.partPaid
                                   ? store::FormatAmountSingle(static_cast<float>(item.paid), 9)
                                   : store::FormatAmount(item.paid, 9);
    return std::string(6, ' ') + store::FixedWidth(item.line.entryDate, 8) + " RES# " +
           store::FixedWidth(item.line.reference, 10) + "  " + amount +
           PrintedNumber(item.line.invoiceNo) + " " + store::FixedWidth(item.line.description, 22);
}

store::ReportStatus PrintRunCheque(const store::DataStore& store, const RunCheque& cheque,
                                   store::ReportSink& sink) {
    const store::SettingsRecord& settings = store.settings;
    const int height = ChequePageHeight(settings);
    int top = 0;
    if (height != store::kPageHeight) {
        const store::Status s = ChequeTopMargin(settings, &top);
        if (!s) return store::ReportStatus::Failed(s.message());
    }
    store::ReportStatus opened = sink.open("Check", height);
    if (!opened) return opened;
    ChequeFace face;
    const store::SupplierRecord& p = cheque.supplier;
    face.payee = {p.name, p.street, p.street2, p.city, p.zipCode};
    face.date = cheque.date;
    face.amount = cheque.total;
    face.chequeNumber = cheque.chequeNo;
    const store::Status s = PrintChequeFace(sink, settings, face);
    if (!s) {
        (void)sink.end();
        return store::ReportStatus::Failed(s.message());
    }
    const std::string number = PrintedNumber(cheque.chequeNo);
    const std::string name = store::TrimRight(p.name);
    const std::size_t items = std::min<std::size_t>(cheque.items.size(), kStubItems);
    const auto stub = [&](int numberLine, int numberColumn, int payeeLine, std::size_t width,
                          int firstItem) {
        sink.placeLine(numberLine, numberColumn, number);
        sink.placeLine(payeeLine, 1,
                       std::string(6, ' ') + store::FixedWidth(name, width) + std::string(6, ' ') +
                           cheque.date);
        for (std::size_t i = 0; i < items; ++i) {
            sink.placeLine(firstItem + static_cast<int>(i), 1, RunStubItemLine(cheque.items[i]));
        }
    };
    if (height == store::kPageHeight) {
        stub(21, 66, 22, 36, 24);
        stub(42, 66, 43, 36, 45);
    } else {
        stub(top + 20, 71, top + 22, 40, top + 24);
    }
    return sink.end();
}

namespace {

ledger::Entry RunEntry(const store::DataStore& store, const store::SupplierRecord& supplier,
                       double total, const std::string& date, std::int16_t chequeNo) {
    ledger::Entry e;
    e.date = date;
    e.entryCode = "Q";
    e.description = store::TrimRight(supplier.name);
    e.reference = std::to_string(chequeNo);
    e.chequeNo = chequeNo;
    // The entry carries the number the counter is advanced to after it is posted, so the
    // counter always holds the last number used, as with every other posting.
    e.journalNo = store::PeekJournalNumber(store);
    const bool foreign = IsForeignSupplier(supplier);
    std::int16_t bank = kBankTrustHolding;
    if (foreign) {
        bank = kBankFodHolding;
    } else if (IsOfficeClass(supplier.supplierClass) || total < -kSmallestCheque) {
        bank = kBankGeneralHolding;
    }
    e.add(bank, total, ledger::Side::Credit);
    e.add(foreign ? kPayablesFod : kPayablesUsd, total, ledger::Side::Debit);
    return e;
}

// What a run writes once it is accepted.
struct RunWrites {
    store::SupplierRecord supplier;
    int supplierRecordNo;
    store::PayableRecord payment;
    ledger::Entry entry;
    std::int16_t card;
    bool byCheque;
    bool printCheck;
    bool postsLedger;
    double total;
    std::string date;
};

// Settles the run's lines in bottom-list order: a part payment leaves its line open with what
// is left, anything else closes it.
store::Status SettleRunLines(store::DataStore& store, const ChequeRun& run,
                             const std::string& date) {
    store::RecordFile& payables = store.file(store::FileId::Payables);
    for (const SelectedLine& l : run.selected) {
        store::PayableRecord r;
        if (store::Status s = payables.readRecord(l.recordNo, &r); !s) return s;
        if (r.partPayment != 0 && std::fabs(r.balance) >= kZeroBalance) {
            r.status = kStatusOpen;
            r.paidMark = " ";
            r.agentMark = "N";
        } else {
            r.status = AfterYearEnd(store.settings, date) ? kStatusPaidNextYear : kStatusClosed;
            r.balance = 0;
            r.paidMark = "X";
            r.agentMark = "Y";
        }
        r.partPayment = 0;
        if (store::Status s = payables.writeRecord(l.recordNo, r); !s) return s;
    }
    return store::Status::Ok();
}

// Writes an accepted run into the open batch.
store::Status WriteRun(store::DataStore& store, const ChequeRun& run, RunWrites& w,
                       ChequeRunResult& result) {
    store::RecordFile& payables = store.file(store::FileId::Payables);
    if (store::Status s = payables.appendRecord(w.payment, &result.paymentRecordNo); !s) return s;
    store.setCount(store::FileId::Payables, result.paymentRecordNo);

    if (std::fabs(w.total) >= kZeroBalance) {
        w.supplier.totalPaid += w.total;
        w.supplier.balance = ClearedBalance(w.supplier.balance - w.total);
        if (store::Status s =
                store.file(store::FileId::Suppliers).writeRecord(w.supplierRecordNo, w.supplier);
            !s) {
            return s;
        }
        if (w.postsLedger) {
            if (store::Status s = ledger::PostEntry(store, w.entry); !s) return s;
        }
    }
    if (w.byCheque) (void)store::AdvanceJournalNumber(store);
    if (w.printCheck) {
        if (store::Status s = store::StoreChequeNumber(
                store, ChequeAccountOf(w.supplier), w.payment.chequeNo, store::kRunChequeWrapAbove);
            !s) {
            return s;
        }
    }
    if (store::Status s = SettleRunLines(store, run, w.date); !s) return s;

    if (!w.byCheque) {
        // Read again: the card company may be the supplier just written.
        store::SupplierRecord cardCompany;
        int cardRecordNo = 0;
        if (!store::FindSupplier(store, w.card, &cardCompany, &cardRecordNo)) {
            return store::Status::Error("Supplier " + std::to_string(w.card) +
                                        " cannot be read from pyb.dta.");
        }
        cardCompany.totalPurchases += w.total;
        cardCompany.balance += w.total;
        if (store::Status s =
                store.file(store::FileId::Suppliers).writeRecord(cardRecordNo, cardCompany);
            !s) {
            return s;
        }
    }
    return store::Status::Ok();
}

}  // namespace

ChequeRunResult AcceptChequeRun(store::DataStore& store, ChequeRun& run, const ChequeRunForm& form,
                                store::ReportSink& sink) {
    ChequeRunResult result;
    store::Messages& messages = store.messages();
    if (!ledger::ConfirmArchivePosting(store)) return result;
    if (run.selected.empty() || !run.haveSupplier) {
        messages.beep();
        return result;
    }
    const std::optional<std::int16_t> typedCheque = ReadChequeNumber(form.chequeText);
    if (!typedCheque) {
        messages.beep();
        return result;
    }
    if (messages.ask("Post Selected Items?", "Attention!", store::Icon::Question,
                     store::Buttons::OkCancel) != store::Answer::Ok) {
        return result;
    }

    store::SupplierRecord supplier;
    int supplierRecordNo = 0;
    if (!store::FindSupplier(store, run.supplier.supplierNo, &supplier, &supplierRecordNo)) {
        store::Tell(messages, "ARC Supplier or Unable to Locate!", "Attention",
                    store::Icon::Warning);
        return result;
    }
    const double total = run.total;
    const std::string date = PostingDate(store, form.date);
    const std::int16_t card = CardCompanyOf(form.method);
    const bool byCheque = card == 0;
    const bool printCheck = form.method == PaymentMethod::PrintCheck && total > kSmallestCheque;
    const bool postsLedger = byCheque && std::fabs(total) >= kZeroBalance;

    // The payment record.
    store::PayableRecord payment;
    payment.balance = total;
    payment.supplierName = supplier.name;
    payment.supplierNo = supplier.supplierNo;
    payment.foreignCurrency = supplier.foreignCurrency;
    if (!byCheque) {
        payment.supplierNo = card;
        payment.status = kStatusOpen;
        payment.description = store::FixedWidth(supplier.name, 22);
        payment.invoiceNo = run.selected.front().record.invoiceNo;
    } else if (total > 0) {
        payment.chequeNo = *typedCheque > 0
                               ? *typedCheque
                               : store::NextChequeNumber(store, ChequeAccountOf(supplier));
        if (total > kSmallestCheque) payment.status = kStatusPaid;
    }
    if (IsOfficeClass(supplier.supplierClass)) payment.sourceCode = kOfficeSourceCode;
    payment.entryDate = date;
    payment.reference =
        run.count() > 1 ? std::string("GROUPED") : run.selected.front().record.reference;

    store::SupplierRecord cardCompany;
    int cardRecordNo = 0;
    if (!byCheque && !store::FindSupplier(store, card, &cardCompany, &cardRecordNo)) {
        store::Tell(messages, "Supplier Record Not Found!", "Attention", store::Icon::Warning);
        return result;
    }

    // Room in pyd.dta and the journal before anything is written.
    store::RecordFile& payables = store.file(store::FileId::Payables);
    store.recount(store::FileId::Payables);
    if (!payables.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(payables.name()));
        ShowError(store, result.status);
        return result;
    }
    const ledger::Entry entry = RunEntry(store, supplier, total, date, payment.chequeNo);
    if (postsLedger) {
        result.status = ledger::CheckJournalRoom(store, entry.lines);
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
    }

    // The stub is taken before the lines are settled, with what is paid on each.
    RunCheque cheque;
    cheque.supplier = supplier;
    cheque.date = date;
    cheque.total = total;
    cheque.chequeNo = payment.chequeNo;
    for (const SelectedLine& l : run.selected) {
        cheque.items.push_back({l.record, l.record.partPayment != 0, l.contribution()});
    }

    // The payment, the supplier's totals, the entry, the counters, the settled lines and the
    // card company's totals are one commit: a failure anywhere leaves the run as it was.
    RunWrites w{supplier, supplierRecordNo, payment,     entry, card,
                byCheque, printCheck,       postsLedger, total, date};
    store::Transaction tx(store);
    store::Status s = WriteRun(store, run, w, result);
    if (s) s = tx.commit();
    if (!s) {
        tx.abandon();
        result.status = std::move(s);
        result.paymentRecordNo = 0;
        ShowError(store, result.status);
        return result;
    }
    supplier = w.supplier;
    result.accepted = true;
    result.chequeNo = payment.chequeNo;
    run.selected.clear();
    run.total = 0;
    run.supplier = supplier;

    if (printCheck) {
        result.printStatus = PrintWithReprint(messages, [&] {
            const store::ReportStatus printed = PrintRunCheque(store, cheque, sink);
            result.printed = result.printed || printed.ok();
            return printed;
        });
    }
    s = ListRegisterLines(store, run);
    if (!s) {
        result.status = std::move(s);
        ShowError(store, result.status);
    }
    return result;
}

}  // namespace payables
