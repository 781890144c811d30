#include "store/recordfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "store/testing/tempdir.h"

namespace store {
namespace {

TEST(RecordFile, CreatesNumbersAndAppends) {
    testing::TempDir dir;
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("x.dta"), 4).ok());
    EXPECT_TRUE(FileExists(dir.file("x.dta")));
    EXPECT_EQ(f.count(), 0);
    int no = 0;
    ASSERT_TRUE(f.append(Bytes{1, 2, 3, 4}, &no).ok());
    EXPECT_EQ(no, 1);
    ASSERT_TRUE(f.append(Bytes{5, 6, 7, 8}, &no).ok());
    EXPECT_EQ(no, 2);
    Bytes b;
    ASSERT_TRUE(f.read(2, b).ok());
    EXPECT_EQ(b, (Bytes{5, 6, 7, 8}));
    ASSERT_TRUE(f.write(1, Bytes{9, 9, 9, 9}).ok());
    ASSERT_TRUE(f.read(1, b).ok());
    EXPECT_EQ(b[0], 9);
    // Out of range reads and writes are refused with a message naming the file.
    EXPECT_FALSE(f.read(0, b).ok());
    EXPECT_FALSE(f.read(3, b).ok());
    const Status s = f.write(4, Bytes{0, 0, 0, 0});
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("x.dta"), std::string::npos);
    EXPECT_FALSE(f.write(1, Bytes{1, 2}).ok());
}

TEST(RecordFile, PartialTrailingRecordIsIgnoredNotTruncated) {
    testing::TempDir dir;
    {
        std::ofstream out(dir.file("p.dta"), std::ios::binary);
        out << "AAAABBBBCC";
    }
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("p.dta"), 4).ok());
    EXPECT_EQ(f.count(), 2);
    Bytes all;
    ASSERT_TRUE(f.readAll(all).ok());
    EXPECT_EQ(all.size(), 8u);
    f.close();
    EXPECT_EQ(std::filesystem::file_size(dir.file("p.dta")), 10u);
}

// Any split of the file into blocks gives the bytes readAll() gives, on disk, with a batch's
// writes and appends, and for a replaced file; a partial last record is left out.
TEST(RecordFile, ReadRecordsGivesReadAllBlockByBlock) {
    testing::TempDir dir;
    {
        std::ofstream out(dir.file("b.dta"), std::ios::binary);
        out << "AAAABBBBCCCCDDDDEE";
    }
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("b.dta"), 4).ok());
    const auto blocks = [&](int per) {
        Bytes joined, block;
        for (int first = 1; first <= f.count(); first += per) {
            EXPECT_TRUE(f.readRecords(first, std::min(per, f.count() - first + 1), block).ok());
            joined.insert(joined.end(), block.begin(), block.end());
        }
        return joined;
    };
    const auto expectSplitsAsReadAll = [&](const char* what) {
        SCOPED_TRACE(what);
        Bytes all;
        ASSERT_TRUE(f.readAll(all).ok());
        for (int per : {1, 2, 3, 7}) EXPECT_EQ(blocks(per), all) << per;
    };
    expectSplitsAsReadAll("disk");
    f.beginBatch();
    ASSERT_TRUE(f.write(2, Bytes{'X', 'X', 'X', 'X'}).ok());
    ASSERT_TRUE(f.append(Bytes{'Y', 'Y', 'Y', 'Y'}).ok());
    ASSERT_TRUE(f.append(Bytes{'Z', 'Z', 'Z', 'Z'}).ok());
    EXPECT_EQ(f.count(), 6);
    expectSplitsAsReadAll("batch");
    Bytes block;
    ASSERT_TRUE(f.readRecords(4, 3, block).ok());
    EXPECT_EQ(std::string(block.begin(), block.end()), "DDDDYYYYZZZZ");
    f.replace(Bytes{'R', 'R', 'R', 'R', 'S', 'S', 'S', 'S'});
    ASSERT_TRUE(f.write(2, Bytes{'T', 'T', 'T', 'T'}).ok());
    expectSplitsAsReadAll("replaced");
    f.endBatch();
    ASSERT_TRUE(f.readRecords(9, 2, block).ok());
    EXPECT_TRUE(block.empty());
}

// A file larger than the window readFields maps at a time, of records that do not fall on page
// boundaries: every record's fields, in record order.
TEST(RecordFile, ReadFieldsAcrossMappedWindows) {
    testing::TempDir dir;
    constexpr int kRecords = 5000;
    constexpr std::size_t kLength = 1000;
    {
        Bytes all(kRecords * kLength, 0);
        for (int no = 1; no <= kRecords; ++no) {
            const std::size_t at = std::size_t(no - 1) * kLength;
            all[at + 3] = std::uint8_t(no & 0xFF);
            all[at + 4] = std::uint8_t(no >> 8);
            all[at + kLength - 1] = std::uint8_t(no % 251);
        }
        std::ofstream(dir.file("w.dta"), std::ios::binary)
            .write(reinterpret_cast<const char*>(all.data()), std::streamsize(all.size()));
    }
    RecordFile f;
    ASSERT_TRUE(f.open(dir.file("w.dta"), kLength).ok());
    const RecordFile::Field fields[] = {{kLength - 1, 1}, {3, 2}};
    Bytes got;
    ASSERT_TRUE(f.readFields(fields, got).ok());
    ASSERT_EQ(got.size(), std::size_t(kRecords) * 3);
    for (int no = 1; no <= kRecords; ++no) {
        const std::size_t at = std::size_t(no - 1) * 3;
        ASSERT_EQ(got[at], std::uint8_t(no % 251)) << no;
        ASSERT_EQ(got[at + 1] | (got[at + 2] << 8), no) << no;
    }
}

TEST(RecordFile, AppendPastTheLimitIsRefusedBeforeWriting) {
    testing::TempDir dir;
    const std::string path = dir.file("full.dta");
    { std::ofstream out(path, std::ios::binary); }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kMaxRecords) * 2);
    RecordFile f;
    ASSERT_TRUE(f.open(path, 2).ok());
    EXPECT_EQ(f.count(), kMaxRecords);
    EXPECT_FALSE(f.hasRoom(1));
    const Status s = f.append(Bytes{1, 2});
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("full.dta"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<std::uintmax_t>(kMaxRecords) * 2);
}

TEST(RecordFile, RewriteKeepsTheBackupAndLeavesTheLiveFileOnFailure) {
    testing::TempDir dir;
    const std::string path = dir.file("acc.dta");
    {
        std::ofstream out(path, std::ios::binary);
        out << "OLD";
    }
    ASSERT_TRUE(RewriteFile(path, Bytes{'N', 'E', 'W'}, ".bak").ok());
    Bytes b;
    ASSERT_TRUE(ReadWholeFile(path, b).ok());
    EXPECT_EQ(std::string(b.begin(), b.end()), "NEW");
    ASSERT_TRUE(ReadWholeFile(dir.file("acc.bak"), b).ok());
    EXPECT_EQ(std::string(b.begin(), b.end()), "OLD");

    // A directory that cannot take the temporary file: the live file is untouched.
    const Status s = RewriteFile(dir.file("missing/acc.dta"), Bytes{'X'}, ".bak");
    EXPECT_FALSE(s.ok());
    ASSERT_TRUE(ReadWholeFile(path, b).ok());
    EXPECT_EQ(std::string(b.begin(), b.end()), "NEW");
}

}  // namespace
}  // namespace store
