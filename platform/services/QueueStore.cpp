#include "platform/services/QueueStore.h"

#include <fcntl.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace platform::services {

namespace {

// Folders and files the store makes are the owner's alone.
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;
// Item ids per removal line, so that no line grows without limit.
constexpr std::size_t kIdsPerLine = 64;
// Dead lines tolerated beyond the live ones before the log is rewritten.
constexpr std::size_t kSlackLines = 512;

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();

std::uint32_t crc32(std::string_view data) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char byte : data) {
    c = kCrcTable[(c ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

void appendLine(std::string& out, std::string_view record) {
  char crc[9];
  g_snprintf(crc, sizeof crc, "%08x", crc32(record));
  out.append(crc, 8);
  out += ' ';
  out += record;
  out += '\n';
}

std::string addRecord(std::uint64_t id, double queuedAt, std::string_view text) {
  const long long millis = std::llround(queuedAt * 1000.0);
  std::string record = "A " + std::to_string(id) + ' ' + std::to_string(millis) + ' ';
  record += text;
  return record;
}

// Removal lines for the ids, kIdsPerLine at most each.
void appendRemovals(std::string& out, std::span<const std::uint64_t> ids, std::size_t& lines) {
  for (std::size_t start = 0; start < ids.size(); start += kIdsPerLine) {
    std::string record = "R";
    for (std::size_t i = start; i < std::min(ids.size(), start + kIdsPerLine); ++i) {
      record += ' ' + std::to_string(ids[i]);
    }
    appendLine(out, record);
    ++lines;
  }
}

template <typename Number>
bool readNumber(std::string_view& rest, Number& value) {
  const auto end = rest.data() + rest.size();
  const auto [next, error] = std::from_chars(rest.data(), end, value);
  if (error != std::errc() || next == rest.data()) {
    return false;
  }
  rest.remove_prefix(static_cast<std::size_t>(next - rest.data()));
  return true;
}

bool writeAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

QueueStore::QueueStore(std::filesystem::path path, std::string name, ServiceLog& log)
    : path_(std::move(path)), name_(std::move(name)), log_(log) {
  openFile();
  if (isOpen()) {
    load();
  }
}

QueueStore::~QueueStore() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

void QueueStore::fail(const std::string& what) {
  log_.write(name_ + ": queue store " + what + " (" + g_strerror(errno) +
             "), queueing in memory only");
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
}

void QueueStore::openFile() {
  const std::filesystem::path folder = path_.parent_path();
  if (!folder.empty()) {
    if (g_mkdir_with_parents(folder.c_str(), kFolderMode) != 0) {
      fail("folder cannot be made");
      return;
    }
    // A folder left by an older version may be open to others.
    GStatBuf info;
    if (g_stat(folder.c_str(), &info) == 0 && info.st_uid == getuid() &&
        (info.st_mode & 077) != 0) {
      g_chmod(folder.c_str(), kFolderMode);
    }
  }
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, kFileMode);
  if (fd_ < 0) {
    fail("cannot be opened");
    return;
  }
  struct stat info;
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != getuid()) {
    errno = EPERM;
    fail("is not a file of ours");
    return;
  }
  if ((info.st_mode & 07777) != kFileMode) {
    ::fchmod(fd_, kFileMode);
  }
}

void QueueStore::load() {
  struct stat info;
  if (::fstat(fd_, &info) != 0) {
    fail("cannot be read");
    return;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  const std::size_t offset = size > kMaxFileBytes ? size - kMaxFileBytes : 0;
  std::string data(size - offset, '\0');
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t got =
        ::pread(fd_, data.data() + done, data.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  data.resize(done);

  std::string_view rest(data);
  if (offset > 0) {
    // The older part was not read; start at the first whole line.
    const std::size_t first = rest.find('\n');
    rest.remove_prefix(first == std::string_view::npos ? rest.size() : first + 1);
    log_.write(name_ + ": queue store too large, read its newest " + std::to_string(kMaxFileBytes) +
               " bytes only");
  }
  std::size_t skipped = 0;
  std::size_t lines = 0;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) {
      // The last write was cut short: that record never counted as queued.
      ++skipped;
      break;
    }
    parseLine(rest.substr(0, end), skipped, lines);
    rest.remove_prefix(end + 1);
  }
  lines_ = lines;
  if (skipped > 0) {
    log_.write(name_ + ": queue store had " + std::to_string(skipped) +
               " damaged record(s), skipped");
  }
  if (skipped > 0 || offset > 0 || lines_ != live_.size()) {
    rewrite();
  }
}

void QueueStore::parseLine(std::string_view line, std::size_t& skipped, std::size_t& lines) {
  std::uint32_t expected = 0;
  if (line.size() < 11 || line[8] != ' ' ||
      std::from_chars(line.data(), line.data() + 8, expected, 16).ptr != line.data() + 8) {
    ++skipped;
    return;
  }
  std::string_view record = line.substr(9);
  if (crc32(record) != expected) {
    ++skipped;
    return;
  }
  const char kind = record[0];
  record.remove_prefix(1);
  if (kind == 'A') {
    std::uint64_t id = 0;
    long long millis = 0;
    if (record.empty() || record[0] != ' ') {
      ++skipped;
      return;
    }
    record.remove_prefix(1);
    if (!readNumber(record, id) || record.empty() || record[0] != ' ') {
      ++skipped;
      return;
    }
    record.remove_prefix(1);
    if (!readNumber(record, millis) || record.empty() || record[0] != ' ') {
      ++skipped;
      return;
    }
    record.remove_prefix(1);
    live_[id] = Entry{static_cast<double>(millis) / 1000.0, std::string(record)};
    nextId_ = std::max(nextId_, id + 1);
    ++lines;
    return;
  }
  if (kind == 'R') {
    while (!record.empty() && record[0] == ' ') {
      record.remove_prefix(1);
      std::uint64_t id = 0;
      if (!readNumber(record, id)) {
        break;
      }
      live_.erase(id);
      nextId_ = std::max(nextId_, id + 1);
    }
    ++lines;
    return;
  }
  ++skipped;
}

std::vector<QueuedItem> QueueStore::restored() const {
  std::vector<QueuedItem> items;
  items.reserve(live_.size());
  for (const auto& [id, entry] : live_) {
    items.push_back(QueuedItem{entry.text, entry.queuedAt, id});
  }
  return items;
}

bool QueueStore::appendText(const std::string& text, std::size_t lines) {
  if (!writeAll(fd_, text)) {
    fail("cannot be written");
    return false;
  }
  lines_ += lines;
  return true;
}

bool QueueStore::add(const QueuedItem& item, std::span<const std::uint64_t> removed) {
  if (!isOpen()) {
    return false;
  }
  std::string text;
  std::size_t lines = 0;
  const bool storable =
      item.text.size() <= kMaxItemBytes && item.text.find('\n') == std::string::npos;
  if (storable) {
    appendLine(text, addRecord(item.id, item.queuedAt, item.text));
    ++lines;
  }
  std::vector<std::uint64_t> gone;
  for (const std::uint64_t id : removed) {
    if (live_.count(id) || (storable && id == item.id)) {
      gone.push_back(id);
    }
  }
  appendRemovals(text, gone, lines);
  if (!text.empty() && !appendText(text, lines)) {
    return false;
  }
  if (storable) {
    live_[item.id] = Entry{item.queuedAt, item.text};
    nextId_ = std::max(nextId_, item.id + 1);
  }
  for (const std::uint64_t id : gone) {
    live_.erase(id);
  }
  maybeCompact();
  return storable;
}

void QueueStore::remove(std::span<const std::uint64_t> ids) {
  if (!isOpen()) {
    return;
  }
  std::vector<std::uint64_t> gone;
  for (const std::uint64_t id : ids) {
    if (live_.erase(id)) {
      gone.push_back(id);
    }
  }
  if (gone.empty()) {
    return;
  }
  if (live_.empty()) {
    // Nothing is left: an empty file says so without another line.
    maybeCompact();
    return;
  }
  std::string text;
  std::size_t lines = 0;
  appendRemovals(text, gone, lines);
  if (appendText(text, lines)) {
    maybeCompact();
  }
}

void QueueStore::maybeCompact() {
  if (!isOpen()) {
    return;
  }
  if (live_.empty()) {
    if (lines_ > 0) {
      if (::ftruncate(fd_, 0) != 0) {
        fail("cannot be emptied");
        return;
      }
      lines_ = 0;
    }
    return;
  }
  if (lines_ > 2 * live_.size() + kSlackLines) {
    rewrite();
  }
}

bool QueueStore::rewrite() {
  std::string text;
  for (const auto& [id, entry] : live_) {
    appendLine(text, addRecord(id, entry.queuedAt, entry.text));
  }
  // A new file replaces the old one in one step: a crash leaves either.
  g_autoptr(GError) error = nullptr;
  if (!g_file_set_contents_full(path_.c_str(), text.data(), static_cast<gssize>(text.size()),
                                G_FILE_SET_CONTENTS_CONSISTENT, kFileMode, &error)) {
    log_.write(name_ + ": queue store cannot be rewritten (" + error->message + ")");
    // The old file is still whole; go on appending to it.
    return false;
  }
  ::close(fd_);
  fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) {
    fail("cannot be opened again");
    return false;
  }
  lines_ = live_.size();
  return true;
}

}  // namespace platform::services
