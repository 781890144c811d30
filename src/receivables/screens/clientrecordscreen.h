#pragma once

// The Client Record screen (`rec`, "Client Record"): adds clients and edits their descriptive
// fields, their type and agent data, the purge mark, and (in edit mode) overrides the totals
// with "T" and "B". Every rule and message is the core's (receivables/clients.h); the screen
// moves values between its boxes and those operations.

#include <cstdint>

#include "receivables/clients.h"
#include "receivables/screens/clientscreens.h"
#include "store/records/clientrecord.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class EntryBox;
class LookupBox;
}  // namespace ui

namespace receivables::screens {

inline constexpr int kClientHelpTopic = 20;

class ClientRecordScreen : public ui::Screen {
    Q_OBJECT
  public:
    ClientRecordScreen(store::DataStore& store, ClientScreenMode mode,
                       std::int16_t currentClientNo = 0, QWidget* parent = nullptr);

    ClientScreenMode mode() const { return m_mode; }
    // The client shown (0 when none) and the record it was read from.
    std::int16_t shownClientNo() const { return m_record.clientNo; }
    int shownRecordNo() const { return m_recordNo; }

  private:
    void build();
    void setTips();
    void startAdding();
    void showClient(const store::ClientRecord& record, int recordNo);
    void clearBoxes();
    ClientForm form() const;
    void showForm(const ClientForm& f);
    void showTotals();
    void showAgentPanel();
    void lookUp();
    void picked(const QString& line);
    void checkRate(ui::EntryBox* box);
    void save();
    void refuse(ClientField field);
    void overrideTotals(TotalsOverride which);
    void profile();

    store::DataStore& m_store;
    ClientScreenMode m_mode;
    store::ClientRecord m_record;
    int m_recordNo = 0;

    ui::LookupBox* m_lookup = nullptr;
    QLabel* m_number = nullptr;
    QPushButton* m_profile = nullptr;
    ui::EntryBox* m_name = nullptr;
    ui::EntryBox* m_street = nullptr;
    ui::EntryBox* m_street2 = nullptr;
    ui::EntryBox* m_city = nullptr;
    ui::EntryBox* m_zipCode = nullptr;
    ui::EntryBox* m_phone = nullptr;
    ui::EntryBox* m_fax = nullptr;
    ui::EntryBox* m_cardNumber = nullptr;
    ui::EntryBox* m_cardExpiry = nullptr;
    ui::EntryBox* m_email = nullptr;
    QComboBox* m_type = nullptr;
    QGroupBox* m_agentPanel = nullptr;
    ui::EntryBox* m_agentNo = nullptr;
    ui::EntryBox* m_regularRate = nullptr;
    ui::EntryBox* m_insuranceRate = nullptr;
    QCheckBox* m_purge = nullptr;
    QLabel* m_totals = nullptr;
    QWidget* m_overridePanel = nullptr;
    ui::EntryBox* m_amount = nullptr;
    QPushButton* m_totalButton = nullptr;
    QPushButton* m_balanceButton = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace receivables::screens
