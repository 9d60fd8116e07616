#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Files the app reads are outside input: a path may name a FIFO that never
// ends, a device, or a file of any size. Files the app stores hold
// identifiers and tokens: only the owner may read them.

enum class FileRefusal {
  CannotOpen,  // missing, unreadable, or a folder
  NotRegular,  // a FIFO, socket or device: never read, never waited on
  TooLarge,    // more bytes than the caller takes
  ReadFailed,
};

struct FileRead {
  std::optional<std::string> contents;  // present exactly when refusal is not
  std::optional<FileRefusal> refusal;
  std::string reason;  // the system's words, when it gave any
};

// Reads a regular file of at most maxBytes without blocking on anything
// else: the path is opened non-blocking and checked before one byte is read.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// "cannot be read", "not a regular file", "larger than N bytes", ...
std::string describeFileRefusal(const FileRead& read, std::size_t maxBytes);

// Replaces the file in one step (a temporary file beside it, flushed, then
// renamed over it), so a crash leaves the old or the new contents, never a
// mix. The file is made 0600; its folder is created 0700, and an existing
// folder of the owner's that others may enter is narrowed to 0700. The
// folders above it are created 0700 when missing and otherwise left alone.
// False, with the system's words in reason, when anything fails.
bool writeOwnerOnlyFile(const std::filesystem::path& path, std::string_view contents,
                        std::string* reason = nullptr);

// Makes sure the file exists for another program to keep its data in (a
// database the web engine writes): created empty when missing, its
// contents kept when present, and made 0600 in a 0700 folder as above. A
// program that makes its own side files beside it (a database's journal)
// takes their mode from it. False, with the system's words in reason, when
// it cannot be made so, also for a path that is a symbolic link.
bool prepareOwnerOnlyFile(const std::filesystem::path& path, std::string* reason = nullptr);

}  // namespace platform
