// The effect controls' list kind: the parameters of several effects of one name on one clip, read
// through the first and written to all in one command list.
#pragma once

#include "actionlib/commands/CommandListCmd.h"
#include "editor/core/properties/PropertyParameter.h"

#include <vector>

namespace VtEditor {

template <typename T> class AggregatePropertyParameter : public PropertyParameter<T> {
public:
    AggregatePropertyParameter() : PropertyParameter<T>(VtMediaLib::ParametricHolder()) {}

    void add(std::shared_ptr<PropertyParameter<T>> member) {
        if (member)
            m_members.push_back(std::move(member));
    }
    std::size_t size() const { return m_members.size(); }

    // The type's zero without members.
    T valueAtParametricTime(long long time) const override {
        return m_members.empty() ? T() : m_members.front()->valueAtParametricTime(time);
    }
    T valueAtGlobalTime(long long time) const override {
        return m_members.empty() ? T() : m_members.front()->valueAtGlobalTime(time);
    }
    ZuCommandPtr commandToSetValueAtGlobalTime(T const& value, long long time,
                                               bool changeAll) const override {
        auto list = ZuMediaLib::CommandListCmd::create();
        for (auto const& member : m_members)
            list->addCommand(member->commandToSetValueAtGlobalTime(value, time, changeAll));
        return list;
    }
    bool holdsOneValue() const override { return !m_members.empty() && m_members.front()->holdsOneValue(); }
    T heldValue() const override { return m_members.front()->heldValue(); }

private:
    std::vector<std::shared_ptr<PropertyParameter<T>>> m_members;
};

} // namespace VtEditor
