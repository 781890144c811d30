#include "travel/printcolumns.h"

namespace travel {

ColumnLine& ColumnLine::at(int column, const std::string& text, bool bold, bool underline) {
    if (text.empty()) return *this;
    const std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    if (m_width < start) {
        m_line.plain(std::string(start - m_width, ' '));
        m_width = start;
    } else if (m_width > start) {
        m_line.plain(" ");
        ++m_width;
    }
    m_line.add(text, bold, underline);
    m_width += text.size();
    return *this;
}

}  // namespace travel
