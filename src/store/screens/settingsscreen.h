#pragma once

// The Default Settings screen (form `stp`, "Program Default Settings"): three tabs of boxes for
// the agency's data, the program settings and the printer settings, the data path below them and
// "Sa&ve". The rules behind the boxes are in store/settingsform.h; this screen shows them and
// hands their texts over.
//
// The SMTP server and e-mail address are not looked up in a platform mail account when they are
// blank: this platform keeps no such account store, so the boxes simply stay empty.

#include <functional>
#include <string>

#include "store/settingsform.h"
#include "ui/screen.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ui {
class DateBox;
class EntryBox;
}  // namespace ui

namespace store::screens {

inline constexpr const char* kSettingsCaption = "Program Default Settings";

class SettingsScreen : public ui::Screen {
    Q_OBJECT
  public:
    // `clearInvoiceScreen` runs after a data path change has loaded the books again. `store`
    // must outlive the screen.
    SettingsScreen(DataStore& store, std::function<void()> clearInvoiceScreen,
                   QWidget* parent = nullptr);

    // The boxes as they stand, as "Sa&ve" reads them.
    SettingsForm form() const;
    QTabWidget* tabs() const { return m_tabs; }

  private:
    void buildAgencyTab(QWidget* page);
    void buildProgramTab(QWidget* page);
    void buildPrinterTab(QWidget* page);
    void showForm(const SettingsForm& form);
    void yearEndLeft();
    void journalLeft();
    void invoiceLeft();
    void refuse(ui::EntryBox* box);
    void save();

    DataStore& m_store;
    std::function<void()> m_clearInvoiceScreen;
    std::string m_pathInForce;
    QTabWidget* m_tabs = nullptr;

    ui::EntryBox* m_agencyName = nullptr;
    ui::EntryBox* m_street = nullptr;
    ui::EntryBox* m_city = nullptr;
    ui::EntryBox* m_state = nullptr;
    ui::EntryBox* m_zip = nullptr;
    ui::EntryBox* m_phone = nullptr;
    ui::EntryBox* m_fax = nullptr;
    ui::EntryBox* m_businessNumber = nullptr;
    ui::EntryBox* m_iata = nullptr;

    ui::DateBox* m_yearEnd = nullptr;
    ui::EntryBox* m_accessCode = nullptr;
    ui::EntryBox* m_journal = nullptr;
    ui::EntryBox* m_fodRate = nullptr;
    ui::EntryBox* m_commissionTax = nullptr;
    ui::EntryBox* m_invoice = nullptr;
    QCheckBox* m_supplierCurrency = nullptr;
    QCheckBox* m_helpTips = nullptr;
    ui::EntryBox* m_smtp = nullptr;
    ui::EntryBox* m_email = nullptr;
    ui::EntryBox* m_consultant = nullptr;

    QRadioButton* m_invoice7 = nullptr;
    QRadioButton* m_invoice11 = nullptr;
    QRadioButton* m_cheque7 = nullptr;
    QRadioButton* m_cheque11 = nullptr;
    ui::EntryBox* m_topMargin = nullptr;
    QCheckBox* m_printAgency = nullptr;
    ui::EntryBox* m_font7 = nullptr;
    ui::EntryBox* m_font11 = nullptr;
    QComboBox* m_fontList = nullptr;
    QComboBox* m_station = nullptr;

    ui::EntryBox* m_dataPath = nullptr;
    // The folders of the Save menu's two places, each with a folder chooser.
    ui::EntryBox* m_backupA = nullptr;
    ui::EntryBox* m_backupD = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace store::screens
