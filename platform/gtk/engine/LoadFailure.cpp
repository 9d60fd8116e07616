/*
 * Sorts the error of a failed load into one of a few kinds, and gives the Norwegian sentence for
 * each kind. The error's domain is compared first, because a code means something only within its
 * domain. The code then decides for network, policy and I/O errors, while a resolver or TLS error
 * is settled by its domain alone. What matches nothing becomes Other, which has a general
 * sentence.
 */
#include "platform/gtk/engine/LoadFailure.h"

#include <gio/gio.h>
#include <webkit/webkit.h>

#include <cstring>

namespace platform::gtk {
namespace {

LoadFailure ioFailure(int code) {
  switch (code) {
    case G_IO_ERROR_NETWORK_UNREACHABLE:
    case G_IO_ERROR_HOST_UNREACHABLE:
      return LoadFailure::Offline;
    case G_IO_ERROR_CONNECTION_REFUSED:
    case G_IO_ERROR_TIMED_OUT:
      return LoadFailure::NoAnswer;
    case G_IO_ERROR_CONNECTION_CLOSED:
    case G_IO_ERROR_PARTIAL_INPUT:
    case G_IO_ERROR_INVALID_DATA:
      return LoadFailure::Broken;
    case G_IO_ERROR_CANCELLED:
      return LoadFailure::Replaced;
    // GIO uses this code for a missing file. A host name that does not resolve comes in the
    // resolver's domain and becomes NoSuchHost.
    case G_IO_ERROR_NOT_FOUND:
      return LoadFailure::CannotShow;
    default:
      return LoadFailure::Other;
  }
}

}  // namespace

LoadFailure loadFailureFor(const GError* error) {
  if (!error) {
    return LoadFailure::Other;
  }
  // Domains are quarks handed out at run time, so they are compared with if; the codes are enum
  // constants and can be case labels.
  if (error->domain == WEBKIT_NETWORK_ERROR) {
    switch (error->code) {
      case WEBKIT_NETWORK_ERROR_CANCELLED:
        return LoadFailure::Replaced;
      case WEBKIT_NETWORK_ERROR_UNKNOWN_PROTOCOL:
      case WEBKIT_NETWORK_ERROR_FILE_DOES_NOT_EXIST:
        return LoadFailure::CannotShow;
      case WEBKIT_NETWORK_ERROR_TRANSPORT:
        return LoadFailure::Broken;
      default:
        return LoadFailure::Other;
    }
  }
  if (error->domain == WEBKIT_POLICY_ERROR) {
    // A response that became a download, or a load the policy stopped for
    // another: nothing failed for the reader.
    if (error->code == WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE) {
      return LoadFailure::Replaced;
    }
    return LoadFailure::CannotShow;
  }
  if (error->domain == G_IO_ERROR) {
    return ioFailure(error->code);
  }
  if (error->domain == G_RESOLVER_ERROR) {
    return LoadFailure::NoSuchHost;
  }
  if (error->domain == G_TLS_ERROR) {
    return LoadFailure::Insecure;
  }
  // The network layer's own domains carry their names; they are not all
  // exported as constants.
  const char* domain = g_quark_to_string(error->domain);
  // Tested before "soup", so a name holding both gives Insecure. A domain of 0 has no name, and
  // strstr must not be given null.
  if (domain && std::strstr(domain, "tls")) {
    return LoadFailure::Insecure;
  }
  if (domain && std::strstr(domain, "soup")) {
    return LoadFailure::Broken;
  }
  return LoadFailure::Other;
}

const char* loadFailureReason(LoadFailure failure) {
  switch (failure) {
    case LoadFailure::Replaced:
      return "";
    case LoadFailure::Offline:
      return "Du ser ikke ut til å være koblet til internett.";
    case LoadFailure::NoSuchHost:
      return "Fant ikke nettstedet. Sjekk at du er koblet til internett.";
    case LoadFailure::NoAnswer:
      return "Nettstedet svarte ikke.";
    case LoadFailure::Broken:
      return "Forbindelsen ble brutt før siden var lastet.";
    case LoadFailure::Insecure:
      return "Forbindelsen til nettstedet kunne ikke sikres.";
    case LoadFailure::CannotShow:
      return "Denne adressen kan ikke vises i appen.";
    // Shares the sentence after the switch, which also serves a value outside the enum.
    case LoadFailure::Other:
      break;
  }
  return "Noe gikk galt da siden skulle lastes.";
}

}  // namespace platform::gtk
