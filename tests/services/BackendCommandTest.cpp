#include <gtest/gtest.h>

#include <glib.h>

#include "BackendProcess.h"
#include "TempFolder.h"
#include "platform/services/LocalFiles.h"

namespace services_test {
namespace {

struct CommandResult {
  int exitStatus = -1;
  std::string output;
};

CommandResult runSend(const std::string& channel, const std::string& file, const std::string& url) {
  gchar* argv[] = {const_cast<gchar*>(FJORDPOST_BACKEND_EXECUTABLE),
                   const_cast<gchar*>("send"),
                   const_cast<gchar*>(channel.c_str()),
                   const_cast<gchar*>(file.c_str()),
                   const_cast<gchar*>("--url"),
                   const_cast<gchar*>(url.c_str()),
                   nullptr};
  g_autofree gchar* out = nullptr;
  g_autofree gchar* err = nullptr;
  gint status = -1;
  CommandResult result;
  if (g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, &out, &err, &status,
                   nullptr)) {
    result.exitStatus = g_spawn_check_wait_status(status, nullptr) ? 0 : 1;
    result.output = std::string(out ? out : "") + (err ? err : "");
  }
  return result;
}

TEST(BackendCommandTest, SendPublishesTheFileOnTheChannel) {
  BackendProcess backend;
  ASSERT_TRUE(backend.running());
  TempFolder folder;
  const std::string payload = R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/n"})";
  ASSERT_TRUE(platform::services::writeFileAtomically(folder.file("push.json"), payload,
                                                      platform::services::FileAccess::Shared));

  const CommandResult sent =
      runSend("newsUpdates", folder.file("push.json"), backend.origin() + "/ntfy");
  EXPECT_EQ(sent.exitStatus, 0) << sent.output;
  EXPECT_NE(sent.output.find("sent to newsUpdates as "), std::string::npos) << sent.output;

  const nlohmann::json requests = backend.requestLog();
  ASSERT_EQ(requests.size(), 1u) << requests.dump();
  EXPECT_EQ(requests[0]["method"], "POST");
  EXPECT_EQ(requests[0]["path"], "/ntfy/newsUpdates");
  EXPECT_EQ(requests[0]["body"], payload);
}

TEST(BackendCommandTest, SendRefusesWhatIsNotAPayload) {
  BackendProcess backend;
  ASSERT_TRUE(backend.running());
  TempFolder folder;
  ASSERT_TRUE(platform::services::writeFileAtomically(
      folder.file("broken.json"), "{\"aps\":", platform::services::FileAccess::Shared));
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"not JSON", folder.file("broken.json")},
      {"missing file", folder.file("absent.json")},
  };
  for (const Case& c : cases) {
    const CommandResult sent = runSend("newsUpdates", c.file, backend.origin() + "/ntfy");
    EXPECT_NE(sent.exitStatus, 0) << c.name;
  }
  EXPECT_TRUE(backend.requestLog().empty());
}

}  // namespace
}  // namespace services_test
