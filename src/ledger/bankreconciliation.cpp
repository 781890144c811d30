#include "ledger/bankreconciliation.h"

#include <algorithm>
#include <cmath>

#include "ledger/posting.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/accountrecord.h"

namespace ledger {

namespace {

constexpr const char* kNoRecords = "No Records on File!";

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention!", store::Icon::Warning);
}

double ValueOf(const store::JournalRecord& line) {
    return line.debitAmount > 0 ? line.debitAmount : -line.creditAmount;
}

// `text` placed from column `column` (1 is the margin) of `line`, padding with blanks.
void At(std::string& line, int column, const std::string& text) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    if (line.size() < at) line.resize(at, ' ');
    line.replace(at, std::min(text.size(), line.size() - at), text);
}

}  // namespace

std::string ReconciliationLine(const store::JournalRecord& line, int recordNo) {
    std::string s = store::FixedWidth(line.entryDate, 8) + " ";
    if (line.debitAmount > 0) {
        s += store::FormatAmount(line.debitAmount, 10) + std::string(10, ' ');
    } else {
        s += std::string(10, ' ') + store::FormatAmount(line.creditAmount, 10);
    }
    s += " ";
    s += line.entryCode == "Q" ? "CH " : line.entryCode == "C" ? "CA " : "   ";
    s += store::FormatNumber(line.chequeNo, 5) + " " + store::FixedWidth(line.reference, 6) + " " +
         store::FixedWidth(line.description, 32) + std::string(19, ' ') + std::to_string(recordNo);
    return s;
}

std::string ReconciliationHeading() {
    return "Date    " + std::string(" ") + "     Debit" + "    Credit" + " " + "Typ" + " Chq#" +
           " " + "Ref   " + " " + store::FixedWidth("Description", 32) + std::string(19, ' ') +
           "Record";
}

bool BankReconciliation::picked(int recordNo) const {
    return std::any_of(selected.begin(), selected.end(),
                       [recordNo](const ReconciliationItem& i) { return i.recordNo == recordNo; });
}

std::vector<std::string> BankReconciliation::topLines() const {
    std::vector<std::string> lines;
    for (const ReconciliationItem& i : open)
        lines.push_back(ReconciliationLine(i.line, i.recordNo));
    if (listed && lines.empty()) lines.emplace_back(kNoRecords);
    return lines;
}

std::vector<std::string> BankReconciliation::bottomLines() const {
    std::vector<std::string> lines;
    for (const ReconciliationItem& i : selected)
        lines.push_back(ReconciliationLine(i.line, i.recordNo));
    return lines;
}

store::Status DisplayReconciliation(store::DataStore& store, BankReconciliation& rec,
                                    std::size_t bank, std::string_view endingDate) {
    rec.open.clear();
    rec.selected.clear();
    rec.selectedTotal = 0;
    rec.holding = 0;
    rec.deposit = 0;
    rec.listed = false;
    rec.bank = std::min(bank, kBanks.size() - 1);
    if (store::Trim(endingDate).empty()) {
        store::Tell(store.messages(), "Enter Date!", "Attention!", store::Icon::Warning);
        return store::Status::Ok();
    }
    const Bank& b = kBanks[rec.bank];
    store::AccountRecord account;
    if (store::FindAccount(store, b.holding, &account)) rec.holding = account.balance;
    if (store::FindAccount(store, b.deposit, &account)) rec.deposit = account.balance;

    const std::int32_t ending = store::DateToDayNumber(endingDate);
    const store::RecordFile& journal = store.file(store::FileId::Journal);
    store::Bytes all;
    if (store::Status s = journal.readAll(all); !s) return s;
    constexpr std::size_t len = store::JournalRecord::kLength;
    double later = 0;
    for (std::size_t at = 0, no = 1; at + len <= all.size(); at += len, ++no) {
        const store::ByteView bytes(all.data() + at, len);
        if (store::GetInt16(bytes, store::journal_offsets::kAccountNo) != b.holding) continue;
        if (store::GetText(bytes, store::journal_offsets::kEntryCode, 1) == kReconciledCode)
            continue;
        store::JournalRecord line;
        if (store::Status s = store::Decode(bytes, &line); !s) return s;
        if (store::DateToDayNumber(line.entryDate) <= ending) {
            rec.open.push_back({static_cast<int>(no), line, ValueOf(line)});
        } else {
            later += ValueOf(line);
        }
    }
    rec.holding -= later;
    rec.listed = true;
    return store::Status::Ok();
}

