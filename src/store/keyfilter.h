#pragma once

// The keystroke filter every entry field passes its typed characters through. The field's mode:
//   0, 3  capitals: letters (ASCII and Latin-1) are turned to capitals; everything else passes.
//   1     whole numbers: digits, Backspace and Enter pass; anything else is dropped with a beep.
//   2     amounts and rates: digits, Backspace, ".", "-" and Enter pass; else dropped with a beep.
//   4     as typed: every character passes unchanged.
// After modes 1 and 2 a printable character (code 32 or above) typed with nothing selected
// first selects the one character at the cursor, so numeric fields type over. In every mode but
// 0 and 3, Enter is swallowed without a beep. A mode outside 0-4 behaves as mode 4.
//
// Character codes are one byte per character (Latin-1); codes above 255 pass modes 0 and 3
// unchanged.

#include <cstddef>
#include <optional>
#include <string>

namespace store {

inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;

struct KeyFilterResult {
    std::optional<int> key;       // the character handed on to the field; none when dropped
    bool beep = false;            // the character was refused
    bool selectAtCursor = false;  // select one character at the cursor before the key is applied
    bool enterSwallowed = false;  // Enter was taken away without a beep
};

KeyFilterResult FilterKey(int mode, int key, bool hasSelection);

// A single-line field's text with its cursor and selection (the selection starts at the cursor).
struct FieldText {
    std::string text;
    std::size_t cursor = 0;
    std::size_t selectionLength = 0;
    friend bool operator==(const FieldText&, const FieldText&) = default;
};

// One keystroke typed into a field of the given mode, as an entry box applies it: the filter
// runs, the overtype selection is made, then a printable character replaces the selection (or
// is inserted at the cursor) and Backspace deletes the selection or the character before the
// cursor. Enter and other control characters leave the text as it is. Cursor and selection
// beyond the text are brought within it first.
FieldText ApplyKeystroke(FieldText field, int mode, int key);

}  // namespace store
