/*
 * Checks how a value holder tells its observers of a change, with shared project pointers as the
 * values. Listeners share one log of names, which shows the order of calls, and each keeps the old
 * and new values along with what the holder returned during the call.
 */
#include "editor/core/project/ValueHolder.h"

#include "actionlib/ZuProject.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using VtEditor::ValueChangeObserver;
using VtEditor::ValueHolder;
using ProjectPtr = std::shared_ptr<ZuMediaLib::ZuProject>;

namespace {

// Notes every change it hears with the value the holder had at that moment.
class Listener : public ValueChangeObserver<ProjectPtr> {
public:
    // Keeps references to the log and the holder, so both must outlive the listener.
    Listener(std::string name, std::vector<std::string>& heard, ValueHolder<ProjectPtr> const& holder)
        : m_name(std::move(name)), m_heard(heard), m_holder(holder) {}
    void valueChangeUpdate(ProjectPtr const& oldValue, ProjectPtr const& newValue) override {
        changes.emplace_back(oldValue, newValue);
        // Asks the holder itself instead of using the arguments, which shows whether it has
        // switched yet.
        heldWhileTold.push_back(m_holder.value());
        m_heard.push_back(m_name);
    }
    std::vector<std::pair<ProjectPtr, ProjectPtr>> changes;
    std::vector<ProjectPtr> heldWhileTold;

private:
    std::string m_name;
    std::vector<std::string>& m_heard;
    ValueHolder<ProjectPtr> const& m_holder;
};

TEST(ValueHolderTest, ObserversHearOldAndNewProjectInRegistrationOrderBeforeTheHolderKeepsIt) {
    ProjectPtr const a = ZuMediaLib::ZuProject::create(30, 1);
    ProjectPtr const b = ZuMediaLib::ZuProject::create(25, 1);
    ValueHolder<ProjectPtr> holder;
    std::vector<std::string> heard;
    Listener first("first", heard, holder);
    Listener second("second", heard, holder);
    holder.addObserver(&first);
    holder.addObserver(&second);

    holder.setValue(a);
    holder.setValue(b);

    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second", "first", "second"}));
    // Guards the indexing below.
    ASSERT_EQ(first.changes.size(), 2u);
    EXPECT_EQ(first.changes[0], std::make_pair(ProjectPtr(), a));
    EXPECT_EQ(first.changes[1], std::make_pair(a, b));
    // During the change to a the holder still held null, and during the change to b it still held
    // a.
    EXPECT_EQ(first.heldWhileTold, (std::vector<ProjectPtr>{nullptr, a}));
    EXPECT_EQ(holder.value(), b);

    holder.removeObserver(&first);
    // Null is a value like any other: the remaining observer hears b replaced by null.
    holder.setValue(nullptr);
    EXPECT_EQ(first.changes.size(), 2u);
    ASSERT_EQ(second.changes.size(), 3u);
    EXPECT_EQ(second.changes[2], std::make_pair(b, ProjectPtr()));
    EXPECT_EQ(holder.value(), nullptr);
}

} // namespace
