#include "invoicing/invoiceform.h"

#include <gtest/gtest.h>

#include "invoicing/scratchfile.h"
#include "invoicing/servicelist.h"
#include "store/testing/booksfixture.h"

namespace invoicing {
namespace {

TEST(ScratchFile, SixBlankLinesRecreatedAndRangeChecked) {
    store::testing::Books books;
    store::DataStore& s = books.open();
    store::PayableRecord p;
    EXPECT_FALSE(ReadScratchLine(s, 1, &p).ok());  // no pyx yet
    ASSERT_TRUE(CreateScratchFile(s).ok());
    p.baseCost = 12;
    ASSERT_TRUE(WriteScratchLine(s, 6, p).ok());
    EXPECT_FALSE(WriteScratchLine(s, 7, p).ok());
    ASSERT_TRUE(CreateScratchFile(s).ok());  // an earlier pyx is replaced
    store::PayableRecord back;
    ASSERT_TRUE(ReadScratchLine(s, 6, &back).ok());
    EXPECT_EQ(back.baseCost, 0);
    ASSERT_TRUE(DeleteScratchFile(s).ok());
    EXPECT_FALSE(ScratchFileExists(s));
}

TEST(ServiceList, AddDeleteAndTheHundredthEntry) {
    store::testing::Books books;
    store::DataStore& s = books.open();
    ServiceChange result;
    ASSERT_TRUE(AddService(s, "VISA FEE 25.00", &result).ok());
    EXPECT_EQ(result, ServiceChange::Done);
    ASSERT_TRUE(AddService(s, "ALPHA 5", &result).ok());
    EXPECT_EQ(LoadServiceList(s), (std::vector<std::string>{"ALPHA 5", "VISA FEE 25.00"}));
    ASSERT_TRUE(AddService(s, " ", &result).ok());
    EXPECT_EQ(result, ServiceChange::Beeped);
    ASSERT_TRUE(DeleteService(s, "ALPHA 5").ok());
    EXPECT_EQ(LoadServiceList(s), (std::vector<std::string>{"VISA FEE 25.00"}));
    for (int i = 1; i < 100; ++i) {
        ASSERT_TRUE(AddService(s, "FEE " + std::to_string(i), &result).ok());
        ASSERT_EQ(result, ServiceChange::Done);
    }
    const int beeps = books.messages.beeps();
    ASSERT_TRUE(AddService(s, "ONE TOO MANY", &result).ok());
    EXPECT_EQ(result, ServiceChange::Beeped);
    EXPECT_EQ(books.messages.beeps(), beeps + 1);
    EXPECT_EQ(LoadServiceList(s).size(), 100u);
}

TEST(InvoiceForm, NewInvoiceNeedsTheYearEndDate) {
    store::testing::Books books;
    store::DataStore& s = books.open();
    s.settings.yearEndDate = 0;
    InvoiceForm form;
    books.messages.expect(store::Answer::Ok);
    EXPECT_FALSE(BeginNewInvoice(s, form));
    EXPECT_EQ(books.messages.texts().back(), "Enter Program Default Settings Under Setup");
    EXPECT_EQ(form.state, FormState::Idle);
}

}  // namespace
}  // namespace invoicing
