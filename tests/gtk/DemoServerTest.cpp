#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/gtk/demo/DemoSite.h"

namespace platform::gtk {
namespace {

// A client of the demo's proxy on its own thread, with blocking I/O, while
// the test's main context accepts the connections.
class ProxyClient {
 public:
  explicit ProxyClient(int port) : port_(port) {}

  // Sends each request on one connection and reads what comes back until
  // the server closes it or the answers stop (the client's 10 s bound).
  std::string exchange(const std::string& requests) {
    std::string received;
    g_autoptr(GSocketClient) client = g_socket_client_new();
    g_socket_client_set_timeout(client, 10);
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect_to_host(client, "127.0.0.1", port_, nullptr, nullptr);
    if (connection) {
      GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
      g_output_stream_write_all(out, requests.data(), requests.size(), nullptr, nullptr, nullptr);
      GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
      char buffer[4096];
      gssize got = 0;
      while ((got = g_input_stream_read(in, buffer, sizeof buffer, nullptr, nullptr)) > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
      }
      closedByServer_ = got == 0;
    }
    return received;
  }

  bool closedByServer() const { return closedByServer_; }

 private:
  int port_;
  bool closedByServer_ = false;
};

int portOf(const DemoSite& site) {
  std::string proxy = site.proxyUri();
  return std::stoi(proxy.substr(proxy.rfind(':') + 1));
}

std::string runOnThread(DemoSite& site, const std::string& requests,
                        bool* closedByServer = nullptr) {
  std::string received;
  std::atomic<bool> done{false};
  std::thread client([&] {
    ProxyClient proxy(portOf(site));
    received = proxy.exchange(requests);
    if (closedByServer) {
      *closedByServer = proxy.closedByServer();
    }
    done = true;
    g_main_context_wakeup(nullptr);
  });
  while (!done) {
    g_main_context_iteration(nullptr, TRUE);
  }
  client.join();
  return received;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

const char kFrontPage[] = "GET http://www.fjordpost.no/ HTTP/1.1\r\nHost: www.fjordpost.no\r\n";

// A page's further requests reuse its connection instead of paying for a new
// one (over the https tunnel, a new handshake) each time.
TEST(DemoServerTest, KeepsAnHttp11ConnectionForTheNextRequest) {
  DemoSite site(std::nullopt);
  ASSERT_TRUE(site.start());
  // The second request asks for the close, so the exchange ends.
  std::string received = runOnThread(
      site, std::string(kFrontPage) + "\r\n" + kFrontPage + "Connection: close\r\n\r\n");
  EXPECT_EQ(count(received, "HTTP/1.1 200 OK"), 2u);
  EXPECT_EQ(count(received, "Connection: keep-alive"), 1u);
  EXPECT_EQ(count(received, "Connection: close"), 1u);
}

// A connection opened ahead of need that asks nothing holds a worker no
// longer than a kept-alive one does (5 s), well within the client's own 10 s
// bound, not for as long as a request may take.
TEST(DemoServerTest, LetsGoOfAConnectionThatAsksNothing) {
  DemoSite site(std::nullopt);
  ASSERT_TRUE(site.start());
  bool closedByServer = false;
  EXPECT_EQ(runOnThread(site, "", &closedByServer), "");
  EXPECT_TRUE(closedByServer);
}

TEST(DemoServerTest, ClosesWhenTheClientSpeaksHttp10) {
  DemoSite site(std::nullopt);
  ASSERT_TRUE(site.start());
  std::string received = runOnThread(
      site,
      "GET http://www.fjordpost.no/ HTTP/1.0\r\n\r\nGET http://www.fjordpost.no/ HTTP/1.0\r\n\r\n");
  EXPECT_EQ(count(received, "HTTP/1.1 200 OK"), 1u);
  EXPECT_EQ(count(received, "Connection: close"), 1u);
}

// The title goes with the page at its address as the server names it
// (scheme and host in lower case), only there, and only as long as a
// title may be.
TEST(DemoServerTest, ServesAPageWithTheTitleItWasGiven) {
  DemoSite site(std::nullopt);
  ASSERT_TRUE(site.start());
  EXPECT_EQ(site.servePageTitle("HTTPS://WWW.Fjordpost.NO/sak/2", "Sak to"), std::nullopt);
  EXPECT_NE(site.servePageTitle("https://www.fjordpost.no/sak/3",
                                std::string(DemoPages::kLongestTitle + 1, 'x')),
            std::nullopt);
  std::string received =
      runOnThread(site,
                  "GET https://www.fjordpost.no/sak/2 HTTP/1.1\r\n\r\n"
                  "GET https://www.fjordpost.no/sak/2?side=2 HTTP/1.1\r\n\r\n"
                  "GET https://www.fjordpost.no/sak/3 HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(count(received, "<title>Sak to</title>"), 1u);
  EXPECT_EQ(count(received, "<title>Fjordpost – /sak/3</title>"), 1u);
}

// With the heavy pages, what a newspaper lets clients keep (its pictures,
// style sheet and script) is cached for a day and its pages are not; the
// page-load beacon is answered with no content on the same connection.
TEST(DemoServerTest, ServesTheHeavyPagesWithTheirCaching) {
  g_autofree char* made = g_dir_make_tmp("fjordpost-heavy-XXXXXX", nullptr);
  const std::filesystem::path root(made);
  for (const char* sub : {"pages", "static", "bilder"}) {
    std::filesystem::create_directories(root / sub);
  }
  std::ofstream(root / "pages/_") << "<p>tung forside</p>";
  std::ofstream(root / "static/fp.css") << "body{}";
  g_setenv("FJORDPOST_DEMO_PAGES", made, TRUE);
  DemoSite site(std::nullopt);
  const bool started = site.start();
  g_unsetenv("FJORDPOST_DEMO_PAGES");
  ASSERT_TRUE(started);
  std::string received =
      runOnThread(site, std::string(kFrontPage) + "\r\n" +
                            "GET http://www.fjordpost.no/static/fp.css HTTP/1.1\r\n\r\n"
                            "POST http://www.fjordpost.no/_fp/lastet?side=%2F HTTP/1.1\r\n"
                            "Content-Length: 0\r\nConnection: close\r\n\r\n");
  std::filesystem::remove_all(root);
  EXPECT_EQ(count(received, "<p>tung forside</p>"), 1u);
  EXPECT_EQ(count(received, "Cache-Control: no-store"), 2u);  // the page and the beacon
  EXPECT_EQ(count(received, "Cache-Control: max-age=86400"), 1u);
  EXPECT_EQ(count(received, "HTTP/1.1 204 No Content"), 1u);
}

// A journey's world: a page has the title the journey gave it, or none,
// never its own.
TEST(DemoServerTest, ServesPagesUntitledUnlessGivenATitle) {
  DemoSite site(std::nullopt);
  ASSERT_TRUE(site.start());
  site.servePagesUntitled();
  EXPECT_EQ(site.servePageTitle("https://www.fjordpost.no/sak/2", "Sak to"), std::nullopt);
  std::string received =
      runOnThread(site,
                  "GET https://www.fjordpost.no/sak/2 HTTP/1.1\r\n\r\n"
                  "GET https://www.fjordpost.no/sak/3 HTTP/1.1\r\n\r\n"
                  "GET http://www.fjordpost.no/ HTTP/1.1\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(count(received, "<title>Sak to</title>"), 1u);
  EXPECT_EQ(count(received, "<title></title>"), 2u);
}

}  // namespace
}  // namespace platform::gtk
