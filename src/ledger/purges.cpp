#include "ledger/purges.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "ledger/wholefile.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/profilerecord.h"
#include "store/records/supplierrecord.h"

namespace ledger {

using store::FileId;
using store::Status;

namespace {

constexpr double kPurgeBalanceTolerance = 0.01;
constexpr int kTaxAccount = 265;
constexpr int kTaxPaidOver = 100;

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string Amount(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Keeps the records not marked "X"; a marked record whose balance is not within 0.01 of 0 is
// kept and named in `kept`.
template <class R, class Name>
std::vector<R> WithoutMarked(std::vector<R>& records, double R::*balance, Name name,
                             std::vector<std::string>& kept, int* removed) {
    std::vector<R> out;
    out.reserve(records.size());
    for (R& r : records) {
        if (r.purgeMark == "X") {
            if (!balance || std::fabs(r.*balance) <= kPurgeBalanceTolerance) {
                ++*removed;
                continue;
            }
            kept.push_back(name(r) + ", balance " + Amount(r.*balance));
        }
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace

Status StageMarkedPurge(store::DataStore& store, MarkedPurgeResult& result) {
    std::vector<store::AccountRecord> accounts;
    if (Status s = ReadAllRecords(store, FileId::Accounts, accounts); !s) return s;
    accounts = WithoutMarked(
        accounts, &store::AccountRecord::balance,
        [](const store::AccountRecord& r) {
            return "Account " + std::to_string(r.accountNo) + " " + Trimmed(r.name);
        },
        result.kept, &result.accounts);

    std::vector<store::SupplierRecord> suppliers;
    if (Status s = ReadAllRecords(store, FileId::Suppliers, suppliers); !s) return s;
    suppliers = WithoutMarked(
        suppliers, &store::SupplierRecord::balance,
        [](const store::SupplierRecord& r) {
            return "Supplier " + std::to_string(r.supplierNo) + " " + Trimmed(r.name);
        },
        result.kept, &result.suppliers);

    std::vector<store::ClientRecord> clients;
    if (Status s = ReadAllRecords(store, FileId::Clients, clients); !s) return s;
    clients = WithoutMarked(
        clients, &store::ClientRecord::balance,
        [](const store::ClientRecord& r) {
            return "Client " + std::to_string(r.clientNo) + " " + Trimmed(r.name);
        },
        result.kept, &result.clients);

    std::set<int> clientNumbers;
    for (const auto& c : clients) clientNumbers.insert(c.clientNo);
    std::vector<store::ProfileRecord> profiles, keptProfiles;
    if (Status s = ReadAllRecords(store, FileId::Profiles, profiles); !s) return s;
    for (auto& p : profiles) {
        if (clientNumbers.count(p.profileNo))
            keptProfiles.push_back(std::move(p));
        else
            ++result.profiles;
    }

    std::vector<store::EmployeeRecord> employees;
    if (Status s = ReadAllRecords(store, FileId::Employees, employees); !s) return s;
    employees = WithoutMarked(
        employees, static_cast<double store::EmployeeRecord::*>(nullptr),
        [](const store::EmployeeRecord&) { return std::string(); }, result.kept, &result.employees);

    // Only the files that lose a record are rewritten.
    if (result.accounts) {
        StageRecords(store, FileId::Accounts, accounts, ".bak");
        if (Status s = store::BuildMemoryIndex(store, store::IndexKind::Accounts); !s) return s;
    }
    if (result.suppliers) {
        StageRecords(store, FileId::Suppliers, suppliers, ".bak");
        if (Status s = store::RebuildIndexFromRecords(store, store::IndexKind::Suppliers); !s)
            return s;
    }
    if (result.clients) {
        StageRecords(store, FileId::Clients, clients, ".bak");
        if (Status s = store::RebuildIndexFromRecords(store, store::IndexKind::Clients); !s)
            return s;
    }
    if (result.profiles) {
        StageRecords(store, FileId::Profiles, keptProfiles, ".bak");
        if (Status s = store::BuildMemoryIndex(store, store::IndexKind::Profiles); !s) return s;
    }
    if (result.employees) StageRecords(store, FileId::Employees, employees, ".bak");
    return Status::Ok();
}

MarkedPurgeResult PurgeMarkedRecords(store::DataStore& store) {
    store::Messages& messages = store.messages();
    MarkedPurgeResult result;
    if (messages.ask("This Deletes All Marked(X) Records", "Attention!", store::Icon::Error,
                     store::Buttons::OkCancel) != store::Answer::Ok) {
        return result;
    }
    Status s;
    {
        store::BusyPointer busy(messages);
        store::Transaction tx(store);
        s = StageMarkedPurge(store, result);
        if (s) s = tx.commit();
    }
    if (!s) {
        result = MarkedPurgeResult{};
        result.message = s.message();
        store::Tell(messages, s.message(), "Attention!", store::Icon::Error);
        return result;
    }
    result.done = true;
    if (!result.kept.empty()) {
        std::string text = "Not Purged: Balance Not Zero";
        for (const std::string& k : result.kept) text += "\n" + k;
        store::Tell(messages, text, "Attention", store::Icon::Warning);
    }
    return result;
}

std::optional<std::int32_t> DetailPurgeDate(store::DataStore& store, const std::string& endDate) {
    store::Messages& messages = store.messages();
    if (messages.ask("This Will Purge Selected Journal File(s)\n"
                     "Backup Files and Print Reports Before Proceeding",
                     "Attention!", store::Icon::Error,
                     store::Buttons::OkCancel) != store::Answer::Ok) {
        return std::nullopt;
    }
    const std::int32_t p = store::DateToDayNumber(endDate);
    if (p <= 0) {
        messages.beep();
        return std::nullopt;
    }
    const std::int32_t yearEnd = store.settings.yearEndDate;
    if (yearEnd > 1000 && yearEnd < p) {
        store::Tell(messages, "Date Exceeds Year-End", "Attention!", store::Icon::Error);
        return std::nullopt;
    }
    return p;
}

bool KeepJournalLine(const store::JournalRecord& line, std::int32_t purgeDate) {
    if (store::DateToDayNumber(line.entryDate) > purgeDate) return true;
    return line.accountNo == kTaxAccount && line.taxStatus != kTaxPaidOver;
}

Status StageJournalPurge(store::DataStore& store, std::int32_t purgeDate, int* removed) {
    std::vector<store::JournalRecord> lines, keep;
    if (Status s = ReadAllRecords(store, FileId::Journal, lines); !s) return s;
    keep.reserve(lines.size());
    for (auto& l : lines) {
        if (KeepJournalLine(l, purgeDate)) keep.push_back(std::move(l));
    }
    if (removed) *removed = static_cast<int>(lines.size() - keep.size());
    StageRecords(store, FileId::Journal, keep, ".bak");
    return Status::Ok();
}

bool CommitDetailPurge(store::DataStore& store,
                       const std::function<store::Status(store::DataStore&)>& stage) {
    Status s;
    {
        store::BusyPointer busy(store.messages());
        store::Transaction tx(store);
        s = stage(store);
        if (s) s = tx.commit();
    }
    if (!s) store::Tell(store.messages(), s.message(), "Attention!", store::Icon::Error);
    return s.ok();
}

}  // namespace ledger
