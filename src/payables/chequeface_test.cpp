#include "payables/chequeface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "store/testing/booksfixture.h"

namespace payables {
namespace {

std::string Stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }
std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(AmountInWords, TheTable) {
    const struct {
        double amount;
        std::string words;  // the words part
        std::string cents;
    } cases[] = {
        {5.00, "FIVE DOLLARS ", "   "},
        {21.10, "TWENTY-ONE DOLLARS ", ".10"},
        {99.996, "ONE HUNDRED DOLLARS ", "   "},
        {5.995, "SIX DOLLARS ", "   "},
        {300.00, "THREE HUNDRED DOLLARS ", "   "},
        {315.00, "THREE HUNDRED AND FIFTEEN DOLLARS ", "   "},
        {1234.56, "ONE THOUSAND TWO HUNDRED AND THIRTY-FOUR DOLLARS ", ".56"},
        {1005.00, "ONE THOUSAND AND FIVE DOLLARS ", "   "},
        {1200.00, "ONE THOUSAND TWO HUNDRED DOLLARS ", "   "},
        {2000.00, "TWO THOUSAND  DOLLARS ", "   "},
        {20000.00, "TWENTY THOUSAND DOLLARS ", "   "},
        {99999.45, "NINETY-NINE THOUSAND NINE HUNDRED AND NINETY-NINE DOLLARS ", ".45"},
        {100000.00, "******  100000 DOLLARS ", "   "},
        {99999.999, "******  100000 DOLLARS ", "   "},
        {12345678.9, "******12345678 DOLLARS ", ".90"},
    };
    for (const auto& c : cases) {
        const std::string line = AmountInWords(c.amount);
        const int stars = 75 - 6 - static_cast<int>(c.words.size()) - 5;
        EXPECT_EQ(line, Spaces(6) + c.words + Stars(stars) + "  " + c.cents) << c.amount;
        EXPECT_EQ(line.size(), 75u) << c.amount;
    }
    EXPECT_EQ(AmountInWords(5.00), Spaces(6) + "FIVE DOLLARS " + Stars(51) + Spaces(5));
    EXPECT_EQ(AmountInWords(100000).substr(6 + 23), Stars(41) + Spaces(5));
    for (double nothing : {0.75, 0.0, 0.999, -40.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(AmountInWords(nothing), "") << nothing;
    }
}

struct Face {
    store::SettingsRecord settings;
    ChequeFace face;
    Face(bool size11, float topMargin) {
        settings.chequeSize11 = size11 ? "Y" : "N";
        settings.chequeTopMargin = topMargin;
        face.payee = {"ALBA TOURS", "12345.", "", " DALLAS, TX", "95560"};
        face.date = "15-01-26";
        face.amount = 1234.56;
        face.chequeNumber = 1234;
    }
    store::CaptureSink sink;
    const store::CaptureSink& print() {
        EXPECT_TRUE(sink.open("Cheque", ChequePageHeight(settings)).ok());
        EXPECT_TRUE(PrintChequeFace(sink, settings, face).ok());
        EXPECT_TRUE(sink.end().ok());
        return sink;
    }
};

TEST(ChequeFace, ElevenInchLines) {
    Face f(true, 3);
    const store::CaptureSink& sink = f.print();
    EXPECT_EQ(sink.pageHeight(), 60);
    ASSERT_EQ(sink.pages().size(), 1u);
    EXPECT_EQ(sink.lineAt(0, 0), " ");
    EXPECT_EQ(sink.lineAt(0, 1), Spaces(65) + " 1234 ");
    EXPECT_EQ(sink.lineAt(0, 2), Spaces(66) + "15-01-26");
    EXPECT_EQ(sink.lineAt(0, 7),
              Spaces(10) + "ALBA TOURS" + Spaces(22) + Spaces(27) + "   1234.56");
    EXPECT_EQ(sink.lineAt(0, 9), AmountInWords(1234.56));
    EXPECT_EQ(sink.lineAt(0, 11), Spaces(10) + "ALBA TOURS");
    EXPECT_EQ(sink.lineAt(0, 12), Spaces(10) + "12345.");
    EXPECT_EQ(sink.lineAt(0, 13), "");
    EXPECT_EQ(sink.lineAt(0, 14), Spaces(10) + " DALLAS, TX");
    EXPECT_EQ(sink.lineAt(0, 15), Spaces(10) + "95560");
    int used = 0;
    for (int pos = 0; pos < 60; ++pos) used += sink.lineAt(0, pos).empty() ? 0 : 1;
    EXPECT_EQ(used, 9);
}

TEST(ChequeFace, SevenInchLinesFollowTheTopMargin) {
    Face f(false, 3);
    const store::CaptureSink& sink = f.print();
    EXPECT_EQ(sink.pageHeight(), 42);
    EXPECT_EQ(sink.lineAt(0, 4), Spaces(70) + " 1234 ");
    EXPECT_EQ(sink.lineAt(0, 9), AmountInWords(1234.56));
    EXPECT_EQ(sink.lineAt(0, 11), Spaces(48) + "15-01-26" + Spaces(6) + "   1234.56");
    EXPECT_EQ(sink.lineAt(0, 12), Spaces(6) + "ALBA TOURS");
    EXPECT_EQ(sink.lineAt(0, 13), Spaces(6) + "12345.");
    EXPECT_EQ(sink.lineAt(0, 16), Spaces(6) + "95560");

    Face zero(false, 0.7f);  // a fraction of a line is dropped
    EXPECT_EQ(zero.print().lineAt(0, 1), Spaces(70) + " 1234 ");
    Face last(false, 28);
    EXPECT_EQ(last.print().lineAt(0, 41), Spaces(6) + "95560");
}

TEST(ChequeFace, UnusableTopMarginPrintsNothing) {
    for (float margin : {-1.0f, 29.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Face f(false, margin);
        store::CaptureSink sink;
        ASSERT_TRUE(sink.open("Cheque", 42).ok());
        const store::Status s = PrintChequeFace(sink, f.settings, f.face);
        EXPECT_FALSE(s.ok()) << margin;
        EXPECT_FALSE(s.message().empty());
        EXPECT_TRUE(sink.pages()[0].lines.empty()) << margin;
    }
}

TEST(ChequeFace, TestPageShowsTheSampleCheque) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store.settings.chequeSize11 = "N";
    store.settings.chequeTopMargin = 3;
    store::CaptureSink sink;
    PrintChequeTestPage(store, sink);
    EXPECT_TRUE(sink.ended());
    EXPECT_EQ(sink.pageHeight(), 42);
    EXPECT_EQ(sink.lineAt(0, 4), Spaces(70) + " 1001 ");
    EXPECT_EQ(sink.lineAt(0, 9), AmountInWords(1234.56));
    EXPECT_EQ(sink.lineAt(0, 11).substr(48, 8), "15-01-26");
    EXPECT_EQ(sink.lineAt(0, 12), Spaces(6) + "SAMPLE PAYEE");

    store.settings.chequeTopMargin = 40;
    store::CaptureSink refused;
    PrintChequeTestPage(store, refused);
    EXPECT_FALSE(refused.ended());
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(ChequeFontName(""), "Courier New");
    EXPECT_EQ(ChequeFontName("Liberation Mono"), "Liberation Mono");
}

}  // namespace
}  // namespace payables
