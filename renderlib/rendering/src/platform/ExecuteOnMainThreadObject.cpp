#include "rendering/platform/ExecuteOnMainThreadObject.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <unistd.h>

namespace VtRenderLib {

void ExecuteOnMainThreadObject::executeOnMainThread(std::function<void()> function,
                                                    std::shared_ptr<void const> instance) {
    QCoreApplication* const application = QCoreApplication::instance();
    if (!application) {
        function();
        return;
    }
    // A queued call on the application object runs in its thread's event loop, in posting order.
    QMetaObject::invokeMethod(
        application, [function = std::move(function), instance = std::move(instance)]() { function(); },
        Qt::QueuedConnection);
}

bool ExecuteOnMainThreadObject::isMainThread() {
    QCoreApplication* const application = QCoreApplication::instance();
    if (application)
        return QThread::currentThread() == application->thread();
    // Without an event loop the main thread is the process's first thread, whose id is the process's.
    return gettid() == getpid();
}

} // namespace VtRenderLib
