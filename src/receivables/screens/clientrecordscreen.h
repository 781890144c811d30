#pragma once

// The Client Record screen (`rec`, "Client Record"): adds clients and edits their descriptive
// fields, their type and agent data, the purge mark, and (in edit mode) overrides the totals
// with "T" and "B". The body is the shared master-record screen (ui/masterrecordscreen.h); this
// class gives it the client's boxes and choices. Every rule and message is the core's
// (receivables/clients.h); the screen moves values between its boxes and those operations.

#include <cstdint>

#include "receivables/clients.h"
#include "receivables/screens/clientscreens.h"
#include "store/records/clientrecord.h"
#include "ui/masterrecordscreen.h"

class QComboBox;
class QGroupBox;

namespace receivables::screens {

inline constexpr int kClientHelpTopic = 20;

class ClientRecordScreen : public ui::MasterRecordScreen {
    Q_OBJECT
  public:
    ClientRecordScreen(store::DataStore& store, ClientScreenMode mode,
                       std::int16_t currentClientNo = 0, QWidget* parent = nullptr);

    ClientScreenMode mode() const { return m_mode; }
    // The client shown (0 when none) and the record it was read from.
    std::int16_t shownClientNo() const { return m_record.clientNo; }

  private:
    void buildSide(QVBoxLayout* side, QCheckBox* purge) override;
    QList<QWidget*> sideTabOrder() const override;
    int nextNumber() const override;
    bool findNumber(std::int16_t number, int* recordNo) override;
    ui::MasterLookup lookUp(const std::string& typed) override;
    ui::MasterLookup pick(const std::string& line) override;
    std::int16_t shownNumber() const override { return m_record.clientNo; }
    void resetRecord() override { m_record = store::ClientRecord{}; }
    void showRecordForm() override { showForm(FormFromClient(m_record)); }
    void showEmptyForm() override { showForm(ClientForm{}); }
    std::vector<std::string> totalsLines() const override;
    bool overrideTotals(TotalsOverride which, const std::string& amount) override;
    void save() override;
    void recordShown() override;

    ui::MasterLookup taken(const ClientLookup& found);
    ClientForm form() const;
    void showForm(const ClientForm& f);
    void showAgentPanel();
    void checkRate(ui::EntryBox* box);
    void refuse(ClientField field);
    void profile();

    ClientScreenMode m_mode;
    store::ClientRecord m_record;

    QComboBox* m_type = nullptr;
    QGroupBox* m_agentPanel = nullptr;
    ui::EntryBox* m_agentNo = nullptr;
    ui::EntryBox* m_regularRate = nullptr;
    ui::EntryBox* m_insuranceRate = nullptr;
    QPushButton* m_profile = nullptr;
};

}  // namespace receivables::screens
