// libsecret calls behind the secret store. Values pass straight between the
// caller and the keyring; console lines carry names and keyring errors only.
#include "platform/services/libsecret/libsecret_store.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace nz::platform::services {
namespace {

struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
struct ObjectUnref {
    void operator()(gpointer o) const { g_object_unref(o); }
};
struct VariantUnref {
    void operator()(GVariant* v) const { g_variant_unref(v); }
};
struct PasswordFree {
    void operator()(gchar* p) const { secret_password_free(p); }  // wipes the memory too
};
using Error = std::unique_ptr<GError, ErrorFree>;

constexpr const char* kSecretService = "org.freedesktop.secrets";
constexpr gint kProbeTimeoutMs = 2000;

SecretSchema makeSchema() {
    SecretSchema schema{};
    schema.name = "org.nimbetzindles.Secret";
    schema.flags = SECRET_SCHEMA_NONE;
    schema.attributes[0].name = "name";
    schema.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
    return schema;
}

const SecretSchema* schema() {
    static const SecretSchema kSchema = makeSchema();
    return &kSchema;
}

// A session bus is configured: without one GLib would try to launch a bus
// of its own, which is neither quick nor wanted.
bool sessionBusConfigured() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return true;
    }
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    return runtime != nullptr && *runtime != '\0' && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

bool busAnswers(GDBusConnection* bus, const char* method, const char* name, bool wantName) {
    GError* raw = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        wantName ? g_variant_new("(s)", name) : nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, kProbeTimeoutMs, nullptr,
        &raw);
    const Error error(raw);
    if (reply == nullptr) {
        return false;
    }
    const std::unique_ptr<GVariant, VariantUnref> owned(reply);
    if (wantName) {
        gboolean has = FALSE;
        g_variant_get(reply, "(b)", &has);
        return has != FALSE;
    }
    // ListActivatableNames: (as)
    GVariantIter* iter = nullptr;
    g_variant_get(reply, "(as)", &iter);
    bool found = false;
    const gchar* entry = nullptr;
    while (g_variant_iter_next(iter, "&s", &entry)) {
        if (g_strcmp0(entry, name) == 0) {
            found = true;
        }
    }
    g_variant_iter_free(iter);
    return found;
}

bool secretServiceAnswers() {
    if (!sessionBusConfigured()) {
        return false;
    }
    GError* raw = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &raw);
    const Error error(raw);
    if (connection == nullptr) {
        return false;
    }
    const std::unique_ptr<GDBusConnection, ObjectUnref> bus(connection);
    return busAnswers(bus.get(), "NameHasOwner", kSecretService, true) ||
           busAnswers(bus.get(), "ListActivatableNames", kSecretService, false);
}

}  // namespace

LibsecretStore::LibsecretStore(ConsoleSink console) : console_(std::move(console)) {}

bool LibsecretStore::available() const { return state_ == 1; }

bool LibsecretStore::ready() {
    if (state_ == 0) {
        state_ = secretServiceAnswers() ? 1 : -1;
        if (state_ < 0) {
            say(console_, "secrets: no desktop keyring answers; nothing is stored");
        }
    }
    return state_ == 1;
}

void LibsecretStore::failed(std::string_view what, std::string_view message) {
    say(console_, "secrets: " + std::string(what) + " failed (" + std::string(message) + ")");
}

std::optional<std::string> LibsecretStore::doRead(std::string_view name) {
    if (!ready()) {
        return std::nullopt;
    }
    const std::string key(name);
    GError* raw = nullptr;
    const std::unique_ptr<gchar, PasswordFree> value(
        secret_password_lookup_sync(schema(), nullptr, &raw, "name", key.c_str(), nullptr));
    const Error error(raw);
    if (error) {
        failed("reading " + key, error->message);
        return std::nullopt;
    }
    if (!value) {
        return std::nullopt;
    }
    return std::string(value.get());
}

bool LibsecretStore::doWrite(std::string_view name, std::string_view value) {
    if (!ready()) {
        return false;
    }
    const std::string key(name);
    const std::string secret(value);
    const std::string label = "Nimbet Zindles " + key;
    GError* raw = nullptr;
    const gboolean stored = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                                       secret.c_str(), nullptr, &raw, "name", key.c_str(), nullptr);
    const Error error(raw);
    if (error || stored == FALSE) {
        failed("storing " + key, error ? error->message : "refused");
        return false;
    }
    return true;
}

bool LibsecretStore::doRemove(std::string_view name) {
    if (!ready()) {
        return false;
    }
    const std::string key(name);
    GError* raw = nullptr;
    const gboolean removed = secret_password_clear_sync(schema(), nullptr, &raw, "name", key.c_str(), nullptr);
    const Error error(raw);
    if (error) {
        failed("removing " + key, error->message);
        return false;
    }
    return removed != FALSE;
}

}  // namespace nz::platform::services
