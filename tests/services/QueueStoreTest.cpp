#include "platform/services/QueueStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecordingLog.h"
#include "TempFolder.h"

namespace services_test {
namespace {

using platform::services::QueuedItem;
using platform::services::QueueStore;

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void replaceContents(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

std::vector<std::string> textsOf(const std::vector<QueuedItem>& items) {
  std::vector<std::string> texts;
  for (const QueuedItem& item : items) {
    texts.push_back(item.text);
  }
  return texts;
}

class QueueStoreTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder.file("queues") / "hits"; }

  // Stores two items, sends the second, then stores a third, as a run
  // would leave it: the last line is the third item.
  void leaveThreeItemsOneSent() {
    QueueStore store(file(), "analytics", log);
    ASSERT_TRUE(store.isOpen());
    ASSERT_TRUE(store.add(QueuedItem{"v=1&t=screenview&cd=Frontpage", 1'700'000'000.125, 1}));
    ASSERT_TRUE(store.add(QueuedItem{"v=1&t=screenview&cd=Article", 1'700'000'010.5, 2}));
    const std::uint64_t sent[] = {2};
    store.remove(sent);
    ASSERT_TRUE(store.add(QueuedItem{R"({"event":"background"})", 1'700'000'020.0, 3}));
  }

  TempFolder folder;
  RecordingLog log;
};

TEST_F(QueueStoreTest, WhatWasLeftComesBackInOrderWithItsOwnTimes) {
  leaveThreeItemsOneSent();
  QueueStore store(file(), "analytics", log);
  const std::vector<QueuedItem> items = store.restored();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].text, "v=1&t=screenview&cd=Frontpage");
  EXPECT_EQ(items[0].id, 1u);
  EXPECT_DOUBLE_EQ(items[0].queuedAt, 1'700'000'000.125);
  EXPECT_EQ(items[1].text, R"({"event":"background"})");
  EXPECT_EQ(items[1].id, 3u);
  EXPECT_DOUBLE_EQ(items[1].queuedAt, 1'700'000'020.0);
  EXPECT_EQ(store.nextId(), 4u);
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(QueueStoreTest, ADamagedRecordIsSkippedAloneAndTheStoreGoesOn) {
  struct Case {
    const char* name;
    // Makes the damage from the file's whole text.
    std::string (*damage)(const std::string& text);
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"last write cut inside the text",
       [](const std::string& text) { return text.substr(0, text.size() - 5); },
       {"v=1&t=screenview&cd=Frontpage"}},
      {"last write cut inside the checksum",
       [](const std::string& text) {
         const std::size_t last = text.rfind('\n', text.size() - 2);
         return text.substr(0, last + 4);
       },
       {"v=1&t=screenview&cd=Frontpage"}},
      {"last write cut just before its newline",
       [](const std::string& text) { return text.substr(0, text.size() - 1); },
       {"v=1&t=screenview&cd=Frontpage"}},
      {"a byte of the first record changed",
       [](const std::string& text) {
         std::string damaged = text;
         damaged[damaged.find("Frontpage")] = 'X';
         return damaged;
       },
       {R"({"event":"background"})"}},
      {"zeros where the last write went",
       [](const std::string& text) {
         const std::size_t last = text.rfind('\n', text.size() - 2);
         return text.substr(0, last + 1) + std::string(40, '\0');
       },
       {"v=1&t=screenview&cd=Frontpage"}},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(file().parent_path());
    log.lines.clear();
    leaveThreeItemsOneSent();
    replaceContents(file(), row.damage(contentsOf(file())));
    {
      QueueStore store(file(), "analytics", log);
      EXPECT_EQ(textsOf(store.restored()), row.left);
      EXPECT_TRUE(log.mentions("analytics: queue store had 1 damaged record(s), skipped"));
      // The next append starts on a clean line.
      EXPECT_TRUE(store.add(QueuedItem{"v=1&t=screenview&cd=Later", 1'700'000'030.0, 9}));
    }
    QueueStore again(file(), "analytics", log);
    std::vector<std::string> expected = row.left;
    expected.push_back("v=1&t=screenview&cd=Later");
    EXPECT_EQ(textsOf(again.restored()), expected);
    EXPECT_EQ(again.lineCount(), expected.size());
  }
}

TEST_F(QueueStoreTest, OnlyTheOwnerMayReadIt) {
  // A folder that an older version left open to others is closed too.
  std::filesystem::create_directories(file().parent_path());
  ASSERT_EQ(chmod(file().parent_path().c_str(), 0755), 0);
  {
    QueueStore store(file(), "analytics", log);
    ASSERT_TRUE(store.add(QueuedItem{"v=1", 1'700'000'000.0, 1}));
  }
  struct stat info {};
  ASSERT_EQ(stat(file().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(file().parent_path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(QueueStoreTest, ALinkOrFolderInItsPlaceIsNotUsed) {
  std::filesystem::create_directories(file().parent_path());
  std::filesystem::create_symlink(folder.file("elsewhere"), file());
  QueueStore store(file(), "analytics", log);
  EXPECT_FALSE(store.isOpen());
  EXPECT_FALSE(store.add(QueuedItem{"v=1", 1'700'000'000.0, 1}));
  EXPECT_FALSE(std::filesystem::exists(folder.file("elsewhere")));
  EXPECT_TRUE(log.mentions("queueing in memory only"));
}

TEST_F(QueueStoreTest, TheFileStaysSmallWhileItemsComeAndGo) {
  QueueStore store(file(), "analytics", log);
  std::uint64_t id = 1;
  // A long offline spell: 40 waiting, then one sent for each one queued.
  for (; id <= 40; ++id) {
    ASSERT_TRUE(store.add(QueuedItem{"v=1&n=" + std::to_string(id), 1'700'000'000.0, id}));
  }
  for (std::uint64_t oldest = 1; oldest <= 5'000; ++oldest, ++id) {
    const std::uint64_t gone[] = {oldest};
    ASSERT_TRUE(store.add(QueuedItem{"v=1&n=" + std::to_string(id), 1'700'000'000.0, id}, gone));
    EXPECT_LE(store.lineCount(), 2 * store.liveCount() + 512 + 2);
  }
  EXPECT_EQ(store.liveCount(), 40u);
  // Everything sent: the file is empty again.
  std::vector<std::uint64_t> all;
  for (const QueuedItem& item : store.restored()) {
    all.push_back(item.id);
  }
  store.remove(all);
  EXPECT_EQ(std::filesystem::file_size(file()), 0u);
  QueueStore again(file(), "analytics", log);
  EXPECT_TRUE(again.restored().empty());
  EXPECT_EQ(again.nextId(), 1u);
}

TEST_F(QueueStoreTest, AnItemThatCannotBeALineStaysInMemory) {
  QueueStore store(file(), "analytics", log);
  EXPECT_FALSE(store.add(QueuedItem{"two\nlines", 1'700'000'000.0, 1}));
  EXPECT_FALSE(
      store.add(QueuedItem{std::string(QueueStore::kMaxItemBytes + 1, 'x'), 1'700'000'000.0, 2}));
  EXPECT_TRUE(store.isOpen());
  EXPECT_EQ(store.liveCount(), 0u);
}

}  // namespace
}  // namespace services_test
