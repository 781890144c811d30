#include "invoicing/comments.h"

#include <gtest/gtest.h>

#include "invoicing/servicelist.h"
#include "store/coding.h"
#include "store/records/servicelistrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace invoicing {
namespace {

TEST(CommentCodes, PackedTwoDigitsABoxInBoxOrder) {
    const struct {
        BoxCodes codes;
        std::int32_t packed;
        BoxCodes readBack;
    } cases[] = {
        {{5, 0, 0, 0, 0}, 500000000, {5, 0, 0, 0, 0}},
        {{0, 12, 0, 0, 0}, 12000000, {0, 12, 0, 0, 0}},
        {{0, 0, 0, 0, 7}, 7, {0, 0, 0, 0, 7}},
        {{21, 47, 48, 36, 47}, 2147483647, {21, 47, 48, 36, 47}},
        // Box 2 of 22 or more never fits: it is stored as 0 and the others are kept.
        {{22, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0}},
        {{51, 51, 51, 51, 51}, 51515151, {0, 51, 51, 51, 51}},
        // Box 2 of 21 fits; a box after it that would pass the range is left out alone.
        {{21, 48, 3, 0, 9}, 2100030009, {21, 0, 3, 0, 9}},
        {{21, 47, 49, 1, 1}, 2147000101, {21, 47, 0, 1, 1}},
        // Codes that are no position are not stored.
        {{-3, 52, 99, 1, 0}, 100, {0, 0, 0, 1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PackCommentCodes(c.codes), c.packed) << c.packed;
        EXPECT_GE(PackCommentCodes(c.codes), 0);
        EXPECT_EQ(UnpackCommentCodes(PackCommentCodes(c.codes)), c.readBack) << c.packed;
    }
}

TEST(CommentCodes, StoredValuesThatAreNoCodes) {
    EXPECT_EQ(UnpackCommentCodes(0), (BoxCodes{}));
    EXPECT_EQ(UnpackCommentCodes(-2147483000), (BoxCodes{}));               // a wrapped value
    EXPECT_EQ(UnpackCommentCodes(2100990001), (BoxCodes{21, 0, 0, 0, 1}));  // 99 is no position
    store::InvoiceRecord inv;
    inv.commentNo = 60;
    inv.commentCodes = 500000000;
    const CommentCodes codes = StoredCommentCodes(inv);
    EXPECT_EQ(codes.box1, 0);
    EXPECT_EQ(codes.others, (BoxCodes{5, 0, 0, 0, 0}));
}

class StockComments : public ::testing::Test {
  protected:
    void SetUp() override { books.open(); }
    store::DataStore& store() { return *books.store; }

    store::ServiceListRecord onFile() {
        store::ServiceListRecord r;
        EXPECT_TRUE(store().file(store::FileId::Services).readRecord(1, &r).ok());
        return r;
    }
    void add(const char* text) {
        CommentChange change{};
        ASSERT_TRUE(AddStockComment(store(), text, &change, nullptr).ok());
        ASSERT_EQ(change, CommentChange::Done) << text;
    }

    store::testing::Books books;
};

TEST_F(StockComments, AddAndDeleteKeepThemPackedFromPositionOne) {
    ServiceChange service{};
    ASSERT_TRUE(AddService(store(), "VISA FEE 25.00", &service).ok());
    add("  THANK YOU ");
    add("PASSPORTS REQUIRED");
    add("FINAL PAYMENT 60 DAYS");
    std::vector<StockComment> list = LoadStockComments(store());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].position, 1);
    EXPECT_EQ(list[0].text, "THANK YOU");
    EXPECT_EQ(list[2].position, 3);
    EXPECT_EQ(FindStockComment(list, " PASSPORTS REQUIRED  "), 2);
    EXPECT_EQ(FindStockComment(list, "PASSPORTS"), 0);
    EXPECT_EQ(FindStockComment(list, "  "), 0);
    EXPECT_EQ(StockCommentAt(list, 3), "FINAL PAYMENT 60 DAYS");
    EXPECT_EQ(StockCommentAt(list, 4), "");

