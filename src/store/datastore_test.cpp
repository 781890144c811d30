#include "store/datastore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <tuple>

#include "store/lookup.h"
#include "store/records/accountrecord.h"
#include "store/records/clientrecord.h"
#include "store/records/employeerecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/booksfixture.h"

namespace store {
namespace {

namespace fs = std::filesystem;

std::uintmax_t SizeOf(const std::string& path) { return fs::file_size(path); }

TEST(LoadDataStore, EmptyWorkingDirectoryCreatesEveryFile) {
    testing::Books books;
    DataStore& store = books.open();
    EXPECT_TRUE(store.filesOpen());
    EXPECT_EQ(SizeOf(books.file("dfl.dta")), SettingsRecord::kLength);
    for (const FileSpec& entry : kDataFiles)
        EXPECT_TRUE(fs::exists(books.file(entry.name))) << entry.name;

    EXPECT_EQ(SizeOf(books.file("acc.dta")), 46u * 890u);
    EXPECT_EQ(store.count(FileId::Accounts), 46);
    EXPECT_EQ(SizeOf(books.file("pyb.dta")), 6u * 286u);
    EXPECT_EQ(SizeOf(books.file("pyi.dta")), 6u * 4u);
    EXPECT_EQ(SizeOf(books.file("pys.dta")), 6u * 7u);
    for (const char* empty :
         {"rcv.dta", "prl.dta", "inv.dta", "rci.dta", "rcs.dta", "ini.dta", "ins.dta"}) {
        EXPECT_EQ(SizeOf(books.file(empty)), 0u) << empty;
    }
    // The settings record was created as zero bytes and nothing set a year end.
    EXPECT_EQ(store.settings.yearEndDate, 0);
    EXPECT_EQ(store.settings.firstStartMark, 0);
    EXPECT_TRUE(books.messages.boxes().empty());

    SupplierRecord airline;
    ASSERT_TRUE(FindSupplier(store, 105, &airline));
    EXPECT_EQ(airline.name, "AMERICAN AIRLINES");
    EXPECT_EQ(airline.city, " NEW YORK, NY");
    EXPECT_EQ(airline.supplierClass, "A");
    EXPECT_FLOAT_EQ(airline.commissionRate, 0.0825f);
    EXPECT_EQ(airline.commissionTax, "NO");
    AccountRecord earnings;
    ASSERT_TRUE(FindAccount(store, 360, &earnings));
    EXPECT_EQ(earnings.name, "CURRENT EARNINGS");

    // A second start reads the index files and writes no second set of starters.
    books.open();
    EXPECT_EQ(SizeOf(books.file("pyb.dta")), 6u * 286u);
    EXPECT_EQ(SizeOf(books.file("acc.dta")), 46u * 890u);
}

TEST(LoadDataStore, FirstStartSetsTheYearEndAndWritesTheStarters) {
    testing::Books books({15, 1, 2025});
    SettingsRecord settings;
    settings.firstStartMark = 33;
    settings.stationNumber = 2;  // an old station's record: still one station after the re-read
    books.writeSettings(settings);
    DataStore& store = books.open();
    EXPECT_EQ(store.settings.stationNumber, 0);

    EXPECT_EQ(store.settings.yearEndDate, DateToDayNumber("31-12-24") + 420);
    EXPECT_EQ(DayNumberToDate(store.settings.yearEndDate), "31-12-25");
    EXPECT_EQ(store.settings.firstStartMark, 365);
    EXPECT_EQ(store.count(FileId::Clients), 2);
    EXPECT_EQ(store.count(FileId::Employees), 1);
    EXPECT_EQ(SizeOf(books.file("rci.dta")), 2u * 4u);

    ClientRecord client;
    ASSERT_TRUE(FindClient(store, 101, &client));
    EXPECT_EQ(client.name, "ANSELL MIRIAM");
    EXPECT_EQ(client.city, " DETROIT, MI");
    EXPECT_EQ(client.agentNo, 1);
    EXPECT_EQ(client.cardNumber, "VIS5510 234 355 523");
    EmployeeRecord employee;
    ASSERT_TRUE(store.file(FileId::Employees).readRecord(1, &employee).ok());
    EXPECT_EQ(employee.employeeNo, 100);
    EXPECT_EQ(employee.lastName, "ASHWELL");
    EXPECT_EQ(employee.payPeriods, 52);

    // Stored on disk too, and done once.
    SettingsRecord onDisk;
    RecordFile f;
    ASSERT_TRUE(f.open(books.file("dfl.dta"), SettingsRecord::kLength).ok());
    ASSERT_TRUE(f.readRecord(1, &onDisk).ok());
    EXPECT_EQ(onDisk.firstStartMark, 365);
    EXPECT_EQ(onDisk.yearEndDate, store.settings.yearEndDate);
    EXPECT_EQ(books.open().count(FileId::Clients), 2);
}

TEST(LoadDataStore, DataPaths) {
    struct Case {
        const char* dataPath;
        const char* expected;
    };
    for (const Case& c : {Case{"", ""}, Case{"    ", ""}, Case{"books", "books/"},
                          Case{"/srv/b/", "/srv/b/"}, Case{"  books  ", "books/"}}) {
        EXPECT_EQ(NormaliseDataPath(c.dataPath), c.expected) << c.dataPath;
    }

    testing::Books books;
    fs::create_directory(books.file("archive"));
    SettingsRecord settings;
    settings.dataPath = "archive";
    books.writeSettings(settings);
    DataStore& store = books.open();
    EXPECT_TRUE(fs::exists(books.file("archive/acc.dta")));
    EXPECT_TRUE(fs::exists(books.file("dfl.dta")));
    EXPECT_FALSE(fs::exists(books.file("acc.dta")));
    EXPECT_EQ(store.count(FileId::Suppliers), 6);
}

TEST(LoadDataStore, MissingDataDirectoryIsAWrongPath) {
    testing::Books books;
    SettingsRecord settings;
    settings.dataPath = "nowhere";
    books.writeSettings(settings);
    books.messages.expect(Answer::Ok);
    books.store = std::make_unique<DataStore>(books.dir.path(), books.messages);
    const Status s = LoadDataStore(*books.store);
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(books.store->wrongPath());
    EXPECT_FALSE(books.store->filesOpen());
    ASSERT_EQ(books.messages.boxes().size(), 1u);
    EXPECT_EQ(books.messages.boxes()[0].text, kWrongPathMessage);
    EXPECT_EQ(books.messages.boxes()[0].title, "Attention");
    EXPECT_EQ(books.messages.boxes()[0].icon, Icon::Error);
    EXPECT_TRUE(books.store->index(IndexKind::Suppliers).numbers.empty());
    EXPECT_FALSE(fs::exists(books.file("nowhere")));
}

TEST(LoadDataStore, AccessCodeSortingBeforeOneIsErased) {
    struct Case {
        const char* code;
        const char* kept;
    };
    for (const Case& c : {Case{"0SECRET", ""}, Case{"!AB", ""}, Case{"SECRET", "SECRET"},
                          Case{"1AB", "1AB"}, Case{"9", "9"}}) {
        testing::Books books;
        SettingsRecord settings;
        settings.accessCode = c.code;
        books.writeSettings(settings);
        DataStore& store = books.open();
        EXPECT_EQ(store.settings.accessCode, c.kept) << c.code;
        RecordFile f;
        SettingsRecord onDisk;
        ASSERT_TRUE(f.open(books.file("dfl.dta"), SettingsRecord::kLength).ok());
        ASSERT_TRUE(f.readRecord(1, &onDisk).ok());
        EXPECT_EQ(onDisk.accessCode, c.kept) << c.code;
    }
}

// Writes `n` invoices numbered from 1000, named by number, straight into inv.dta.
void WriteInvoices(const std::string& path, int n) {
    RecordFile f;
    ASSERT_TRUE(f.open(path, InvoiceRecord::kLength).ok());
    Bytes all;
    Bytes one;
    for (int i = 0; i < n; ++i) {
        InvoiceRecord r;
        r.invoiceNo = 1000 + i;
        r.invoiceName = i % 2 ? "  ZED " + std::to_string(i) : "ABLE " + std::to_string(i);
        Encode(r, one);
        all.insert(all.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(RewriteFile(path, all).ok());
}

TEST(LoadDataStore, InvoiceCountWarningAboveSixThousand) {
    for (int n : {6000, 6001}) {
        testing::Books books;
        WriteInvoices(books.file("inv.dta"), n);
        DataStore& store = books.open();
        EXPECT_EQ(store.count(FileId::Invoices), n);
        const bool warned = !books.messages.boxes().empty() &&
                            books.messages.boxes()[0].text ==
                                "Number of Invoices Excessive. Purge Outdated Invoices";
        EXPECT_EQ(warned, n > 6000) << n;
        InvoiceRecord r;
        EXPECT_TRUE(FindInvoice(store, 1000 + n - 1, &r));
        EXPECT_EQ(r.invoiceNo, 1000 + n - 1);
    }
}

// The file's inode: a rebuilt index file is written anew and renamed over the old one.
ino_t InodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(LoadDataStore, OneIndexFileEmptyRebuildsOnlyThatOne) {
    testing::Books books;
    WriteInvoices(books.file("inv.dta"), 5);
    books.open();
    // A right number index on disk, and an empty name index file.
    std::vector<NumberEntry> planted = {{1, 1000}, {2, 1001}, {3, 1002}, {4, 1003}, {5, 1004}};
    ASSERT_TRUE(RewriteFile(books.file("ini.dta"), EncodeNumberIndex(planted, {true})).ok());
    ASSERT_TRUE(RewriteFile(books.file("ins.dta"), Bytes{}).ok());
    const ino_t numberFile = InodeOf(books.file("ini.dta"));

    DataStore& store = books.open();
    const KeyIndex& index = store.index(IndexKind::Invoices);
    ASSERT_EQ(index.numbers.size(), 5u);
    EXPECT_EQ(index.numbers[4].key, 1004);
    EXPECT_EQ(InodeOf(books.file("ini.dta")), numberFile);  // read, not written again
    EXPECT_EQ(SizeOf(books.file("ins.dta")), 5u * 7u);
    // Trimmed names: "  ZED 1" keys as "ZED 1"; ABLE sorts first.
    EXPECT_EQ(NameKeyText(index.names[0].key), "ABLE ");
    EXPECT_EQ(NameKeyText(index.names[4].key), "ZED 3");
}

TEST(LoadDataStore, ANumberIndexKeyingRecordsWithOtherNumbersIsRebuilt) {
    // One entry per record, in key order, but the keys are not the records' numbers: a look-up
    // of invoice 1 would land on invoice 1004.
    testing::Books books;
    WriteInvoices(books.file("inv.dta"), 5);
    books.open();
    std::vector<NumberEntry> planted = {{5, 1}, {4, 2}, {3, 3}, {2, 4}, {1, 5}};
    ASSERT_TRUE(RewriteFile(books.file("ini.dta"), EncodeNumberIndex(planted, {true})).ok());
    books.messages.clear();

    DataStore& store = books.open();
    InvoiceRecord r;
    EXPECT_FALSE(FindInvoice(store, 1, &r));
    ASSERT_TRUE(FindInvoice(store, 1004, &r));
    EXPECT_EQ(r.invoiceNo, 1004);
    ASSERT_FALSE(books.messages.boxes().empty());
    EXPECT_NE(books.messages.boxes().back().text.find("ini.dta and ins.dta did not match inv.dta"),
              std::string::npos);
    Bytes rebuilt;
    ASSERT_TRUE(ReadWholeFile(books.file("ini.dta"), rebuilt).ok());
    EXPECT_EQ(DecodeNumberIndex(rebuilt, 5, {true})[0].key, 1000);
}

// Start-up keeps an index file only when it holds each record exactly once, in key order, and
// (for numbers) under the record's own number; anything else is rebuilt with a finding. Records
// 2 and 3 share invoice number 1001, so the number index has a run of equal keys.
TEST(LoadDataStore, IndexFilesAreKeptOnlyWhenTheyMatchTheirRecords) {
    const int numbers[] = {1000, 1001, 1001, 1002, 1003};
    const char* names[] = {"DELTA", "ALPHA", "CHARLIE", "BRAVO", "ECHO"};
    using Numbers = std::vector<NumberEntry>;
    using Names = std::vector<NameEntry>;
    const auto name = [](std::int16_t no, const char* text) {
        return NameEntry{no, MakeNameKey(text)};
    };
    const Numbers goodNumbers = {{1, 1000}, {2, 1001}, {3, 1001}, {4, 1002}, {5, 1003}};
    const Names goodNames = {name(2, "ALPHA"), name(4, "BRAVO"), name(3, "CHARLIE"),
                             name(1, "DELTA"), name(5, "ECHO")};
    struct Case {
        const char* what;
        Numbers numbers;
        Names names;
        bool kept;
    };
    const Case cases[] = {
        {"both right", goodNumbers, goodNames, true},
        {"equal keys in the other record order",
         {{1, 1000}, {3, 1001}, {2, 1001}, {4, 1002}, {5, 1003}},
         goodNames,
         true},
        {"a record twice under its number, another missing",
         {{1, 1000}, {2, 1001}, {2, 1001}, {4, 1002}, {5, 1003}},
         goodNames,
         false},
        {"numbers out of order",
         {{1, 1000}, {4, 1002}, {2, 1001}, {3, 1001}, {5, 1003}},
         goodNames,
         false},
        {"a record number beyond the file",
         {{1, 1000}, {2, 1001}, {3, 1001}, {6, 1002}, {5, 1003}},
         goodNames,
         false},
        {"an entry short", {{1, 1000}, {2, 1001}, {3, 1001}, {4, 1002}}, goodNames, false},
        {"a name twice, another missing",
         goodNumbers,
         {name(2, "ALPHA"), name(4, "BRAVO"), name(4, "BRAVO"), name(1, "DELTA"), name(5, "ECHO")},
         false},
        {"names out of order",
         goodNumbers,
         {name(4, "BRAVO"), name(2, "ALPHA"), name(3, "CHARLIE"), name(1, "DELTA"),
          name(5, "ECHO")},
         false},
    };
    for (const Case& c : cases) {
        testing::Books books;
        {
            RecordFile f;
            ASSERT_TRUE(f.open(books.file("inv.dta"), InvoiceRecord::kLength).ok());
            for (int i = 0; i < 5; ++i) {
                InvoiceRecord r;
                r.invoiceNo = numbers[i];
                r.invoiceName = names[i];
                ASSERT_TRUE(f.appendRecord(r).ok());
            }
        }
        books.open();
        ASSERT_TRUE(RewriteFile(books.file("ini.dta"), EncodeNumberIndex(c.numbers, {true})).ok());
        ASSERT_TRUE(RewriteFile(books.file("ins.dta"), EncodeNameIndex(c.names)).ok());
        Bytes plantedNumbers, plantedNames;
        ASSERT_TRUE(ReadWholeFile(books.file("ini.dta"), plantedNumbers).ok());
        ASSERT_TRUE(ReadWholeFile(books.file("ins.dta"), plantedNames).ok());
        books.messages.clear();

        DataStore& store = books.open();
        const bool found = std::any_of(
            books.messages.boxes().begin(), books.messages.boxes().end(), [](const auto& box) {
                return box.text.find("ini.dta and ins.dta did not match inv.dta") !=
                       std::string::npos;
            });
        EXPECT_EQ(found, !c.kept) << c.what;
        Bytes numbersNow, namesNow;
        ASSERT_TRUE(ReadWholeFile(books.file("ini.dta"), numbersNow).ok());
        ASSERT_TRUE(ReadWholeFile(books.file("ins.dta"), namesNow).ok());
        EXPECT_EQ(numbersNow == plantedNumbers && namesNow == plantedNames, c.kept) << c.what;
        // Kept or rebuilt, the index in memory finds every number on its own record.
        for (int i = 0; i < 5; ++i) {
            InvoiceRecord r;
            ASSERT_TRUE(FindInvoice(store, numbers[i], &r)) << c.what;
            EXPECT_EQ(r.invoiceNo, numbers[i]) << c.what;
        }
        EXPECT_EQ(store.index(IndexKind::Invoices).names.size(), 5u) << c.what;
    }
}

TEST(LoadDataStore, ClientClassesAreConvertedOnce) {
    testing::Books books;
    {
        RecordFile f;
        ASSERT_TRUE(f.open(books.file("rcv.dta"), ClientRecord::kLength).ok());
        const char* classes[] = {"C", "S", "I"};
        for (int i = 0; i < 3; ++i) {
            ClientRecord c;
            c.clientNo = static_cast<std::int16_t>(100 + i);
            c.name = "CLIENT";
            c.clientClass = classes[i];
            c.clientType = 5;
            ASSERT_TRUE(f.appendRecord(c).ok());
        }
    }
    DataStore& store = books.open();
    EXPECT_EQ(store.settings.classConversionMark, "A");
    ClientRecord c;
    ASSERT_TRUE(FindClient(store, 100, &c));
    EXPECT_EQ(c.clientType, 1);
    ASSERT_TRUE(FindClient(store, 101, &c));
    EXPECT_EQ(c.clientType, 2);
    ASSERT_TRUE(FindClient(store, 102, &c));
    EXPECT_EQ(c.clientType, 5);
}

TEST(LoadDataStore, PartialRecordIsNeitherCountedNorCut) {
    testing::Books books;
    {
        std::ofstream out(books.file("rcd.dta"), std::ios::binary);
        out << std::string(75 * 2 + 10, 'R');
    }
    // A supplier file holding only part of a record gets no starter suppliers written over it.
    {
        std::ofstream out(books.file("pyb.dta"), std::ios::binary);
        out << std::string(100, 'S');
    }
    DataStore& store = books.open();
    EXPECT_EQ(store.count(FileId::Receipts), 2);
    EXPECT_EQ(store.count(FileId::Suppliers), 0);
    ShutDownDataStore(store);
    EXPECT_EQ(SizeOf(books.file("rcd.dta")), 75u * 2u + 10u);
    Bytes suppliers;
    ASSERT_TRUE(ReadWholeFile(books.file("pyb.dta"), suppliers).ok());
    EXPECT_EQ(std::string(suppliers.begin(), suppliers.end()), std::string(100, 'S'));
}

TEST(LoadDataStore, ThePartOfARecordAFileEndsInIsKeptBeforeAnAppendTakesItsPlace) {
    testing::Books books;
    const auto damage = [&](const std::string& tail) {
        std::ofstream(books.file("rcd.dta"), std::ios::binary | std::ios::app) << tail;
    };
    const auto kept = [&](const char* name) {
        Bytes b;
        if (!ReadWholeFile(books.file(name), b)) return std::string("(none)");
        return std::string(b.begin(), b.end());
    };
    books.open();
    ShutDownDataStore(*books.store);
    damage("0123456789");
    books.messages.clear();
    DataStore& store = books.open();
    ASSERT_FALSE(books.messages.boxes().empty());
    EXPECT_NE(books.messages.boxes().back().text.find("a copy of them is kept in rcd.prt"),
              std::string::npos)
        << books.messages.boxes().back().text;
    EXPECT_EQ(kept("rcd.prt"), "0123456789");
    EXPECT_EQ(SizeOf(books.file("rcd.dta")), 10u);

    // The next receipt takes the place of those bytes; their copy stays.
    ASSERT_TRUE(store.file(FileId::Receipts).appendRecord(ReceiptRecord{}).ok());
    ShutDownDataStore(store);
    EXPECT_EQ(SizeOf(books.file("rcd.dta")), 75u);
    // Other bytes cut short later go to the next free copy; the first copy is not written over.
    damage("ABCDE");
    books.open();
    EXPECT_EQ(kept("rcd.prt"), "0123456789");
    EXPECT_EQ(kept("rcd.pr1"), "ABCDE");
}

TEST(LoadDataStore, SettingsFileCutShortIsReadButNotOverwritten) {
    testing::Books books;
    SettingsRecord settings;
    settings.agencyName = "GLOBE TRAVEL";
    Bytes full;
    EncodeSettingsRecord(settings, full);
    {
        std::ofstream out(books.file("dfl.dta"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(full.data()), 300);
    }
    DataStore& store = books.open();
    EXPECT_EQ(store.settings.agencyName, "GLOBE TRAVEL");
    EXPECT_EQ(SizeOf(books.file("dfl.dta")), 300u);
}

TEST(LoadDataStore, DamagedFilesOpenWithoutCrashingAndAreNotCut) {
    // Random bytes of odd lengths in every data file and index file, three times over.
    std::mt19937 rng(99);
    for (int round = 0; round < 3; ++round) {
        testing::Books books;
        std::vector<std::pair<std::string, std::uintmax_t>> sizes;
        const std::vector<std::string> indexNames = {"ini.dta", "ins.dta", "rci.dta",
                                                     "rcs.dta", "pyi.dta", "pys.dta"};
        std::vector<std::string> names = indexNames;
        for (const FileSpec& entry : kDataFiles) names.push_back(entry.name);
        for (const std::string& name : names) {
            std::string bytes(rng() % 40000, '\0');
            for (char& c : bytes) c = static_cast<char>(rng());
            std::ofstream(books.file(name), std::ios::binary) << bytes;
            sizes.emplace_back(name, bytes.size());
        }
        DataStore& store = books.open();
        ClientRecord c;
        SupplierRecord s;
        InvoiceRecord inv;
        for (std::int16_t no : {0, 100, 101, 105, -1, 32767}) {
            (void)FindClient(store, no, &c);
            (void)FindSupplier(store, no, &s);
            (void)FindInvoice(store, no, &inv);
        }
        for (const char* typed : {"XX", "A", "1", "12"}) {
            (void)ClientPickList(store, typed);
            (void)SupplierPickList(store, typed);
            (void)InvoicePickList(store, typed);
            (void)AccountPickList(store, typed);
            (void)EmployeePickList(store, typed);
        }
        const int invoices = store.count(FileId::Invoices), clients = store.count(FileId::Clients),
                  suppliers = store.count(FileId::Suppliers);
        ShutDownDataStore(store);
        // No record file is cut or overwritten: each holds at least the bytes it held. The index
        // files did not match their record files and were rebuilt from them.
        for (const auto& [name, size] : sizes) {
            if (std::find(indexNames.begin(), indexNames.end(), name) != indexNames.end()) continue;
            EXPECT_GE(SizeOf(books.file(name)), size) << name;
        }
        for (const auto& [name, count, entry] : {std::tuple{"ini.dta", invoices, 6},
                                                 {"ins.dta", invoices, 7},
                                                 {"rci.dta", clients, 4},
                                                 {"rcs.dta", clients, 7},
                                                 {"pyi.dta", suppliers, 4},
                                                 {"pys.dta", suppliers, 7}}) {
            if (count > 0) {
                EXPECT_EQ(SizeOf(books.file(name)), std::uintmax_t(count) * entry) << name;
            }
        }
    }
}

TEST(ShutDown, DeletesTheScratchFileAndClosesEverything) {
    testing::Books books;
    DataStore& store = books.open();
    { std::ofstream(books.file("pyx")) << "x"; }
    ShutDownDataStore(store);
    EXPECT_FALSE(fs::exists(books.file("pyx")));
    EXPECT_FALSE(store.file(FileId::Accounts).isOpen());
    EXPECT_FALSE(store.filesOpen());
}

}  // namespace
}  // namespace store