void SelectReconciliationItem(store::DataStore& store, BankReconciliation& rec, int topIndex) {
    if (topIndex < 0 || topIndex >= static_cast<int>(rec.open.size())) return;
    const ReconciliationItem& item = rec.open[static_cast<std::size_t>(topIndex)];
    if (rec.picked(item.recordNo)) {
        store.messages().beep();
        return;
    }
    rec.selected.push_back(item);
    rec.selectedTotal += item.value;
    rec.holding -= item.value;
    rec.deposit += item.value;
}

void DeleteReconciliationItem(store::DataStore& store, BankReconciliation& rec, int bottomIndex) {
    if (bottomIndex < 0 || bottomIndex >= static_cast<int>(rec.selected.size())) {
        store.messages().beep();
        return;
    }
    const ReconciliationItem item = rec.selected[static_cast<std::size_t>(bottomIndex)];
    rec.selectedTotal -= item.value;
    rec.holding += item.value;
    rec.deposit -= item.value;
    rec.selected.erase(rec.selected.begin() + bottomIndex);
}

namespace {

std::string UpperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

store::ReportStatus PrintReconciliation(const store::DataStore& store,
                                        const BankReconciliation& rec,
                                        const ReconciliationForm& form, store::ReportSink& sink) {
    if (store::ReportStatus s =
            sink.open("Bank Reconciliation", store::kPageHeight, store::kPageHeight);
        !s) {
        return s;
    }
    for (int i = 0; i < 3; ++i) sink.printLine("");
    std::string title;
    At(title, 5,
       "BANK RECONCILIATION - " + UpperCase(kBanks[rec.bank].name) +
           " DEPOSIT: " + form.depositDate + " PRINT " + store::TodayText(store.clock()));
    std::string heading;
    At(heading, 5, "DATE");
    At(heading, 20, "DEBIT ");
    At(heading, 32, "CREDIT");
    At(heading, 42, "TYPE");
    At(heading, 50, "REFERENCE");
    At(heading, 61, "DESCRIPTION");
    At(heading, 93, "CHECK");
    sink.printLine(store::ReportLine().bold(title));
    sink.printLine(store::ReportLine().bold(heading));
    double debits = 0;
    double credits = 0;
    for (const ReconciliationItem& i : rec.selected) {
        std::string line;
        At(line, 5, i.line.entryDate);
        if (i.line.debitAmount > 0) {
            At(line, 15, store::FormatAmount(i.line.debitAmount, 10));
            debits += i.line.debitAmount;
        } else {
            At(line, 15, std::string(12, ' ') + store::FormatAmount(i.line.creditAmount, 10));
            credits += i.line.creditAmount;
        }
        At(line, 42,
           i.line.entryCode == "Q"   ? "CHEQ "
           : i.line.entryCode == "C" ? "CASH "
                                     : "     ");
        At(line, 50, store::FixedWidth(i.line.reference, 10));
        At(line, 61, store::FixedWidth(i.line.description, 32));
        At(line, 93, std::to_string(i.line.chequeNo));
        sink.printLine(line);
    }
    sink.printLine("");
    std::string totals;
    At(totals, 14, store::FormatAmount(debits, 11));
    At(totals, 26, store::FormatAmount(credits, 11));
    At(totals, 50, "BANK BALANCES ");
    sink.printLine(store::ReportLine().bold(totals).plain(
        store::FormatAmount(rec.holding, 10) + " " + store::FormatAmount(rec.deposit, 10)));
    return sink.end();
}

}  // namespace

