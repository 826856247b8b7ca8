// The tutorials behind the editor's areas: a context-menu item on an area's widget that opens the
// help topic of the area's tag, and the fixed tags themselves. The platform derives the manager and
// shows the topic; the factory makes the process's one manager. Main thread only.
#pragma once

#include <map>
#include <string>

namespace VtEditor {

class MenuItem;
class Widget;

class UserAssistanceManager {
public:
    virtual ~UserAssistanceManager() = default;

    // Through the process's manager; false when there is none.
    static bool addHelpWithTagToWidget(Widget* widget, std::string const& tag);
    // Opens the topic through the process's manager; nothing when there is none.
    static void showHelpWithTag(std::string const& tag);
    // Adds the tutorials item to the widget's context menu (one per widget, the latest kept); false
    // when the widget gave no item.
    bool addHelpMenuToWidget(Widget* widget, std::string const& tag);
    // Counts a tutorial use, then opens the topic.
    void showHelpForTag(std::string const& tag) const;

    static std::string canvasTag();
    static std::string propertiesTag();
    static std::string recorderTag();
    static std::string timelineTag();
    static std::string annotationsTag();
    static std::string mediaTag();
    static std::string animationsTag();
    static std::string transitionsTag();
    static std::string videoFXTag();
    static std::string audioFXTag();
    static std::string cursorFXTag();
    static std::string captionsTag();
    static std::string mainTag();
    static std::string gettingStartedTag();

protected:
    virtual void impShowHelpForTag(std::string const& tag) const = 0;

private:
    std::map<Widget*, MenuItem*> m_helpItems;
};

} // namespace VtEditor
