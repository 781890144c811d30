#include "store/keyfilter.h"

#include <algorithm>

namespace store {
namespace {

int Capital(int c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // Latin-1 small letters a-grave to thorn, except the division sign; y-diaeresis has no
    // Latin-1 capital and stays as it is.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

KeyFilterResult FilterKey(int mode, int key, bool hasSelection) {
    KeyFilterResult r;
    switch (mode) {
        case 0:
        case 3:
            r.key = Capital(key);
            return r;
        case 1:
            if (IsDigit(key) || key == kBackspace || key == kEnter) {
                r.key = key;
            } else {
                r.beep = true;
            }
            break;
        case 2:
            if (IsDigit(key) || key == kBackspace || key == '.' || key == '-' || key == kEnter) {
                r.key = key;
            } else {
                r.beep = true;
            }
            break;
        default:
            r.key = key;
            break;
    }
    if ((mode == 1 || mode == 2) && r.key && *r.key >= 32 && !hasSelection) {
        r.selectAtCursor = true;
    }
    if (r.key == kEnter) {
        r.key.reset();
        r.enterSwallowed = true;
    }
    return r;
}

FieldText ApplyKeystroke(FieldText field, int mode, int key) {
    field.cursor = std::min(field.cursor, field.text.size());
    field.selectionLength = std::min(field.selectionLength, field.text.size() - field.cursor);
    const KeyFilterResult r = FilterKey(mode, key, field.selectionLength > 0);
    if (r.selectAtCursor)
        field.selectionLength = std::min<std::size_t>(1, field.text.size() - field.cursor);
    if (!r.key) return field;

    const int c = *r.key;
    if (c == kBackspace) {
        if (field.selectionLength > 0) {
            field.text.erase(field.cursor, field.selectionLength);
        } else if (field.cursor > 0) {
            field.text.erase(--field.cursor, 1);
        }
        field.selectionLength = 0;
    } else if (c >= 32 && c <= 255) {
        field.text.replace(field.cursor, field.selectionLength, 1, static_cast<char>(c));
        ++field.cursor;
        field.selectionLength = 0;
    }
    return field;
}

}  // namespace store
