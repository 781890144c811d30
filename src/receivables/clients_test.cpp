#include "receivables/clients.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/lookup.h"
#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/clienttesting.h"
#include "store/testing/recordtesting.h"

namespace receivables {
namespace {

using store::testing::Books;
using store::testing::DoubleAt;
using store::testing::Int16At;
using store::testing::TextAt;
namespace off = store::client_offsets;

store::Bytes FileBytes(const Books& books, const std::string& name) {
    store::Bytes b;
    EXPECT_TRUE(store::ReadWholeFile(books.file(name), b).ok()) << name;
    return b;
}

store::Bytes Record(const Books& books, int recordNo) {
    const store::Bytes all = FileBytes(books, "rcv.dta");
    const std::size_t from = static_cast<std::size_t>(recordNo - 1) * store::ClientRecord::kLength;
    if (all.size() < from + store::ClientRecord::kLength) return {};
    return store::Bytes(
        all.begin() + static_cast<std::ptrdiff_t>(from),
        all.begin() + static_cast<std::ptrdiff_t>(from + store::ClientRecord::kLength));
}

// The bytes of index entries: record number (int16) then an int16 number or a five-letter key.
store::Bytes NumberEntries(std::initializer_list<std::pair<int, int>> entries) {
    store::Bytes b;
    for (auto [recordNo, number] : entries) {
        for (int v : {recordNo, number}) {
            b.push_back(static_cast<std::uint8_t>(v & 0xff));
            b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
        }
    }
    return b;
}
store::Bytes NameEntries(std::initializer_list<std::pair<int, const char*>> entries) {
    store::Bytes b;
    for (auto [recordNo, key] : entries) {
        b.push_back(static_cast<std::uint8_t>(recordNo & 0xff));
        b.push_back(static_cast<std::uint8_t>((recordNo >> 8) & 0xff));
        for (int i = 0; i < 5; ++i) b.push_back(static_cast<std::uint8_t>(key[i]));
    }
    return b;
}

ClientForm Form(const char* name, int type = 0) {
    ClientForm f;
    f.name = name;
    f.clientType = type;
    return f;
}

ClientSaveResult Add(store::DataStore& store, const ClientForm& form) {
    ClientSaveResult r = AddClient(store, form);
    EXPECT_TRUE(r.status.ok()) << r.status.message();
    return r;
}

TEST(ClientSave, FirstClientOnAnEmptyFileIs100WrittenWhole) {
    Books books;
    store::DataStore& store = books.open();
    EXPECT_EQ(NextClientNumber(store), 100);
    ClientForm f = Form("  AMBLER TRISTAN ");
    f.street = "1012 ADELAIDE ST.";
    f.street2 = "APT 4";
    f.city = " DETROIT, MI";
    f.zipCode = "95600";
    f.phone = "555-1212";
    f.fax = "555-1213";
    f.cardNumber = "VIS5510 234 323 323";
    f.cardExpiry = "12/27";
    f.email = "Tristan@Example.com";
    const ClientSaveResult r = Add(store, f);
    EXPECT_TRUE(r.saved);
    EXPECT_EQ(r.clientNo, 100);
    EXPECT_EQ(r.recordNo, 1);

    // The whole record by hand: texts space-padded, every number and total 0.
    store::Bytes want(store::ClientRecord::kLength, ' ');
    for (auto [from, to] : {std::pair{off::kClientNo, off::kClientClass},
                            std::pair{off::kNextYearPurchases, off::kPurgeMark},
                            std::pair{off::kLastYearPurchases, off::kStreet2}}) {
        std::fill(want.begin() + static_cast<std::ptrdiff_t>(from),
                  want.begin() + static_cast<std::ptrdiff_t>(to), 0);
    }
    const auto put = [&](std::size_t at, std::string_view text) {
        std::copy(text.begin(), text.end(), want.begin() + static_cast<std::ptrdiff_t>(at));
    };
    put(off::kName, "AMBLER TRISTAN");
    put(off::kStreet, "1012 ADELAIDE ST.");
    put(off::kCity, "DETROIT, MI");
    put(off::kZipCode, "95600");
    put(off::kPhone, "555-1212");
    put(off::kFax, "555-1213");
    put(off::kCardExpiry, "12/27");
    want[off::kClientNo] = 100;
    put(off::kClientClass, "I");
    put(off::kStreet2, "APT 4");
    put(off::kCardNumber, "VIS5510 234 323 323");
    put(off::kEmail, "Tristan@Example.com");
    EXPECT_EQ(Record(books, 1), want);

    EXPECT_EQ(FileBytes(books, "rci.dta"), NumberEntries({{1, 100}}));
    EXPECT_EQ(FileBytes(books, "rcs.dta"), NameEntries({{1, "AMBLE"}}));
    EXPECT_EQ(Add(store, Form("BAKER ANN")).clientNo, 101);
    EXPECT_TRUE(books.messages.boxes().empty());
}

TEST(ClientSave, NumbersWrapAbove9999AndAFullRangeIsRefused) {
    Books books;
    store::testing::WriteClients(books, {100, 101, 103, 9999});
    EXPECT_EQ(Add(*books.store, Form("NEW ONE")).clientNo, 102);
    EXPECT_TRUE(Int16At(Record(books, 5), off::kClientNo, 102));
    EXPECT_EQ(FileBytes(books, "rci.dta"),
              NumberEntries({{1, 100}, {2, 101}, {5, 102}, {3, 103}, {4, 9999}}));

    std::vector<int> every;
    for (int n = 100; n <= 9999; ++n) every.push_back(n);
    Books full;
    store::testing::WriteClients(full, every);
    const store::Bytes records = FileBytes(full, "rcv.dta");
    const store::Bytes numbers = FileBytes(full, "rci.dta");
    const store::Bytes names = FileBytes(full, "rcs.dta");
    full.messages.clear();  // the start-up warning of more than 6000 clients
    const ClientSaveResult r = AddClient(*full.store, Form("ONE TOO MANY"));
    EXPECT_FALSE(r.status.ok());
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(full.messages.texts(), std::vector<std::string>{kNoClientNumberMessage});
    EXPECT_EQ(FileBytes(full, "rcv.dta"), records);
    EXPECT_EQ(FileBytes(full, "rci.dta"), numbers);
    EXPECT_EQ(FileBytes(full, "rcs.dta"), names);
}

TEST(ClientSave, TypesStoreTheirClassLetter) {
    Books books;
    store::DataStore& store = books.open();
    const char* classes = "ICSIIII";
    for (int type = 0; type < static_cast<int>(kClientTypes.size()); ++type) {
        const ClientSaveResult r = Add(store, Form("CLIENT", type));
        const store::Bytes b = Record(books, r.recordNo);
        EXPECT_TRUE(TextAt(b, off::kClientClass, 1, std::string(1, classes[type])))
            << kClientTypes[static_cast<std::size_t>(type)].text;
        EXPECT_TRUE(Int16At(b, off::kClientType, static_cast<std::int16_t>(type)));
    }
    // A damaged type index shows the type of the class and saves as that type.
    store::ClientRecord r;
    r.clientType = 40;
    r.clientClass = "S";
    EXPECT_EQ(FormFromClient(r).clientType, kSalesAgentType);
}

TEST(ClientSave, PurgeMarkOnlyWithinTwoCentsOfZero) {
    const struct {
        double balance;
        bool marked;
    } cases[] = {{0, true},     {0.019, true},  {-0.019, true},
                 {0.02, false}, {-0.02, false}, {125, false}};
    for (const auto& c : cases) {
        Books books;
        store::DataStore& store = books.open();
        Add(store, Form("PURGE ME"));
        store::ClientRecord rec;
        int recordNo = 0;
        ASSERT_TRUE(store::FindClient(store, 100, &rec, &recordNo));
        rec.balance = c.balance;
        ASSERT_TRUE(store.file(store::FileId::Clients).writeRecord(recordNo, rec).ok());
        ASSERT_TRUE(store::FindClient(store, 100, &rec, &recordNo));

        ClientForm f = FormFromClient(rec);
        f.purge = true;
        const ClientSaveResult r = SaveClient(store, recordNo, rec, f);
        ASSERT_TRUE(r.saved) << c.balance;
        EXPECT_EQ(r.purgeTicked, c.marked) << c.balance;
        EXPECT_TRUE(TextAt(Record(books, recordNo), off::kPurgeMark, 1, c.marked ? "X" : " "))
            << c.balance;
        EXPECT_EQ(FormFromClient(rec).purge, c.marked);
    }
}

TEST(ClientSave, AgentRatesAboveOneAreRefused) {
    EXPECT_TRUE(AgentRateAllowed(""));
    EXPECT_TRUE(AgentRateAllowed("1"));
    EXPECT_TRUE(AgentRateAllowed(".35"));
    EXPECT_FALSE(AgentRateAllowed("1.01"));

    Books books;
    store::DataStore& store = books.open();
    ClientForm f = Form("AGENT SMITH", kSalesAgentType);
    f.agentNo = "7";
    f.regularRate = ".5";
    f.insuranceRate = "1.5";
    const ClientSaveResult refused = AddClient(store, f);
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.refused, ClientField::InsuranceRate);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, kInsuranceRateRefused);
    EXPECT_EQ(store.file(store::FileId::Clients).count(), 0);

