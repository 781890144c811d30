#pragma once

// The Clear Small Balances screen (`gst`), shared by the payables and the receivables clearing:
// an accounting date, the bounds, the two currency totals of what lies within them
// ("&Display"), and "&Clear ", which writes them off and closes the screen. Each mode gives its
// caption, help topic and its core's two operations; the screen holds no rule of its own beyond
// the bounds' limits.

#include <functional>
#include <string>

#include "ui/screen.h"

class QLabel;

namespace store {
class DataStore;
}

namespace ui {

class DateBox;
class EntryBox;

// Bounds are kept within +-50: a maximum above 50 becomes 50 and one below -50 becomes -50; a
// minimum above the maximum becomes the maximum and one below -50 becomes -50.
double ClampMaximumBalance(double maximum);
double ClampMinimumBalance(double minimum, double maximum);

struct SmallBalanceTotals {
    double home = 0;
    double second = 0;
};

struct SmallBalancesMode {
    QString caption;  // "Clear Payables Small Balances", "Clear Receivables Small Balances"
    int helpTopic = 0;
    int totalWidth = 7;  // the FormatAmount width of the totals
    std::function<SmallBalanceTotals(double minimum, double maximum)> total;
    // Clears within the bounds (the core asks and reports); true when it was committed.
    std::function<bool(const std::string& date, double minimum, double maximum)> clear;
};

class SmallBalancesScreen : public Screen {
    Q_OBJECT
  public:
    SmallBalancesScreen(store::DataStore& store, SmallBalancesMode mode, QWidget* parent = nullptr);
    ~SmallBalancesScreen() override;

  private:
    void maximumLeft();
    void minimumLeft();
    void display();
    void clear();

    store::DataStore& m_store;
    SmallBalancesMode m_mode;
    bool m_displayed = false;
    double m_minimum = 0;
    double m_maximum = 0;
    DateBox* m_date = nullptr;
    EntryBox* m_maximumBox = nullptr;
    EntryBox* m_minimumBox = nullptr;
    QLabel* m_home = nullptr;
    QLabel* m_second = nullptr;
};

}  // namespace ui
