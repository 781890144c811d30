#pragma once

// The report selection screen (caption "Select"): the one screen from which the client,
// supplier and accounting reports are started. It serves several subsystems, which may not use
// each other's screens, so it lives here and knows no report: the main window opens it with a
// SelectionKind that says which boxes the report uses and what "&Continue" runs.
//
// Boxes: "&Start Date" and "&End Date" (completed on leaving), "S&tarting Acc't" and "E&nding
// Acc't", a month chooser ("Month", JAN..DEC, opening on the current month), a currency chooser
// (" USD", " FOD"), an option, a selection and an order chooser named by the kind, the client box
// (a number-or-name box of clients or suppliers, named by the kind) with its list, a read-only
// "Agent" box, "&Display" (chosen when the screen opens) or "&Print", and "&Continue". Each box is
// shown, shown disabled or hidden as the kind says.
//
// "&Continue": a kind that needs a client while its box is shown and holds no number above 0 is
// refused with a beep, the box emptied and focused. Otherwise the screen is hidden, the report
// runs with the busy pointer into a new display window over the screen's parent (shown when the
// report ends, deleted when closed) or into a sink of the printer factory, and the screen closes.
// A report that returns a failure shows its message ("Attention", warning).

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "store/reportrequest.h"
#include "store/reportsink.h"
#include "store/status.h"
#include "ui/displaywindow.h"
#include "ui/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace store {
class DataStore;
}

namespace store::screens {

enum class BoxState { Shown, Disabled, Hidden };
enum class DateBoxes { Both, EndOnly, Disabled, Hidden };
enum class PartyKind { None, Clients, Suppliers };

struct SelectionKind {
    std::string code;  // the report kind: "INV1", "L", ...
    DateBoxes dates = DateBoxes::Hidden;
    BoxState currency = BoxState::Hidden;
    QString optionName;  // the option chooser's accessible name
    QStringList options;
    BoxState optionState = BoxState::Hidden;
    QString selectionName;
    QStringList selections;
    BoxState selectionState = BoxState::Hidden;
    QString orderName;
    QStringList orders;  // none: hidden
    PartyKind party = PartyKind::None;
    QString partyCaption;  // "Client/Agent", "Corporate", "Supplier"
    // When the client box is shown, from the option and selection chosen; none: always.
    std::function<bool(int option, int selection)> partyShown;
    bool partyRequired = false;  // a number above 0 is needed while the box is shown
    std::function<bool(int option, int selection)> agentShown;  // none: never
    BoxState accounts = BoxState::Hidden;
    bool monthChooser = false;
    int helpTopic = 80;
    // A purge of detail files (kinds "LE", "RC", "PY", "IV"): "&Display" and "&Print" are hidden
    // and "&Continue" runs `run` with a sink nobody sees; the purge asks and tells through the
    // messages.
    bool purge = false;
    // Runs the report into the sink (which the report opens and ends).
    std::function<store::Status(const store::ReportRequest&, store::ReportSink&)> run;
};

class ReportSelectionScreen : public ui::Screen {
    Q_OBJECT
  public:
    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;

    ReportSelectionScreen(store::DataStore& store, SelectionKind kind, QWidget* parent = nullptr);

    const SelectionKind& kind() const { return m_kind; }
    // The sink of "&Print" (the printer by default).
    void setSinkFactory(SinkFactory factory) { m_printer = std::move(factory); }
    std::unique_ptr<store::ReportSink> makePrinter() { return m_printer(); }
    bool printChosen() const;
    // The request the boxes give now.
    store::ReportRequest request() const;
    // The display window of the last report shown from here (null once closed).
    ui::DisplayWindow* displayWindow() const { return m_displayWindow; }

  private:
    void continuePressed();
    void updateBoxes();
    void partyLeft();
    void partyPicked(int number);

    store::DataStore& m_store;
    SelectionKind m_kind;
    SinkFactory m_printer;
    ui::DateBox* m_start;
    ui::DateBox* m_end;
    ui::EntryBox* m_startAccount;
    ui::EntryBox* m_endAccount;
    QComboBox* m_month;
    QComboBox* m_currency;
    QComboBox* m_option;
    QComboBox* m_selection;
    QComboBox* m_order;
    ui::LookupBox* m_party;
    QLineEdit* m_agent;
    std::vector<QWidget*> m_partyWidgets;
    std::vector<QWidget*> m_agentWidgets;
    QRadioButton* m_display;
    QRadioButton* m_print;
    QPointer<ui::DisplayWindow> m_displayWindow;
};

// The client box's look-up, as plain data: what the typed text gives.
struct PartyLookup {
    enum class Kind { Nothing, Found, NotFound, List } kind = Kind::Nothing;
    std::vector<std::string> lines;  // the drop-down's lines (each begins with the number)
};
// Three or more digits: the client (supplier) of that number, as its one line, or NotFound;
// letters: the clients (suppliers) whose name begins with them.
PartyLookup LookUpParty(const store::DataStore& store, PartyKind kind, std::string_view typed);

}  // namespace store::screens
