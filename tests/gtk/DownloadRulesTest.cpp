#include "platform/gtk/engine/DownloadRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform::gtk {
namespace {

struct ResponseCase {
  const char* name;
  bool shown;
  const char* disposition;
  bool download;
};

class DownloadResponseTest : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(DownloadResponseTest, FilesAreWhatTheEngineCannotShowOrTheServerAttaches) {
  EXPECT_EQ(isDownloadResponse(GetParam().shown, GetParam().disposition), GetParam().download);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, DownloadResponseTest,
    ::testing::Values(ResponseCase{"Page", true, nullptr, false},
                      ResponseCase{"Inline", true, "inline", false},
                      ResponseCase{"UnknownType", false, nullptr, true},
                      ResponseCase{"Attachment", true, "attachment; filename=\"a.pdf\"", true},
                      ResponseCase{"AttachmentAlone", true, "attachment", true},
                      ResponseCase{"CapitalAndSpaces", true, "  ATTACHMENT ;filename=a", true},
                      ResponseCase{"LookAlike", true, "attachments-are-fine", false},
                      ResponseCase{"Empty", true, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr std::uint64_t kLimit = 200ull * 1024 * 1024;

struct StartCase {
  const char* name;
  DownloadAsk ask;
  DownloadStart expected;
};

class DownloadStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(DownloadStartTest, OnlyAReadersTapInTheMainFrameSavesAFile) {
  EXPECT_EQ(decideDownload(GetParam().ask), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Asks, DownloadStartTest,
    ::testing::Values(
        StartCase{"TappedLink", {true, true, 1000, kLimit}, DownloadStart::Start},
        StartCase{"TappedLinkNoLength", {true, true, std::nullopt, kLimit}, DownloadStart::Start},
        StartCase{"AtTheLimit", {true, true, kLimit, kLimit}, DownloadStart::Start},
        StartCase{"OverTheLimit", {true, true, kLimit + 1, kLimit}, DownloadStart::TooLarge},
        StartCase{"Frame", {false, true, 10, kLimit}, DownloadStart::NotMainFrame},
        StartCase{"FrameWithoutTap", {false, false, 10, kLimit}, DownloadStart::NotMainFrame},
        StartCase{"ScriptNavigation", {true, false, 10, kLimit}, DownloadStart::NoTap}),
    [](const auto& info) { return std::string(info.param.name); });

struct DestinationCase {
  const char* name;
  std::optional<std::filesystem::path> folder;
  std::string suggested;
  std::set<std::string> existing;
  std::optional<std::filesystem::path> expected;
};

class DownloadDestinationTest : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(DownloadDestinationTest, AFreshNameInTheDownloadFolderOrNowhere) {
  const DestinationCase& c = GetParam();
  std::set<std::string> existing = c.existing;
  existing.insert("/home/leser/Nedlastinger");
  existing.insert("/home/leser");
  auto exists = [&](const std::filesystem::path& path) {
    return existing.count(path.string()) > 0;
  };
  EXPECT_EQ(downloadDestination(c.folder, "/home/leser", c.suggested, exists), c.expected);
}

const std::filesystem::path kFolder = "/home/leser/Nedlastinger";

INSTANTIATE_TEST_SUITE_P(
    Destinations, DownloadDestinationTest,
    ::testing::Values(
        DestinationCase{"Plain", kFolder, "avis.pdf", {}, kFolder / "avis.pdf"},
        DestinationCase{"NoFolder", std::nullopt, "avis.pdf", {}, std::nullopt},
        DestinationCase{"FolderIsHome", "/home/leser/", "avis.pdf", {}, std::nullopt},
        DestinationCase{"FolderMissing", "/home/leser/Borte", "avis.pdf", {}, std::nullopt},
        DestinationCase{"RootFolder", "/", "avis.pdf", {}, std::nullopt},
        DestinationCase{
            "NeverReplaces",
            kFolder,
            "avis.pdf",
            {"/home/leser/Nedlastinger/avis.pdf", "/home/leser/Nedlastinger/avis (2).pdf"},
            kFolder / "avis (3).pdf"},
        DestinationCase{"ClimbingOut", kFolder, "../../.bashrc", {}, kFolder / "bashrc"},
        DestinationCase{"WindowsPath", kFolder, "C:\\\\temp\\\\x.exe", {}, kFolder / "x.exe"},
        DestinationCase{"OnlyDots", kFolder, "..", {}, kFolder / "nedlasting"},
        DestinationCase{"Empty", kFolder, "", {}, kFolder / "nedlasting"},
        DestinationCase{"ControlCharacters", kFolder, "a\nb\r.txt", {}, kFolder / "ab.txt"},
        DestinationCase{"NotUtf8", kFolder, "\xff\xfe.bin", {}, kFolder / "nedlasting"},
        DestinationCase{
            "VeryLong", kFolder, std::string(5000, 'x'), {}, kFolder / std::string(200, 'x')}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
