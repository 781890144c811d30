#include "fuzz/fuzzcases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ledger/posting.h"
#include "store/records/settingsrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using store::Bytes;
using store::ByteView;

const fs::path kFuzzDir = ORVEL_FUZZ_DIR;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string RunCase(const std::string& target, ByteView input) {
    if (target == "records") return RecordRoundTrip(input);
    if (target == "indexes") return IndexFilesCase(input);
    if (target == "startup") return StartUpCase(input);
    return "no fuzz target " + target;
}

// Every input a fuzzing run found, kept with what it found. The files are in
// fuzz/findings/<target>/; each holds when the fault it found stays fixed.
struct Finding {
    const char* target;
    const char* file;
    const char* found;
};

const Finding kFindings[] = {
    {"indexes", "reloaded-index-with-wrong-entries",
     "index files damaged mid-session were read back as they were; after the adds the supplier "
     "index listed a record twice by name"},
    {"startup", "index-file-keys-another-record",
     "start-up kept a client number index whose keys were not its records' numbers: looking up "
     "client 102 found client 26144"},
    {"startup", "revenue-posted-without-account-360",
     "with account 360 missing, a revenue posting was taken and the ledger check then failed"},
    {"startup", "journal-cut-short-then-appended",
     "acd.dta ended in part of a record; the posting's first journal line was written over it "
     "and those bytes were kept nowhere"},
};

TEST(FuzzFindings, EveryFoundInputNowHolds) {
    for (const Finding& f : kFindings) {
        const fs::path path = kFuzzDir / "findings" / f.target / f.file;
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_EQ(RunCase(f.target, ReadBytes(path)), "") << f.file << " (" << f.found << ")";
    }
}

// The corpus kept for each target (the seeds and the inputs that reached new code) holds too, so
// a change that breaks a known input fails here before any fuzzing.
TEST(FuzzCorpus, EveryCheckedInInputHolds) {
    for (const char* target : {"records", "indexes", "startup"}) {
        const fs::path dir = kFuzzDir / "corpus" / target;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        int inputs = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
            EXPECT_EQ(RunCase(target, ReadBytes(e.path())), "") << e.path();
            ++inputs;
        }
        EXPECT_GT(inputs, 0) << target;
    }
}

// The seeds: small valid books made through the store's own add paths and a posting, cut into
// the inputs of each target. Each seed holds; with ORVEL_FUZZ_SEEDS set to a folder they are
// written there (scripts/orvel fuzz starts each target's corpus from them).
TEST(FuzzSeeds, SmallBooksMakeInputsThatHold) {
    store::testing::Books books;
    store::DataStore& store = books.open();
    store::testing::SmallBooks(store)
        .client(100, "ADAMS/JOHN", "I", [](store::ClientRecord& c) { c.balance = 500; })
        .client(101, "BAKER/ANN", "S")
        .client(102, "CHEN/LI", "C")
        .supplier(200, "AIR NORTH", "A")
        .invoice(1001, "ADAMS", [](store::InvoiceRecord& i) { i.clientNo = 100; })
        .invoice(1002, "BAKER", [](store::InvoiceRecord& i) { i.clientNo = 101; })
        .receipt([](store::ReceiptRecord& r) {
            r.clientNo = 100;
            r.invoiceNo = 1001;
            r.amount = 100;
        })
        .payable([](store::PayableRecord&) {});
    ledger::Entry entry;
    entry.date = "10-01-26";
    entry.description = "SEED";
    entry.add(100, 25.5, ledger::Side::Debit);
    entry.add(400, 25.5, ledger::Side::Credit);
    ASSERT_TRUE(ledger::PostEntry(store, entry).ok());
    store::ShutDownDataStore(store);

    const auto file = [&](const std::string& name) { return ReadBytes(books.file(name)); };
    std::vector<std::pair<std::string, Bytes>> seeds;  // (target/name, input)

    // Records: the first record of each file the books hold, and a record built new of every
    // layout (the type byte is the layout's place in RecordTypeNames).
    const std::vector<std::string> types = RecordTypeNames();
    const auto typeByte = [&](const std::string& name) {
        return static_cast<std::uint8_t>(std::find(types.begin(), types.end(), name) -
                                         types.begin());
    };
    const std::pair<const char*, const char*> held[] = {
        {"account", "acc.dta"},  {"client", "rcv.dta"},   {"invoice", "inv.dta"},
        {"journal", "acd.dta"},  {"payable", "pyd.dta"},  {"receipt", "rcd.dta"},
        {"settings", "dfl.dta"}, {"supplier", "pyb.dta"},
    };
    for (const auto& [type, name] : held) {
        const Bytes all = file(name);
        ASSERT_FALSE(all.empty()) << name;
        std::size_t length = store::SettingsRecord::kLength;
        for (const store::FileSpec& f : store::kDataFiles) {
            if (std::string(name) == f.name) length = f.recordLength;
        }
        Bytes input{typeByte(type)};
        input.insert(input.end(), all.begin(),
                     all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), length)));
        seeds.emplace_back(std::string("records/") + type, input);
    }
    for (std::size_t i = 0; i < types.size(); ++i) {
        seeds.emplace_back("records/new-" + types[i], NewRecordInput(i));
    }

    // Index files beside their record files, with a few ops bytes.
    Sections indexes;
    for (const char* name : {"rcv.dta", "rci.dta", "rcs.dta", "pyb.dta", "pyi.dta", "pys.dta",
                             "inv.dta", "ini.dta", "ins.dta"}) {
        indexes.emplace_back(name, file(name));
    }
    indexes.emplace_back("ops", Bytes{'d', 0, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'});
    seeds.emplace_back("indexes/smallbooks", JoinSections(indexes));

    // Start-up: the whole books, and the books with the settings file alone.
    Sections all;
    all.emplace_back("dfl.dta", file("dfl.dta"));
    for (const store::FileSpec& f : store::kDataFiles) {
        const Bytes bytes = file(f.name);
        if (!bytes.empty()) all.emplace_back(f.name, bytes);
    }
    for (const auto& section : indexes) {
        if (section.first != "ops" && section.first.find(".dta") != std::string::npos &&
            std::find_if(all.begin(), all.end(),
                         [&](const auto& s) { return s.first == section.first; }) == all.end())
            all.emplace_back(section);
    }
    seeds.emplace_back("startup/smallbooks", JoinSections(all));
    seeds.emplace_back("startup/settings", JoinSections({{"dfl.dta", file("dfl.dta")}}));

    const char* out = std::getenv("ORVEL_FUZZ_SEEDS");
    for (const auto& [where, input] : seeds) {
        const std::string target = where.substr(0, where.find('/'));
        EXPECT_EQ(RunCase(target, input), "") << where;
        if (out && *out) {
            const fs::path path = fs::path(out) / where;
            fs::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(input.data()),
                       static_cast<std::streamsize>(input.size()));
        }
    }
}

TEST(FuzzSections, CutAndJoinAreInverse) {
    const Sections sections = {
        {"acc.dta", Bytes{1, 2, '\n', 3}}, {"ops", Bytes{}}, {"rcv.dta", Bytes{'x', '@', '@'}}};
    const Bytes joined = JoinSections(sections);
    EXPECT_EQ(SplitSections(joined), sections);
    EXPECT_TRUE(SplitSections(Bytes{'x', 'y'}).empty());
}

}  // namespace
}  // namespace fuzz
