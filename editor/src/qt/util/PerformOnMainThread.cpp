#include "editor/qt/util/PerformOnMainThread.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

namespace VtEditor {

void afterDelayPerformOnMainThread(double delaySeconds, std::function<void()> function) {
    int const delayMs = delaySeconds > 0 ? int(std::lround(delaySeconds * 1000.0)) : 0;
    // The timer lives on the calling thread; when it fires the function is posted to the main thread.
    QTimer::singleShot(delayMs, [function = std::move(function)] {
        QMetaObject::invokeMethod(QCoreApplication::instance(), function, Qt::QueuedConnection);
    });
}

} // namespace VtEditor
