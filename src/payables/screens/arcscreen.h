#pragma once

// The ARC Detail screen (`dbs`): list the open tickets of a week, click them (or "&All") into
// the bottom list, and "&Finish" a test or final run of the ARC submissions report. A
// clearing-house statement can be imported to see which tickets agree with it before the final
// run. The screen shows a payables::ArcSettlement and calls its operations (payables/arc.h).

#include <vector>

#include "payables/arc.h"
#include "ui/screen.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace ui {
class DateBox;
class EntryBox;
}  // namespace ui

namespace payables::screens {

inline constexpr int kArcHelpTopic = 115;

class ArcScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit ArcScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~ArcScreen() override;

    // The printed report goes to this sink instead of the printer (tests). Not owned.
    void setReportSink(store::ReportSink* sink) { m_sinkOverride = sink; }
    // Reads the statement from this text instead of asking for a file (tests).
    void importStatementText(const std::string& csv);

    const ArcSettlement& settlement() const { return m_arc; }
    const ArcRunResult& lastResult() const { return m_lastResult; }
    const std::vector<StatementComparison>& comparison() const { return m_comparison; }

  private:
    void build();
    void setTips();
    void endLeft();
    void updateVariance();
    void display();
    void topClicked(int row);
    void all();
    void deleteLine();
    void redo();
    void finish();
    void importStatement();
    void pickMatched();
    void refresh();

    store::DataStore& m_store;
    ArcSettlement m_arc;
    ArcRunResult m_lastResult;
    std::vector<StatementComparison> m_comparison;
    store::ReportSink* m_sinkOverride = nullptr;

    ui::DateBox* m_start = nullptr;
    ui::DateBox* m_end = nullptr;
    ui::DateBox* m_accountingDate = nullptr;
    ui::EntryBox* m_listTotal = nullptr;
    ui::EntryBox* m_bankTotal = nullptr;
    ui::EntryBox* m_variance = nullptr;
    QComboBox* m_output = nullptr;
    QComboBox* m_mode = nullptr;
    QListWidget* m_top = nullptr;
    QListWidget* m_bottom = nullptr;
    QListWidget* m_statement = nullptr;
    QPushButton* m_finish = nullptr;
};

}  // namespace payables::screens
