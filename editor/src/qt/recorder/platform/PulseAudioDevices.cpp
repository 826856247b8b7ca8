/*
 * Wraps the asynchronous libpulse interface in plain blocking calls. Each public method builds a
 * Connection, checks ready(), starts one or more requests and lets run() drive the private loop
 * until their callbacks have filled local variables. The on... callbacks copy what they need,
 * because libpulse's info structures last only for the callback. Changes succeed only when the
 * request ended and the server also reported success.
 */
#include "editor/qt/recorder/platform/PulseAudioDevices.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <pulse/pulseaudio.h>

namespace VtEditor::platform {

namespace {

// One connection to the server on a main loop of its own, driven until each operation is done.
class Connection {
public:
    // Connecting only begins with pa_context_connect; the loop below drives it until the context
    // is ready or has failed. Every early return leaves m_ready false, so ready() must be checked
    // before context() is used, which may be null.
    Connection() : m_loop(pa_mainloop_new(), &pa_mainloop_free) {
        if (!m_loop)
            return;
        m_context.reset(pa_context_new(pa_mainloop_get_api(m_loop.get()), "Veltrano recorder control"));
        if (!m_context)
            return;
        // The flag keeps libpulse from starting a server by itself: with none running, the
        // connection fails and a mere query has no side effect.
        if (pa_context_connect(m_context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        for (;;) {
            pa_context_state_t const state = pa_context_get_state(m_context.get());
            if (state == PA_CONTEXT_READY) {
                m_ready = true;
                return;
            }
            // The states on the way to ready count as good, so only a failed or ended context
            // stops here. The 1 makes the iteration block until something happens instead of
            // spinning.
            if (!PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(m_loop.get(), 1, nullptr) < 0)
                return;
        }
    }
    ~Connection() {
        if (m_context)
            pa_context_disconnect(m_context.get());
    }
    Connection(Connection const&) = delete;
    Connection& operator=(Connection const&) = delete;

    bool ready() const { return m_ready; }
    pa_context* context() const { return m_context.get(); }

    // Runs the loop until the operation ends; false when it could not be started or the loop failed.
    bool run(pa_operation* operation) {
        // libpulse returns a null operation when a request cannot be started, so callers can pass
        // its result straight in.
        if (!operation)
            return false;
        bool ok = true;
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING) {
            if (pa_mainloop_iterate(m_loop.get(), 1, nullptr) < 0) {
                ok = false;
                break;
            }
        }
        // Takes over the caller's reference and drops it on both ways out of the loop. A true
        // result means the operation is no longer running, not that the server agreed; callers
        // check their own flag for that.
        pa_operation_unref(operation);
        return ok;
    }

private:
    struct ContextUnref {
        void operator()(pa_context* context) const { pa_context_unref(context); }
    };
    // The loop is declared before the context so that it is destroyed after it; the context works
    // through the loop's interface until it is released.
    std::unique_ptr<pa_mainloop, void (*)(pa_mainloop*)> m_loop;
    std::unique_ptr<pa_context, ContextUnref> m_context;
    bool m_ready = false;
};

void onServerInfo(pa_context*, pa_server_info const* info, void* user) {
    // The user pointer leads to a function on the caller's stack, which is still alive because the
    // caller waits in run().
    auto* result = static_cast<std::function<void(pa_server_info const*)>*>(user);
    (*result)(info);
}

// Either output may be null when it is not wanted. A null info means the server reported an error,
// which leaves found false even though the operation itself ended.
bool copyServerInfo(Connection& connection, std::string* version, std::string* sink) {
    bool found = false;
    std::function<void(pa_server_info const*)> take = [&](pa_server_info const* info) {
        if (!info)
            return;
        found = true;
        if (version)
            *version = info->server_version ? info->server_version : "";
        if (sink)
            *sink = info->default_sink_name ? info->default_sink_name : "";
    };
    return connection.run(pa_context_get_server_info(connection.context(), &onServerInfo, &take)) && found;
}

void onSink(pa_context*, pa_sink_info const* info, int eol, void* user) {
    // libpulse calls this once per sink with eol 0, then once more with a nonzero eol and no sink,
    // for the end of the list or an error. An unknown index therefore just leaves the list empty.
    if (eol != 0 || !info)
        return;
    auto* list = static_cast<std::vector<PulseSink>*>(user);
    PulseSink sink;
    sink.index = info->index;
    sink.name = info->name ? info->name : "";
    sink.description = info->description ? info->description : "";
    sink.channels = info->channel_map.channels;
    sink.monitorSource = info->monitor_source_name ? info->monitor_source_name : "";
    // Two channels at the normal level and at half of it average to 0.75.
    sink.volume = float(double(pa_cvolume_avg(&info->volume)) / double(PA_VOLUME_NORM));
    sink.muted = info->mute != 0;
    list->push_back(std::move(sink));
}

void onSuccess(pa_context*, int success, void* user) {
    *static_cast<bool*>(user) = success != 0;
}

struct SourceState {
    bool found = false;
    uint32_t index = 0;
    // Needed to set a volume later, since the levels sent must fit the source's channels.
    uint8_t channels = 0;
    float volume = 0.0f;
};

void onSource(pa_context*, pa_source_info const* info, int eol, void* user) {
    if (eol != 0 || !info)
        return;
    auto* state = static_cast<SourceState*>(user);
    state->found = true;
    state->index = info->index;
    state->channels = info->channel_map.channels;
    state->volume = float(double(pa_cvolume_avg(&info->volume)) / double(PA_VOLUME_NORM));
}

// Takes two requests on one connection: the server info gives the default source's name, and the
// name gives its details. An empty name or a source that is not found yields nothing.
std::optional<SourceState> defaultSource(Connection& connection) {
    std::string name;
    std::function<void(pa_server_info const*)> take = [&](pa_server_info const* info) {
        if (info && info->default_source_name)
            name = info->default_source_name;
    };
    if (!connection.run(pa_context_get_server_info(connection.context(), &onServerInfo, &take)) ||
        name.empty())
        return std::nullopt;
    SourceState state;
    if (!connection.run(
            pa_context_get_source_info_by_name(connection.context(), name.c_str(), &onSource, &state)) ||
        !state.found)
        return std::nullopt;
    return state;
}

} // namespace

std::optional<float> PulseAudioDevices::defaultSourceVolume() {
    Connection connection;
    if (!connection.ready())
        return std::nullopt;
    std::optional<SourceState> const source = defaultSource(connection);
    return source ? std::optional<float>(source->volume) : std::nullopt;
}

bool PulseAudioDevices::setDefaultSourceVolume(float volume) {
    Connection connection;
    if (!connection.ready())
        return false;
    std::optional<SourceState> const source = defaultSource(connection);
    if (!source)
        return false;
    pa_cvolume levels;
    // 0.5 becomes half of PA_VOLUME_NORM and a negative volume becomes 0. The upper limit is
    // applied while the value is still a double, because converting one too large for the integer
    // type is undefined.
    double const scaled = std::round(double(std::max(volume, 0.0f)) * double(PA_VOLUME_NORM));
    pa_cvolume_set(&levels, source->channels, pa_volume_t(std::min(scaled, double(PA_VOLUME_MAX))));
    bool success = false;
    return connection.run(pa_context_set_source_volume_by_index(connection.context(), source->index, &levels,
                                                                &onSuccess, &success)) &&
           success;
}

std::optional<std::string> PulseAudioDevices::serverVersion() {
    Connection connection;
    if (!connection.ready())
        return std::nullopt;
    std::string version;
    if (!copyServerInfo(connection, &version, nullptr))
        return std::nullopt;
    return version;
}

std::vector<PulseSink> PulseAudioDevices::sinks() {
    std::vector<PulseSink> list;
    Connection connection;
    if (!connection.ready())
        return list;
    // A loop that fails midway may have delivered some sinks already; clearing gives callers the
    // whole list or none.
    if (!connection.run(pa_context_get_sink_info_list(connection.context(), &onSink, &list)))
        list.clear();
    return list;
}

std::optional<std::string> PulseAudioDevices::defaultSinkName() {
    Connection connection;
    if (!connection.ready())
        return std::nullopt;
    std::string sink;
    // copyServerInfo turns a missing name into an empty string, which here means there is no
    // default sink.
    if (!copyServerInfo(connection, nullptr, &sink) || sink.empty())
        return std::nullopt;
    return sink;
}

bool PulseAudioDevices::setDefaultSink(std::string const& name) {
    Connection connection;
    if (!connection.ready())
        return false;
    bool success = false;
    return connection.run(
               pa_context_set_default_sink(connection.context(), name.c_str(), &onSuccess, &success)) &&
           success;
}

bool PulseAudioDevices::setSinkVolume(uint32_t index, float volume) {
    Connection connection;
    if (!connection.ready())
        return false;
    std::vector<PulseSink> list;
    // The sink is looked up first for its channel count, and an unknown index stops here, so
    // list.front() below exists. All channels then get the same level.
    if (!connection.run(pa_context_get_sink_info_by_index(connection.context(), index, &onSink, &list)) ||
        list.empty())
        return false;
    pa_cvolume levels;
    double const scaled = std::round(double(std::max(volume, 0.0f)) * double(PA_VOLUME_NORM));
    pa_cvolume_set(&levels, uint8_t(list.front().channels),
                   pa_volume_t(std::min(scaled, double(PA_VOLUME_MAX))));
    bool success = false;
    return connection.run(pa_context_set_sink_volume_by_index(connection.context(), index, &levels,
                                                              &onSuccess, &success)) &&
           success;
}

// Needs no lookup, unlike setSinkVolume, as the flag covers the whole sink; the server's refusal
// of an unknown index arrives through onSuccess.
bool PulseAudioDevices::setSinkMute(uint32_t index, bool muted) {
    Connection connection;
    if (!connection.ready())
        return false;
    bool success = false;
    return connection.run(pa_context_set_sink_mute_by_index(connection.context(), index, muted ? 1 : 0,
                                                            &onSuccess, &success)) &&
           success;
}

} // namespace VtEditor::platform
