// Which view of the properties panel a project window shows (media, animations, audio, automatic
// zoom-and-pan). Observable: the timeline's controllers and the panel follow it, the window's view
// button changes it. Lives as long as its window; main thread only.
#pragma once

#include "medialib/datatypes/Subject.h"

#include <memory>
#include <string>

namespace ZuMediaLib {
class Action;
}

namespace VtEditor {

class ProjectViewController;

class SharedProjectViewState : public VtMediaLib::Subject {
public:
    static std::string const MediaViewName;
    static std::string const ActionViewName;
    static std::string const AudioViewName;
    static std::string const AutoframeViewName;

    // The controller (the main editor window) is not owned.
    explicit SharedProjectViewState(ProjectViewController* controller) : m_controller(controller) {}
    ~SharedProjectViewState() override = default;

    // Stores the name and notifies, also when it did not change.
    virtual void selectViewNamed(std::string const& name);
    virtual void showActionProperties() {}
    virtual void showAutoframeProperties() {}
    virtual void showAudioProperties() {}
    // Has the controller show the action's properties, then notifies.
    virtual void showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const> action);

    std::string selectedViewName() const { return m_selectedViewName; }

private:
    ProjectViewController* m_controller;
    std::string m_selectedViewName;
};

// The window's side of the view state.
class ProjectViewController {
public:
    virtual ~ProjectViewController() = default;
    virtual void showPropertiesForAction(std::shared_ptr<ZuMediaLib::Action const> action) = 0;
};

} // namespace VtEditor
