#include "renderlib/platform/ExecuteOnMainThreadObject.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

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
    return !application || QThread::currentThread() == application->thread();
}

} // namespace VtRenderLib
