// Waits on the main event loop for one keyword of a KeywordWatcher, with a time-out after which a
// question decides whether to wait again (for another full time-out) or to give up. Exactly one of
// the two actions runs at the end of a wait (found, or given up), none when the wait is aborted. One
// wait at a time: a new wait ends the pending one as abort() does. Main thread only.
#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace VtEditor {

class KeywordWatcher;
class AsyncKeywordWaiterImpl;

class AsyncKeywordWaiter {
public:
    AsyncKeywordWaiter();
    ~AsyncKeywordWaiter();
    AsyncKeywordWaiter(AsyncKeywordWaiter const&) = delete;
    AsyncKeywordWaiter& operator=(AsyncKeywordWaiter const&) = delete;

    void wait(std::shared_ptr<KeywordWatcher> watcher, QString const& keyword, double timeoutSeconds,
              std::function<bool()> keepWaiting, std::function<void()> giveUp, std::function<void()> found);
    // Ends a pending wait without running either action; nothing when none is pending.
    void abort();
    bool isWaiting() const;

private:
    std::unique_ptr<AsyncKeywordWaiterImpl> m_impl;
};

} // namespace VtEditor
