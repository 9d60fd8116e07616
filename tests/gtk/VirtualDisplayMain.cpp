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
    std::string run = FJORDPOST_WITH_DISPLAY;
    arguments.push_back(run.data());
    for (int i = 0; i < argc; ++i) {
      arguments.push_back(argv[i]);
    }
    arguments.push_back(nullptr);
    execv(run.c_str(), arguments.data());
    std::perror(run.c_str());
    return 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
