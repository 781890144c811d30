#include "mail/mailinglists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace mail {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

store::ClientRecord Client(const std::string& name, const std::string& street,
                           const std::string& street2, const std::string& city,
                           const std::string& zip, const std::string& email) {
    store::ClientRecord c;
    c.name = name;
    c.street = street;
    c.street2 = street2;
    c.city = city;
    c.zipCode = zip;
    c.email = email;
    return c;
}

TEST(MailingLines, CsvQuotingAndBlankFields) {
    EXPECT_EQ(AddressLine(Client("ADAMS/JOHN", "", "", "", "", "")), "\"ADAMS/JOHN\",,,,");
    EXPECT_EQ(AddressLine(Client("SMITH  ", " 1 MAIN ST", "", "TORONTO ON", "", "")),
              "\"SMITH\",\"1 MAIN ST\",,\"TORONTO ON\",");
    // A quote inside a field is doubled, commas stay inside the quotes.
    EXPECT_EQ(AddressLine(Client("THE \"BIG\" CO, LTD", "", "", "", "M5V 2T6", "")),
              "\"THE \"\"BIG\"\" CO, LTD\",,,,\"M5V 2T6\"");
    EXPECT_EQ(ClientTotLine(Client("ADAMS/JOHN", "", "", "", "", " john@x.com ")),
              "\"ADAMS/JOHN\",john@x.com");
    EXPECT_EQ(ClientTotLine(Client("ADAMS/JOHN", "", "", "", "", "")), "\"ADAMS/JOHN\",\"\"");
    EXPECT_EQ(ClientTotLine(Client("", "", "", "", "", "a@b.c")), ",a@b.c");
}

class MailingBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        // The books start with the starter clients; the tests' own come after them.
        starters = s.file(store::FileId::Clients).count();
        auto typed = [](int type, const char* email) {
            return [type, email](store::ClientRecord& c) {
                c.clientType = static_cast<std::int16_t>(type);
                c.email = email;
                c.street = "1 MAIN ST";
            };
        };
        store::testing::SmallBooks(s)
            .client(500, "ZED TOURS", "I", typed(5, "zed@tour.example"))
            .client(501, "AIR ONLY", "I", typed(4, "air@x.example"))
            .client(502, "BETA TOURS", "I", typed(5, ""))
            .client(503, "ALPHA TOURS", "I", typed(5, "alpha@tour.example"))
            .client(504, "CRUISER", "I", typed(3, "0"))
            .client(505, "MISC", "I", typed(6, "misc@x.example"));
    }
    store::testing::Books books;
    int starters = 0;
};

TEST_F(MailingBooks, RecipientsByTypeInFileOrderWithAnAddress) {
    std::vector<std::string> to;
    ASSERT_TRUE(MailingRecipients(*books.store, 5, &to).ok());
    EXPECT_EQ(to, (std::vector<std::string>{"zed@tour.example", "alpha@tour.example"}));
    ASSERT_TRUE(MailingRecipients(*books.store, 3, &to).ok());
    EXPECT_TRUE(to.empty()) << "an address beginning with 0 counts as none";
    // The screen's "Tour Package" and "Airline Only" entries stand for their own types.
    EXPECT_STREQ(kMailingTypes[4].text, "Tour Package");
    EXPECT_EQ(kMailingTypes[4].clientType, 5);
    EXPECT_STREQ(kMailingTypes[5].text, "Airline Only");
    EXPECT_EQ(kMailingTypes[5].clientType, 4);
}

TEST_F(MailingBooks, AddressListsInNameOrder) {
    ListResult r;
    ASSERT_TRUE(WriteAddressList(*books.store, {6}, &r).ok());
    EXPECT_EQ(r.file, "Tour.txt");
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(ReadFile(books.file("Tour.txt")),
              "\"ALPHA TOURS\",\"1 MAIN ST\",,,\r\n"
              "\"BETA TOURS\",\"1 MAIN ST\",,,\r\n"
              "\"ZED TOURS\",\"1 MAIN ST\",,,\r\n");
    // Several classes: Address.txt with the clients of any of them.
    ASSERT_TRUE(WriteAddressList(*books.store, {5, 7}, &r).ok());
    EXPECT_EQ(r.file, "Address.txt");
    EXPECT_EQ(ReadFile(books.file("Address.txt")),
              "\"AIR ONLY\",\"1 MAIN ST\",,,\r\n\"MISC\",\"1 MAIN ST\",,,\r\n");
    ASSERT_TRUE(WriteAddressList(*books.store, {0}, &r).ok());
    EXPECT_EQ(r.file, "Clients.txt");
    EXPECT_EQ(r.count, starters + 6);
    EXPECT_FALSE(WriteAddressList(*books.store, {}, &r).ok());
}

TEST_F(MailingBooks, ClientTotAndAFailedWriteKeepsTheOldFile) {
    ListResult r;
    ASSERT_TRUE(WriteClientTot(*books.store, &r).ok());
    EXPECT_EQ(r.count, starters + 6);
    const std::string text = ReadFile(books.file("CLIENT.TOT"));
    EXPECT_NE(text.find("\"ZED TOURS\",zed@tour.example\r\n\"AIR ONLY\",air@x.example\r\n"
                        "\"BETA TOURS\",\"\"\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\"CRUISER\",0\r\n\"MISC\",misc@x.example\r\n"), std::string::npos);

    // A folder where the temporary file must go: the write fails, says so, and CLIENT.TOT is
    // the earlier one.
    std::filesystem::create_directory(books.file("CLIENT.TOT.new"));
    const store::Status s = WriteClientTot(*books.store, &r);
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("CLIENT.TOT"), std::string::npos);
    EXPECT_EQ(ReadFile(books.file("CLIENT.TOT")), text);
}

}  // namespace
}  // namespace mail
