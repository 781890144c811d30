#pragma once

// The body the client and supplier record screens share. Both show a look-up box with its pick
// list and the record number, an address group, a side column with the subsystem's own choices,
// the purge tick and the Totals panel, and Save and Exit; they look up, show, save and override
// the totals of their record the same way. What differs is data (MasterScreenLayout: captions,
// tips, the address boxes, the extra buttons) and a few hooks the subsystem's screen fills with
// its own core's operations. The screen keeps no rule of its own: the hooks call the core.
//
// A subsystem screen derives from MasterRecordScreenOf (below), which binds the hooks that only
// call the core to the core's operations, then calls build() and open() from its constructor
// (the hooks are virtual, so they cannot run from this base's constructor).

#include <QList>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/datastore.h"
#include "store/masterrecords.h"
#include "ui/screen.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace ui {

// Follows the number of a record just added, in the number box.
inline constexpr const char* kSavedNumberMark = "  (saved)";

class EntryBox;
class LookupBox;

// One box of the address group, in tab order.
struct MasterField {
    enum class Place {
        Wide,    // a labelled row, the box across both box columns
        Narrow,  // a labelled row, the box in the first box column
        Beside,  // no label: beside the box of the row above, in the second box column
        Below,   // no label: a row of its own, across both box columns
    };
    QString caption;  // the label (Wide, Narrow) or the box's name (Beside, Below)
    int mode = 0;     // the EntryBox keystroke filter
    int width = 0;    // characters
    Place place = Place::Wide;
    QString tip;  // empty: none
};

// An address list: the rows every master-record address begins with, each with `headTip` (Name
// 32, Street 25, the unlabelled Street 2 25, City 25, Zip Code 11), followed by the screen's own.
std::vector<MasterField> MasterAddress(const QString& headTip, std::vector<MasterField> own);

struct MasterScreenLayout {
    QString title;  // window title and object name
    int helpTopic = 10;
    QString lookupCaption;  // the label of the look-up box
    int lookupWidth = 0;    // characters of the widest pick-list line
    QString lookupTip;
    QString pickTip;
    QString numberTip;
    std::vector<MasterField> address;  // the first is the name box, focused on a new record
    QStringList addressButtons;        // a row of buttons beneath the address ("Copy", "Paste")
    QStringList topButtons;            // buttons beside the number, last in tab order ("&Profile")
    QString purgeCaption;
    QString purgeTip;
    QString totalsTip;
    QString amountTip;
    QString totalButtonTip;
    QString balanceButtonTip;
    QString saveCaption;
    bool clearLookupWhenNotFound = false;  // a number not on file empties the look-up box
};

// What a look-up or a pick came to. On Found the hook has taken the record in.
struct MasterLookup {
    enum class Kind { Nothing, Found, List, NotFound };
    Kind kind = Kind::Nothing;
    int recordNo = 0;
    std::vector<std::string> lines;  // List: the pick-list lines
};

class MasterRecordScreen : public Screen {
    Q_OBJECT
  public:
    bool editing() const { return m_editing; }
    int shownRecordNo() const { return m_recordNo; }

  protected:
    MasterRecordScreen(store::DataStore& store, MasterScreenLayout layout, bool editing,
                       QWidget* parent);

    // Builds the body. Called once from the subsystem screen's constructor.
    void build();
    // Adding: a new record. Editing: the record of `currentNo` when it is on file (the look-up
    // box then shows the number), otherwise empty boxes.
    void open(std::int16_t currentNo);

    // The side column above the Totals panel: the subsystem's own choices and the purge tick,
    // wherever it belongs. sideTabOrder() gives them in tab order, the purge tick excluded.
    virtual void buildSide(QVBoxLayout* side, QCheckBox* purge) = 0;
    virtual QList<QWidget*> sideTabOrder() const = 0;
    // The core's next number of a new record (0 when none is free).
    virtual int nextNumber() const = 0;
    // Takes in the record with this number when it is on file.
    virtual bool findNumber(std::int16_t number, int* recordNo) = 0;
    virtual MasterLookup lookUp(const std::string& typed) = 0;
    virtual MasterLookup pick(const std::string& line) = 0;
    // The record held: its number, a fresh one, the boxes from it or empty boxes, its totals.
    virtual std::int16_t shownNumber() const = 0;
    virtual void resetRecord() = 0;
    virtual void showRecordForm() = 0;
    virtual void showEmptyForm() = 0;
    virtual std::vector<std::string> totalsLines() const = 0;
    // "T" or "B": true when the record's totals were changed.
    virtual bool overrideTotals(store::TotalsOverride which, const std::string& amount) = 0;
    // "Save": the subsystem reads its form and calls its core; see savedNew().
    virtual void save() = 0;
    // After a record was shown (looked up, picked or opened).
    virtual void recordShown() {}

    // The record number held (0 for a new record) and taking one in.
    void setRecordNo(int recordNo) { m_recordNo = recordNo; }
    // A new record was saved with this number: the boxes are emptied for the next one and the
    // number box shows the number saved, marked kSavedNumberMark ("No.  100  (saved)").
    void savedNew(int number);
    void showTotals();

