#pragma once

// The ledger check for tests: EXPECT_LEDGER_BALANCED(store) after every posting test, so that a
// posting that breaks double entry fails with the check's explanation.

#include <gtest/gtest.h>

#include "ledger/ledgercheck.h"

namespace ledger::testing {

inline ::testing::AssertionResult LedgerBalanced(const char* expression,
                                                 const store::DataStore& store) {
    const store::Status s = CheckLedger(store);
    if (s.ok()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the ledger of " << expression << " does not balance: " << s.message();
}

}  // namespace ledger::testing

#define EXPECT_LEDGER_BALANCED(store) EXPECT_PRED_FORMAT1(::ledger::testing::LedgerBalanced, store)
#define ASSERT_LEDGER_BALANCED(store) ASSERT_PRED_FORMAT1(::ledger::testing::LedgerBalanced, store)
