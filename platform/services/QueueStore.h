#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/services/BatchEncoder.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// The on-disk copy of a dispatcher's queue, so that what was queued survives
// a clean exit, a crash or a kill and leaves at the next launch.
//
// The file is an append-only log of text lines, each
//   <crc32 of the rest, 8 hex digits> <record>\n
// where a record is "A <id> <queued at, ms since 1970> <item text>" (queued)
// or "R <id> <id> ..." (gone: sent, refused, too old or pushed out). Adding
// an item is one write(2) of one line; removals are one line per batch. A
// line without its newline or with a wrong checksum (a torn last write, a
// damaged block) is skipped alone. The log is rewritten to the live items in
// one atomic step when it opens dirty and whenever dead lines outnumber live
// ones by far, and cut to nothing when the queue empties, so it stays within
// a few times the queue's bound.
//
// Only the owner may read it (0600, in a 0700 folder): hits carry the
// installation's client identifier. One process at a time: the app is single
// instance. Appends do not fsync: the kernel keeps them across a crash or a
// kill of the app; a power cut may cost the last seconds.
class QueueStore {
 public:
  // Longest item text that is stored; a longer one stays in memory only.
  static constexpr std::size_t kMaxItemBytes = 32 * 1024;
  // The most of a file that is read at open (its newest part).
  static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

  // Opens or creates the file and reads what an earlier run left. name
  // prefixes the log lines. When the file cannot be used the store says so
  // once and isOpen() is false; the dispatcher then queues in memory.
  QueueStore(std::filesystem::path path, std::string name, ServiceLog& log);
  QueueStore(const QueueStore&) = delete;
  QueueStore& operator=(const QueueStore&) = delete;
  ~QueueStore();

  bool isOpen() const { return fd_ >= 0; }
  // What was left, oldest first, with the ids and times it was queued with.
  std::vector<QueuedItem> restored() const;
  // The first id that no stored item has.
  std::uint64_t nextId() const { return nextId_; }

  // Records the item (its id must be new) and, in the same write, the
  // removal of the ids given. False when it is not on disk.
  bool add(const QueuedItem& item, std::span<const std::uint64_t> removed = {});
  void remove(std::span<const std::uint64_t> ids);

  std::size_t liveCount() const { return live_.size(); }
  // Lines in the file now, live and dead.
  std::size_t lineCount() const { return lines_; }

 private:
  struct Entry {
    double queuedAt;
    std::string text;
  };
  void openFile();
  void load();
  void parseLine(std::string_view line, std::size_t& skipped, std::size_t& lines);
  bool appendText(const std::string& text, std::size_t lines);
  void maybeCompact();
  bool rewrite();
  void fail(const std::string& what);

  std::filesystem::path path_;
  std::string name_;
  ServiceLog& log_;
  int fd_ = -1;
  std::map<std::uint64_t, Entry> live_;
  std::uint64_t nextId_ = 1;
  std::size_t lines_ = 0;
};

}  // namespace platform::services
