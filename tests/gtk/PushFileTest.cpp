// `fjordpost --push FILE`: what the command that is given the file reads,
// and what it hands on to the running app.
#include "platform/gtk/desktop/PushFile.h"

#include <gtest/gtest.h>

#include <glib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

namespace platform::gtk {
namespace {

std::string nested(std::size_t depth) {
  return "{\"aps\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

class PushFileTest : public testing::Test {
 protected:
  void SetUp() override {
    g_autofree gchar* made = g_dir_make_tmp("fjordpost-push-XXXXXX", nullptr);
    ASSERT_NE(made, nullptr);
    folder_ = made;
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

struct FileCase {
  const char* name;
  // Makes the file in the folder and gives its path.
  std::function<std::filesystem::path(const std::filesystem::path&)> make;
  std::string error;  // empty: the payload is read
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

std::filesystem::path withText(const std::filesystem::path& folder, const std::string& text) {
  const std::filesystem::path file = folder / "payload.json";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

class PushFileKindsTest : public PushFileTest, public testing::WithParamInterface<FileCase> {};

TEST_P(PushFileKindsTest, ReadsOnlyACheckedPayloadFromARegularFile) {
  const FileCase& c = GetParam();
  const std::filesystem::path file = c.make(folder_);
  const auto started = std::chrono::steady_clock::now();
  const Result<Payload> read = readPushFile(file);
  // Never waits on what the path names (a FIFO without a writer above all).
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
  if (c.error.empty()) {
    ASSERT_TRUE(read) << read.error();
    EXPECT_TRUE(read->is_object());
    return;
  }
  ASSERT_FALSE(read);
  // The one line after "fjordpost: ".
  std::string expected = c.error;
  if (expected.rfind("FILE", 0) == 0) {
    expected.replace(0, 4, file.string());
  }
  EXPECT_EQ(read.error(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PushFileKindsTest,
    testing::Values(
        FileCase{"Payload",
                 [](const auto& folder) {
                   return withText(folder, R"({"aps":{"alert":"Ny sak"},"url":"https://fp.no/"})");
                 },
                 ""},
        FileCase{"AtTheDepthLimit", [](const auto& folder) { return withText(folder, nested(63)); },
                 ""},
        FileCase{"OneLevelTooDeep", [](const auto& folder) { return withText(folder, nested(64)); },
                 "push payload nested too deeply"},
        FileCase{"TwoHundredThousandDeep",
                 [](const auto& folder) {
                   // 400 KB: over the size limit before the nesting is counted.
                   return withText(folder, nested(200000));
                 },
                 "FILE: larger than 65536 bytes"},
        FileCase{"DeepWithinTheSizeLimit",
                 [](const auto& folder) { return withText(folder, nested(30000)); },
                 "push payload nested too deeply"},
        FileCase{"AtTheSizeLimit",
                 [](const auto& folder) {
                   const std::string head = R"({"url":")";
                   return withText(folder,
                                   head + std::string(65536 - head.size() - 2, 'a') + "\"}");
                 },
                 ""},
        FileCase{"OneByteTooLarge",
                 [](const auto& folder) {
                   const std::string head = R"({"url":")";
                   return withText(folder,
                                   head + std::string(65536 - head.size() - 1, 'a') + "\"}");
                 },
                 "FILE: larger than 65536 bytes"},
        FileCase{"FiftyMegabytes",
                 [](const auto& folder) {
                   const std::filesystem::path file = folder / "big.json";
                   std::ofstream(file) << "{}";
                   std::filesystem::resize_file(file, 50u << 20);
                   return file;
                 },
                 "FILE: larger than 65536 bytes"},
        FileCase{"Fifo",
                 [](const auto& folder) {
                   const std::filesystem::path file = folder / "fifo";
                   mkfifo(file.c_str(), 0600);
                   return file;
                 },
                 "FILE: not a regular file"},
        FileCase{"Socket",
                 [](const auto& folder) {
                   const std::filesystem::path file = folder / "socket";
                   const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
                   sockaddr_un address{};
                   address.sun_family = AF_UNIX;
                   std::snprintf(address.sun_path, sizeof address.sun_path, "%s", file.c_str());
                   bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
                   close(fd);
                   return file;
                 },
                 "FILE: cannot be read (No such device or address)"},
        FileCase{"Device", [](const auto&) { return std::filesystem::path("/dev/zero"); },
                 "FILE: not a regular file"},
        FileCase{"Folder", [](const auto& folder) { return folder; },
                 "FILE: cannot be read (a folder)"},
        FileCase{"Missing", [](const auto& folder) { return folder / "missing.json"; },
                 "FILE: cannot be read (No such file or directory)"},
        FileCase{"NotJson", [](const auto& folder) { return withText(folder, "{\"aps\":"); },
                 "push payload is not JSON"},
        FileCase{"NotAnObject", [](const auto& folder) { return withText(folder, "[1,2]"); },
                 "push payload is not a JSON object"}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(PushPayloadTextTest, TheRunningAppChecksWhatItIsHandedAgain) {
  // What a command line or a notification's action carries is outside input
  // too: anyone on the session bus may send it.
  EXPECT_TRUE(pushPayloadFromText(R"({"aps":{"alert":"m"}})").ok());
  EXPECT_EQ(pushPayloadFromText(nested(100000)).error(), "push payload too large");
  EXPECT_EQ(pushPayloadFromText(nested(64)).error(), "push payload nested too deeply");
  EXPECT_EQ(pushPayloadFromText("").error(), "push payload is not JSON");
}

TEST(PushPayloadTextTest, TheFileIsReplacedByItsPayload) {
  const std::vector<std::string> arguments{"--push", "a.json", "--demo"};
  EXPECT_EQ(withPushPayload(arguments, "{}"),
            (std::vector<std::string>{"--demo", "--push-payload", "{}"}));
  EXPECT_EQ(withPushPayload({"--push=a.json"}, "{}"),
            (std::vector<std::string>{"--push-payload", "{}"}));
}

}  // namespace
}  // namespace platform::gtk
