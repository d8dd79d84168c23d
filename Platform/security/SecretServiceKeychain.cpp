/*
 * Carries out keychain operations as blocking libsecret calls. Each public method takes the mutex,
 * obtains the service through connect, and only then looks up, stores or clears an item matched by
 * schema and attributes. GLib errors are turned into a status and logged in statusFor, which also
 * frees them. The GLib and libsecret objects are held in unique_ptr types, so an early return
 * releases whatever was obtained so far.
 */
#include "security/SecretServiceKeychain.h"

#include <libsecret/secret.h>

#include <memory>

#include "core/Log.h"

namespace security {

namespace {

const SecretSchema* schema() {
    // Static because libsecret works with a pointer to the schema. The entry with a null name ends
    // the attribute list. SECRET_SCHEMA_NONE makes searches match the schema name too, so items of
    // other programs with equal attributes are not found; changing the name or the attributes
    // would hide items already stored.
    static const SecretSchema value = {
        SecretServiceKeychain::kSchemaName,
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &value;
}

// This and the next three deleters need no null check, because unique_ptr does not call its
// deleter for a null pointer.
struct FreeError {
    void operator()(GError* error) const { g_error_free(error); }
};
struct FreeHashTable {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct FreeSecretValue {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
struct FreeObject {
    void operator()(gpointer object) const { g_object_unref(object); }
};

using ErrorPtr = std::unique_ptr<GError, FreeError>;
using AttributesPtr = std::unique_ptr<GHashTable, FreeHashTable>;
using SecretValuePtr = std::unique_ptr<SecretValue, FreeSecretValue>;
using ServicePtr = std::unique_ptr<SecretService, FreeObject>;

// The attribute table points into the two strings, which outlive it.
AttributesPtr attributesFor(const std::string& service, const std::string& account) {
    // Created without destroy functions, so releasing the table frees neither keys nor values: the
    // keys are literals and the values belong to the caller's strings. The casts are there only
    // because GLib takes non-const pointers.
    GHashTable* table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char*>("service"), const_cast<char*>(service.c_str()));
    g_hash_table_insert(table, const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    return AttributesPtr(table);
}

// Separates a service that could not be reached from one that answered with an error; the error
// must not be null. For example, G_DBUS_ERROR_SERVICE_UNKNOWN gives true, while
// G_DBUS_ERROR_ACCESS_DENIED falls to the default and gives false. Errors of other domains, such
// as libsecret's own, count as an answer.
bool meansUnavailable(const GError* error) {
    if (error->domain != G_DBUS_ERROR && error->domain != G_IO_ERROR) return false;
    if (error->domain == G_IO_ERROR) return true;  // no bus, refused or closed connection
    switch (error->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_REPLY:
    case G_DBUS_ERROR_DISCONNECTED:
    case G_DBUS_ERROR_NO_SERVER:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_CHILD_EXITED:
    case G_DBUS_ERROR_TIMED_OUT:
    case G_DBUS_ERROR_TIMEOUT:
        return true;
    default:
        return false;
    }
}

// Takes ownership of the error, so callers must not free or read it afterwards. It must not be
// null. The log line names the operation and the error, but not the secret.
KeychainStatus statusFor(GError* raw, const char* operation) {
    ErrorPtr error(raw);
    KeychainStatus status = meansUnavailable(error.get()) ? KeychainStatus::NotAvailable : KeychainStatus::Failure;
    core::Log::error(std::string("Keychain ") + operation + ": " + describe(status) + " (" + error->message + ")");
    return status;
}

// The process's connection to the service, opened (and its transfer session set up)
// on first use; nullptr when no service answers.
ServicePtr connect(KeychainStatus& status, const char* operation) {
    GError* error = nullptr;
    // The returned reference belongs to the caller and is released by ServicePtr.
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
    if (!service) {
        if (!error) {
            status = KeychainStatus::NotAvailable;
            core::Log::error(std::string("Keychain ") + operation + ": " + describe(status));
        } else {
            status = statusFor(error, operation);
            // Without a connection there is nothing to work with, so callers see NotAvailable for
            // every failure at this stage. The log line written by statusFor keeps its own
            // wording.
            if (status == KeychainStatus::Failure) status = KeychainStatus::NotAvailable;
        }
        return nullptr;
    }
    status = KeychainStatus::Success;
    return ServicePtr(service);
}

// Answers Success with the value, ItemNotFound, or an error status.
KeychainStatus lookup(SecretService* service, const std::string& serviceName, const std::string& account,
                      SecretValuePtr& value, const char* operation) {
    GError* error = nullptr;
    AttributesPtr attributes = attributesFor(serviceName, account);
    value.reset(secret_service_lookup_sync(service, schema(), attributes.get(), nullptr, &error));
    // The error is tested before the value, because a null value alone means only that no item
    // matched.
    if (error) return statusFor(error, operation);
    return value ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

KeychainStatus store(SecretService* service, const std::string& serviceName, const std::string& account,
                     const core::Data& secret, const char* operation) {
    GError* error = nullptr;
    AttributesPtr attributes = attributesFor(serviceName, account);
    // The length is passed explicitly, so a secret may contain zero bytes. The SecretValue holds
    // its own copy of the bytes.
    SecretValuePtr value(secret_value_new(reinterpret_cast<const gchar*>(secret.data()),
                                          static_cast<gssize>(secret.size()), "application/octet-stream"));
    // The label is for people looking at the keyring and plays no part in lookups. Service "mail"
    // and account "user1" give "mail (user1)".
    std::string label = serviceName + " (" + account + ")";
    gboolean stored = secret_service_store_sync(service, schema(), attributes.get(), SECRET_COLLECTION_DEFAULT,
                                                label.c_str(), value.get(), nullptr, &error);
    if (error) return statusFor(error, operation);
    return stored ? KeychainStatus::Success : KeychainStatus::Failure;
}

}  // namespace

// A store would silently replace an existing item, so a lookup comes first and its success is
// reported as DuplicateItem. The lock covers both steps, which keeps other calls through this
// object from coming between them.
KeychainStatus SecretServiceKeychain::add(const std::string& service, const std::string& account,
                                          const core::Data& secret) {
    std::lock_guard lock(mutex_);
    KeychainStatus status;
    ServicePtr connection = connect(status, "add");
    if (!connection) return status;
    SecretValuePtr existing;
    status = lookup(connection.get(), service, account, existing, "add");
    if (status == KeychainStatus::Success) return KeychainStatus::DuplicateItem;
    // Only a definite ItemNotFound may go on to the store; after a failed lookup it is unknown
    // whether an item would be overwritten.
    if (status != KeychainStatus::ItemNotFound) return status;
    return store(connection.get(), service, account, secret, "add");
}

KeychainLookup SecretServiceKeychain::copy(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    KeychainLookup result;
    ServicePtr connection = connect(result.status, "copy");
    if (!connection) return result;
    SecretValuePtr value;
    result.status = lookup(connection.get(), service, account, value, "copy");
    if (result.status == KeychainStatus::Success) {
        gsize length = 0;
        // The pointer leads into memory owned by the value, so the bytes are copied into the
        // result before the value is released at the end of the method.
        const gchar* bytes = secret_value_get(value.get(), &length);
        result.data.assign(reinterpret_cast<const std::uint8_t*>(bytes),
                           reinterpret_cast<const std::uint8_t*>(bytes) + length);
    }
    return result;
}

// The lookup only proves that the item exists; the old secret is not used. Without it, the store
// would create a missing item instead of answering ItemNotFound.
KeychainStatus SecretServiceKeychain::update(const std::string& service, const std::string& account,
                                             const core::Data& secret) {
    std::lock_guard lock(mutex_);
    KeychainStatus status;
    ServicePtr connection = connect(status, "update");
    if (!connection) return status;
    SecretValuePtr existing;
    status = lookup(connection.get(), service, account, existing, "update");
    if (status != KeychainStatus::Success) return status;
    // Storing under the same attributes replaces the item's secret.
    return store(connection.get(), service, account, secret, "update");
}

KeychainStatus SecretServiceKeychain::remove(const std::string& service, const std::string& account) {
    std::lock_guard lock(mutex_);
    KeychainStatus status;
    ServicePtr connection = connect(status, "delete");
    if (!connection) return status;
    GError* error = nullptr;
    AttributesPtr attributes = attributesFor(service, account);
    gboolean removed = secret_service_clear_sync(connection.get(), schema(), attributes.get(), nullptr, &error);
    if (error) return statusFor(error, "delete");
    // A false result without an error means that nothing matched, so removing an absent item gives
    // ItemNotFound rather than Failure.
    return removed ? KeychainStatus::Success : KeychainStatus::ItemNotFound;
}

}  // namespace security
