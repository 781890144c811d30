#include "store/screens/reportselection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "store/records/supplierrecord.h"
#include "ui/datebox.h"
#include "ui/displaywindow.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace store::screens {

namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

void Apply(QWidget* w, BoxState state) {
    w->setVisible(state != BoxState::Hidden);
    w->setEnabled(state == BoxState::Shown);
}

QComboBox* Chooser(const QString& name, const QStringList& entries) {
    auto* box = new QComboBox;
    box->addItems(entries);
    ui::SetAccessibleName(box, name);
    return box;
}

}  // namespace

PartyLookup LookUpParty(const DataStore& store, PartyKind kind, std::string_view typed) {
    PartyLookup out;
    const std::string text = Trim(typed);
    if (text.empty() || kind == PartyKind::None) return out;
    if (IsNumberText(text)) {
        if (text.size() < 3) return out;
        const auto no = WholeNumberValue(text);
        if (kind == PartyKind::Clients) {
            ClientRecord c;
            if (!no || !FindClient(store, *no, &c)) {
                out.kind = PartyLookup::Kind::NotFound;
                return out;
            }
            out.lines.push_back(std::to_string(c.clientNo) + " " + c.name);
        } else {
            SupplierRecord s;
            if (!no || !FindSupplier(store, *no, &s)) {
                out.kind = PartyLookup::Kind::NotFound;
                return out;
            }
            out.lines.push_back(std::to_string(s.supplierNo) +
                                (s.foreignCurrency == "Y" ? " FD " : " US ") +
                                FixedWidth(s.name, 25));
        }
        out.kind = PartyLookup::Kind::Found;
        return out;
    }
    out.kind = PartyLookup::Kind::List;
    out.lines =
        kind == PartyKind::Clients ? ClientPickList(store, text) : SupplierPickList(store, text);
    return out;
}

