/*
 * Counts the open scopes and runs the held-back notifications when the last one closes. Both
 * constructors go through open(), which leaves a recursive mutex locked, and the destructor goes
 * through close(), which unlocks it once on every path, so a scope must end on the thread that
 * opened it. In between, addSubject collects subjects, while removeSubject and removeObserver take
 * out what goes away, even from inside a running delivery.
 */
#include "medialib/datatypes/NotifyDelay.h"

#include "medialib/datatypes/Subject.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "vtlog/Log.h"

#include <exception>
#include <list>
#include <mutex>
#include <set>

namespace VtMediaLib {

namespace {

// Everything the delay shares process-wide. Never destroyed, so observers and subjects that are
// torn down while the process exits can still deregister.
struct DelayState {
    // Recursive because nested scopes on one thread lock it again, and because observers called
    // during delivery may remove subjects or observers while close() still holds it.
    std::recursive_mutex delayMutex;
    std::list<Subject const*> subjects; // in order of first notification
    // Holds the same subjects as the list and answers the duplicate test without a walk; the two
    // must change together.
    std::set<Subject const*> collected;
    // Where the delivery stands; a subject removed while it is being delivered moves it on.
    std::list<Subject const*>::iterator cursor;
    bool cursorMoved = false;
    bool delivering = false;
};

DelayState& state() {
    static DelayState* const s = new DelayState();
    return *s;
}

} // namespace

std::int32_t NotifyDelay::s_refCount = 0;

NotifyDelay::NotifyDelay() {
    open();
}

NotifyDelay::NotifyDelay(NotifyDelay const&) {
    open();
}

NotifyDelay::~NotifyDelay() noexcept(false) {
    // An exception that left this destructor during unwinding would end the process through
    // std::terminate, so in that case it is caught and logged below.
    if (std::uncaught_exceptions() == 0) {
        close();
        return;
    }
    try {
        close();
    } catch (std::exception const& e) {
        VtLog::error("change notification failed while an error was being handled: ", e.what());
    } catch (...) {
        VtLog::error("change notification failed while an error was being handled");
    }
}

void NotifyDelay::open() {
    DelayState& st = state();
    st.delayMutex.lock();
    // Only the delivering thread can see the negative count here, since others wait for the mutex.
    // The unlock is needed because no destructor runs for an object whose constructor throws.
    if (s_refCount < 0) {
        st.delayMutex.unlock();
        throw VtMediaLibException("nested delays not supported");
    }
    ++s_refCount;
}

void NotifyDelay::close() {
    DelayState& st = state();
    --s_refCount;
    // Nothing held back (most commands change nothing anyone waits to hear of): nothing to deliver.
    if (s_refCount <= 0 && st.subjects.empty()) {
        s_refCount = 0;
    } else if (s_refCount <= 0) {
        // From here open() refuses new scopes and isActive() answers false until the delivery is
        // over.
        s_refCount = -1;
        try {
            st.delivering = true;
            st.cursor = st.subjects.begin();
            while (st.cursor != st.subjects.end()) {
                st.cursorMoved = false;
                (*st.cursor)->notifyHelper(false);
                // Stepping on after removeSubject has already moved the cursor would skip a
                // subject: with A, B, C and A removed during its own delivery, the cursor already
                // stands at B.
                if (!st.cursorMoved)
                    ++st.cursor;
            }
        } catch (...) {
            st.delivering = false;
            s_refCount = 0;
            st.delayMutex.unlock();
            throw;
        }
        st.delivering = false;
        st.subjects.clear();
        st.collected.clear();
        s_refCount = 0;
    }
    st.delayMutex.unlock();
}

bool NotifyDelay::isActive() {
    DelayState& st = state();
    std::lock_guard lock(st.delayMutex);
    return s_refCount > 0;
}

void NotifyDelay::addSubject(Subject const* subject) {
    DelayState& st = state();
    std::lock_guard lock(st.delayMutex);
    if (st.collected.insert(subject).second)
        st.subjects.push_back(subject);
}

void NotifyDelay::removeSubject(Subject const* subject) {
    DelayState& st = state();
    std::lock_guard lock(st.delayMutex);
    if (st.collected.erase(subject) == 0)
        return;
    for (auto it = st.subjects.begin(); it != st.subjects.end();) {
        if (*it != subject) {
            ++it;
            continue;
        }
        // Erasing the element under the cursor would leave it dangling, so it takes the successor.
        // Other list iterators survive an erase, so removals elsewhere need no signal.
        if (st.delivering && it == st.cursor) {
            st.cursor = st.subjects.erase(it);
            st.cursorMoved = true;
            it = st.cursor;
        } else {
            it = st.subjects.erase(it);
        }
    }
}

void NotifyDelay::removeObserver(Observer* observer) {
    DelayState& st = state();
    std::lock_guard lock(st.delayMutex);
    for (Subject const* subject : st.subjects)
        subject->detach(observer);
}

} // namespace VtMediaLib