    f.insuranceRate = ".25";
    const ClientSaveResult r = Add(store, f);
    const store::Bytes b = Record(books, r.recordNo);
    EXPECT_TRUE(Int16At(b, off::kAgentNo, 7));
    EXPECT_TRUE(store::testing::SingleAt(b, off::kRegularRate, 0.5f));
    EXPECT_TRUE(store::testing::SingleAt(b, off::kInsuranceRate, 0.25f));
    EXPECT_TRUE(TextAt(b, off::kClientClass, 1, "S"));
}

TEST(ClientTotals, BalanceAndPurchaseOverrides) {
    Books books;
    store::DataStore& store = books.open();
    Add(store, Form("OWING CLIENT"));
    store::ClientRecord rec;
    int recordNo = 0;
    ASSERT_TRUE(store::FindClient(store, 100, &rec, &recordNo));
    rec.totalPurchases = 100;
    ASSERT_TRUE(store.file(store::FileId::Clients).writeRecord(recordNo, rec).ok());
    ASSERT_TRUE(store::FindClient(store, 100, &rec, &recordNo));

    books.messages.expect(store::Answer::Yes);
    EXPECT_TRUE(
        OverrideClientTotals(store, recordNo, rec, TotalsOverride::Balance, "40.00").changed);
    store::Bytes b = Record(books, recordNo);
    EXPECT_TRUE(DoubleAt(b, off::kTotalPurchases, 100));
    EXPECT_TRUE(DoubleAt(b, off::kBalance, 40));
    EXPECT_TRUE(DoubleAt(b, off::kTotalPaid, 60));
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Edits Client Balance! Continue?");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(ClientTotalsLines(rec)[1], "Pd       60.00");

    books.messages.expect(store::Answer::Yes);
    EXPECT_TRUE(
        OverrideClientTotals(store, recordNo, rec, TotalsOverride::Purchases, "250").changed);
    b = Record(books, recordNo);
    EXPECT_TRUE(DoubleAt(b, off::kTotalPurchases, 250));
    EXPECT_TRUE(DoubleAt(b, off::kBalance, 40));
    EXPECT_TRUE(DoubleAt(b, off::kTotalPaid, 60));
    EXPECT_EQ(books.messages.boxes()[1].text, "Edits Client Purchases! Continue?");

    books.messages.expect(store::Answer::No);
    EXPECT_FALSE(OverrideClientTotals(store, recordNo, rec, TotalsOverride::Balance, "1").changed);
    EXPECT_EQ(Record(books, recordNo), b);
    EXPECT_TRUE(books.messages.unexpected().empty());

    EXPECT_FALSE(OverrideClientTotals(store, 0, rec, TotalsOverride::Balance, "1").changed);
    EXPECT_EQ(books.messages.texts().back(), "Bad Selection");
}

