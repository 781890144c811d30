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