ReportSelectionScreen::ReportSelectionScreen(DataStore& store, SelectionKind kind, QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_kind(std::move(kind)),
      m_start(new ui::DateBox(store.clock())),
      m_end(new ui::DateBox(store.clock())),
      m_startAccount(new ui::EntryBox(1, 3)),
      m_endAccount(new ui::EntryBox(1, 3)),
      m_month(Chooser(QStringLiteral("Month"), {})),
      m_currency(
          Chooser(QStringLiteral("Currency"), {QStringLiteral(" USD"), QStringLiteral(" FOD")})),
      m_option(Chooser(m_kind.optionName.isEmpty() ? QStringLiteral("Option") : m_kind.optionName,
                       m_kind.options)),
      m_selection(Chooser(
          m_kind.selectionName.isEmpty() ? QStringLiteral("Selection") : m_kind.selectionName,
          m_kind.selections)),
      m_order(Chooser(m_kind.orderName.isEmpty() ? QStringLiteral("Order") : m_kind.orderName,
                      m_kind.orders)),
      m_party(new ui::LookupBox(5, 4)),
      m_agent(new QLineEdit),
      m_display(new QRadioButton(QStringLiteral("&Display"))),
      m_print(new QRadioButton(QStringLiteral("&Print"))) {
    setWindowTitle(QStringLiteral("Select"));
    setObjectName(m_kind.code == "L" || m_kind.code == "J" || m_kind.code == "P" ||
                          m_kind.code == "B"
                      ? QStringLiteral("apr")
                      : QStringLiteral("dat"));
    setHelpTopic(m_kind.helpTopic);
    // The boxes choose a report; nothing typed here is work to keep.
    setAsksBeforeDiscarding(false);
    m_printer = [this]() -> std::unique_ptr<store::ReportSink> {
        return std::make_unique<ui::PrinterSink>(m_store.messages(), parentWidget());
    };
    for (const char* m : kMonths) m_month->addItem(QString::fromLatin1(m));
    m_month->setCurrentIndex(store.clock().today().month - 1);
    m_agent->setReadOnly(true);
    ui::SetAccessibleName(m_display, m_display->text());
    ui::SetAccessibleName(m_print, m_print->text());
    m_display->setChecked(true);

    auto* grid = new QGridLayout;
    int row = 0;
    auto labelled = [&](const QString& caption, QWidget* box, std::vector<QWidget*>* group) {
        QLabel* label = ui::AddLabelled(grid, row++, 0, caption, box);
        if (group) {
            group->push_back(label);
            group->push_back(box);
        }
        return label;
    };
    QLabel* startLabel = labelled(QStringLiteral("&Start Date"), m_start, nullptr);
    QLabel* endLabel = labelled(QStringLiteral("&End Date"), m_end, nullptr);
    QLabel* startAccountLabel =
        labelled(QStringLiteral("S&tarting Acc't"), m_startAccount, nullptr);
    QLabel* endAccountLabel = labelled(QStringLiteral("E&nding Acc't"), m_endAccount, nullptr);
    QLabel* monthLabel = labelled(QStringLiteral("Month"), m_month, nullptr);
    // The choosers carry the names the kind gives them, shown as their labels.
    QLabel* currencyLabel = labelled(m_currency->accessibleName(), m_currency, nullptr);
    QLabel* optionLabel = labelled(m_option->accessibleName(), m_option, nullptr);
    QLabel* selectionLabel = labelled(m_selection->accessibleName(), m_selection, nullptr);
    QLabel* orderLabel = labelled(m_order->accessibleName(), m_order, nullptr);
    labelled(m_kind.partyCaption.isEmpty() ? QStringLiteral("Client/Agent") : m_kind.partyCaption,
             m_party, &m_partyWidgets);
    labelled(QStringLiteral("Agent"), m_agent, &m_agentWidgets);

    auto* destination = new QHBoxLayout;
    destination->addWidget(m_display);
    destination->addWidget(m_print);
    destination->addStretch();
    grid->addLayout(destination, row++, 0, 1, 2);
    QPushButton* go = ui::MakeButton(QStringLiteral("&Continue"));
    go->setDefault(true);
    grid->addWidget(go, row++, 1, Qt::AlignRight);
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(16, 16, 16, 12);
    outer->addLayout(grid);
    setBodyLayout(outer);

    // The fixed parts of the kind: dates, accounts, month, currency and the choosers' states.
    auto dateState = [&](bool isStart) {
        switch (m_kind.dates) {
            case DateBoxes::Both:
                return BoxState::Shown;
            case DateBoxes::EndOnly:
                return isStart ? BoxState::Disabled : BoxState::Shown;
            case DateBoxes::Disabled:
                return BoxState::Disabled;
            case DateBoxes::Hidden:
                break;
        }
        return BoxState::Hidden;
    };
    for (QWidget* w : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(startLabel)})
        Apply(w, dateState(true));
    for (QWidget* w : {static_cast<QWidget*>(m_end), static_cast<QWidget*>(endLabel)})
        Apply(w, dateState(false));
    for (QWidget* w :
         {static_cast<QWidget*>(m_startAccount), static_cast<QWidget*>(startAccountLabel),
          static_cast<QWidget*>(m_endAccount), static_cast<QWidget*>(endAccountLabel)})
        Apply(w, m_kind.accounts);
    for (QWidget* w : {static_cast<QWidget*>(m_month), static_cast<QWidget*>(monthLabel)})
        Apply(w, m_kind.monthChooser ? BoxState::Shown : BoxState::Hidden);
    const std::pair<QWidget*, QLabel*> choosers[] = {{m_currency, currencyLabel},
                                                     {m_option, optionLabel},
                                                     {m_selection, selectionLabel},
                                                     {m_order, orderLabel}};
    const BoxState states[] = {
        m_kind.currency, m_kind.options.isEmpty() ? BoxState::Hidden : m_kind.optionState,
        m_kind.selections.isEmpty() ? BoxState::Hidden : m_kind.selectionState,
        m_kind.orders.isEmpty() ? BoxState::Hidden : BoxState::Shown};
    for (std::size_t i = 0; i < 4; ++i) {
        Apply(choosers[i].first, states[i]);
        Apply(choosers[i].second, states[i]);
    }
    if (m_kind.purge) {
        m_display->hide();
        m_print->hide();
    }
    m_party->pickList()->setMinimumWidth(
        m_party->pickList()->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('M'))));

    setTip(m_start, QStringLiteral(" Enter date parameters"));
    setTip(m_end, QStringLiteral(" Enter date parameters"));
    setTip(m_currency, QStringLiteral(" Select currency"));
    setTip(m_display, QStringLiteral(" Select to display or print data"));
    setTip(m_print, QStringLiteral(" Select to display or print data"));
    setTip(m_startAccount, QStringLiteral(" Enter starting ledger account number"));
    setTip(m_endAccount, QStringLiteral(" Ending number. Defaults to start number if blank"));
    setTip(m_month, QStringLiteral(" Selects month-ending for data"));
    setTip(m_agent, QStringLiteral(" Agent number"));
    setTip(m_party->pickList(), QStringLiteral(" Click item to select"));
    setTip(m_party->entry(),
           m_kind.party == PartyKind::Suppliers
               ? QStringLiteral(" Enter supplier code or up to 5 letters of name")
               : QStringLiteral(" Enter client/agent code or up to 5 letters of name"));

    connect(m_option, &QComboBox::currentIndexChanged, this, [this] { updateBoxes(); });
    connect(m_selection, &QComboBox::currentIndexChanged, this, [this] { updateBoxes(); });
    connect(m_party, &ui::LookupBox::left, this, &ReportSelectionScreen::partyLeft);
    connect(m_party, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { partyPicked(number); });
    connect(go, &QPushButton::clicked, this, &ReportSelectionScreen::continuePressed);
    updateBoxes();
}