ReconciliationResult AcceptReconciliation(store::DataStore& store, BankReconciliation& rec,
                                          const ReconciliationForm& form, store::ReportSink& sink) {
    ReconciliationResult result;
    if (rec.selected.empty()) return result;
    store::Messages& messages = store.messages();
    const bool final = form.mode != ReconciliationMode::TestPrint;
    const bool prints = form.mode != ReconciliationMode::FinalNoPrint;
    const Bank& bank = kBanks[rec.bank];
    result.total = rec.selectedTotal;

    Entry entry;
    if (final) {
        if (messages.ask("Post Selected Items?", "Attention!", store::Icon::Question,
                         store::Buttons::OkCancel) != store::Answer::Ok) {
            return result;
        }
        if (!ConfirmArchivePosting(store)) return result;
        for (std::int16_t no : {bank.deposit, bank.holding}) {
            store::AccountRecord account;
            if (!store::FindAccount(store, no, &account)) {
                store::Tell(messages, "Account " + std::to_string(no) + " Not Found!", "Attention!",
                            store::Icon::Warning);
                return result;
            }
        }
        // A line reconciled since it was listed (another run) is not reconciled twice.
        const store::RecordFile& journal = store.file(store::FileId::Journal);
        for (const ReconciliationItem& i : rec.selected) {
            store::JournalRecord line;
            if (store::Status s = journal.readRecord(i.recordNo, &line); !s) {
                result.status = std::move(s);
                ShowError(store, result.status);
                return result;
            }
            if (line.entryCode == kReconciledCode || line.accountNo != bank.holding) {
                result.status = store::Status::Error(
                    "Journal line " + std::to_string(i.recordNo) +
                    " has been reconciled since it was listed; display the account again.");
                ShowError(store, result.status);
                return result;
            }
        }
        entry.date = store::Trim(form.depositDate).empty() ? store::TodayText(store.clock())
                                                           : form.depositDate;
        entry.entryCode = kReconciledCode;
        entry.description = kTransferDescription;
        entry.chequeNo = 0;
        entry.journalNo = store::PeekJournalNumber(store);
        const double x = std::fabs(result.total);
        const bool deposit = result.total > 0;
        entry.add(bank.deposit, x, deposit ? Side::Debit : Side::Credit);
        entry.add(bank.holding, x, deposit ? Side::Credit : Side::Debit);
        result.status = CheckJournalRoom(store, entry.lines);
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
    }

    if (prints) {
        result.printStatus = PrintReconciliation(store, rec, form, sink);
        if (!result.printStatus.ok()) {
            if (result.printStatus.outcome() == store::ReportOutcome::Failed)
                store::Tell(messages, result.printStatus.message(), " Check Printer! ",
                            store::Icon::Warning);
            return result;
        }
        result.printed = true;
    }

    if (final) {
        store::Transaction tx(store);
        store::RecordFile& journal = store.file(store::FileId::Journal);
        store::Status s = store::Status::Ok();
        for (const ReconciliationItem& i : rec.selected) {
            store::JournalRecord line;
            s = journal.readRecord(i.recordNo, &line);
            if (!s) break;
            line.entryCode = kReconciledCode;
            s = journal.writeRecord(i.recordNo, line);
            if (!s) break;
        }
        if (s) result.journalNo = store::AdvanceJournalNumber(store);
        if (s) s = PostEntry(store, entry);
        if (s) s = tx.commit();
        if (!s) {
            tx.abandon();
            result.status = std::move(s);
            result.journalNo = 0;
            ShowError(store, result.status);
            return result;
        }
        result.posted = true;
    }
    result.status = DisplayReconciliation(store, rec, rec.bank, form.endingDate);
    if (!result.status) ShowError(store, result.status);
    return result;
}

}  // namespace ledger
