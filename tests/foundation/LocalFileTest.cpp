#include "platform/LocalFile.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

unsigned modeOf(const std::filesystem::path& path) {
  struct stat facts {};
  EXPECT_EQ(::stat(path.c_str(), &facts), 0) << path;
  return facts.st_mode & 0777;
}

class LocalFileTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "fjordpost-files-XXXXXX");
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(LocalFileTest, StoredFilesAreOwnerOnlyInOwnerOnlyFolders) {
  const std::filesystem::path file = folder_ / "data" / "fjordpost" / "advertising-id";
  ASSERT_TRUE(writeOwnerOnlyFile(file, "first\n"));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(file.parent_path()), 0700u);
  EXPECT_EQ(modeOf(file.parent_path().parent_path()), 0700u);
  // Replaced in one step: the new contents, the same mode, no leftovers.
  ASSERT_TRUE(writeOwnerOnlyFile(file, "second\n"));
  EXPECT_EQ(readRegularFile(file, 100).contents, "second\n");
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST_F(LocalFileTest, AFolderOthersMayEnterIsNarrowed) {
  // As an earlier version of the app left it.
  const std::filesystem::path shared = folder_ / "fjordpost";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 0755);
  std::ofstream(shared / "advertising-id") << "old\n";
  ::chmod((shared / "advertising-id").c_str(), 0644);
  ASSERT_TRUE(writeOwnerOnlyFile(shared / "advertising-id", "new\n"));
  EXPECT_EQ(modeOf(shared), 0700u);
  EXPECT_EQ(modeOf(shared / "advertising-id"), 0600u);
}

TEST_F(LocalFileTest, AFailedStoreSaysWhy) {
  // A file where the folder should be: fails whoever runs the test.
  std::ofstream(folder_ / "blocker") << "";
  std::string reason;
  EXPECT_FALSE(writeOwnerOnlyFile(folder_ / "blocker" / "advertising-id", "x", &reason));
  EXPECT_FALSE(reason.empty());
}

TEST_F(LocalFileTest, AFilePreparedForAnotherProgramIsOwnerOnlyAndKeepsItsContents) {
  const std::filesystem::path file = folder_ / "data" / "fjordpost" / "cookies.sqlite";
  ASSERT_TRUE(prepareOwnerOnlyFile(file));
  EXPECT_EQ(readRegularFile(file, 100).contents, "") << "made empty";
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(modeOf(file.parent_path()), 0700u);
  // What the other program wrote stays; a mode others could read is
  // narrowed.
  std::ofstream(file) << "kept";
  ::chmod(file.c_str(), 0644);
  ASSERT_TRUE(prepareOwnerOnlyFile(file));
  EXPECT_EQ(readRegularFile(file, 100).contents, "kept");
  EXPECT_EQ(modeOf(file), 0600u);
}

TEST_F(LocalFileTest, APreparedFileThatIsALinkOrAFolderIsRefusedAndLeftAlone) {
  const std::filesystem::path target = folder_ / "elsewhere";
  std::ofstream(target) << "theirs";
  ::chmod(target.c_str(), 0644);
  std::filesystem::create_symlink(target, folder_ / "link");
  std::filesystem::create_directory(folder_ / "folder");
  for (const char* name : {"link", "folder"}) {
    std::string reason;
    EXPECT_FALSE(prepareOwnerOnlyFile(folder_ / name, &reason)) << name;
    EXPECT_FALSE(reason.empty()) << name;
  }
  EXPECT_EQ(modeOf(target), 0644u) << "the link's target is not touched";
}

TEST_F(LocalFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  const std::filesystem::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(readRegularFile(fifo, 100).refusal, FileRefusal::NotRegular);
  std::ofstream(folder_ / "ten") << "0123456789";
  EXPECT_EQ(readRegularFile(folder_ / "ten", 10).contents, "0123456789");
  EXPECT_EQ(readRegularFile(folder_ / "ten", 9).refusal, FileRefusal::TooLarge);
  EXPECT_EQ(readRegularFile(folder_ / "missing", 9).refusal, FileRefusal::CannotOpen);
  EXPECT_EQ(describeFileRefusal(readRegularFile(folder_ / "ten", 9), 9), "larger than 9 bytes");
}

}  // namespace
}  // namespace platform
