#include "invoicing/invoiceform.h"

#include <gtest/gtest.h>

#include "invoicing/scratchfile.h"
#include "invoicing/servicelist.h"
#include "store/lookup.h"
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

// Clients of each class, in file order: a corporate client without an agent, two sales agents
// carrying agent 7, and an individual whose agent is 7.
class ClientBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        s = &books.open();
        add(200, "CORPORATE", "C", 0, 0);
        add(201, "FIRST AGENT", "S", 7, 0.15f);
        add(202, "SECOND AGENT", "S", 7, 0.2f);
        add(203, "INDIVIDUAL", "I", 7, 0.3f);
    }
    void TearDown() override { EXPECT_TRUE(books.messages.unexpected().empty()); }

    void add(std::int16_t no, const std::string& name, const std::string& cls, std::int16_t agentNo,
             float rate) {
        store::ClientRecord r;
        r.clientNo = no;
        r.name = name;
        r.clientClass = cls;
        r.agentNo = agentNo;
        r.regularRate = rate;
        ASSERT_TRUE(store::AddIndexedRecord(*s, store::IndexKind::Clients, r, no, name).ok());
    }

    store::testing::Books books;
    store::DataStore* s = nullptr;
};

TEST_F(ClientBooks, ClientClassDecidesAgentRateAndPassengerScreen) {
    for (const auto& [cls, billed] : {std::pair{"C", true}, {"S", true}, {"I", false}}) {
        store::ClientRecord r;
        r.clientClass = cls;
        EXPECT_EQ(BilledByPassenger(r), billed) << cls;
    }
    const struct {
        std::int16_t clientNo;
        FormState state;
        std::string agentText;
        std::optional<std::string> rateText;
        bool passengerScreen;
    } cases[] = {
        {200, FormState::New, "", std::nullopt, true},
        {200, FormState::Edit, "", std::nullopt, false},
        {201, FormState::New, "7", ".15", true},
        {201, FormState::Idle, "7", ".15", false},
        {203, FormState::New, "7", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clientNo);
        InvoiceForm form;
        form.state = c.state;
        const std::optional<ClientChoice> choice = ChooseClient(*s, form, c.clientNo);
        ASSERT_TRUE(choice);
        EXPECT_EQ(form.clientNo, c.clientNo);
        EXPECT_EQ(choice->client.clientNo, c.clientNo);
        EXPECT_EQ(choice->agentText, c.agentText);
        EXPECT_EQ(choice->agentRateText, c.rateText);
        EXPECT_EQ(choice->openPassengerScreen, c.passengerScreen);
    }
    InvoiceForm form;
    form.clientNo = 200;
    EXPECT_FALSE(ChooseClient(*s, form, 999));
    EXPECT_EQ(form.clientNo, 200);
}

TEST_F(ClientBooks, AgentIsTheFirstClientOnFileCarryingItsNumber) {
    InvoiceForm form;
    form.clientNo = 200;
    EXPECT_EQ(ChooseAgent(*s, form, 7), ".15");
    EXPECT_EQ(form.agentClientNo, 201);

    // Nothing for no agent or for the client's own agent, and no message either.
    form = InvoiceForm{};
    form.clientNo = 203;
    EXPECT_FALSE(ChooseAgent(*s, form, 7));
    EXPECT_FALSE(ChooseAgent(*s, form, 0));
    EXPECT_EQ(form.agentClientNo, 0);
    EXPECT_TRUE(books.messages.boxes().empty());

    EXPECT_FALSE(ChooseAgent(*s, form, 9));
    EXPECT_EQ(form.agentClientNo, 0);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Agent Not Found!");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(books.messages.boxes()[0].icon, store::Icon::Warning);
}

}  // namespace
}  // namespace invoicing
