// The editor's tutorials: attaches a tutorial entry to the context menu of an editor area and opens
// the help topic behind a tag. The platform subclass opens the topic; the process has one manager,
// from the editor-object factory. Main thread only.
#pragma once

#include <map>
#include <string>

namespace VtEditor {

class MenuItem;
class Widget;

class UserAssistanceManager {
public:
    virtual ~UserAssistanceManager() = default;

    // Opens the topic of the tag.
    virtual void impShowHelpForTag(std::string const& tag) const = 0;

    static std::string timelineTag() { return "urlForTutorialViewerTimeline"; }
    static std::string captionsTag() { return "urlForTutorialViewerCaptions"; }
    static std::string canvasTag() { return "urlForTutorialViewerCanvas"; }

    // Through the process's manager; false when there is none.
    static bool addHelpWithTagToWidget(Widget* widget, std::string const& tag);
    // Adds the tutorial entry of the tag to the widget's context menu; whether the widget gave an
    // item.
    bool addHelpMenuToWidget(Widget* widget, std::string const& tag);
    void showHelpForTag(std::string const& tag) const;

private:
    std::map<Widget*, MenuItem*> m_helpItems;
};

} // namespace VtEditor
