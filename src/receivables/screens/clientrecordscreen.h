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

class ClientRecordScreen : public ui::MasterRecordScreenOf<store::ClientRecord, ClientLookup> {
    Q_OBJECT
  public:
    ClientRecordScreen(store::DataStore& store, ClientScreenMode mode,
                       std::int16_t currentClientNo = 0, QWidget* parent = nullptr);

    ClientScreenMode mode() const { return m_mode; }
    // The client shown (0 when none) and the record it was read from.
    std::int16_t shownClientNo() const { return m_record.clientNo; }
    // "&Profile" opens the client's profile screen, which another subsystem gives; without an
    // opener the button is disabled while a client is shown.
    void setProfileOpener(ProfileOpener open);

  private:
    void buildSide(QVBoxLayout* side, QCheckBox* purge) override;
    QList<QWidget*> sideTabOrder() const override;
    void showRecordForm() override { showForm(FormFromClient(m_record)); }
    void showEmptyForm() override { showForm(ClientForm{}); }
    void recordShown() override;
    void save() override;

    ClientForm form() const;
    void showForm(const ClientForm& f);
    void showAgentPanel();
    void checkRate(ui::EntryBox* box);
    void refuse(ClientField field);
    void profile();

    ClientScreenMode m_mode;

    QComboBox* m_type = nullptr;
    QGroupBox* m_agentPanel = nullptr;
    ui::EntryBox* m_agentNo = nullptr;
    ui::EntryBox* m_regularRate = nullptr;
    ui::EntryBox* m_insuranceRate = nullptr;
    QPushButton* m_profile = nullptr;
    ProfileOpener m_openProfile;
};

}  // namespace receivables::screens
