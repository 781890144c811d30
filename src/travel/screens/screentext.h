#pragma once

// The texts of the travel screens' boxes, which hold the books' Latin-1 bytes.

#include <QString>
#include <string>

#include "store/coding.h"
#include "ui/entrybox.h"

namespace travel::screens {

// A text of the books as a box shows it, up to its first NUL byte.
inline QString L1(const std::string& s) { return QString::fromLatin1(s.c_str()); }
// A box's text as the books' bytes.
inline std::string Latin1(const QString& s) { return s.toLatin1().toStdString(); }
// A box's text as the books' bytes, trimmed as store::Trim trims.
inline std::string Text(const ui::EntryBox* b) { return store::Trim(b->latin1Text()); }

}  // namespace travel::screens
