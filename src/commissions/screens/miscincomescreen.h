#pragma once

// The Miscellaneous Income screen (`msc`): the register of outstanding commissions owed by
// suppliers, the boxes of one item, "&Add", "&Delete" and "P&ost" with the revenue account and
// the agent's share. The screen shows a commissions::MiscRegister and calls its operations; the
// figures, the writes and the messages are the core's (commissions/miscincome.h).

#include "commissions/miscincome.h"
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace commissions::screens {

inline constexpr int kMiscIncomeHelpTopic = 120;

class MiscIncomeScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit MiscIncomeScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~MiscIncomeScreen() override;

    const MiscRegister& reg() const { return m_reg; }
    const MiscResult& lastResult() const { return m_lastResult; }

  private:
    void build();
    void setTips();
    void agentLeft();
    void setAgent(std::int16_t clientNo, const std::string& line);
    void accountLeft();
    void accountPicked(const QString& line);
    void showRevenue(const RevenueBox& box);
    void itemClicked(int row);
    void add();
    void remove();
    void post();
    MiscItemForm form();
    void clearBoxes();
    void deselect();
    void refresh();

    store::DataStore& m_store;
    MiscRegister m_reg;
    MiscResult m_lastResult;
    int m_selected = -1;
    std::int16_t m_agentClientNo = 0;

    ui::LookupBox* m_agent = nullptr;
    ui::LookupBox* m_account = nullptr;
    QListWidget* m_items = nullptr;
    ui::DateBox* m_date = nullptr;
    ui::EntryBox* m_invoice = nullptr;
    QRadioButton* m_usd = nullptr;
    QRadioButton* m_fod = nullptr;
    QCheckBox* m_noAgent = nullptr;
    QLabel* m_chequeLabel = nullptr;
    ui::EntryBox* m_cheque = nullptr;
    ui::EntryBox* m_passenger = nullptr;
    ui::EntryBox* m_supplier = nullptr;
    ui::EntryBox* m_amount = nullptr;
    ui::EntryBox* m_tax = nullptr;
};

}  // namespace commissions::screens
