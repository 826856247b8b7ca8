// An edit of whatever is selected, written as a visitor: the selection hands it each selected
// object in turn (ZuSelectedObjects::applyOperatorToSelectedObjects). `init` opens the operation's
// one undo step by executing a first command; every later command joins that step. A stack object
// of its caller, used once on the main thread.
#pragma once

#include "editor/core/selection/SelectedObject.h"

#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class SelectedObjectOperator {
public:
    explicit SelectedObjectOperator(std::shared_ptr<ZuMediaLib::ZuProject> project)
        : m_project(std::move(project)) {}
    virtual ~SelectedObjectOperator() = default;

    virtual void operator()(std::shared_ptr<VtMediaLib::Media const> clip) = 0;
    virtual void operator()(std::shared_ptr<VtMediaLib::Track const> track) = 0;
    virtual void operator()(std::shared_ptr<ZuMediaLib::Action const> action) = 0;
    virtual void operator()(std::shared_ptr<ZuMediaLib::EdgeTransition const> transition) = 0;
    virtual void operator()(std::shared_ptr<SelectedRegion const> region) = 0;
    // The kinds below are left alone unless an operator says otherwise.
    virtual void operator()(SelectedKeyFrame<std::string> marker);
    virtual void operator()(CalloutVectorNode const& node);
    virtual void operator()(std::shared_ptr<VtMediaLib::Effect const> effect);
    virtual void operator()(std::shared_ptr<ClipSpeedEffect const> clipSpeed);

    // Executes a null command, which opens the undo step of the whole operation.
    virtual void init();
    virtual void finalize() {}
    virtual bool cancelled() const { return m_cancelled; }

    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    // The selection stops visiting before the next entry; finalize still runs.
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    bool m_cancelled = false;
};

// An operator that only looks: it answers whether at least one selected object allows its command
// (ZuSelectedObjects::testSelectedObjects, which never calls init, finalize or cancelled, and stops
// at the first object after which the tester is valid).
class SelectedObjectTester : public SelectedObjectOperator {
public:
    using SelectedObjectOperator::SelectedObjectOperator;

    bool isValid() const { return m_valid; }
    void setIsValid(bool valid) { m_valid = valid; }

private:
    bool m_valid = false;
};

} // namespace VtEditor
