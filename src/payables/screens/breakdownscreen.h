#pragma once

// The Supplier Commission Breakdown By Class screen (`com`), opened by the main window's
// "&Commission Breakdown": "Start Date" (empty when it opens), "End Date" (today), "Display"
// (chosen) or "Print", "&Continue" and "E&xit". "&Continue" adds the breakdown of the period to
// the screen's list below what it holds, or prints it ("Courier New" 12).

#include <QString>
#include <functional>
#include <memory>

#include "store/reportsink.h"
#include "ui/screen.h"

class QListWidget;
class QRadioButton;

namespace store {
class DataStore;
}
namespace ui {
class DateBox;
}

namespace payables::screens {

inline constexpr int kBreakdownHelpTopic = 140;

class BreakdownScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit BreakdownScreen(store::DataStore& store, QWidget* parent = nullptr);

    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }
    QListWidget* list() const { return m_list; }

  private:
    void run();

    store::DataStore& m_store;
    ui::DateBox* m_start;
    ui::DateBox* m_end;
    QRadioButton* m_display;
    QRadioButton* m_print;
    QListWidget* m_list;
    SinkFactory m_sinkFactory;
};

// Opens the screen modal over `parent`; returns when it is closed.
void OpenCommissionBreakdown(store::DataStore& store, QWidget* parent);

}  // namespace payables::screens
