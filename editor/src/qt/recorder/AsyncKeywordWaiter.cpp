#include "editor/qt/recorder/AsyncKeywordWaiter.h"

#include "editor/qt/recorder/KeywordWatcher.h"
#include "medialib/datatypes/Observer.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace VtEditor {

namespace {

// An observer whose update runs a stored function. The function may destroy the observer: it is
// copied out first and nothing of the object is touched afterwards.
class FuncObserver : public VtMediaLib::Observer {
public:
    explicit FuncObserver(std::function<void()> function) : m_function(std::move(function)) {}
    void observerUpdate() override {
        std::function<void()> const function = m_function;
        function();
    }

private:
    std::function<void()> m_function;
};

} // namespace

class AsyncKeywordWaiterImpl {
public:
    AsyncKeywordWaiterImpl() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { timedOut(); });
    }

    void wait(std::shared_ptr<KeywordWatcher> watcher, QString const& keyword, double timeoutSeconds,
              std::function<bool()> keepWaiting, std::function<void()> giveUp, std::function<void()> found) {
        abort();
        ++m_generation;
        m_watcher = std::move(watcher);
        m_timeoutSeconds = timeoutSeconds;
        m_keepWaiting = std::move(keepWaiting);
        m_giveUp = std::move(giveUp);
        m_found = std::move(found);
        m_observer = std::make_unique<FuncObserver>([this] { foundKeyword(); });
        m_watcher->addObserver(keyword, m_observer.get());
        arm();
    }

    void abort() {
        if (m_observer) {
            m_watcher->removeObserver(m_observer.get());
            m_observer.reset();
            m_watcher.reset();
        }
        m_timer.stop();
    }

    bool isWaiting() const { return m_observer != nullptr; }

private:
    void arm() {
        // QTimer counts whole milliseconds in an int: a longer time-out waits as long as it can.
        double const ms =
            std::min(std::ceil(m_timeoutSeconds * 1000.0), double(std::numeric_limits<int>::max()));
        m_timer.start(int(std::max(ms, 0.0)));
    }

    // Inside the watcher's notification: the keyword arrived.
    void foundKeyword() {
        m_watcher->removeObserverLater(m_observer.get());
        // The observer's own update is running: it is let go only once that call has returned.
        std::unique_ptr<FuncObserver> const running = std::move(m_observer);
        m_watcher.reset();
        m_timer.stop();
        std::function<void()> const found = m_found;
        found();
        (void)running;
    }

    void timedOut() {
        unsigned const generation = m_generation;
        std::function<bool()> const keepWaiting = m_keepWaiting;
        bool const again = keepWaiting();
        // The question may run an alert, during which the wait can be aborted, found or replaced.
        if (generation != m_generation || !m_observer)
            return;
        if (again) {
            arm();
            return;
        }
        std::function<void()> const giveUp = m_giveUp;
        giveUp();
        if (generation != m_generation || !m_observer)
            return;
        m_watcher->removeObserver(m_observer.get());
        m_observer.reset();
        m_watcher.reset();
    }

    std::shared_ptr<KeywordWatcher> m_watcher;
    double m_timeoutSeconds = 0.0;
    std::function<bool()> m_keepWaiting;
    std::function<void()> m_giveUp;
    std::function<void()> m_found;
    std::unique_ptr<FuncObserver> m_observer;
    QTimer m_timer;
    unsigned m_generation = 0;
};

AsyncKeywordWaiter::AsyncKeywordWaiter() : m_impl(std::make_unique<AsyncKeywordWaiterImpl>()) {}

AsyncKeywordWaiter::~AsyncKeywordWaiter() {
    m_impl->abort();
}

void AsyncKeywordWaiter::wait(std::shared_ptr<KeywordWatcher> watcher, QString const& keyword,
                              double timeoutSeconds, std::function<bool()> keepWaiting,
                              std::function<void()> giveUp, std::function<void()> found) {
    m_impl->wait(std::move(watcher), keyword, timeoutSeconds, std::move(keepWaiting), std::move(giveUp),
                 std::move(found));
}

void AsyncKeywordWaiter::abort() {
    m_impl->abort();
}

bool AsyncKeywordWaiter::isWaiting() const {
    return m_impl->isWaiting();
}

} // namespace VtEditor
