// A script's connection to the editor on a private session bus, for the benchmarks that drive the real
// program through its scripting interface: blocking GDBus calls, the editor's presence on the bus, a
// ping and the object paths a property lists. Owned by the benchmark that opens it; each connection is
// used from one thread (a second thread opens a connection of its own).
#pragma once

#include <chrono>
#include <gio/gio.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtBench {

inline constexpr char const* kEditorService = "org.veltrano.Veltrano";
inline constexpr char const* kEditorRoot = "/org/veltrano/Veltrano";

class BusScript {
public:
    explicit BusScript(std::string const& address) {
        GError* error = nullptr;
        m_connection.reset(g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error));
        if (!m_connection) {
            std::string const why = error ? error->message : "?";
            if (error)
                g_error_free(error);
            throw std::runtime_error("no bus: " + why);
        }
    }
    BusScript(BusScript const&) = delete;
    BusScript& operator=(BusScript const&) = delete;

    // A blocking call; its answer, unreferenced by the caller. Throws on an error.
    GVariant* call(char const* service, char const* path, char const* interface, char const* method,
                   GVariant* arguments, int timeoutMs = 600000) {
        GError* error = nullptr;
        GVariant* const answer =
            g_dbus_connection_call_sync(m_connection.get(), service, path, interface, method, arguments,
                                        nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, timeoutMs, nullptr, &error);
        if (!answer) {
            std::string const why = error ? error->message : "?";
            if (error)
                g_error_free(error);
            throw std::runtime_error(std::string(method) + " at " + path + ": " + why);
        }
        return answer;
    }
    // A call of one of the editor's own interfaces ("Project" and the like); its answer, unreferenced
    // by the caller.
    GVariant* editor(std::string const& path, std::string const& interface, char const* method,
                     GVariant* arguments) {
        return call(kEditorService, path.c_str(), ("org.veltrano.Veltrano." + interface).c_str(), method,
                    arguments);
    }
    // The property's value, unreferenced by the caller.
    GVariant* property(std::string const& path, std::string const& interface, char const* name) {
        GVariant* const answer =
            call(kEditorService, path.c_str(), "org.freedesktop.DBus.Properties", "Get",
                 g_variant_new("(ss)", ("org.veltrano.Veltrano." + interface).c_str(), name));
        GVariant* value = nullptr;
        g_variant_get(answer, "(v)", &value);
        g_variant_unref(answer);
        return value;
    }
    std::vector<std::string> paths(std::string const& path, std::string const& interface, char const* name) {
        GVariant* const value = property(path, interface, name);
        std::vector<std::string> all;
        GVariantIter iterator;
        g_variant_iter_init(&iterator, value);
        for (char const* each = nullptr; g_variant_iter_next(&iterator, "&o", &each);)
            all.emplace_back(each);
        g_variant_unref(value);
        return all;
    }
    bool editorOnTheBus() {
        GVariant* const answer = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", g_variant_new("(s)", kEditorService));
        gboolean owned = FALSE;
        g_variant_get(answer, "(b)", &owned);
        g_variant_unref(answer);
        return owned;
    }
    // The milliseconds of a Peer.Ping of the editor: the bus's own round trip.
    double pingMs() {
        auto const start = std::chrono::steady_clock::now();
        g_variant_unref(call(kEditorService, kEditorRoot, "org.freedesktop.DBus.Peer", "Ping", nullptr));
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

protected:
    GDBusConnection* connection() const { return m_connection.get(); }

private:
    struct Unref {
        void operator()(GDBusConnection* connection) const { g_object_unref(connection); }
    };
    std::unique_ptr<GDBusConnection, Unref> m_connection;
};

} // namespace VtBench
