/*
 * Checks when queued updates run, when they are dropped and what a failure leaves behind. Scopes
 * act when they are destroyed, so the braces in each test decide when the queue drains. Most
 * updates append a name to a shared list, which the tests compare with the expected order, and
 * pendingCount shows what is still waiting. Those recording updates also check that they receive
 * the queue's handler and that the executing mode is on while they run.
 */
#include "medialib/project/UpdateQueue.h"

#include "medialib/commands/UpdateCommand.h"
#include "medialib/datatypes/ExecutingUpdateCommandsMode.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace VtMediaLib;

namespace {

// An update that runs a function, so that tests can record and chain.
class UpdateQueueFunctionUpdate : public UpdateCommand {
public:
    explicit UpdateQueueFunctionUpdate(std::function<void(CommandHandler*)> run) : m_run(std::move(run)) {}
    std::string description() const override { return {}; }
    // The clone copies the function with its captures, so it acts on the same test object as the
    // original.
    UpdateQueueFunctionUpdate* clone() const override { return new UpdateQueueFunctionUpdate(m_run); }
    bool update(CommandHandler* handler) override {
        // An exception from the function is not caught here, which is how the failure tests make
        // an update fail.
        m_run(handler);
        return true;
    }
    void xmlName(XMLOptions&) const override {}
    void xmlAttributes(XMLOptions&) const override {}
    void xmlBody(XMLOptions&, int) const override {}

private:
    std::function<void(CommandHandler*)> m_run;
};

class UpdateQueueTest : public ::testing::Test {
protected:
    // Never called through: the queue only hands it on.
    CommandHandler* handler() { return reinterpret_cast<CommandHandler*>(&m_handlerStandIn); }

    std::shared_ptr<UpdateCommand> recording(std::string name) {
        // The name is captured by value because the update runs long after this call has returned.
        return std::make_shared<UpdateQueueFunctionUpdate>([this, name](CommandHandler* h) {
            ran.push_back(name);
            EXPECT_EQ(h, handler());
            EXPECT_TRUE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
        });
    }

    // Only its address is used, as a recognizable handler pointer.
    int m_handlerStandIn = 0;
    std::vector<std::string> ran;
    // Declared last, so it is destroyed first, while the list that its updates write to still
    // exists.
    UpdateQueue queue{handler()};
};

TEST_F(UpdateQueueTest, AnUpdateOutsideEveryScopeIsDropped) {
    queue.update(recording("a"));
    // Opening and closing a scope later runs nothing, so the update was dropped and not merely
    // delayed.
    EXPECT_EQ(queue.pendingCount(), 0u);
    { auto scope = queue.updateScope(); }
    EXPECT_TRUE(ran.empty());
}

TEST_F(UpdateQueueTest, UpdatesRunInOrderWhenTheOutermostScopeCloses) {
    {
        auto outer = queue.updateScope();
        queue.update(recording("a"));
        {
            // Closing this inner scope leaves both updates waiting, because the outer one is still
            // open.
            auto inner = queue.updateScope();
            queue.update(recording("b"));
        }
        EXPECT_TRUE(ran.empty());
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
    EXPECT_FALSE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());
}

TEST_F(UpdateQueueTest, AnUpdateIssuedByARunningUpdateRunsInTheSameDrainAfterThePendingOnes) {
    {
        auto scope = queue.updateScope();
        queue.update(std::make_shared<UpdateQueueFunctionUpdate>([this](CommandHandler*) {
            ran.push_back("first");
            // Issued while the queue is draining, this update is still accepted and goes to the
            // end, behind "second", which was already waiting.
            queue.update(recording("issued"));
        }));
        queue.update(recording("second"));
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "issued"}));
}

TEST_F(UpdateQueueTest, ACopiedScopeKeepsTheScopeOpen) {
    std::optional<UpdateQueue::UpdateScope> copy;
    {
        auto scope = queue.updateScope();
        // The copy holds the scope open by itself, so leaving the block drains nothing and the
        // reset below does.
        copy.emplace(scope);
        queue.update(recording("a"));
    }
    EXPECT_TRUE(ran.empty());
    copy.reset();
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
}

TEST_F(UpdateQueueTest, IgnoreScopesDropAndUpdateScopesRunWhateverIsPending) {
    {
        auto ignore = queue.ignoreScope();
        queue.update(recording("dropped"));
    }
    EXPECT_EQ(queue.pendingCount(), 0u);

    {
        auto ignore = queue.ignoreScope();
        // An ignore scope accepts updates while it is open. The update scope closed inside it runs
        // them, so nothing is left for the ignore scope to drop.
        queue.update(recording("inside ignore"));
        { auto scope = queue.updateScope(); }
        EXPECT_EQ(ran, (std::vector<std::string>{"inside ignore"}));
    }

    {
        auto scope = queue.updateScope();
        // The reverse nesting: the ignore scope drops even what was queued before it opened, so
        // the outer close finds nothing and the list keeps its single entry.
        queue.update(recording("before ignore"));
        { auto ignore = queue.ignoreScope(); }
    }
    EXPECT_EQ(ran, (std::vector<std::string>{"inside ignore"}));
}

TEST_F(UpdateQueueTest, AFailingUpdateStopsTheDrainAndTheQueueStaysUsable) {
    auto failing = std::make_shared<UpdateQueueFunctionUpdate>(
        [](CommandHandler*) { throw std::runtime_error("update failed"); });
    try {
        // The scope must be inside the try block, since the exception comes out of its destructor
        // at the closing brace.
        auto scope = queue.updateScope();
        queue.update(recording("a"));
        queue.update(failing);
        queue.update(recording("b"));
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "update failed");
    }
    // The drain stopped at the failing update, so "b" has not run, and the executing mode was
    // switched off although the drain ended by an exception.
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(ExecutingUpdateCommandsMode::isExecutingUpdateCommands());

    // The failed update is gone; the one behind it runs at the next outermost close.
    queue.update(recording("dropped, no scope open"));
    { auto scope = queue.updateScope(); }
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
}

TEST_F(UpdateQueueTest, AFailingUpdateWhileAnotherFailureUnwindsDoesNotEndTheProcess) {
    auto failing = std::make_shared<UpdateQueueFunctionUpdate>(
        [](CommandHandler*) { throw std::runtime_error("update failed"); });
    try {
        auto scope = queue.updateScope();
        queue.update(failing);
        // The scope now closes during unwinding. A second exception leaving its destructor would
        // call std::terminate, so the update's failure must stay inside and the first exception
        // arrives.
        throw std::logic_error("command failed");
    } catch (std::logic_error const& e) {
        EXPECT_STREQ(e.what(), "command failed");
    }
    { auto scope = queue.updateScope(); }
    EXPECT_EQ(queue.pendingCount(), 0u);
}

} // namespace