    CommentChange change{};
    CommentMoves moves{};
    ASSERT_TRUE(DeleteStockComment(store(), 1, &change, &moves).ok());
    EXPECT_EQ(change, CommentChange::Done);
    EXPECT_EQ(moves[1], 0);
    EXPECT_EQ(moves[2], 1);
    EXPECT_EQ(moves[3], 2);
    const store::ServiceListRecord r = onFile();
    EXPECT_EQ(r.comments[0], "PASSPORTS REQUIRED");
    EXPECT_EQ(r.comments[1], "FINAL PAYMENT 60 DAYS");
    EXPECT_EQ(r.comments[2], "");
    EXPECT_EQ(r.serviceDescriptions[0], "VISA FEE 25.00");  // the other list is kept

    ASSERT_TRUE(DeleteStockComment(store(), 3, &change, &moves).ok());
    EXPECT_EQ(change, CommentChange::Beeped);
    EXPECT_EQ(books.messages.beeps(), 0);
}

TEST_F(StockComments, GapsOnFileArePackedAndWhatMovedIsTold) {
    store::ServiceListRecord r;
    r.comments[1] = "SECOND";
    r.comments[4] = "FIFTH";
    ASSERT_TRUE(store().file(store::FileId::Services).writeRecord(1, r).ok());
    const std::vector<StockComment> list = LoadStockComments(store());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].position, 5);
    CommentChange change{};
    CommentMoves moves{};
    ASSERT_TRUE(AddStockComment(store(), "SIXTH", &change, &moves).ok());
    EXPECT_EQ(moves[2], 1);
    EXPECT_EQ(moves[5], 2);
    EXPECT_EQ(onFile().comments[2], "SIXTH");
}

TEST_F(StockComments, EmptyTextOrAFullListBeepsAndChangesNothing) {
    for (int i = 1; i <= kStockCommentCount; ++i) add(("COMMENT " + std::to_string(i)).c_str());
    const store::ServiceListRecord before = onFile();
    for (const char* text : {"ONE MORE", "   ", "-NOT IN USE"}) {
        CommentChange change{};
        ASSERT_TRUE(AddStockComment(store(), text, &change, nullptr).ok());
        EXPECT_EQ(change, CommentChange::Beeped) << text;
    }
    EXPECT_EQ(books.messages.beeps(), 3);
    EXPECT_EQ(onFile().comments, before.comments);
    EXPECT_EQ(LoadStockComments(store()).back().text, "COMMENT 51");
}

TEST_F(StockComments, ALongTextIsCutToTheFieldWidth) {
    add(std::string(70, 'X').c_str());
    EXPECT_EQ(LoadStockComments(store())[0].text, std::string(60, 'X'));
}

TEST(InvoiceCommentCodes, StoredIntoTheInvoiceAloneAndOnlyWhenTheyChange) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::SmallBooks(store)
        .invoice(1001, "SMITH", [](store::InvoiceRecord& i) { i.commentNo = 4; })
        .invoice(1002, "JONES");
    store::InvoiceRecord before;
    int recordNo = 0;
    ASSERT_TRUE(store::FindInvoice(store, 1001, &before, &recordNo));

    bool written = false;
    // Box 1 without a code keeps the stored one.
    ASSERT_TRUE(StoreCommentCodes(store, 1001, {0, {5, 0, 0, 0, 0}}, &written).ok());
    EXPECT_TRUE(written);
    store::InvoiceRecord after;
    ASSERT_TRUE(store::FindInvoice(store, 1001, &after));
    EXPECT_EQ(after.commentNo, 4);
    EXPECT_EQ(after.commentCodes, 500000000);
    store::Bytes expected = before.raw;
    store::PutInt32(expected, store::invoice_offsets::kCommentCodes, 500000000);
    EXPECT_EQ(after.raw, expected);  // nothing else of the record changed

    ASSERT_TRUE(StoreCommentCodes(store, 1001, {3, {5, 0, 0, 0, 0}}, &written).ok());
    ASSERT_TRUE(store::FindInvoice(store, 1001, &after));
    EXPECT_EQ(after.commentNo, 3);
    ASSERT_TRUE(StoreCommentCodes(store, 1001, {3, {5, 0, 0, 0, 0}}, &written).ok());
    EXPECT_FALSE(written);

    ASSERT_TRUE(StoreCommentCodes(store, 1003, {3, {1, 2, 3, 4, 5}}, &written).ok());
    EXPECT_FALSE(written);
    store::InvoiceRecord other;
    ASSERT_TRUE(store::FindInvoice(store, 1002, &other));
    EXPECT_EQ(other.commentNo, 0);
    EXPECT_EQ(other.commentCodes, 0);
}

}  // namespace
}  // namespace invoicing
