#include "platform/LocalFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>
#include <vector>

namespace platform {
namespace {

// Closes the descriptor when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

std::string systemWords(int error) { return std::strerror(error); }

bool fail(std::string* reason, std::string words) {
  if (reason) {
    *reason = std::move(words);
  }
  return false;
}

// The folder exists afterwards, owner-only when it is the owner's.
bool ownerOnlyFolder(const std::filesystem::path& folder, std::string* reason) {
  std::error_code error;
  const std::filesystem::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder && !std::filesystem::exists(parent, error)) {
    if (!ownerOnlyFolder(parent, reason)) {
      return false;
    }
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return fail(reason, folder.string() + ": " + systemWords(errno));
  }
  struct stat facts {};
  if (::stat(folder.c_str(), &facts) != 0 || !S_ISDIR(facts.st_mode)) {
    return fail(reason, folder.string() + ": not a folder");
  }
  if (facts.st_uid == ::geteuid() && (facts.st_mode & 077) != 0) {
    ::chmod(folder.c_str(), facts.st_mode & 0700);
  }
  return true;
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    return {std::nullopt, FileRefusal::CannotOpen, systemWords(errno)};
  }
  struct stat facts {};
  if (::fstat(fd.get(), &facts) != 0) {
    return {std::nullopt, FileRefusal::CannotOpen, systemWords(errno)};
  }
  if (S_ISDIR(facts.st_mode)) {
    return {std::nullopt, FileRefusal::CannotOpen, "a folder"};
  }
  if (!S_ISREG(facts.st_mode)) {
    return {std::nullopt, FileRefusal::NotRegular, {}};
  }
  if (static_cast<std::uintmax_t>(facts.st_size) > maxBytes) {
    return {std::nullopt, FileRefusal::TooLarge, {}};
  }
  // The file may grow while it is read: never take more than one byte past
  // the limit.
  std::string contents;
  std::vector<char> buffer(16 * 1024);
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return {std::nullopt, FileRefusal::ReadFailed, systemWords(errno)};
    }
    if (got == 0) {
      break;
    }
    contents.append(buffer.data(), static_cast<std::size_t>(got));
    if (contents.size() > maxBytes) {
      return {std::nullopt, FileRefusal::TooLarge, {}};
    }
  }
  return {std::move(contents), std::nullopt, {}};
}

std::string describeFileRefusal(const FileRead& read, std::size_t maxBytes) {
  if (!read.refusal) {
    return {};
  }
  switch (*read.refusal) {
    case FileRefusal::CannotOpen:
      return "cannot be read" + (read.reason.empty() ? "" : " (" + read.reason + ")");
    case FileRefusal::NotRegular:
      return "not a regular file";
    case FileRefusal::TooLarge:
      return "larger than " + std::to_string(maxBytes) + " bytes";
    case FileRefusal::ReadFailed:
      return "reading failed" + (read.reason.empty() ? "" : " (" + read.reason + ")");
  }
  return "cannot be read";
}

bool writeOwnerOnlyFile(const std::filesystem::path& path, std::string_view contents,
                        std::string* reason) {
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty() && !ownerOnlyFolder(folder, reason)) {
    return false;
  }
  std::string temporary = path.string() + ".XXXXXX";
  // mkstemp makes the file 0600 and opens it exclusively.
  Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0) {
    return fail(reason, path.string() + ": " + systemWords(errno));
  }
  std::size_t written = 0;
  while (written < contents.size()) {
    const ssize_t put = ::write(fd.get(), contents.data() + written, contents.size() - written);
    if (put < 0 && errno == EINTR) {
      continue;
    }
    if (put <= 0) {
      const int error = errno;
      ::unlink(temporary.c_str());
      return fail(reason, path.string() + ": " + systemWords(error));
    }
    written += static_cast<std::size_t>(put);
  }
  if (::fchmod(fd.get(), 0600) != 0 || ::fsync(fd.get()) != 0 ||
      ::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail(reason, path.string() + ": " + systemWords(error));
  }
  return true;
}

bool prepareOwnerOnlyFile(const std::filesystem::path& path, std::string* reason) {
  const std::filesystem::path folder = path.parent_path();
  if (!folder.empty() && !ownerOnlyFolder(folder, reason)) {
    return false;
  }
  // O_NOFOLLOW: the mode is set on the file itself, never on what a link
  // points at.
  Descriptor fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600));
  if (fd.get() < 0) {
    return fail(reason, path.string() + ": " + systemWords(errno));
  }
  struct stat facts {};
  if (::fstat(fd.get(), &facts) != 0) {
    return fail(reason, path.string() + ": " + systemWords(errno));
  }
  if (!S_ISREG(facts.st_mode)) {
    return fail(reason, path.string() + ": not a regular file");
  }
  if ((facts.st_mode & 0777) != 0600 && ::fchmod(fd.get(), 0600) != 0) {
    return fail(reason, path.string() + ": " + systemWords(errno));
  }
  return true;
}

}  // namespace platform
