#pragma once

// A set of books on a temporary directory for core tests: a recording Messages, a fixed today,
// and LoadDataStore already run. `settings` can be prepared before `open()` to start from a
// given settings record.

#include <gtest/gtest.h>

#include <memory>

#include "store/datastore.h"
#include "store/testing/recordingmessages.h"
#include "store/testing/tempdir.h"

namespace store::testing {

class Books {
  public:
    explicit Books(CivilDate today = {15, 1, 2026}) : m_today(today) {}

    // Opens (or reopens) the books in the temporary directory.
    DataStore& open() {
        store = std::make_unique<DataStore>(dir.path(), messages);
        store->clock().setToday(m_today);
        const Status s = LoadDataStore(*store);
        EXPECT_TRUE(s.ok()) << s.message();
        return *store;
    }

    // Writes a settings record into dfl.dta before the books are opened.
    void writeSettings(const SettingsRecord& settings) {
        RecordFile f;
        ASSERT_TRUE(f.open(dir.file("dfl.dta"), SettingsRecord::kLength).ok());
        ASSERT_TRUE(f.writeRecord(1, settings).ok());
    }

    std::string file(const std::string& name) const { return dir.file(name); }

    TempDir dir;
    RecordingMessages messages;
    std::unique_ptr<DataStore> store;

  private:
    CivilDate m_today;
};

}  // namespace store::testing
