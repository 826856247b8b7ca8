/*
 * Follows the default sink's monitor source through PulseAudio, on a threaded main loop whose
 * callbacks set flags for other threads to poll. Construction runs start() to its end: connect,
 * ask for the default sink, ask for the index of its monitor, subscribe to changes. If the server
 * cannot be reached or no monitor is found, watching stays false. During start() the calling
 * thread sleeps in the loop's wait and the callbacks wake it by signal; afterwards the notices
 * pass through the atomics alone.
 */
#include "recorder/platform/MonitorWatch.h"

#include <atomic>
#include <pulse/pulseaudio.h>
#include <string>

namespace KryCapture::platform {

struct MonitorWatch::Impl {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // Filled during start(), then used by the loop's thread only, so it needs no lock of its own.
    std::string defaultSink;
    uint32_t monitorIndex = PA_INVALID_INDEX;
    bool answered = false;
    bool watching = false;
    std::atomic<bool> lost{false};
    std::atomic<bool> sourceRemoved{false};
    std::atomic<bool> sinkChanged{false};

    // While start() is still connecting, a failed context merely ends its wait; only after
    // watching is set does it count as a lost source.
    static void stateChanged(pa_context* context, void* self) {
        auto* impl = static_cast<Impl*>(self);
        pa_context_state_t const state = pa_context_get_state(context);
        if (impl->watching && (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED))
            impl->lost = true;
        pa_threaded_mainloop_signal(impl->loop, 0);
    }

    static void serverInfo(pa_context*, pa_server_info const* info, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (info != nullptr && info->default_sink_name != nullptr)
            impl->defaultSink = info->default_sink_name;
        impl->answered = true;
        pa_threaded_mainloop_signal(impl->loop, 0);
    }

    // Called once for the sink with eol 0 and once more with eol nonzero at the end or on an
    // error. An unknown sink therefore leaves monitorIndex invalid.
    static void sinkInfo(pa_context*, pa_sink_info const* info, int eol, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (eol == 0 && info != nullptr)
            impl->monitorIndex = info->monitor_source;
        if (eol != 0) {
            impl->answered = true;
            pa_threaded_mainloop_signal(impl->loop, 0);
        }
    }

    static void done(pa_context*, int, void* self) {
        pa_threaded_mainloop_signal(static_cast<Impl*>(self)->loop, 0);
    }

    // A later answer about the server: a new default sink is a change.
    static void serverChanged(pa_context*, pa_server_info const* info, void* self) {
        auto* impl = static_cast<Impl*>(self);
        if (info == nullptr || info->default_sink_name == nullptr)
            return;
        // Server events also come for other changes, so the names are compared before one counts
        // as a new default.
        if (impl->defaultSink != info->default_sink_name) {
            impl->defaultSink = info->default_sink_name;
            impl->sinkChanged = true;
        }
    }

    static void changed(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self) {
        auto* impl = static_cast<Impl*>(self);
        auto const facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        bool const removed = (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE;
        // Any source's removal sets sourceRemoved; lost needs the index of the watched monitor.
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE && removed) {
            impl->sourceRemoved = true;
            if (index == impl->monitorIndex)
                impl->lost = true;
        }
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            // This runs on the loop's thread, where waiting for the answer would block the loop
            // that delivers it. The unref drops only our reference; the request goes on and ends
            // in serverChanged().
            if (pa_operation* operation = pa_context_get_server_info(context, &Impl::serverChanged, impl))
                pa_operation_unref(operation);
        }
    }

    // Runs the operation to its end with the loop locked.
    void await(pa_operation* operation) {
        if (operation == nullptr)
            return;
        // A signal may come from some other callback, so the state is tested again after each
        // wake-up. The wait releases the loop's lock while it sleeps.
        while (pa_operation_get_state(operation) == PA_OPERATION_RUNNING)
            pa_threaded_mainloop_wait(loop);
        pa_operation_unref(operation);
    }

    // An early return may leave loop or context set; the destructor cleans up whichever exist.
    void start() {
        loop = pa_threaded_mainloop_new();
        if (loop == nullptr)
            return;
        context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Veltrano recorder");
        if (context == nullptr)
            return;
        // Registered before connecting, so that no change of state goes unsignalled.
        pa_context_set_state_callback(context, &Impl::stateChanged, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
            return;
        if (pa_threaded_mainloop_start(loop) < 0)
            return;
        // The loop's thread is running from here on, so the context may be touched only under this
        // lock.
        pa_threaded_mainloop_lock(loop);
        pa_context_state_t state;
        while ((state = pa_context_get_state(context)) != PA_CONTEXT_READY && PA_CONTEXT_IS_GOOD(state))
            pa_threaded_mainloop_wait(loop);
        if (state == PA_CONTEXT_READY) {
            await(pa_context_get_server_info(context, &Impl::serverInfo, this));
            if (!defaultSink.empty())
                await(pa_context_get_sink_info_by_name(context, defaultSink.c_str(), &Impl::sinkInfo, this));
            if (monitorIndex != PA_INVALID_INDEX) {
                pa_context_set_subscribe_callback(context, &Impl::changed, this);
                await(pa_context_subscribe(
                    context,
                    pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER),
                    &Impl::done, this));
                watching = true;
            }
        }
        pa_threaded_mainloop_unlock(loop);
    }

    // The loop stops first, without its lock held, so no callback can run on an object being torn
    // down. The context uses the loop's API and must be released before the loop is freed.
    ~Impl() {
        if (loop != nullptr)
            pa_threaded_mainloop_stop(loop);
        if (context != nullptr) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
        if (loop != nullptr)
            pa_threaded_mainloop_free(loop);
    }
};

// Blocks until the server has answered or the connection has failed.
MonitorWatch::MonitorWatch() : m_impl(std::make_unique<Impl>()) {
    m_impl->start();
}

MonitorWatch::~MonitorWatch() = default;

bool MonitorWatch::watching() const {
    return m_impl->watching;
}

bool MonitorWatch::sourceLost() const {
    return m_impl->lost;
}

// Reading and clearing are one atomic step, so a notice that arrives meanwhile is kept for the
// next call. Several removals between two calls count as one.
bool MonitorWatch::takeSourceRemoved() {
    return m_impl->sourceRemoved.exchange(false);
}

bool MonitorWatch::takeDefaultSinkChanged() {
    return m_impl->sinkChanged.exchange(false);
}

} // namespace KryCapture::platform