TEST(ClientSave, RenamingOneOfTwoSharingFiveLettersMovesOnlyItsKey) {
    Books books;
    store::DataStore& store = books.open();
    Add(store, Form("AMBLER TRISTAN"));
    Add(store, Form("AMBLEWOOD TOURS"));
    Add(store, Form("BAKER ANN"));
    EXPECT_EQ(FileBytes(books, "rcs.dta"), NameEntries({{1, "AMBLE"}, {2, "AMBLE"}, {3, "BAKER"}}));
    const store::Bytes numbers = FileBytes(books, "rci.dta");

    store::ClientRecord rec;
    int recordNo = 0;
    ASSERT_TRUE(store::FindClient(store, 101, &rec, &recordNo));
    ASSERT_EQ(recordNo, 2);
    ClientForm f = FormFromClient(rec);
    f.name = "ZEPHYR TOURS";
    const ClientSaveResult r = SaveClient(store, recordNo, rec, f);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(rec.name, "ZEPHYR TOURS");
    EXPECT_TRUE(TextAt(Record(books, 2), off::kName, 32, "ZEPHYR TOURS"));
    EXPECT_TRUE(TextAt(Record(books, 1), off::kName, 32, "AMBLER TRISTAN"));
    EXPECT_EQ(FileBytes(books, "rcs.dta"), NameEntries({{1, "AMBLE"}, {3, "BAKER"}, {2, "ZEPHY"}}));
    EXPECT_EQ(FileBytes(books, "rci.dta"), numbers);
    EXPECT_EQ(ClientPickList(store, "AMBLE").size(), 1u);

    // An edit without a selected client writes nothing; the purge tick, allowed on the empty
    // record's zero balance, stays on the screen.
    const store::Bytes before = FileBytes(books, "rcv.dta");
    store::ClientRecord none;
    f.purge = true;
    const ClientSaveResult bad = SaveClient(store, 0, none, f);
    EXPECT_FALSE(bad.saved);
    EXPECT_TRUE(bad.purgeTicked);
    EXPECT_EQ(books.messages.texts().back(), "Bad Selection");
    EXPECT_EQ(FileBytes(books, "rcv.dta"), before);
}

TEST(ClientLookUp, NumbersAndLetters) {
    Books books;
    store::DataStore& store = books.open();
    Add(store, Form("AMBLER TRISTAN"));
    Add(store, Form("AMBLEWOOD TOURS"));
    EXPECT_EQ(LookUpClient(store, "10").kind, ClientLookup::Kind::Nothing);
    const ClientLookup found = LookUpClient(store, " 101 ");
    ASSERT_EQ(found.kind, ClientLookup::Kind::Found);
    EXPECT_EQ(found.record.name, "AMBLEWOOD TOURS");
    EXPECT_EQ(found.recordNo, 2);
    EXPECT_TRUE(books.messages.boxes().empty());

    EXPECT_EQ(LookUpClient(store, "555").kind, ClientLookup::Kind::NotFound);
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, "Unable To Locate!");
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention!");

    const ClientLookup list = LookUpClient(store, "AMB");
    ASSERT_EQ(list.kind, ClientLookup::Kind::List);
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(PickClient(store, list.lines[1]).record.clientNo,
              store::PickLineNumber(list.lines[1]));
}

}  // namespace
}  // namespace receivables
