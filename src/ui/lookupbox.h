#pragma once

// The number-or-name box with its pick list: an entry box (capitals) above a list that the
// screen fills from the typed text with one of the pick-list operations of store/lookup.h. Each
// list line begins with its record's number. Choosing a line (a click, or Enter on the current
// line) emits picked() with that number and the line. Moving through the list with the arrow
// keys only moves the current line; it does not choose.
//
// Names (ui::SetAccessibleName on the LookupBox): the entry box takes the caption, the list the
// caption followed by " List"; the LookupBox's focus goes to the entry box, so a label whose
// buddy is the LookupBox focuses the entry.

#include <QWidget>
#include <string>
#include <vector>

#include "store/lookup.h"

class QListView;

namespace ui {

class EntryBox;

class LookupBox : public QWidget {
    Q_OBJECT
  public:
    explicit LookupBox(QWidget* parent = nullptr);
    // `maxLength`: the entry box's field width; `visibleRows`: the list's height in lines.
    LookupBox(int maxLength, int visibleRows, QWidget* parent = nullptr);

    EntryBox* entry() const { return m_entry; }
    QListView* pickList() const { return m_list; }

    // Replaces the list's lines (Latin-1, as the pick lists give them); the first line becomes
    // the current one.
    void setPickLines(const std::vector<std::string>& lines);
    // The same for lines made when they are shown (a long list: only the rows in view are
    // ever made).
    void setPickLines(store::PickLines lines);
    // Empties the list (the entry box keeps its text).
    void clearPickList();
    // Empties the entry box and the list.
    void clear();
    int pickCount() const;
    // The Latin-1 line of a row ("" outside the list).
    std::string pickLine(int row) const;

    // Chooses a row as a click does; false when there is no such row.
    bool pickRow(int row);
    // Chooses the first line whose number is `number`; false when there is none.
    bool pickNumber(int number);
    // Puts the focus on the list (the screens do so after filling it from a name).
    void focusPickList();

    // Names the entry box and the list after a caption (see above).
    void setCaption(const QString& caption);

  signals:
    // A line was chosen: `number` is store::PickLineNumber of `line`.
    void picked(int number, const QString& line);
    // The focus left the entry box (its left()).
    void left();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(int row);

    EntryBox* m_entry;
    QListView* m_list;
    class PickModel;
    PickModel* m_model;
    int m_visibleRows;
};

}  // namespace ui
