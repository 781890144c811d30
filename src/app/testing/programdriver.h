#pragma once

// The driver on the real program: app::Program started on a temporary working directory with
// "today" fixed, its main window driven through the Driver. The books can be prepared before
// start() (writeSettings) and read afterwards from their files.
//
//   app::testing::ProgramDriver run;
//   run.expectBox("Enter Program Defaults under Setup", "Attention", store::Icon::Warning);
//   ASSERT_TRUE(run.start());
//   run.chooseMenu("Se&tup > &Default Settings");
//   run.type("Invoice No.", "5");
//   run.press("Sa&ve");

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/dates.h"
#include "store/recordfile.h"
#include "store/records/settingsrecord.h"
#include "store/testing/tempdir.h"
#include "ui/testing/driver.h"

namespace app {
class MainWindow;
class Program;
}  // namespace app
namespace store {
class DataStore;
}

namespace app::testing {

class ProgramDriver : public ui::testing::Driver {
  public:
    explicit ProgramDriver(store::CivilDate today = {15, 1, 2026});
    ~ProgramDriver() override;

    // The working directory (dfl.dta, orvel.lock) and a path in it.
    const std::string& workingDir() const { return m_dir.path(); }
    std::string file(const std::string& name) const { return m_dir.file(name); }
    // Writes record 1 of dfl.dta before the program starts.
    void writeSettings(const store::SettingsRecord& settings);
    // Record 1 of dfl.dta as the file holds it now.
    store::SettingsRecord settingsOnDisk() const;
    // Every record of a record file of the working directory, as the file holds it now.
    template <class R>
    std::vector<R> records(const std::string& name) const {
        store::RecordFile f;
        EXPECT_TRUE(f.open(file(name), R::kLength).ok()) << name;
        std::vector<R> out;
        for (int i = 1; i <= f.count(); ++i) {
            R r;
            EXPECT_TRUE(f.readRecord(i, &r).ok()) << name << " record " << i;
            out.push_back(r);
        }
        return out;
    }
    // The first record of the file whose `field` holds `key`; a test failure when there is none.
    template <class R, class F, class K>
    R recordWith(const std::string& name, F R::*field, K key) const {
        for (const R& r : records<R>(name)) {
            if (r.*field == key) return r;
        }
        ADD_FAILURE() << "no record with " << key << " in " << name;
        return {};
    }

    // Starts the program (as main() does); false when it was refused (a second copy).
    bool start();
    app::Program& program() { return *m_program; }
    // Null until the main window opens (after the access code, when one is set).
    app::MainWindow* window();
    store::DataStore& store();
    // Beeps of the program's message boxes and entry boxes.
    int beeps();
    // True once the program has ended (main window closed, access code screen left).
    bool finished() const;

  private:
    store::CivilDate m_today;
    store::testing::TempDir m_dir;
    std::unique_ptr<app::Program> m_program;
};

}  // namespace app::testing