bool ReportSelectionScreen::printChosen() const { return m_print->isChecked(); }

void ReportSelectionScreen::updateBoxes() {
    const int option = m_option->currentIndex();
    const int selection = m_selection->currentIndex();
    const bool party = m_kind.party != PartyKind::None &&
                       (!m_kind.partyShown || m_kind.partyShown(option, selection));
    for (QWidget* w : m_partyWidgets) w->setVisible(party);
    const bool agent = m_kind.agentShown && m_kind.agentShown(option, selection);
    for (QWidget* w : m_agentWidgets) w->setVisible(agent);
}

void ReportSelectionScreen::partyLeft() {
    const PartyLookup r = LookUpParty(m_store, m_kind.party, m_party->entry()->latin1Text());
    switch (r.kind) {
        case PartyLookup::Kind::NotFound:
            Tell(m_store.messages(),
                 m_kind.party == PartyKind::Suppliers ? "Supplier Not Found" : "Client not Found!",
                 "Attention", Icon::Warning);
            m_party->clear();
            m_party->entry()->setFocus();
            break;
        case PartyLookup::Kind::Found:
            m_party->setPickLines(r.lines);
            partyPicked(static_cast<int>(PickLineNumber(r.lines.front())));
            break;
        case PartyLookup::Kind::List:
            m_party->setPickLines(r.lines);
            if (!r.lines.empty()) m_party->focusPickList();
            break;
        case PartyLookup::Kind::Nothing:
            break;
    }
}

void ReportSelectionScreen::partyPicked(int number) {
    m_party->entry()->setText(QString::number(number));
    m_agent->clear();
    if (m_kind.party != PartyKind::Clients) return;
    ClientRecord c;
    if (FindClient(m_store, static_cast<std::int16_t>(number), &c)) {
        m_agent->setText(QString::number(c.agentNo));
    }
}

store::ReportRequest ReportSelectionScreen::request() const {
    store::ReportRequest r;
    r.kind = m_kind.code;
    r.startDate = Trim(m_start->latin1Text());
    r.endDate = Trim(m_end->latin1Text());
    if (m_kind.dates == DateBoxes::EndOnly || m_kind.dates == DateBoxes::Disabled ||
        m_kind.dates == DateBoxes::Hidden) {
        r.startDate.clear();
    }
    if (m_kind.dates == DateBoxes::Disabled || m_kind.dates == DateBoxes::Hidden) r.endDate.clear();
    r.foreignCurrency = m_kind.currency == BoxState::Shown && m_currency->currentIndex() == 1;
    r.option = std::max(0, m_option->currentIndex());
    r.selection = std::max(0, m_selection->currentIndex());
    r.order = std::max(0, m_order->currentIndex());
    if (!m_partyWidgets.empty() && !m_partyWidgets.front()->isHidden()) {
        r.clientNo = WholeNumberValue(m_party->entry()->latin1Text()).value_or(0);
    }
    r.agentNo = WholeNumberValue(m_agent->text().toLatin1().toStdString()).value_or(0);
    r.print = m_print->isChecked();
    if (m_kind.accounts == BoxState::Shown) {
        r.startAccount = Trim(m_startAccount->latin1Text());
        r.endAccount = Trim(m_endAccount->latin1Text());
    }
    r.month = m_month->currentIndex() + 1;
    return r;
}

void ReportSelectionScreen::continuePressed() {
    // Dates typed and not yet left are completed as leaving would.
    if (m_start->isEnabled()) m_start->complete();
    if (m_end->isEnabled()) m_end->complete();
    const store::ReportRequest r = request();
    const bool partyShown = !m_partyWidgets.front()->isHidden();
    if (m_kind.partyRequired && partyShown && r.clientNo <= 0) {
        m_store.messages().beep();
        m_party->clear();
        m_party->entry()->setFocus();
        return;
    }
    if (!m_kind.run) return;
    hide();
    if (m_kind.purge) {
        store::CaptureSink unused;
        const store::Status s = m_kind.run(r, unused);
        if (!s) Tell(m_store.messages(), s.message(), "Attention", Icon::Warning);
        accept();
        return;
    }
    std::unique_ptr<store::ReportSink> printer;
    ui::DisplayWindow* window = nullptr;
    store::ReportSink* sink = nullptr;
    if (r.print) {
        printer = m_printer();
        sink = printer.get();
    } else {
        window = new ui::DisplayWindow(parentWidget());
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_displayWindow = window;
        sink = window;
    }
    store::Status s = store::Status::Ok();
    if (sink) {
        BusyPointer busy(m_store.messages());
        s = m_kind.run(r, *sink);
    }
    if (window && !window->isVisible()) delete window;
    if (!s) Tell(m_store.messages(), s.message(), "Attention", Icon::Warning);
    accept();
}

}  // namespace store::screens
