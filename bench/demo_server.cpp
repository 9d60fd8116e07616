// The demo site on its own, for the browsers the benchmark sets the app
// against: the same server the app runs in its own process in its demo
// session (the pages, heavy ones when FJORDPOST_DEMO_PAGES names their
// folder), as an http proxy on loopback.
//
//   fjordpost-demo-server --log FILE --certificate FILE
//
// Prints the proxy's address on a line of its own once it serves, writes the
// demo's certificate (PEM) for the browsers to trust, and the request log,
// one JSON object a line, as the app's --demo-log does. Ends at SIGTERM.

#include <glib-unix.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/gtk/demo/DemoSite.h"

namespace {

gboolean quit(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App options{"The demo site as an http proxy on loopback"};
  std::string log;
  std::string certificate;
  options.add_option("--log", log, "the request log")->required();
  options.add_option("--certificate", certificate, "where to write the certificate (PEM)")
      ->required();
  CLI11_PARSE(options, argc, argv);

  platform::gtk::DemoSite site(log);
  if (!site.start() || !site.certificate()) {
    std::fprintf(stderr, "fjordpost-demo-server: the demo site did not start\n");
    return 1;
  }
  gchar* pem = nullptr;
  g_object_get(site.certificate(), "certificate-pem", &pem, nullptr);
  std::ofstream(certificate) << (pem ? pem : "");
  g_free(pem);
  std::printf("%s\n", site.proxyUri().c_str());
  std::fflush(stdout);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, quit, loop);
  g_unix_signal_add(SIGINT, quit, loop);
  g_main_loop_run(loop);
  site.stop();
  g_main_loop_unref(loop);
  return 0;
}
