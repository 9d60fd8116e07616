// The end-to-end tests' main: widgets need a display, so without one the
// tests run again on a virtual display of their own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) {
    listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  }
  if (!listing && !std::getenv("DISPLAY") && !std::getenv("FJORDPOST_TEST_ON_XVFB")) {
    setenv("FJORDPOST_TEST_ON_XVFB", "1", 1);
    std::vector<char*> arguments;
    std::string run = "xvfb-run";
    std::string any = "-a";
    std::string server = "-s";
    std::string screen = "-screen 0 1280x1024x24";
    arguments.push_back(run.data());
    arguments.push_back(any.data());
    arguments.push_back(server.data());
    arguments.push_back(screen.data());
    for (int i = 0; i < argc; ++i) {
      arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    execvp("xvfb-run", arguments.data());
    std::perror("xvfb-run");
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
