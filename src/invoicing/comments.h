#pragma once

// The comment lines of a printed invoice: the stock comments of record 1 of srv.dta (positions 1
// to 51, 60 characters each) and the six comment boxes of the Invoice Comments screen, whose
// codes (the position of the stock comment a box was filled from, or 0) are kept in the invoice
// record: box 1's code in `commentNo`, the codes of boxes 2 to 6 in `commentCodes`.
//
// `commentCodes` holds the five codes as two decimal digits each, box 2 first, read as one
// ten-digit number (box 2 code 5 alone gives 500000000). That number passes the int32 range
// when box 2 holds 22 or more (or 21 with large codes after it). Such a value is never wrapped:
// the codes are kept in box order as long as the number with them still fits, and a code that
// would make it pass the range is stored as 0 (its box comes back empty, as a typed comment
// does), so every code that is stored reads back as the comment it was. A stored value that is
// 0 or negative (a wrapped value written elsewhere) reads as no codes; a pair above 51 reads
// as 0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/status.h"

namespace invoicing {

inline constexpr int kCommentBoxes = 6;
inline constexpr int kStockCommentCount = 51;
inline constexpr std::size_t kCommentWidth = 60;

// The codes of boxes 2 to 6, in box order.
using BoxCodes = std::array<int, kCommentBoxes - 1>;

std::int32_t PackCommentCodes(const BoxCodes& codes);
BoxCodes UnpackCommentCodes(std::int32_t commentCodes);

// A stock comment in use: its position (1 to 51) and its text, trimmed.
struct StockComment {
    int position = 0;
    std::string text;
};

// The stock comments in use (trimmed text sorting after "1"), in position order. A missing or
// empty srv.dta gives none.
std::vector<StockComment> LoadStockComments(const store::DataStore& store);
// The trimmed text at a position 1..51; "" for another position or a text not in use.
std::string StockCommentAt(const std::vector<StockComment>& comments, int position);
// The first position whose text equals `text` trimmed; 0 when none does (or `text` is empty).
int FindStockComment(const std::vector<StockComment>& comments, std::string_view text);

// Where the stock comments went after a change: moved[p] is the new position of the comment
// that stood at position p (0 when it was deleted). Index 0 is unused.
using CommentMoves = std::array<int, kStockCommentCount + 1>;

enum class CommentChange { Done, Beeped };

// "Add": appends `text` (trimmed, cut to 60 characters) to the comments in use and writes
// them packed from position 1, with the record's service descriptions as they stand on file.
// A text sorting before "1", or a 52nd comment, beeps and changes nothing.
store::Status AddStockComment(store::DataStore& store, std::string_view text, CommentChange* result,
                              CommentMoves* moves);
// "Del": removes the comment at `position` and writes the rest packed from position 1. A
// position holding no comment in use changes nothing (result Beeped, no beep).
store::Status DeleteStockComment(store::DataStore& store, int position, CommentChange* result,
                                 CommentMoves* moves);

// What the screen keeps for one invoice: box 1's code and the codes of boxes 2 to 6.
struct CommentCodes {
    int box1 = 0;
    BoxCodes others{};
};

// The codes stored in an invoice.
CommentCodes StoredCommentCodes(const store::InvoiceRecord& invoice);

// Stores the codes into invoice `invoiceNo` when it is on file, in one commit: `commentNo`
// becomes box 1's code when that is above 0 (else it stays), `commentCodes` the packed codes of
// boxes 2 to 6; the rest of the record is written back as read. Nothing is written when the
// invoice is not on file or already holds these codes (`written` says which).
store::Status StoreCommentCodes(store::DataStore& store, std::int32_t invoiceNo,
                                const CommentCodes& codes, bool* written = nullptr);

}  // namespace invoicing
