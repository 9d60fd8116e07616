#pragma once

#include <glib.h>

#include <filesystem>
#include <system_error>

namespace services_test {

// A fresh folder for one test's data files, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    g_autofree gchar* made = g_dir_make_tmp("fjordpost-services-XXXXXX", nullptr);
    path_ = made;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path file(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace services_test
