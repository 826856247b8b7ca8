#include "editor/qt/documents/DocumentReadThread.h"

#include "editor/core/project/ReadingMemory.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <exception>
#include <pthread.h>
#include <thread>

namespace VtEditor {

DocumentReadThread::Outcome DocumentReadThread::run(std::function<void()> const& read,
                                                    std::function<bool()> const& quitting) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    bool const turnsEvents = QCoreApplication::instance() != nullptr;
    std::thread reading([&] {
        pthread_setname_np(pthread_self(), "ProjectRead");
        ReadingMemory::preferLargePages();
        try {
            read();
        } catch (...) {
            // Carried over to the calling thread, which reports it as it always has.
            failure = std::current_exception();
        }
        done.store(true);
        if (turnsEvents)
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    bool abandoned = false;
    if (turnsEvents) {
        // The reading mostly starts inside the delivery of a queued event (a script's call). The
        // events queued behind that one, a read another script sent with the call among them, are
        // seen by the loop only once it is woken: without that they waited for the reading's end.
        if (QAbstractEventDispatcher* const dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        // A quit ends every event loop of the thread, this one too, before the reading is done; a loop
        // started after that returns at once.
        loop.exec();
        abandoned = !done.load();
    }
    reading.join();
    if (abandoned && quitting())
        return Outcome::Abandoned;
    if (failure)
        std::rethrow_exception(failure);
    return Outcome::Read;
}

} // namespace VtEditor
