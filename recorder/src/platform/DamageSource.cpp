/*
 * Reports changed screen rectangles to a callback from a thread of its own. The constructor picks
 * one of two sources: on Wayland runCast watches the shared screen's pictures, elsewhere run reads
 * XDamage events of the root window. When the set-up fails no thread starts, listening stays false
 * and why gives the reason. The destructor tells the thread to end and joins it before it gives up
 * what the thread uses.
 */
#include "recorder/platform/DamageSource.h"

#include "recorder/platform/ScreenCast.h"
#include "recorder/platform/X11Common.h"

#include <X11/extensions/Xdamage.h>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/eventfd.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace KryCapture::platform {

struct DamageSource::Impl {
    Callback callback;
    DisplayPtr display = openDisplay();
    int eventBase = 0;
    Damage damage = 0;
    int wake = -1;
    bool listening = false;
    std::string why;
    std::thread thread;
    std::atomic<bool> stopCast{false};
    std::thread castThread;

    // Each new picture of the shared screen is a change of all of it.
    void runCast(ScreenCast& cast) {
        uint64_t seen = cast.waitForPicture(0, 0);
        while (!stopCast) {
            // The bounded wait may come back with the same number; the loop then looks at stopCast
            // again, which is how the destructor ends it.
            uint64_t const now = cast.waitForPicture(seen, 100);
            if (now == seen)
                continue;
            seen = now;
            CGRect const all = cast.bounds();
            callback(1, &all);
        }
    }

    void run() {
        std::vector<CGRect> batch;
        pollfd fds[2] = {{ConnectionNumber(display.get()), POLLIN, 0}, {wake, POLLIN, 0}};
        for (;;) {
            // Xlib may already have read events off the socket into its own queue, where poll
            // cannot see them, so the queue is emptied before the thread sleeps.
            while (XPending(display.get()) > 0) {
                XEvent event;
                XNextEvent(display.get(), &event);
                if (event.type != eventBase + XDamageNotify)
                    continue;
                auto const& notice = reinterpret_cast<XDamageNotifyEvent const&>(event);
                // Raw rectangles are relative to the drawable; the root's are global already.
                batch.push_back(CGRect{float(notice.area.x), float(notice.area.y), float(notice.area.width),
                                       float(notice.area.height)});
                // A set more says that further rectangles follow: three notices with more set, set
                // and clear give one callback with a count of 3. The array is reused, so it holds
                // only during the call.
                if (!notice.more) {
                    callback(uint32_t(batch.size()), batch.data());
                    batch.clear();
                }
            }
            fds[0].revents = fds[1].revents = 0;
            if (poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents != 0)
                return;
        }
    }
};

DamageSource::DamageSource(Callback callback) : m_impl(std::make_unique<Impl>()) {
    m_impl->callback = std::move(callback);
    if (waylandSession()) {
        ScreenCast& cast = ScreenCast::instance();
        if (!cast.running()) {
            m_impl->why = "the screen is not shared on this Wayland session: " + cast.why();
            return;
        }
        m_impl->listening = true;
        m_impl->castThread = std::thread([impl = m_impl.get(), &cast] { impl->runCast(cast); });
        return;
    }
    Display* display = m_impl->display.get();
    if (display == nullptr) {
        char const* const name = std::getenv("DISPLAY");
        m_impl->why = name == nullptr || *name == '\0'
                          ? std::string("no X display could be opened: DISPLAY is not set")
                          : "no X display could be opened at DISPLAY \"" + std::string(name) + "\"";
        return;
    }
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &m_impl->eventBase, &errorBase)) {
        m_impl->why = "the X display has no DAMAGE extension";
        return;
    }
    // Raw rectangles are reported for every change without the damage being subtracted, so run
    // only has to read.
    m_impl->damage = XDamageCreate(display, DefaultRootWindow(display), XDamageReportRawRectangles);
    if (syncFailed(display)) {
        m_impl->why = "the X display refused to report the root window's damage";
        return;
    }
    // A new damage object first reports its whole drawable; that is not a change on the screen.
    XEvent event;
    // Emptied before the thread starts, as the connection is the thread's to read from then on
    // until the join.
    while (XCheckTypedEvent(display, m_impl->eventBase + XDamageNotify, &event)) {
    }
    m_impl->wake = eventfd(0, EFD_CLOEXEC);
    if (m_impl->wake < 0) {
        m_impl->why = std::string("no event descriptor for its thread: ") + std::strerror(errno);
        return;
    }
    m_impl->listening = true;
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->run(); });
}

DamageSource::~DamageSource() {
    if (m_impl->castThread.joinable()) {
        m_impl->stopCast = true;
        m_impl->castThread.join();
    }
    if (m_impl->thread.joinable()) {
        uint64_t one = 1;
        // A non-zero count makes the descriptor readable, which ends the poll in run that has no
        // time limit.
        [[maybe_unused]] ssize_t written = write(m_impl->wake, &one, sizeof one);
        m_impl->thread.join();
    }
    if (m_impl->wake >= 0)
        close(m_impl->wake);
    if (m_impl->damage != 0) {
        // The thread must be gone by now, as it reads from this same connection, which closes
        // later with Impl.
        XDamageDestroy(m_impl->display.get(), m_impl->damage);
        XSync(m_impl->display.get(), False);
    }
}

bool DamageSource::listening() const {
    return m_impl->listening;
}

std::string const& DamageSource::why() const {
    return m_impl->why;
}

} // namespace KryCapture::platform
