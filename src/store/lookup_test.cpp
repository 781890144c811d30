#include "store/lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/commit.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/booksfixture.h"

namespace store {
namespace {

ClientRecord Client(std::int16_t no, const char* name, const char* clientClass = "I") {
    ClientRecord c;
    c.clientNo = no;
    c.name = name;
    c.clientClass = clientClass;
    return c;
}

void AddClient(DataStore& store, const ClientRecord& c) {
    ASSERT_TRUE(AddIndexedRecord(store, IndexKind::Clients, c, c.clientNo, c.name).ok());
}

TEST(Lookup, FindByNumber) {
    testing::Books books;
    DataStore& store = books.open();
    SupplierRecord s;
    EXPECT_TRUE(FindSupplier(store, 100, &s));
    EXPECT_EQ(s.name, "VISA");
    s.name = "UNCHANGED";
    EXPECT_FALSE(FindSupplier(store, 0, &s));
    EXPECT_FALSE(FindSupplier(store, 106, &s));
    EXPECT_FALSE(FindSupplier(store, 99, &s));
    EXPECT_EQ(s.name, "UNCHANGED");
    AccountRecord a;
    int recordNo = 0;
    EXPECT_TRUE(FindAccount(store, 360, &a, &recordNo));
    EXPECT_GT(recordNo, 0);
    InvoiceRecord inv;
    EXPECT_FALSE(FindInvoice(store, 1000, &inv));
}

TEST(Lookup, IndexFilesBehindTheirRecordFileAreRebuiltAtStart) {
    testing::Books books;
    DataStore& store = books.open();
    AddClient(store, Client(100, "AMBLER TRISTAN"));
    AddClient(store, Client(101, "ANSELL MIRIAM"));
    // A third client written behind the index files' back (as an older copy of the program
    // could leave it after a failure between the record and the index rewrite).
    ASSERT_TRUE(store.file(FileId::Clients).appendRecord(Client(102, "BAKER ANN")).ok());
    books.messages.clear();
    books.open();
    ClientRecord c;
    EXPECT_TRUE(FindClient(*books.store, 102, &c));
    EXPECT_TRUE(FindClient(*books.store, 101, &c));
    EXPECT_EQ(std::filesystem::file_size(books.file("rci.dta")), 3u * 4u);
    ASSERT_EQ(books.messages.texts().size(), 1u);
    EXPECT_EQ(
        books.messages.texts()[0],
        "The index files rci.dta and rcs.dta did not match rcv.dta and were rebuilt from it.");
    ASSERT_TRUE(ResetIndexes(*books.store).ok());
    EXPECT_TRUE(FindClient(*books.store, 102, &c));
}

TEST(Lookup, NamePickLists) {
    testing::Books books;
    DataStore& store = books.open();
    AddClient(store, Client(100, "AMBLER TRISTAN"));
    AddClient(store, Client(101, "AMBLEWOOD TOURS", "S"));
    AddClient(store, Client(102, "ANSELL MIRIAM"));
    AddClient(store, Client(103, "  ABBOT JO"));

    EXPECT_EQ(ClientPickList(store, "AMBLE").size(), 2u);
    EXPECT_TRUE(ClientPickList(store, "AMBLER").empty());  // longer than the five-letter key
    EXPECT_TRUE(ClientPickList(store, "").empty());
    EXPECT_TRUE(ClientPickList(store, "102").empty());  // numbers are the screen's own look-up
    const auto all = ClientPickList(store, " XX ");
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], " 103 " + FixedWidth("  ABBOT JO", 32));  // name order, key trimmed
    EXPECT_EQ(PickLineNumber(all[0]), 103);
    const auto agents = AgentPickList(store, "AM");
    ASSERT_EQ(agents.size(), 1u);
    EXPECT_EQ(PickLineNumber(agents[0]), 101);

    const auto airlines = SupplierPickList(store, "AMER");
    ASSERT_EQ(airlines.size(), 2u);
    EXPECT_EQ(airlines[0].substr(0, 8), " 103 US ");
    EXPECT_EQ(airlines[0].size(), 8u + 25u);
}

// Lists longer than a few dozen lines read the line fields of the whole file at once, shorter
// ones record by record: the long "XX" list must hold exactly the lines of the short lists of
// its letters, in the same order, on books with names sharing their five letters, NUL bytes in
// names, and records rewritten in a batch not yet committed.
TEST(Lookup, LongPickListsEqualTheShortListsOfTheirLetters) {
    testing::Books books;
    DataStore& store = books.open();
    const char* const kStems[] = {"ALPHA", "BRAVO", "CHARLIE"};
    for (int i = 0; i < 90; ++i) {
        const std::string stem = kStems[i % 3];
        // Every fifth name holds a NUL byte after its stem; names of one stem tie on the key.
        const std::string name =
            stem + (i % 5 == 0 ? std::string(1, '\0') + "X" : " " + std::to_string(i));
        AddClient(store,
                  Client(static_cast<std::int16_t>(200 + i), name.c_str(), i % 4 == 0 ? "S" : "I"));
        SupplierRecord su;
        su.supplierNo = static_cast<std::int16_t>(200 + i);
        su.name = name;
        su.foreignCurrency = i % 2 ? "Y" : "N";
        ASSERT_TRUE(AddIndexedRecord(store, IndexKind::Suppliers, su, su.supplierNo, su.name).ok());
        InvoiceRecord inv;
        inv.invoiceNo = 1000 + i;
        inv.invoiceName = name;
        inv.invoiceDate = "01-02-26";
        inv.invoiceTotal = 10.5 * i;
        inv.balanceOwing = i % 7 ? 0.0 : -3.25 * i;
        inv.paidMark = i % 3 ? "P" : "";
        ASSERT_TRUE(
            AddIndexedRecord(store, IndexKind::Invoices, inv, inv.invoiceNo, inv.invoiceName).ok());
    }
    using List = std::vector<std::string> (*)(const DataStore&, std::string_view);
    const auto sameAsShortLists = [&](List list, std::size_t lines) {
        const std::vector<std::string> all = list(store, "XX");
        std::vector<std::string> joined;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            const std::vector<std::string> part = list(store, std::string(1, letter));
            ASSERT_LE(part.size(), 64u) << letter;  // each read record by record
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(all, joined);
        EXPECT_GE(all.size(), lines);
    };
    sameAsShortLists(ClientPickList, 90);
    sameAsShortLists(AgentPickList, 23);
    sameAsShortLists(SupplierPickList, 90);
    sameAsShortLists(InvoicePickList, 90);

    // Inside a batch, both ways read the records as the batch left them.
    Transaction tx(store);
    InvoiceRecord changed;
    int recordNo = 0;
    ASSERT_TRUE(FindInvoice(store, 1003, &changed, &recordNo));
    changed.balanceOwing = 77.0;
    changed.paidMark = "Z";
    ASSERT_TRUE(store.file(FileId::Invoices).writeRecord(recordNo, changed).ok());
    sameAsShortLists(InvoicePickList, 90);
    const std::vector<std::string> all = InvoicePickList(store, "XX");
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [](const std::string& line) {
                                return line.ends_with("Z") && PickLineNumber(line) == 1003;
                            }),
              1);
    tx.abandon();
}

