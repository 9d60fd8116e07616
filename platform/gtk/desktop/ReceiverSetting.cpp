#include "platform/gtk/desktop/ReceiverSetting.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <system_error>

#include "platform/LocalFile.h"

namespace platform::gtk {
namespace {

// The line that tells the app's own autostart entry from anything else
// under the same name.
constexpr const char* kOwnMark = "X-Fjordpost-Receiver=true";

// A desktop entry's Exec argument: quoted, with the characters the quoting
// reserves escaped, then written as a desktop entry's string (where a
// backslash is itself escaped) with field codes kept out.
std::string execArgument(const std::string& program) {
  std::string quoted = "\"";
  for (char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  quoted += '"';
  std::string written;
  for (char c : quoted) {
    if (c == '\\') {
      written += "\\\\";
    } else if (c == '%') {
      written += "%%";
    } else {
      written += c;
    }
  }
  return written;
}

// What stands at the path: nothing, the app's own entry, or something the
// app leaves alone.
enum class Found { Nothing, Own, Foreign };

Found whatIsAt(const std::filesystem::path& file) {
  GStatBuf facts;
  if (g_lstat(file.c_str(), &facts) != 0) {
    return Found::Nothing;
  }
  if (!S_ISREG(facts.st_mode) || facts.st_uid != getuid()) {
    return Found::Foreign;
  }
  const FileRead read = readRegularFile(file, 16 * 1024);
  if (!read.contents || read.contents->find(kOwnMark) == std::string::npos) {
    return Found::Foreign;
  }
  return Found::Own;
}

}  // namespace

ReceiverSetting::Places ReceiverSetting::userPlaces() {
  std::filesystem::path config(g_get_user_config_dir());
  return {config / "fjordpost" / "receive-when-closed",
          config / "autostart" / "no.fp.fjordpost.desktop"};
}

std::string ReceiverSetting::autostartEntry(const std::string& program) {
  return std::string(
             "[Desktop Entry]\n"
             "Type=Application\n"
             "Name=Fjordpost\n"
             "Comment=Motta varsler når vinduet er lukket\n"
             "Exec=") +
         execArgument(program) +
         " --background\n"
         "Icon=no.fp.fjordpost\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n" +
         kOwnMark + "\n";
}

bool ReceiverSetting::isOn() const {
  GStatBuf facts;
  return g_lstat(places_.settingFile.c_str(), &facts) == 0 && S_ISREG(facts.st_mode);
}

Result<bool> ReceiverSetting::turn(bool on, const std::string& program) const {
  for (char c : program) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      return Failure{"the program's path has a control character"};
    }
  }
  const Found found = whatIsAt(places_.autostartFile);
  if (found == Found::Foreign) {
    return Failure{places_.autostartFile.string() + " is not the app's own autostart entry"};
  }
  if (on) {
    std::string reason;
    if (!writeOwnerOnlyFile(places_.settingFile, "", &reason)) {
      return Failure{"the setting cannot be stored: " + reason};
    }
    // The desktop's folder: made when missing, its mode otherwise left as
    // the desktop has it.
    std::string folder = places_.autostartFile.parent_path().string();
    g_mkdir_with_parents(folder.c_str(), 0700);
    std::string entry = autostartEntry(program);
    g_autoptr(GError) error = nullptr;
    if (!g_file_set_contents_full(places_.autostartFile.c_str(), entry.data(),
                                  static_cast<gssize>(entry.size()), G_FILE_SET_CONTENTS_CONSISTENT,
                                  0644, &error)) {
      return Failure{std::string("the autostart entry cannot be written: ") + error->message};
    }
    return true;
  }
  std::error_code ignored;
  std::filesystem::remove(places_.settingFile, ignored);
  if (found == Found::Own && g_unlink(places_.autostartFile.c_str()) != 0) {
    return Failure{"the autostart entry cannot be removed: " + std::string(g_strerror(errno))};
  }
  return isOn() ? Result<bool>(Failure{"the setting cannot be removed"}) : Result<bool>(false);
}

}  // namespace platform::gtk
