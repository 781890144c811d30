#pragma once

// The Agent Commissions screen (`cms`): the period and the agent, the agent's invoices with
// their commissions, the invoices chosen to settle, the deductions and comments, the run type,
// the cheque option, the currency and "&Print". The screen shows a commissions::CommissionRun
// and calls its operations; the figures, the checks, the writes and the messages are the core's
// (commissions/agentcommissions.h).

#include <functional>
#include <memory>

#include "commissions/agentcommissions.h"
#include "ui/screen.h"

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace store {
class ReportSink;
}

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace commissions::screens {

inline constexpr int kAgentCommissionsHelpTopic = 110;

class AgentCommissionsScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit AgentCommissionsScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~AgentCommissionsScreen() override;

    // The statement and the cheque go to sinks made by `factory` instead of the printer (tests,
    // a PDF copy); one sink per document.
    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

    const CommissionRun& run() const { return m_run; }
    const StatementResult& lastResult() const { return m_lastResult; }

  private:
    void build();
    void setTips();
    void agentLeft();
    void choose(int clientNo);
    void runTypeChosen();
    void currencyChosen();
    void print();
    void clearFields();
    void refresh();
    void readPeriod();

    store::DataStore& m_store;
    CommissionRun m_run;
    StatementResult m_lastResult;
    SinkFactory m_sinkFactory;

    ui::DateBox* m_start = nullptr;
    ui::DateBox* m_end = nullptr;
    QCheckBox* m_departure = nullptr;
    ui::LookupBox* m_agent = nullptr;
    QListWidget* m_top = nullptr;
    QListWidget* m_bottom = nullptr;
    ui::EntryBox* m_vacation = nullptr;
    ui::EntryBox* m_agency = nullptr;
    ui::EntryBox* m_misc = nullptr;
    ui::EntryBox* m_comment1 = nullptr;
    ui::EntryBox* m_comment2 = nullptr;
    QRadioButton* m_test = nullptr;
    QRadioButton* m_final = nullptr;
    QRadioButton* m_finalNoComm = nullptr;
    QRadioButton* m_check = nullptr;
    QRadioButton* m_noCheck = nullptr;
    QRadioButton* m_usd = nullptr;
    QRadioButton* m_fod = nullptr;
    ui::EntryBox* m_chequeNo = nullptr;
    ui::DateBox* m_accountingDate = nullptr;
};

}  // namespace commissions::screens
