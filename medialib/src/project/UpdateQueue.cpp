#include "medialib/project/UpdateQueue.h"

#include "medialib/commands/UpdateCommand.h"
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"
#include "medialib/datatypes/NotifyDelay.h"
#include "vtlog/Log.h"

#include <exception>

namespace VtMediaLib {

UpdateQueue::UpdateScope::UpdateScope(UpdateQueue* queue, std::int32_t* count)
    : m_count(count), m_queue(queue), m_uncaughtAtOpen(std::uncaught_exceptions()) {
    ++*m_count;
}

UpdateQueue::UpdateScope::UpdateScope(UpdateScope const& other)
    : m_count(other.m_count), m_queue(other.m_queue), m_uncaughtAtOpen(std::uncaught_exceptions()) {
    ++*m_count;
}

UpdateQueue::UpdateScope::~UpdateScope() noexcept(false) {
    // The count stays raised while the drain runs, so that updates issued by running updates are
    // accepted and run in the same drain; it comes down whatever the drain does, so that a failed
    // update does not leave the queue believing a scope is still open.
    struct Lower {
        std::int32_t* count;
        ~Lower() { --*count; }
    } lower{m_count};
    // Inner scopes leave the drain to the outermost one; most commands issue no update at all.
    if (*m_count > 1 || m_queue->pendingCount() == 0)
        return;
    if (std::uncaught_exceptions() > m_uncaughtAtOpen) {
        // A command's failure is already on its way to the caller; a second one cannot travel with it.
        try {
            m_queue->stopUpdateScope();
        } catch (std::exception const& e) {
            VtLog::error("update command failed while another failure unwinds: ", e.what());
        } catch (...) {
            VtLog::error("update command failed while another failure unwinds");
        }
        return;
    }
    m_queue->stopUpdateScope();
}

UpdateQueue::IgnoreScope::IgnoreScope(UpdateQueue* queue, std::int32_t* count)
    : m_count(count), m_queue(queue) {
    ++*m_count;
}

UpdateQueue::IgnoreScope::IgnoreScope(IgnoreScope const& other)
    : m_count(other.m_count), m_queue(other.m_queue) {
    ++*m_count;
}

UpdateQueue::IgnoreScope::~IgnoreScope() {
    if (*m_count <= 1)
        m_queue->stopIgnoreScope();
    --*m_count;
}

UpdateQueue::UpdateQueue(CommandHandler* handler) : m_handler(handler) {}

UpdateQueue::~UpdateQueue() = default;

void UpdateQueue::update(std::shared_ptr<UpdateCommand> command) {
    if (m_ignoreCount > 0 || m_updateCount > 0)
        m_pending.push_back(std::move(command));
}

UpdateQueue::UpdateScope UpdateQueue::updateScope() {
    return UpdateScope(this, &m_updateCount);
}

UpdateQueue::IgnoreScope UpdateQueue::ignoreScope() {
    return IgnoreScope(this, &m_ignoreCount);
}

void UpdateQueue::stopUpdateScope() {
    ExecutingUpdateCommandsMode mode;
    while (!m_pending.empty()) {
        NotifyDelay delay;
        std::shared_ptr<UpdateCommand> next = m_pending.front();
        // Taken off before it runs: an update that fails would otherwise fail again at every drain
        // and hold back every update behind it.
        m_pending.pop_front();
        next->execute(m_handler);
    }
}

void UpdateQueue::stopIgnoreScope() {
    m_pending.clear();
}

} // namespace VtMediaLib