    store::DataStore& store() const { return m_store; }
    // True while the focus moves to Save (a click on it): a box's own check on leaving then
    // leaves the value for the save to refuse with its message, so a value out of range is
    // never emptied into a 0 that the save would store.
    bool focusGoingToSave() const;
    // Puts the focus in a box the save refused, its text selected for typing over.
    static void focusRefused(QWidget* box);
    // The boxes of the address list, read into and shown from the form members given in the
    // same order.
    template <class Form, std::size_t N>
    void readAddress(Form& form, std::string Form::*const (&members)[N]) const {
        static_assert(N > 0);
        for (std::size_t i = 0; i < N; ++i) form.*members[i] = addressText(i);
    }
    template <class Form, std::size_t N>
    void showAddress(const Form& form, std::string Form::*const (&members)[N]) {
        for (std::size_t i = 0; i < N; ++i) setAddressText(i, form.*members[i]);
    }
    QPushButton* button(const QString& caption) const;
    QCheckBox* purge() const { return m_purge; }

  private:
    std::string addressText(std::size_t index) const;
    void setAddressText(std::size_t index, const std::string& text);
    void showRecord(int recordNo);
    void leaveLookUp();
    void picked(const QString& line);
    void totalsOverride(store::TotalsOverride which);

    store::DataStore& m_store;
    const MasterScreenLayout m_layout;
    const bool m_editing;
    int m_recordNo = 0;

    LookupBox* m_lookup = nullptr;
    QLabel* m_number = nullptr;
    std::vector<EntryBox*> m_fields;
    QList<QPushButton*> m_addressButtons;
    QList<QPushButton*> m_topButtons;
    QCheckBox* m_purge = nullptr;
    QLabel* m_totals = nullptr;
    EntryBox* m_amount = nullptr;
    QPushButton* m_totalButton = nullptr;
    QPushButton* m_balanceButton = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

// The core operations of one kind of master record, given to MasterRecordScreenOf as data.
template <class Record, class Lookup>
struct MasterRecordOps {
    std::int16_t Record::*number;  // the record's number field
    int (*next)(const store::DataStore&);
    bool (*find)(const store::DataStore&, std::int16_t, Record*, int*);
    Lookup (*lookUp)(store::DataStore&, std::string_view typed);
    Lookup (*pick)(store::DataStore&, std::string_view line);
    std::vector<std::string> (*totals)(const Record&);
    store::OverrideOutcome (*override)(store::DataStore&, int recordNo, Record&,
                                       store::TotalsOverride, std::string_view amount);
};

// A MasterRecordScreen that holds a record of its kind and runs the look-ups, numbering, totals
// and overrides through the core operations it is given. `Lookup` has the `kind` (Found, List,
// NotFound, Nothing), `record`, `recordNo` and `lines` of the subsystems' look-up results. The
// subsystem screen is left with its side column, its form and its save.
template <class Record, class Lookup>
class MasterRecordScreenOf : public MasterRecordScreen {
  protected:
    MasterRecordScreenOf(store::DataStore& store, MasterScreenLayout layout,
                         MasterRecordOps<Record, Lookup> ops, bool editing, QWidget* parent)
        : MasterRecordScreen(store, std::move(layout), editing, parent), m_ops(ops) {}

    int nextNumber() const override { return m_ops.next(store()); }
    bool findNumber(std::int16_t number, int* recordNo) override {
        Record r;
        if (!m_ops.find(store(), number, &r, recordNo)) return false;
        m_record = std::move(r);
        return true;
    }
    MasterLookup lookUp(const std::string& typed) override {
        return take(m_ops.lookUp(store(), typed));
    }
    MasterLookup pick(const std::string& line) override { return take(m_ops.pick(store(), line)); }
    std::int16_t shownNumber() const override { return m_record.*m_ops.number; }
    void resetRecord() override { m_record = Record{}; }
    std::vector<std::string> totalsLines() const override { return m_ops.totals(m_record); }
    bool overrideTotals(store::TotalsOverride which, const std::string& amount) override {
        return m_ops.override(store(), shownRecordNo(), m_record, which, amount).changed;
    }

    Record m_record;

  private:
    MasterLookup take(const Lookup& found) {
        MasterLookup out;
        switch (found.kind) {
            case Lookup::Kind::Found:
                out.kind = MasterLookup::Kind::Found;
                m_record = found.record;
                out.recordNo = found.recordNo;
                break;
            case Lookup::Kind::List:
                out.kind = MasterLookup::Kind::List;
                out.lines = found.lines;
                break;
            case Lookup::Kind::NotFound:
                out.kind = MasterLookup::Kind::NotFound;
                break;
            case Lookup::Kind::Nothing:
                break;
        }
        return out;
    }

    const MasterRecordOps<Record, Lookup> m_ops;
};

// The guard of opening a master-record screen: books that are not open give the wrong-path
// message; editing an empty file gives "No Records on File!". True when the screen may open.
bool MayOpenMasterRecords(store::DataStore& store, store::FileId file, bool editing);

}  // namespace ui
