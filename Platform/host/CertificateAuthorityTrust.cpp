/*
 * Checks a server certificate against the one authority file named in the settings, building the
 * database afresh on each call. A missing input, an unreadable file, any verification flag or an
 * error during the check gives false.
 */
#include "host/CertificateAuthorityTrust.h"

#include <gio/gio.h>

#include "core/Log.h"
#include "net/TLSSettings.h"

namespace host {

bool CertificateAuthorityTrust::trusts(GTlsCertificate* certificate, const std::string& host) {
    const std::string file = net::TLSSettings::additionalCAFile();
    if (file.empty() || !certificate || host.empty()) return false;
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(file.c_str(), &error);
    if (!database) {
        core::Log::write("Web view: the certificate authority file cannot be read: " + std::string(error->message),
                         core::LogLevel::Warning);
        g_error_free(error);
        return false;
    }
    // The identity makes GIO compare the certificate's names with the host as well as checking the
    // chain.
    GSocketConnectable* identity = g_network_address_new(host.c_str(), 443);
    GTlsCertificateFlags flags =
        g_tls_database_verify_chain(database, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER, identity, nullptr,
                                    G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    const bool failed = error != nullptr;
    if (error) g_error_free(error);
    g_object_unref(identity);
    g_object_unref(database);
    return flags == 0 && !failed;
}

}  // namespace host
