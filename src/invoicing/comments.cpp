#include "invoicing/comments.h"

#include <algorithm>
#include <limits>

#include "store/coding.h"
#include "store/commit.h"
#include "store/lookup.h"
#include "store/records/servicelistrecord.h"

namespace invoicing {

namespace {

bool InUse(std::string_view text) { return store::Trim(text) > "1"; }

bool ValidPosition(int position) { return position >= 1 && position <= kStockCommentCount; }

store::ServiceListRecord ReadList(const store::DataStore& store) {
    store::ServiceListRecord r;
    const store::RecordFile& f = store.file(store::FileId::Services);
    if (f.isOpen() && f.count() >= 1) {
        store::ServiceListRecord read;
        if (f.readRecord(1, &read).ok()) r = read;
    }
    return r;
}

std::vector<StockComment> CommentsOf(const store::ServiceListRecord& r) {
    std::vector<StockComment> out;
    for (int p = 1; p <= kStockCommentCount; ++p) {
        const std::string& text = r.comments[static_cast<std::size_t>(p - 1)];
        if (InUse(text)) out.push_back({p, store::Trim(text)});
    }
    return out;
}

// Writes `kept` packed from position 1 and says where each old position went.
store::Status WritePacked(store::DataStore& store, store::ServiceListRecord& r,
                          const std::vector<StockComment>& kept, CommentMoves* moves) {
    CommentMoves moved{};
    for (std::size_t i = 0; i < r.comments.size(); ++i) {
        r.comments[i] = i < kept.size() ? kept[i].text : std::string();
        if (i < kept.size() && ValidPosition(kept[i].position)) {
            moved[static_cast<std::size_t>(kept[i].position)] = static_cast<int>(i) + 1;
        }
    }
    store::Transaction t(store);
    if (store::Status s = store.file(store::FileId::Services).writeRecord(1, r); !s.ok()) {
        return s;
    }
    if (store::Status s = t.commit(); !s.ok()) return s;
    if (moves) *moves = moved;
    return store::Status::Ok();
}

}  // namespace

std::int32_t PackCommentCodes(const BoxCodes& codes) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    std::int64_t scale = 100'000'000;  // box 2's pair is the first of five
    for (const int code : codes) {
        const std::int64_t pair = ValidPosition(code) ? code : 0;
        if (value + pair * scale <= kMax) value += pair * scale;
        scale /= 100;
    }
    return static_cast<std::int32_t>(value);
}

BoxCodes UnpackCommentCodes(std::int32_t commentCodes) {
    BoxCodes codes{};
    if (commentCodes <= 0) return codes;
    std::int32_t rest = commentCodes;
    for (int i = static_cast<int>(codes.size()) - 1; i >= 0; --i) {
        const int pair = rest % 100;
        codes[static_cast<std::size_t>(i)] = ValidPosition(pair) ? pair : 0;
        rest /= 100;
    }
    return codes;
}

std::vector<StockComment> LoadStockComments(const store::DataStore& store) {
    return CommentsOf(ReadList(store));
}

std::string StockCommentAt(const std::vector<StockComment>& comments, int position) {
    for (const StockComment& c : comments) {
        if (c.position == position) return c.text;
    }
    return {};
}

int FindStockComment(const std::vector<StockComment>& comments, std::string_view text) {
    const std::string wanted = store::Trim(text);
    if (wanted.empty()) return 0;
    for (const StockComment& c : comments) {
        if (c.text == wanted) return c.position;
    }
    return 0;
}

store::Status AddStockComment(store::DataStore& store, std::string_view text, CommentChange* result,
                              CommentMoves* moves) {
    *result = CommentChange::Beeped;
    const std::string entry = store::Trim(store::Trim(text).substr(0, kCommentWidth));
    store::ServiceListRecord r = ReadList(store);
    std::vector<StockComment> kept = CommentsOf(r);
    if (!InUse(entry) || kept.size() >= static_cast<std::size_t>(kStockCommentCount)) {
        store.messages().beep();
        return store::Status::Ok();
    }
    kept.push_back({0, entry});
    if (store::Status s = WritePacked(store, r, kept, moves); !s.ok()) return s;
    *result = CommentChange::Done;
    return store::Status::Ok();
}

store::Status DeleteStockComment(store::DataStore& store, int position, CommentChange* result,
                                 CommentMoves* moves) {
    *result = CommentChange::Beeped;
    store::ServiceListRecord r = ReadList(store);
    std::vector<StockComment> kept = CommentsOf(r);
    const auto at = std::find_if(kept.begin(), kept.end(),
                                 [&](const StockComment& c) { return c.position == position; });
    if (at == kept.end()) return store::Status::Ok();
    kept.erase(at);
    if (store::Status s = WritePacked(store, r, kept, moves); !s.ok()) return s;
    *result = CommentChange::Done;
    return store::Status::Ok();
}

CommentCodes StoredCommentCodes(const store::InvoiceRecord& invoice) {
    CommentCodes codes;
    codes.box1 = ValidPosition(invoice.commentNo) ? invoice.commentNo : 0;
    codes.others = UnpackCommentCodes(invoice.commentCodes);
    return codes;
}

store::Status StoreCommentCodes(store::DataStore& store, std::int32_t invoiceNo,
                                const CommentCodes& codes, bool* written) {
    if (written) *written = false;
    store::InvoiceRecord inv;
    int recordNo = 0;
    if (!store::FindInvoice(store, invoiceNo, &inv, &recordNo)) return store::Status::Ok();
    const std::int16_t commentNo =
        ValidPosition(codes.box1) ? static_cast<std::int16_t>(codes.box1) : inv.commentNo;
    const std::int32_t packed = PackCommentCodes(codes.others);
    if (commentNo == inv.commentNo && packed == inv.commentCodes) return store::Status::Ok();
    inv.commentNo = commentNo;
    inv.commentCodes = packed;
    store::Transaction t(store);
    if (store::Status s = store.file(store::FileId::Invoices).writeRecord(recordNo, inv); !s.ok()) {
        return s;
    }
    if (store::Status s = t.commit(); !s.ok()) return s;
    if (written) *written = true;
    return store::Status::Ok();
}

}  // namespace invoicing
