find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS url)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 REQUIRED)

# utf8proc ships a pkg-config file on Debian, no CMake package.
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
add_library(utf8proc::utf8proc ALIAS PkgConfig::UTF8PROC)

# libidn2 writes a host with letters outside ASCII in its ASCII form (IDNA,
# UTS #46), as browsers do.
pkg_check_modules(IDN2 REQUIRED IMPORTED_TARGET libidn2)
add_library(idn2::idn2 ALIAS PkgConfig::IDN2)

if(FJORDPOST_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FJORDPOST_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
