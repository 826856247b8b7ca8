// Collects the project's non-undoable update commands while an update or ignore scope is open and runs
// them, in the order issued, when the outermost update scope closes (or drops them when the outermost
// ignore scope closes). One per project, owned by it; no lock of its own: scopes are opened and closed
// on the project's editing thread, inside its command transactions.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

namespace VtMediaLib {

class CommandHandler;
class UpdateCommand;

class UpdateQueue {
public:
    // While open (this or any copy), updates are kept; when the last update scope closes they run.
    // Must not outlive its queue.
    class UpdateScope {
    public:
        UpdateScope(UpdateQueue* queue, std::int32_t* count);
        UpdateScope(UpdateScope const& other);
        UpdateScope& operator=(UpdateScope const&) = delete;
        // Passes on an update's exception, unless another exception is already unwinding.
        ~UpdateScope() noexcept(false);

    private:
        std::int32_t* m_count;
        UpdateQueue* m_queue;
        int m_uncaughtAtOpen;
    };

    // While open, updates are kept; when the last ignore scope closes every pending update is dropped.
    class IgnoreScope {
    public:
        IgnoreScope(UpdateQueue* queue, std::int32_t* count);
        IgnoreScope(IgnoreScope const& other);
        IgnoreScope& operator=(IgnoreScope const&) = delete;
        ~IgnoreScope();

    private:
        std::int32_t* m_count;
        UpdateQueue* m_queue;
    };

    // Every update runs with this handler (the owning project).
    explicit UpdateQueue(CommandHandler* handler);
    UpdateQueue(UpdateQueue const&) = delete;
    UpdateQueue& operator=(UpdateQueue const&) = delete;
    // Pending updates are dropped unrun.
    ~UpdateQueue();

    // Kept when a scope of either kind is open, else dropped.
    void update(std::shared_ptr<UpdateCommand> command);

    UpdateScope updateScope();
    IgnoreScope ignoreScope();

    // Runs the pending updates, each in its own notification delay, including those that running
    // updates issue. An update that throws is dropped, the ones behind it stay for the next drain,
    // and the exception passes on.
    void stopUpdateScope();
    // Drops every pending update.
    void stopIgnoreScope();

    std::size_t pendingCount() const { return m_pending.size(); }

private:
    CommandHandler* m_handler;
    std::list<std::shared_ptr<UpdateCommand>> m_pending;
    std::int32_t m_updateCount = 0;
    std::int32_t m_ignoreCount = 0;
};

} // namespace VtMediaLib
