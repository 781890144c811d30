#include "store/settingsform.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "store/recordfile.h"
#include "store/testing/booksfixture.h"
#include "store/testing/recordtesting.h"

namespace store {
namespace {

namespace fs = std::filesystem;

Bytes RecordOneBytes(const testing::Books& books) {
    Bytes all;
    EXPECT_TRUE(ReadWholeFile(books.file("dfl.dta"), all).ok());
    return all;
}

SettingsRecord RecordOne(const testing::Books& books) {
    SettingsRecord r;
    const Bytes all = RecordOneBytes(books);
    EXPECT_TRUE(DecodeSettingsRecord(all, &r).ok());
    return r;
}

TEST(SettingsForm, NumberBoxes) {
    struct Value {
        const char* text;
        double value;
    };
    for (const Value& c :
         {Value{"", 0}, Value{"X", 0}, Value{"  12.5X", 12.5}, Value{"-.07", -0.07},
          Value{"1.4.5", 1.4}, Value{"+3", 3}, Value{"- 3", 0}}) {
        EXPECT_DOUBLE_EQ(NumberBoxValue(c.text), c.value) << c.text;
    }

    struct Journal {
        const char* text;
        std::optional<std::int16_t> number;
    };
    for (const Journal& c :
         {Journal{"1", 1}, Journal{"30000", 30000}, Journal{"12.6", 13}, Journal{"0", std::nullopt},
          Journal{"", std::nullopt}, Journal{"30001", std::nullopt}, Journal{"99999", std::nullopt},
          Journal{"-4", std::nullopt}}) {
        EXPECT_EQ(JournalNumberOf(c.text), c.number) << c.text;
    }

    struct Invoice {
        const char* text;
        std::optional<std::int32_t> number;
    };
    for (const Invoice& c :
         {Invoice{"5", 1000}, Invoice{"", 1000}, Invoice{"999", 1000}, Invoice{"1000", 1000},
          Invoice{"70001", 70001}, Invoice{"2147483647", 2147483647},
          Invoice{"2147483648", std::nullopt}, Invoice{"9999999999", std::nullopt}}) {
        EXPECT_EQ(InvoiceNumberOf(c.text), c.number) << c.text;
    }

    EXPECT_EQ(NumberBoxText(1.4f, true), "1.4");
    EXPECT_EQ(NumberBoxText(0.07f, true), "0.07");
    EXPECT_EQ(NumberBoxText(0, true), "");
    EXPECT_EQ(NumberBoxText(0, false), "0");
    EXPECT_EQ(NumberBoxText(3, false), "3");
}

TEST(SettingsForm, EmptyRecordOpensWithTheDefaultsAndSavesTheDefaultName) {
    testing::Books books;
    DataStore& store = books.open();
    const SettingsForm form = OpenSettingsForm(store.settings);
    EXPECT_EQ(form.invoiceNumber, "1000");
    EXPECT_EQ(form.journalNumber, "1");
    EXPECT_EQ(form.font7, "Courier New");
    EXPECT_EQ(form.font11, "Courier New");
    EXPECT_EQ(form.yearEnd, "");
    EXPECT_FALSE(form.invoiceSize7);  // the 11-inch invoice
    EXPECT_FALSE(form.chequeSize11);  // the 7-inch cheque
    EXPECT_EQ(form.agencyName, "ORVEL FOR TRAVEL");
    EXPECT_EQ(form.fodRate, "");
    EXPECT_EQ(form.chequeTopMargin, "0");
    EXPECT_EQ(store.settings.invoiceNumber, 1000);
    EXPECT_EQ(store.settings.journalNumber, 1);

    books.messages.expect(Answer::Ok);  // no year-end date: save anyway
    const SettingsSaveResult r = SaveSettingsForm(store, form, "");
    EXPECT_EQ(r.outcome, SettingsSaveOutcome::Saved);
    EXPECT_FALSE(r.booksReloaded);
    ASSERT_EQ(books.messages.texts(), std::vector<std::string>{kYearEndMissingQuestion});
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention!");
    EXPECT_EQ(books.messages.boxes()[0].icon, Icon::Error);
    const SettingsRecord saved = RecordOne(books);
    EXPECT_EQ(saved.agencyName, "ORVEL FOR TRAVEL");
    EXPECT_EQ(saved.invoiceNumber, 1000);
    EXPECT_EQ(saved.journalNumber, 1);
    EXPECT_EQ(saved.font7, "Courier New");
    EXPECT_EQ(saved.invoiceSize7, "N");
    EXPECT_EQ(saved.chequeSize11, "N");
    EXPECT_EQ(saved.helpTips, "N");
    EXPECT_EQ(saved.fontChoice, "0");
    EXPECT_EQ(saved.yearEndDate, 0);
}

TEST(SettingsForm, SaveCopiesTheBoxesAndKeepsWhatTheScreenDoesNotShow) {
    testing::Books books;
    SettingsRecord initial;
    initial.raw = testing::PatternBytes(SettingsRecord::kLength);
    initial.usdChequeNumber = 512;
    initial.nextTicketNumber = "1234567890";
    initial.firstStartMark = 365;
    books.writeSettings(initial);
    DataStore& store = books.open();
    SettingsForm form = OpenSettingsForm(store.settings);

    // Another screen writes a counter while this one is open.
    store.settings.fodChequeNumber = 777;
    ASSERT_TRUE(store.saveSettings().ok());
    store.settings.fodChequeNumber = 0;  // the shared copy as this screen saw it

    form.agencyName = " GLOBE TRAVEL";
    form.street = "  12 HIGH ST";
    form.businessNumber = "  BN-1  ";
    form.yearEnd = "31-12-26";
    form.accessCode = " CODE1 ";
    form.journalNumber = "250.4";
    form.invoiceNumber = "5";
    form.fodRate = "1.40";
    form.commissionTaxRate = ".07";
    form.helpTips = true;
    form.supplierCurrencyInvoice = true;
    form.invoiceSize7 = true;
    form.chequeSize11 = true;
    form.printAgencyOn11 = true;
    form.chequeTopMargin = "3";
    form.smtpServer = " mail.example.test ";
    form.font7 = "Arial";
    form.fontChoice = 2;
    const SettingsSaveResult r = SaveSettingsForm(store, form, "");
    ASSERT_EQ(r.outcome, SettingsSaveOutcome::Saved);
    EXPECT_TRUE(books.messages.boxes().empty());

    const Bytes bytes = RecordOneBytes(books);
    SettingsRecord saved;
    ASSERT_TRUE(DecodeSettingsRecord(bytes, &saved).ok());
    EXPECT_EQ(saved.agencyName, " GLOBE TRAVEL");  // the box as shown
    EXPECT_EQ(saved.agencyStreet, "12 HIGH ST");
    EXPECT_EQ(saved.businessNumber, "BN-1");
    EXPECT_EQ(saved.accessCode, "CODE1");
    EXPECT_EQ(saved.yearEndDate, DateToDayNumber("31-12-26"));
    EXPECT_EQ(saved.journalNumber, 250);
    EXPECT_EQ(saved.invoiceNumber, 1000);
    EXPECT_FLOAT_EQ(saved.fodRate, 1.4f);
    EXPECT_FLOAT_EQ(saved.commissionTaxRate, 0.07f);
    EXPECT_EQ(saved.helpTips, "Y");
    EXPECT_EQ(saved.supplierCurrencyInvoice, 1);
    EXPECT_EQ(saved.invoiceSize7, "Y");
    EXPECT_EQ(saved.chequeSize11, "Y");
    EXPECT_EQ(saved.printAgencyOn11, "Y");
    EXPECT_FLOAT_EQ(saved.chequeTopMargin, 3);
    EXPECT_EQ(saved.smtpServer, "mail.example.test");
    EXPECT_EQ(saved.font7, "Courier New");
    EXPECT_EQ(saved.fontChoice, "2");
    EXPECT_EQ(saved.stationNumber, 0);
    // Written meanwhile by another screen, and never shown here: kept.
    EXPECT_EQ(saved.fodChequeNumber, 777);
    EXPECT_EQ(saved.usdChequeNumber, 512);
    EXPECT_EQ(saved.nextTicketNumber, "1234567890");
    // Reserved bytes are the ones written before.
    const Bytes& before = initial.raw;
    for (const auto& [offset, width] : {std::pair{4, 4},
                                        {50, 9},
                                        {280, 4},
                                        {314, 2},
                                        {325, 4},
                                        {410, 219},
                                        {652, 83},
                                        {750, 74},
                                        {884, 12}}) {
        for (int i = offset; i < offset + width; ++i) {
            EXPECT_EQ(bytes[i], before[i]) << "reserved byte " << i;
        }
    }
    EXPECT_EQ(store.settings.invoiceNumber, 1000);  // the shared copy is the saved record
}

TEST(SettingsForm, NothingIsWrittenWhenTheSaveIsCancelledOrRefused) {
    testing::Books books;
    DataStore& store = books.open();
    SettingsForm form = OpenSettingsForm(store.settings);
    form.agencyName = "CHANGED";
    form.dataPath = "elsewhere";
    const Bytes before = RecordOneBytes(books);

    books.messages.expect(Answer::Cancel);
    EXPECT_EQ(SaveSettingsForm(store, form, "").outcome, SettingsSaveOutcome::Cancelled);
    EXPECT_EQ(RecordOneBytes(books), before);
    EXPECT_EQ(store.settings.agencyName, "");
    EXPECT_EQ(store.settings.dataPath, "");
    EXPECT_TRUE(store.filesOpen());

    form.yearEnd = "31-12-26";
    for (const auto& [journal, invoice] :
         {std::pair{"0", "1000"}, {"30001", "1000"}, {"1", "2147483648"}}) {
        form.journalNumber = journal;
        form.invoiceNumber = invoice;
        EXPECT_EQ(SaveSettingsForm(store, form, "").outcome, SettingsSaveOutcome::Refused);
    }
    EXPECT_EQ(RecordOneBytes(books), before);
    EXPECT_EQ(books.messages.boxes().size(), 1u);
}

TEST(SettingsForm, DataPathChangeReloadsTheBooksThere) {
    for (const auto& [typed, stored] : {std::pair{"", ""},
                                        {"   ", ""},
                                        {" Books2 ", "Books2/"},
                                        {"/srv/b/", "/srv/b/"},
                                        {"!", "!"}}) {
        EXPECT_EQ(StoredDataPath(typed), stored) << typed;
    }

    testing::Books books;
    DataStore& store = books.open();
    SettingsForm form = OpenSettingsForm(store.settings);
    form.yearEnd = "31-12-26";
    fs::create_directory(books.file("Books2"));
    form.dataPath = "Books2";
    const SettingsSaveResult moved = SaveSettingsForm(store, form, "");
    EXPECT_EQ(moved.outcome, SettingsSaveOutcome::Saved);
    EXPECT_TRUE(moved.booksReloaded);
    EXPECT_EQ(RecordOne(books).dataPath, "Books2/");
    EXPECT_EQ(store.dataDir(), "Books2/");
    EXPECT_TRUE(store.filesOpen());
    EXPECT_TRUE(fs::exists(books.file("Books2/pyb.dta")));
    EXPECT_EQ(store.count(FileId::Suppliers), 6);  // the starter suppliers of the new books
    EXPECT_FALSE(books.messages.busy());

    // The same path again, with or without its "/": nothing is reloaded.
    form = OpenSettingsForm(store.settings);
    EXPECT_EQ(form.dataPath, "Books2/");
    form.dataPath = "Books2";
    EXPECT_FALSE(SaveSettingsForm(store, form, "Books2/").booksReloaded);

    // A directory that does not exist: saved, then the books report the wrong path.
    form.dataPath = "missing";
    books.messages.expect(Answer::Ok);
    const SettingsSaveResult wrong = SaveSettingsForm(store, form, "Books2/");
    EXPECT_EQ(wrong.outcome, SettingsSaveOutcome::Saved);
    EXPECT_TRUE(wrong.booksReloaded);
    EXPECT_TRUE(store.wrongPath());
    EXPECT_EQ(books.messages.texts().back(), kWrongPathMessage);
    EXPECT_EQ(RecordOne(books).dataPath, "missing/");

    // Saving again with the files still not open tries the path again.
    fs::create_directory(books.file("missing"));
    EXPECT_TRUE(SaveSettingsForm(store, form, "missing/").booksReloaded);
    EXPECT_TRUE(store.filesOpen());
    EXPECT_TRUE(books.messages.unexpected().empty());
}

TEST(SettingsForm, YearEndQuestionAndAccessCode) {
    const std::int32_t set = DateToDayNumber("31-12-25");
    struct Case {
        std::int32_t stored;
        const char* box;
        bool asks;
    };
    for (const Case& c :
         {Case{set, "31-12-25", false}, Case{set, "31-12-26", true}, Case{set, "", true},
          Case{0, "31-12-26", false}, Case{100, "31-12-26", false}}) {
        EXPECT_EQ(YearEndChangeNeedsQuestion(c.stored, c.box), c.asks) << c.stored << " " << c.box;
    }

    struct Code {
        const char* entered;
        const char* stored;
        bool matches;
    };
    for (const Code& c : {Code{"secret1", "SECRET1", true}, Code{" SECRET1 ", "SECRET1 ", true},
                          Code{"\xe9t\xe9", "\xc9T\xc9", true}, Code{"SECRET", "SECRET1", false},
                          Code{"", "SECRET1", false}}) {
        EXPECT_EQ(AccessCodeMatches(c.entered, c.stored), c.matches) << c.entered;
    }
}

}  // namespace
}  // namespace store