TEST(Lookup, AccountPickListByLeadingDigits) {
    testing::Books books;
    DataStore& store = books.open();
    for (const auto& [typed, low, high] :
         {std::tuple{"1", 100, 199}, std::tuple{"12", 120, 129}, std::tuple{"5", 500, 599}}) {
        const auto lines = AccountPickList(store, typed);
        ASSERT_FALSE(lines.empty()) << typed;
        int previous = 0;
        for (const std::string& line : lines) {
            const int no = PickLineNumber(line);
            EXPECT_GE(no, low) << line;
            EXPECT_LE(no, high) << line;
            EXPECT_GT(no, previous) << "account-number order";
            previous = no;
            EXPECT_EQ(line[0], ' ');
        }
    }
    EXPECT_TRUE(AccountPickList(store, "360").empty());
    const auto byName = AccountPickList(store, "CURRE");
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0], " 360 " + FixedWidth("CURRENT EARNINGS", 25));
}

TEST(Lookup, AccountNameKeyIsTrimmedBeforeItIsMatched) {
    // Account name keys are the name's first five characters as stored, leading spaces too;
    // the typed letters are matched against the key trimmed.
    testing::Books books;
    DataStore& store = books.open();
    AccountRecord a;
    a.accountNo = 108;
    a.name = "  PETTY CASH";
    ASSERT_TRUE(store.file(FileId::Accounts).appendRecord(a).ok());
    books.open();
    const auto lines = AccountPickList(*books.store, "PET");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], " 108 " + FixedWidth("  PETTY CASH", 25));
    EXPECT_TRUE(AccountPickList(*books.store, "PETTY").empty());  // the key holds "PET" only
}

TEST(Lookup, RenamingOneOfTwoClientsSharingFiveLetters) {
    testing::Books books;
    DataStore& store = books.open();
    AddClient(store, Client(100, "SMITHSON ALAN"));
    AddClient(store, Client(101, "SMITHS TRAVEL"));
    ClientRecord c;
    int recordNo = 0;
    ASSERT_TRUE(FindClient(store, 101, &c, &recordNo));
    c.name = "JONES TRAVEL";
    ASSERT_TRUE(UpdateIndexedRecord(store, IndexKind::Clients, recordNo, c, c.name).ok());
    books.open();  // read back from the index files
    const auto smiths = ClientPickList(*books.store, "SMITH");
    ASSERT_EQ(smiths.size(), 1u);
    EXPECT_EQ(PickLineNumber(smiths[0]), 100);
    const auto jones = ClientPickList(*books.store, "JONES");
    ASSERT_EQ(jones.size(), 1u);
    EXPECT_EQ(PickLineNumber(jones[0]), 101);
    EXPECT_EQ(HighestNumber(*books.store, IndexKind::Clients), 101);
}

TEST(Lookup, AddIsRefusedWhenTheFileIsFull) {
    testing::Books books;
    DataStore& store = books.open();
    std::filesystem::resize_file(books.file("rcv.dta"),
                                 static_cast<std::uintmax_t>(kMaxRecords) * ClientRecord::kLength);
    const Status s =
        AddIndexedRecord(store, IndexKind::Clients, Client(100, "LAST ONE"), 100, "LAST ONE");
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("rcv.dta"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(books.file("rcv.dta")),
              static_cast<std::uintmax_t>(kMaxRecords) * ClientRecord::kLength);
}

TEST(Lookup, EmployeePickList) {
    testing::Books books;
    DataStore& store = books.open();
    for (auto [no, last] :
         {std::pair{100, "ASHWELL"}, std::pair{101, " ASHTON"}, std::pair{102, "BROWN"}}) {
        EmployeeRecord e;
        e.employeeNo = static_cast<std::int16_t>(no);
        e.lastName = last;
        e.firstName = "PAT";
        ASSERT_TRUE(store.file(FileId::Employees).appendRecord(e).ok());
    }
    EXPECT_EQ(EmployeePickList(store, "ASH").size(), 2u);
    EXPECT_EQ(EmployeePickList(store, "XX").size(), 3u);
    const auto one = EmployeePickList(store, "102");
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], "102 " + FixedWidth("BROWN", 15) + " " + FixedWidth("PAT", 10));
}

}  // namespace
}  // namespace store
