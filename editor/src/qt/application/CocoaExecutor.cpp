#include "editor/qt/application/CocoaExecutor.h"

#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

namespace VtEditor {

CocoaExecutor::CocoaExecutor() : m_mainThread(std::this_thread::get_id()) {}

CocoaExecutor::~CocoaExecutor() = default;

void CocoaExecutor::execute(std::function<void()> const& function,
                            std::shared_ptr<ExecutionGuard> const& guard) {
    if (guard && !guard->isSafe())
        return;
    if (function)
        function();
}

void CocoaExecutor::executeOnMainThread(std::function<void()> function, std::shared_ptr<ExecutionGuard> guard,
                                        bool wait) {
    if (wait && isOnMainThread()) {
        execute(function, guard);
        return;
    }
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) {
        VtLog::error("CocoaExecutor: no application object; a call for the main thread is dropped");
        return;
    }
    // Each call carries its own copies of the function and the guard.
    auto carrier = [function = std::move(function), guard = std::move(guard)] { execute(function, guard); };
    // Qt delivers queued calls to one object in the order they were posted; a blocking call
    // returns when it has run or when the application object went away with it unrun.
    QMetaObject::invokeMethod(application, std::move(carrier),
                              wait ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
}

void CocoaExecutor::executeOnNewThread(std::function<void()> function) {
    std::thread(std::move(function)).detach();
}

bool CocoaExecutor::isOnMainThread() const {
    return std::this_thread::get_id() == m_mainThread;
}

bool CocoaExecutor::isMainThread() const {
    return isOnMainThread();
}

void CocoaExecutor::post(std::function<void()> task) {
    executeOnMainThread(std::move(task), nullptr, false);
}

} // namespace VtEditor
