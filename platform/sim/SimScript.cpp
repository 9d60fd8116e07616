#include "platform/sim/SimScript.h"

#include <vector>

namespace platform::sim {
namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }
  bool take(std::string_view word) {
    skipBlanks();
    if (text_.substr(pos_, word.size()) != word) {
      return false;
    }
    pos_ += word.size();
    return true;
  }
  std::optional<std::string> string() {
    skipBlanks();
    if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) {
      return std::nullopt;
    }
    const char quote = text_[pos_++];
    std::string out;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == quote) {
        return out;
      }
      if (c == '\\') {
        if (pos_ >= text_.size()) {
          return std::nullopt;
        }
        c = text_[pos_++];
        if (c == 'n') {
          c = '\n';
        } else if (c == 't') {
          c = '\t';
        }
      }
      out.push_back(c);
    }
    return std::nullopt;
  }
  bool atEnd() {
    skipBlanks();
    while (pos_ < text_.size() && text_[pos_] == ';') {
      ++pos_;
      skipBlanks();
    }
    return pos_ == text_.size();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

struct Form {
  std::string_view name;
  StorageCall::Operation operation;
  int arguments;
};

}  // namespace

std::optional<StorageCall> parseStorageCall(std::string_view script) {
  static const std::vector<Form> forms = {
      {"setItem", StorageCall::Operation::SetItem, 2},
      {"removeItem", StorageCall::Operation::RemoveItem, 1},
      {"getItem", StorageCall::Operation::GetItem, 1},
  };
  for (const Form& form : forms) {
    Reader reader(script);
    if (!reader.take("window.localStorage.") || !reader.take(form.name) || !reader.take("(")) {
      continue;
    }
    StorageCall call;
    call.operation = form.operation;
    auto key = reader.string();
    if (!key) {
      return std::nullopt;
    }
    call.key = std::move(*key);
    if (form.arguments == 2) {
      if (!reader.take(",")) {
        return std::nullopt;
      }
      auto value = reader.string();
      if (!value) {
        return std::nullopt;
      }
      call.value = std::move(*value);
    }
    if (!reader.take(")") || !reader.atEnd()) {
      return std::nullopt;
    }
    return call;
  }
  return std::nullopt;
}

}  // namespace platform::sim
