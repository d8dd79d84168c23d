/*
 * Connects to a mapped address, shakes hands under the original host name and lends the peer's
 * certificate to the completion. One heap object carries the state from start() through the
 * connect callback to the handshake callback, and each step takes it over or frees it. A single
 * timer covers both steps by cancelling the operation under way.
 */
#include "host/PeerCertificateFetch.h"

#include <gio/gio.h>

#include <cstdlib>
#include <memory>

namespace host {

namespace {

// One fetch under way; owned by the callback GIO calls next.
struct Fetch {
    std::string host;
    PeerCertificateFetch::Completion done;
    GCancellable* cancellable = g_cancellable_new();
    GSource* deadline = nullptr;
    GSocketClient* client = nullptr;
    GSocketConnection* connection = nullptr;
    GIOStream* tls = nullptr;

    ~Fetch() {
        // Destroying the source stops the timer when the fetch ends early. The later unref gives
        // back only this object's own reference.
        g_source_destroy(deadline);
        g_source_unref(deadline);
        if (tls) g_object_unref(tls);
        if (connection) g_object_unref(connection);
        if (client) g_object_unref(client);
        g_object_unref(cancellable);
    }
};

void handshaken(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(data));
    GError* error = nullptr;
    if (!g_tls_connection_handshake_finish(G_TLS_CONNECTION(source), result, &error)) {
        g_error_free(error);
        fetch->done(nullptr);
        return;
    }
    // The connection owns the certificate and the fetch owns the connection, so the completion has
    // to run before the fetch is freed at the end of this function.
    fetch->done(g_tls_connection_get_peer_certificate(G_TLS_CONNECTION(source)));
}

void connected(GObject* source, GAsyncResult* result, gpointer data) {
    std::unique_ptr<Fetch> fetch(static_cast<Fetch*>(data));
    GError* error = nullptr;
    fetch->connection = g_socket_client_connect_finish(G_SOCKET_CLIENT(source), result, &error);
    if (fetch->connection) {
        // The identity is the requested host name, not the mapped address, so the server is asked
        // for the certificate of the name the page uses.
        GSocketConnectable* identity = g_network_address_new(fetch->host.c_str(), 443);
        // No database: the system's authorities are neither read nor asked.
        fetch->tls = G_IO_STREAM(g_initable_new(g_tls_backend_get_client_connection_type(g_tls_backend_get_default()),
                                                nullptr, &error, "base-io-stream", fetch->connection, "server-identity",
                                                identity, "database", nullptr, nullptr));
        g_object_unref(identity);
    }
    if (!fetch->tls) {
        g_error_free(error);
        fetch->done(nullptr);
        return;
    }
    // Whatever the server presents is taken; the caller decides whether to trust it.
    g_signal_connect(fetch->tls, "accept-certificate",
                     G_CALLBACK(+[](GTlsConnection*, GTlsCertificate*, GTlsCertificateFlags, gpointer) -> gboolean {
                         return TRUE;
                     }),
                     nullptr);
    // Both pointers are read first because the arguments of a call have no fixed order of
    // evaluation: release() could otherwise empty the fetch before they are read.
    GIOStream* tls = fetch->tls;
    GCancellable* cancellable = fetch->cancellable;
    g_tls_connection_handshake_async(G_TLS_CONNECTION(tls), G_PRIORITY_DEFAULT, cancellable, handshaken, fetch.release());
}

}  // namespace

void PeerCertificateFetch::start(const std::string& host, const net::ConnectToSettings::Address& address, double seconds,
                                 Completion done) {
    auto fetch = std::make_unique<Fetch>();
    fetch->host = host;
    fetch->done = std::move(done);
    // The limit is given in seconds and the timer takes milliseconds, so 5 becomes 5000.
    fetch->deadline = g_timeout_source_new(guint(seconds * 1000));
    g_source_set_callback(
        fetch->deadline,
        [](gpointer cancellable) -> gboolean {
            g_cancellable_cancel(G_CANCELLABLE(cancellable));
            return G_SOURCE_REMOVE;
        },
        g_object_ref(fetch->cancellable), g_object_unref);
    g_source_attach(fetch->deadline, nullptr);

    fetch->client = g_socket_client_new();
    g_socket_client_set_enable_proxy(fetch->client, FALSE);
    const auto port = guint16(std::strtoul(address.port.c_str(), nullptr, 10));
    GSocketConnectable* target = g_network_address_new(address.host.c_str(), port);
    GSocketClient* client = fetch->client;
    GCancellable* cancellable = fetch->cancellable;
    g_socket_client_connect_async(client, target, cancellable, connected, fetch.release());
    g_object_unref(target);
}

}  // namespace host
