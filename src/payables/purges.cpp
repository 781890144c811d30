#include "payables/purges.h"

#include <cmath>
#include <vector>

#include "ledger/wholefile.h"
#include "store/dates.h"

namespace payables {

namespace {
constexpr double kZero = 0.005;
}

bool KeepPayableLine(const store::PayableRecord& line, std::int32_t purgeDate) {
    if (store::DateToDayNumber(line.entryDate) > purgeDate) return true;
    if (line.agentMark == "J") return true;
    const bool open = line.status == "Y" || line.status == "B" || line.status == "M";
    return open && (std::fabs(line.balance) > kZero || std::fabs(line.commission) > kZero);
}

store::Status StagePayablesPurge(store::DataStore& store, std::int32_t purgeDate, int* removed) {
    std::vector<store::PayableRecord> all, keep;
    if (store::Status s = ledger::ReadAllRecords(store, store::FileId::Payables, all); !s) return s;
    for (auto& l : all) {
        if (KeepPayableLine(l, purgeDate)) keep.push_back(std::move(l));
    }
    if (removed) *removed = static_cast<int>(all.size() - keep.size());
    ledger::StageRecords(store, store::FileId::Payables, keep, ".bak");
    return store::Status::Ok();
}

}  // namespace payables
