#include "app/testing/programdriver.h"

#include <gtest/gtest.h>

#include "app/mainwindow.h"
#include "app/program.h"
#include "store/datastore.h"
#include "store/recordfile.h"

namespace app::testing {

ProgramDriver::ProgramDriver(store::CivilDate today) : m_today(today) {}

ProgramDriver::~ProgramDriver() {
    // The program's windows go before the working directory does.
    if (m_program && !m_program->isFinished() && m_program->window())
        m_program->window()->closeWithoutAsking();
    m_program.reset();
    settle();
}

void ProgramDriver::writeSettings(const store::SettingsRecord& settings) {
    store::RecordFile f;
    ASSERT_TRUE(f.open(file("dfl.dta"), store::SettingsRecord::kLength).ok());
    ASSERT_TRUE(f.writeRecord(1, settings).ok());
}

store::SettingsRecord ProgramDriver::settingsOnDisk() const {
    store::RecordFile f;
    store::SettingsRecord r;
    EXPECT_TRUE(f.open(file("dfl.dta"), store::SettingsRecord::kLength).ok());
    EXPECT_TRUE(f.readRecord(1, &r).ok());
    return r;
}

bool ProgramDriver::start() {
    m_program = std::make_unique<app::Program>(
        app::StartOptions{QString::fromStdString(m_dir.path()), m_today});
    QObject::connect(m_program.get(), &app::Program::finished, this,
                     [this] { setMainWindow(nullptr); });
    const bool started = m_program->start();
    if (m_program->window()) setMainWindow(m_program->window());
    if (m_program->accessScreen()) {
        QObject::connect(m_program->accessScreen(), &QDialog::accepted, this,
                         [this] { setMainWindow(m_program->window()); });
    }
    activate();
    return started;
}

app::MainWindow* ProgramDriver::window() { return m_program ? m_program->window() : nullptr; }

store::DataStore& ProgramDriver::store() { return *m_program->store(); }

int ProgramDriver::beeps() { return m_program->messages().beepCount(); }

bool ProgramDriver::finished() const { return m_program && m_program->isFinished(); }

}  // namespace app::testing
