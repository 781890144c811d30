#include "travel/screens/profilescreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "store/records/profilerecord.h"
#include "travel/screens/screentext.h"
#include "travel/screens/travelscreens.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"

namespace travel::screens {

namespace {

const char* const kListCaptions[] = {"Frequent Flyer", "Credit Cards", "Hotel Membership",
                                     "Auto Membership"};
const char* const kListTips[] = {
    " Type in (8 max)or select frequent flyer No. Retype to edit ",
    " Type in (4 max)or select card number. Retype to edit ",
    " Type in (4 max)or select hotel membership. Retype to edit ",
    " Type in (4 max)or select car membership. Retype to edit ",
};
constexpr int kCommentsLength = 360;

QComboBox* EditableList(int width) {
    auto* combo = new QComboBox;
    combo->setEditable(true);
    combo->setLineEdit(new ui::EntryBox(0, width));
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

}  // namespace

ProfileScreen::ProfileScreen(store::DataStore& store, std::int16_t clientNo,
                             std::function<void(const std::string&)> cardChosen, QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_clientNo(clientNo),
      m_cardChosen(std::move(cardChosen)) {
    setWindowTitle(QStringLiteral("Client Profile"));
    setObjectName(QStringLiteral("Client Profile"));
    setHelpTopic(kProfileHelpTopic);
    setAsksBeforeDiscarding(false);
    build();
    const ProfileOpening opening = OpenProfiles(m_store, clientNo);
    ui::SetValueText(m_clientLabel, QString::number(clientNo));
    ui::SetValueText(m_classLabel, L1(opening.clientClass));
    showPassengers(opening);
    if (opening.chosen >= 0) choosePassenger();
}

void ProfileScreen::build() {
    auto* tabs = new QTabWidget;
    ui::SetAccessibleName(tabs, QStringLiteral("Profile Sections"));
    auto* first = new QWidget;
    auto* g = new QGridLayout(first);
    m_passenger = EditableList(32);
    ui::AddLabelled(g, 0, 0, QStringLiteral("Passenger"), m_passenger, 2);
    auto* addPassenger = ui::MakeCommandButton(QStringLiteral("Add"));
    ui::SetAccessibleName(addPassenger, QStringLiteral("Add Passenger"));
    g->addWidget(addPassenger, 0, 3);
    m_clientLabel = new QLabel;
    ui::SetAccessibleName(m_clientLabel, QStringLiteral("Client Number"));
    m_classLabel = new QLabel;
    ui::SetAccessibleName(m_classLabel, QStringLiteral("Client Class"));
    g->addWidget(m_clientLabel, 0, 4);
    g->addWidget(m_classLabel, 0, 5);
    m_phone = new ui::EntryBox(0, 18);
    m_birthDate = new ui::DateBox(m_store.clock());
    m_passport = new ui::EntryBox(0, 10);
    m_seat = new ui::EntryBox(0, 20);
    m_misc = new ui::EntryBox(0, 20);
    ui::AddLabelled(g, 1, 0, QStringLiteral("Phone - Ext"), m_phone);
    ui::AddLabelled(g, 2, 0, QStringLiteral("Birth Date"), m_birthDate);
    ui::AddLabelled(g, 3, 0, QStringLiteral("Passport No."), m_passport);
    ui::AddLabelled(g, 4, 0, QStringLiteral("Seat Selection"), m_seat);
    ui::AddLabelled(g, 5, 0, QStringLiteral("Miscellaneous"), m_misc);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const int row = 6 + static_cast<int>(i);
        const QString caption = QString::fromLatin1(kListCaptions[i]);
        m_lists[i] = EditableList(20);
        ui::AddLabelled(g, row, 0, caption, m_lists[i], 2);
        auto* add = ui::MakeCommandButton(QStringLiteral("Add"));
        auto* del = ui::MakeCommandButton(QStringLiteral("Del"));
        // Five "Add" and four "Del" buttons: each is named after its list.
        ui::SetAccessibleName(add, QStringLiteral("Add ") + caption);
        ui::SetAccessibleName(del, QStringLiteral("Del ") + caption);
        g->addWidget(add, row, 3);
        g->addWidget(del, row, 4);
        setTip(m_lists[i], QString::fromLatin1(kListTips[i]));
        connect(add, &QPushButton::clicked, this, [this, i] { addToList(i); });
        connect(del, &QPushButton::clicked, this, [this, i] { deleteFromList(i); });
    }
    auto* del = ui::MakeCommandButton(QStringLiteral("&Delete"));
    auto* clear = ui::MakeCommandButton(QStringLiteral("&Clear"));
    auto* firstButtons = ui::RightButtonRow({del, clear});
    g->addLayout(firstButtons, 10, 0, 1, 6);
    g->setRowStretch(11, 1);
    g->setColumnStretch(5, 1);
    tabs->addTab(first, QStringLiteral("&Passenger"));

    m_comments = new QPlainTextEdit;
    ui::SetAccessibleName(m_comments, QStringLiteral("Comments"));
    setTip(m_comments, QStringLiteral(" Enter special notes on current passenger"));
    tabs->addTab(m_comments, QStringLiteral("Co&mments"));

    auto* save = ui::MakeCommandButton(QStringLiteral("Sa&ve"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = ui::RightButtonRow({save, exit});
    auto* column = new QVBoxLayout;
    column->addWidget(tabs, 1);
    column->addLayout(buttons);
    setBodyLayout(column);

    setTip(m_passenger, QStringLiteral(" Type in or select client name"));
    setTip(m_clientLabel, QStringLiteral(" Corporate/Sales Agent or Client record number"));
    setTip(first, QStringLiteral(" Enter passenger information"));
    setTip(clear, QStringLiteral(" Clears the display only"));
    setTip(del, QStringLiteral(" Deletes the current record"));
    setTip(m_classLabel, QStringLiteral(" Client class"));

    connect(addPassenger, &QPushButton::clicked, this, &ProfileScreen::addPassenger);
    connect(m_passenger, &QComboBox::activated, this, [this] { choosePassenger(); });
    connect(static_cast<ui::EntryBox*>(m_passenger->lineEdit()), &ui::EntryBox::left, this, [this] {
        // A name typed over a chosen passenger is a new passenger: its text carries no record
        // number, so the screen has no current profile and the save appends.
        if (m_passenger->count() > 0) choosePassenger();
    });
    connect(static_cast<ui::EntryBox*>(m_lists[1]->lineEdit()), &ui::EntryBox::left, this, [this] {
        if (m_cardChosen && !m_lists[1]->currentText().trimmed().isEmpty())
            m_cardChosen(Latin1(m_lists[1]->currentText().trimmed()));
    });
    connect(del, &QPushButton::clicked, this, &ProfileScreen::deleteProfile);
    connect(clear, &QPushButton::clicked, this, &ProfileScreen::clearScreen);
    connect(save, &QPushButton::clicked, this, [this] { (void)this->save(); });
    connect(exit, &QPushButton::clicked, this, &ProfileScreen::reject);
}

void ProfileScreen::showPassengers(const ProfileOpening& opening) {
    m_passenger->clear();
    for (const std::string& p : opening.passengers) m_passenger->addItem(L1(p));
    m_passenger->setCurrentIndex(opening.chosen);
    if (opening.chosen < 0) m_passenger->setEditText(QString());
}

void ProfileScreen::choosePassenger() {
    m_recordNo = EntryRecordNo(Latin1(m_passenger->currentText()));
    m_saved = false;
    if (m_recordNo <= 0) {
        m_recordNo = 0;
        return;
    }
    store::ProfileRecord r;
    if (!m_store.file(store::FileId::Profiles).readRecord(m_recordNo, &r)) {
        m_recordNo = 0;
        return;
    }
    emptyBoxes();
    showProfile(FormOfProfile(r, m_recordNo));
}

void ProfileScreen::showProfile(const ProfileForm& f) {
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        for (const std::string& e : f.lists[i]) m_lists[i]->addItem(L1(e));
        m_lists[i]->setCurrentIndex(m_lists[i]->count() > 0 ? 0 : -1);
    }
    m_phone->setLatin1Text(f.phone);
    m_birthDate->setLatin1Text(f.birthDate);
    m_passport->setLatin1Text(f.passportNo);
    m_seat->setLatin1Text(f.seatSelection);
    m_misc->setLatin1Text(f.miscellaneous);
    m_comments->setPlainText(L1(f.comments));
}

void ProfileScreen::emptyBoxes() {
    for (ui::EntryBox* b : {m_phone, m_birthDate, m_passport, m_seat, m_misc}) b->clear();
    for (QComboBox* c : m_lists) c->clear();
    m_comments->clear();
}

void ProfileScreen::addPassenger() {
    const std::string typed = store::Trim(Latin1(m_passenger->currentText()));
    if (store::IsBlankText(typed)) {
        m_store.messages().beep();
        return;
    }
    m_passenger->insertItem(0, L1(typed));
    m_passenger->setCurrentIndex(0);
    m_recordNo = 0;  // a typed name starts a new profile
}

void ProfileScreen::addToList(std::size_t list) {
    QComboBox* c = m_lists[list];
    const std::string typed = store::Trim(Latin1(c->currentText()));
    if (store::IsBlankText(typed)) {
        m_store.messages().beep();
        return;
    }
    if (static_cast<std::size_t>(c->count()) >= kProfileListSizes[list]) {
        // A full list would lose the entry at the save: say so now.
        m_store.messages().beep();
        ui::ShowNote(c, QStringLiteral("This list keeps %1 entries: delete one first.")
                            .arg(kProfileListSizes[list]));
        return;
    }
    c->addItem(L1(typed));
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

void ProfileScreen::deleteFromList(std::size_t list) {
    QComboBox* c = m_lists[list];
    if (c->currentIndex() >= 0) c->removeItem(c->currentIndex());
}

ProfileForm ProfileScreen::form() const {
    ProfileForm f;
    f.passenger = Latin1(m_passenger->currentText());
    f.phone = Text(m_phone);
    f.birthDate = Text(m_birthDate);
    f.passportNo = Text(m_passport);
    f.seatSelection = Text(m_seat);
    f.miscellaneous = Text(m_misc);
    const std::string comments = Latin1(m_comments->toPlainText());
    f.comments = comments.substr(0, std::min<std::size_t>(kCommentsLength, comments.size()));
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        for (int e = 0; e < m_lists[i]->count(); ++e)
            f.lists[i].push_back(Latin1(m_lists[i]->itemText(e)));
    return f;
}

bool ProfileScreen::save() {
    if (store::IsBlankText(PassengerName(Latin1(m_passenger->currentText())))) {
        store::Tell(m_store.messages(), "Type or choose a passenger", "Attention",
                    store::Icon::Warning);
        m_passenger->setFocus();
        return false;
    }
    const store::Status s = SaveProfile(m_store, m_clientNo, m_recordNo, form());
    if (!s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return false;
    }
    m_saved = true;
    emptyBoxes();
    m_recordNo = 0;
    // The passengers as they now stand, none chosen, so another can be chosen at once.
    ProfileOpening opening = OpenProfiles(m_store, m_clientNo);
    opening.chosen = -1;
    showPassengers(opening);
    reportDone(QStringLiteral("Profile saved"));
    return true;
}

void ProfileScreen::deleteProfile() {
    if (m_store.messages().ask(kDeleteProfileQuestion, "Attention", store::Icon::Error,
                               store::Buttons::YesNo) != store::Answer::Yes)
        return;
    if (store::Status s = DeleteProfile(m_store, m_recordNo); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    const bool removed = m_recordNo > 0;
    m_recordNo = 0;
    emptyBoxes();
    ProfileOpening opening = OpenProfiles(m_store, m_clientNo);
    opening.chosen = -1;
    showPassengers(opening);
    if (removed) reportDone(QStringLiteral("Profile deleted"));
}

void ProfileScreen::clearScreen() {
    m_recordNo = 0;
    emptyBoxes();
    m_passenger->clear();
    m_passenger->setEditText(QString());
}

void ProfileScreen::reject() {
    if (!m_saved && hasUnsavedWork()) {
        const store::Answer a = m_store.messages().ask(
            kSaveProfileQuestion, "Attention", store::Icon::Question, store::Buttons::YesNo);
        if (a == store::Answer::Yes && !save()) return;
    }
    QDialog::reject();
}

void OpenClientProfile(store::DataStore& store, QWidget* parent, std::int16_t clientNo,
                       std::function<void(const std::string&)> cardChosen) {
    if (clientNo <= 0) {
        store::Tell(store.messages(), kSelectClientMessage, "Attention", store::Icon::Warning);
        return;
    }
    ProfileScreen screen(store, clientNo, std::move(cardChosen), parent);
    screen.exec();
}

}  // namespace travel::screens
