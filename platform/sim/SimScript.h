#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::sim {

// A call on the page's local storage, the one kind of script the simulated
// engine runs besides reading a few page properties.
struct StorageCall {
  enum class Operation { SetItem, RemoveItem, GetItem };
  Operation operation = Operation::GetItem;
  std::string key;
  std::string value;  // SetItem only
};

// Reads `window.localStorage.setItem("k", "v");`, `...removeItem("k");` and
// `...getItem("k")` with single- or double-quoted JavaScript strings and
// optional blanks and semicolon; nothing for any other script.
std::optional<StorageCall> parseStorageCall(std::string_view script);

}  // namespace platform::sim
