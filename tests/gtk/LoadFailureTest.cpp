#include "platform/gtk/engine/LoadFailure.h"

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <webkit/webkit.h>

#include <string>

namespace platform::gtk {
namespace {

struct Case {
  const char* name;
  GQuark (*domain)();
  int code;
  LoadFailure expected;
};

GQuark soupDomain() { return g_quark_from_static_string("soup-session-error-quark"); }
GQuark otherDomain() { return g_quark_from_static_string("some-library-error-quark"); }

const Case kCases[] = {
    {"ReplacedByANewerLoad", webkit_network_error_quark, WEBKIT_NETWORK_ERROR_CANCELLED,
     LoadFailure::Replaced},
    {"BecameADownload", webkit_policy_error_quark,
     WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE, LoadFailure::Replaced},
    {"CancelledInTheNetworkLayer", g_io_error_quark, G_IO_ERROR_CANCELLED, LoadFailure::Replaced},
    {"NoRouteToTheNetwork", g_io_error_quark, G_IO_ERROR_NETWORK_UNREACHABLE, LoadFailure::Offline},
    {"NameDoesNotResolve", g_resolver_error_quark, G_RESOLVER_ERROR_NOT_FOUND,
     LoadFailure::NoSuchHost},
    {"Refused", g_io_error_quark, G_IO_ERROR_CONNECTION_REFUSED, LoadFailure::NoAnswer},
    {"TimedOut", g_io_error_quark, G_IO_ERROR_TIMED_OUT, LoadFailure::NoAnswer},
    {"ClosedMidway", g_io_error_quark, G_IO_ERROR_CONNECTION_CLOSED, LoadFailure::Broken},
    {"EngineTransport", webkit_network_error_quark, WEBKIT_NETWORK_ERROR_TRANSPORT,
     LoadFailure::Broken},
    {"NetworkLayersOwn", soupDomain, 1, LoadFailure::Broken},
    {"UntrustedCertificate", g_tls_error_quark, G_TLS_ERROR_BAD_CERTIFICATE, LoadFailure::Insecure},
    {"UnknownScheme", webkit_network_error_quark, WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL,
     LoadFailure::CannotShow},
    {"ContentNotShown", webkit_policy_error_quark, WEBKIT_POLICY_ERROR_CANNOT_SHOW_MIME_TYPE,
     LoadFailure::CannotShow},
    {"AnythingElse", otherDomain, 7, LoadFailure::Other},
};

class LoadFailureTest : public ::testing::TestWithParam<Case> {};

TEST_P(LoadFailureTest, TheEnginesErrorIsReadAsTheReaderSeesIt) {
  const Case& c = GetParam();
  g_autoptr(GError) error = g_error_new_literal(c.domain(), c.code, "failed");
  const LoadFailure failure = loadFailureFor(error);
  EXPECT_EQ(failure, c.expected);
  // Only a load that nothing replaced has a reason to show.
  EXPECT_EQ(std::string(loadFailureReason(failure)).empty(), failure == LoadFailure::Replaced);
}

INSTANTIATE_TEST_SUITE_P(Errors, LoadFailureTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
