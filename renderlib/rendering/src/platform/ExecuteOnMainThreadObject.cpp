#include "rendering/platform/ExecuteOnMainThreadObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <deque>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace VtRenderLib {

namespace {

// The calls handed to the main thread, in posting order, each woken by one posted event. The call
// crosses in this queue under its lock, and the event only says that one is waiting: Qt's own event
// queue synchronises through locks that ThreadSanitizer does not see, so a call carried inside the
// event looked to it like memory shared without a lock.
class MainThreadMailbox : public QObject {
public:
    void post(std::function<void()> function, std::shared_ptr<void const> instance) {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_calls.push_back({std::move(function), std::move(instance)});
        // Made under the lock, so that the main thread, which takes the lock before the event is
        // freed, is known to come after it.
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

protected:
    // Each posted event runs the oldest call waiting; the event itself is not read.
    bool event(QEvent*) override {
        Call call;
        {
            std::lock_guard<std::mutex> const lock(m_mutex);
            if (m_calls.empty())
                return true;
            call = std::move(m_calls.front());
            m_calls.pop_front();
        }
        call.function();
        return true;
    }

private:
    struct Call {
        std::function<void()> function;
        std::shared_ptr<void const> instance;
    };
    std::mutex m_mutex;
    std::deque<Call> m_calls;
};

// The mailbox of the application object's thread, made on first use and going with the application.
MainThreadMailbox* mailbox(QCoreApplication* application) {
    static std::mutex made;
    static QPointer<MainThreadMailbox> shown;
    std::lock_guard<std::mutex> const lock(made);
    if (!shown || shown->parent() != application) {
        auto* box = new MainThreadMailbox();
        box->moveToThread(application->thread());
        box->setParent(application);
        shown = box;
    }
    return shown.data();
}

} // namespace

void ExecuteOnMainThreadObject::executeOnMainThread(std::function<void()> function,
                                                    std::shared_ptr<void const> instance) {
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) {
        function();
        return;
    }
    // A queued call runs in the main thread's event loop, in posting order.
    mailbox(application)->post(std::move(function), std::move(instance));
}

bool ExecuteOnMainThreadObject::isMainThread() {
    QCoreApplication* const application = QCoreApplication::instance();
    if (application)
        return QThread::currentThread() == application->thread();
    // Without an event loop the main thread is the process's first thread, whose id is the process's.
    return gettid() == getpid();
}

} // namespace VtRenderLib
