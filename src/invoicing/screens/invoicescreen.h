#pragma once

// The invoice screen (form `ivc`), the body of the main window: the client, agent and invoice
// look-ups, the dates, travel and passengers, the six detail lines kept in pyx with their
// arrows, the running amount, the service-fee list with "Add" and "Del", the find by ticket,
// and the commands "&New Invoice", "&Edit Invoice", "Cle&ar" and " &Save ". The screen moves
// values between its boxes and invoicing::InvoiceForm; the core does the work.
//
// Typed work: whatever the user types, chooses or ticks on the screen (the "Client" box only
// while an invoice is under way; never the "Invoice" look-up) is unsaved work until the next
// save, "Cle&ar", "&New Invoice" or "&Edit Invoice". The commands "Cle&ar", "&New Invoice" and
// "&Edit Invoice", which would throw it away, ask kDiscardInvoiceQuestion first; No leaves the
// screen as it was. After a save the main window's status line says "Invoice N saved and
// posted".

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "invoicing/invoiceform.h"
#include "ui/mailsender.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class DataStore;
}
namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace invoicing::screens {

class CommentsScreen;
class PassengerScreen;

inline constexpr const char* kDiscardInvoiceQuestion =
    "Discard what has been typed on the invoice screen?";

class InvoiceScreen : public QWidget {
    Q_OBJECT
  public:
    explicit InvoiceScreen(store::DataStore& store, QWidget* parent = nullptr);
    ~InvoiceScreen() override;

    // Registers the screen's commands with the main window: `setCommand` takes a caption path
    // ("&New Invoice", "&Client  > Edit &Invoice (Client Name)") and the function to run.
    void installCommands(
        const std::function<void(const QString&, std::function<void()>)>& setCommand);

    void newInvoice();
    void editInvoice();
    void clearScreen();
    void save();
    void findByTicket();
    void nextLine();
    void previousLine();
    void addService();
    void deleteService();
    // "Itinerar&y": refused with "Save Invoice First!" while a new invoice is not saved, and with
    // "Select An Invoice!" without an invoice number of 1000 or more in the "Invoice" box (or a
    // new invoice saved); otherwise the itinerary opener runs with the invoice number.
    void itinerary();
    // "Invoice": refused with "Save Before Printing!" while a new invoice or an edit is under
    // way, and with "Select An Invoice!" without an invoice number of 1000 or more in the
    // "Invoice" box or the letter "N"; otherwise opens the Invoice Comments screen (not modal)
    // for the invoice in the "Invoice" box. One such screen is open at a time: for the same
    // invoice it is brought to the front; for another one it is closed first (storing its
    // comments), and stays when that store fails.
    void printInvoice();
    // Closes the Invoice Comments screen, storing its comments (shut-down, before the files
    // close).
    void closeCommentsScreen();
    // The sender the Invoice Comments screen e-mails the invoice with (none: "&Email" stays
    // disabled).
    void setMailSenderFactory(ui::MailSenderFactory senders) { m_mailSenders = std::move(senders); }
    // The profile button beside "Agent": "Select a Client" while the "Client" box holds no
    // client on file; otherwise the profile opener runs with the client number. Without an
    // opener the button is disabled while the box holds a client.
    void showProfile();

    // The screens these commands open belong to another subsystem: the main window gives them.
    void setItineraryOpener(std::function<void(std::int32_t invoiceNo)> open) {
        m_openItinerary = std::move(open);
    }
    void setProfileOpener(std::function<void(std::int16_t clientNo)> open);
    // A card chosen in a client profile goes into the line's "Credit Card No." box.
    void setCardNumber(const std::string& card);
    // "Edit &Invoice (Client Name)": the passenger screen with the billed party of the invoice.
    void changeBilledName();
    // The main window became active again: re-read the supplier, client and invoice.
    void reread();

    // What the "Client", "Supplier" and "Invoice" boxes hold, for the main window's commands
    // that open another screen with it: the box's value when it is a number from 1 to 99999
    // (9999 for a client or supplier), 0 otherwise. The record need not be on file.
    std::int16_t clientBoxNumber() const;
    std::int16_t supplierBoxNumber() const;
    std::int32_t invoiceBoxNumber() const;

    // Typed work that no save has taken yet (see above).
    bool hasUnsavedWork() const { return m_unsaved; }

    const InvoiceForm& form() const { return m_form; }
    int currentLine() const { return m_line; }
    // The last refund the screen opened (tests); the screen opens the refund cheque itself.
    double lastRefund() const { return m_lastRefund; }

  signals:
    void saved(int invoiceNo);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void buildLineArea(QGridLayout* grid);
    void clientLeft();
    void clientPicked(int number);
    void agentLeft();
    void invoiceLeft();
    void invoicePicked(int number);
    void supplierLeft();
    void supplierPicked(int number);
    void currencyChosen();
    void serviceChosen();
    void cashEntered();
    void lineValueLeft(ui::EntryBox* box);
    void commissionLeft();
    void cardLeft();
    void paxLeft();
    void baseCostLeft();

    LineBoxes lineBoxes() const;
    void showLine(int lineNo);
    void storeLine();
    void collectForm();
    void showInvoice(const store::InvoiceRecord& inv);
    void showPaymentMethod(const store::InvoiceRecord& inv);
    std::int32_t invoiceInBox() const;
    std::int16_t clientInBox() const;
    void setIdleEnables();
    void fillCurrencyList();
    void reloadServiceList();
    void openPassengerScreen(bool billedName);
    void showSupplier(const store::SupplierRecord& sup, bool fromList);
    void refreshLineLabel(int inUse = 0);
    bool confirmDiscard();

    store::DataStore& m_store;
    InvoiceForm m_form;
    int m_line = 1;
    double m_running = 0;
    bool m_cashEntered = false;
    bool m_invoiceListFilled = false;
    double m_lastRefund = 0;
    bool m_unsaved = false;

    ui::LookupBox* m_client = nullptr;
    ui::EntryBox* m_agent = nullptr;
    QPushButton* m_profile = nullptr;
    QLineEdit* m_letter = nullptr;
    QLineEdit* m_itineraryLetter = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_originLabel = nullptr;
    QLineEdit* m_origin = nullptr;
    ui::DateBox* m_acctDate = nullptr;
    ui::DateBox* m_invoiceDate = nullptr;
    ui::DateBox* m_dueDate = nullptr;
    ui::DateBox* m_departDate = nullptr;
    ui::DateBox* m_returnDate = nullptr;
    ui::EntryBox* m_travelFrom = nullptr;
    ui::EntryBox* m_travelTo = nullptr;
    std::array<ui::EntryBox*, 8> m_passengers{};
    ui::LookupBox* m_invoice = nullptr;

    QLabel* m_detailLabel = nullptr;
    ui::LookupBox* m_supplier = nullptr;
    ui::EntryBox* m_pax = nullptr;
    ui::EntryBox* m_baseCost = nullptr;
    ui::EntryBox* m_tax1 = nullptr;
    ui::EntryBox* m_tax2 = nullptr;
    ui::EntryBox* m_card = nullptr;
    ui::EntryBox* m_commission = nullptr;
    ui::EntryBox* m_baseFare = nullptr;
    ui::EntryBox* m_stdFare = nullptr;
    ui::EntryBox* m_commTax = nullptr;
    ui::EntryBox* m_reference = nullptr;
    QPushButton* m_findTicket = nullptr;
    QCheckBox* m_conjunction = nullptr;
    ui::EntryBox* m_cardNumber = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QLineEdit* m_unitTotal = nullptr;
    QLineEdit* m_runningBox = nullptr;

    ui::EntryBox* m_agentRate = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_payment = nullptr;
    QComboBox* m_service = nullptr;
    QPushButton* m_addService = nullptr;
    QPushButton* m_delService = nullptr;
    ui::EntryBox* m_totalService = nullptr;
    ui::EntryBox* m_totalCash = nullptr;
    QLabel* m_chequeLabel = nullptr;
    ui::EntryBox* m_chequeNo = nullptr;

    PassengerScreen* m_passengerScreen = nullptr;
    QPointer<CommentsScreen> m_commentsScreen;
    std::function<void(std::int32_t)> m_openItinerary;
    std::function<void(std::int16_t)> m_openProfile;
    ui::MailSenderFactory m_mailSenders;
};

// Puts the invoice screen into the main window: it becomes the central area, its commands are
// given to the window's buttons and menu items, "Cle&ar" from the window clears it, and it
// re-reads its records whenever the window becomes active again; at shut-down the Invoice
// Comments screen stores its comments before the files close. `Window` is app::MainWindow
// (setInvoiceArea, setCommand, setClearHandler, addShutDownHandler and reactivated()).
template <class Window>
InvoiceScreen* InstallInvoiceScreen(store::DataStore& store, Window& window) {
    auto* screen = new InvoiceScreen(store);
    window.setInvoiceArea(screen);
    screen->installCommands([&window](const QString& path, std::function<void()> run) {
        window.setCommand(path, std::move(run));
    });
    window.setClearHandler([screen]() { screen->clearScreen(); });
    window.setUnsavedCheck([screen]() { return screen->hasUnsavedWork(); });
    QObject::connect(&window, &Window::reactivated, screen, &InvoiceScreen::reread);
    window.addShutDownHandler([screen](bool) { screen->closeCommentsScreen(); });
    return screen;
}

}  // namespace invoicing::screens
