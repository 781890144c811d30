#pragma once

// A printed line made of texts that start at given character columns (column 1 is the left
// margin), as the travel documents lay out their label and value columns.

#include <string>

#include "store/reportsink.h"

namespace travel {

class ColumnLine {
  public:
    // Puts `text` at `column`; the gap before it is filled with plain spaces. A text that
    // would start left of what is already on the line follows it after one space.
    ColumnLine& at(int column, const std::string& text, bool bold = false, bool underline = false);
    ColumnLine& bold(int column, const std::string& text) { return at(column, text, true); }
    const store::ReportLine& line() const { return m_line; }
    operator const store::ReportLine&() const { return m_line; }

  private:
    store::ReportLine m_line;
    std::size_t m_width = 0;
};

}  // namespace travel
