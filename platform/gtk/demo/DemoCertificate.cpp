#include "platform/gtk/demo/DemoCertificate.h"

#include <gnutls/crypto.h>
#include <gnutls/gnutls.h>
#include <gnutls/x509.h>

#include <cstring>
#include <ctime>

namespace platform::gtk {
namespace {

std::string exported(int (*exporter)(void*, gnutls_x509_crt_fmt_t, gnutls_datum_t*), void* item) {
  gnutls_datum_t out{nullptr, 0};
  if (exporter(item, GNUTLS_X509_FMT_PEM, &out) != GNUTLS_E_SUCCESS) {
    return {};
  }
  std::string text(reinterpret_cast<const char*>(out.data), out.size);
  gnutls_free(out.data);
  return text;
}

int exportCertificate(void* item, gnutls_x509_crt_fmt_t format, gnutls_datum_t* out) {
  return gnutls_x509_crt_export2(static_cast<gnutls_x509_crt_t>(item), format, out);
}

int exportKey(void* item, gnutls_x509_crt_fmt_t format, gnutls_datum_t* out) {
  return gnutls_x509_privkey_export2_pkcs8(static_cast<gnutls_x509_privkey_t>(item), format,
                                           nullptr, GNUTLS_PKCS_PLAIN, out);
}

}  // namespace

glib::GObjectPtr<GTlsCertificate> DemoCertificate::generate(const std::vector<std::string>& hosts) {
  gnutls_x509_privkey_t key = nullptr;
  gnutls_x509_crt_t certificate = nullptr;
  std::string pem;
  bool ok = gnutls_x509_privkey_init(&key) == GNUTLS_E_SUCCESS &&
            gnutls_x509_privkey_generate(key, GNUTLS_PK_ECDSA,
                                         GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1),
                                         0) == GNUTLS_E_SUCCESS &&
            gnutls_x509_crt_init(&certificate) == GNUTLS_E_SUCCESS;
  if (ok) {
    unsigned char serial[16];
    gnutls_rnd(GNUTLS_RND_NONCE, serial, sizeof serial);
    serial[0] &= 0x7f;  // a positive number
    std::time_t now = std::time(nullptr);
    const char* name = "Fjordpost demo site";
    ok =
        gnutls_x509_crt_set_version(certificate, 3) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_serial(certificate, serial, sizeof serial) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_activation_time(certificate, now - 3600) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_expiration_time(certificate, now + 7 * 24 * 3600) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_dn_by_oid(certificate, GNUTLS_OID_X520_COMMON_NAME, 0, name,
                                      std::strlen(name)) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_basic_constraints(certificate, 0, -1) == GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_key_usage(certificate, GNUTLS_KEY_DIGITAL_SIGNATURE) ==
            GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_key_purpose_oid(certificate, GNUTLS_KP_TLS_WWW_SERVER, 0) ==
            GNUTLS_E_SUCCESS &&
        gnutls_x509_crt_set_key(certificate, key) == GNUTLS_E_SUCCESS;
    for (const std::string& host : hosts) {
      ok = ok && gnutls_x509_crt_set_subject_alt_name(certificate, GNUTLS_SAN_DNSNAME, host.data(),
                                                      static_cast<unsigned>(host.size()),
                                                      GNUTLS_FSAN_APPEND) == GNUTLS_E_SUCCESS;
    }
    ok = ok && gnutls_x509_crt_sign2(certificate, certificate, key, GNUTLS_DIG_SHA256, 0) ==
                   GNUTLS_E_SUCCESS;
    if (ok) {
      pem = exported(exportCertificate, certificate) + exported(exportKey, key);
    }
  }
  if (certificate) {
    gnutls_x509_crt_deinit(certificate);
  }
  if (key) {
    gnutls_x509_privkey_deinit(key);
  }
  if (pem.empty()) {
    return {};
  }
  g_autoptr(GError) error = nullptr;
  glib::GObjectPtr<GTlsCertificate> made(g_tls_certificate_new_from_pem(pem.c_str(), -1, &error));
  // The key's text goes no further than this function.
  std::fill(pem.begin(), pem.end(), '\0');
  if (!made) {
    g_warning("demo certificate: %s", error->message);
    return {};
  }
  return made;
}

}  // namespace platform::gtk
