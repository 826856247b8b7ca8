#include "editor/qt/scripting/AppleScriptPropertySet.h"

#include "editor/core/project/StepNames.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/project/Project.h"
#include "vtlog/Log.h"

#include <cctype>
#include <exception>
#include <map>
#include <utility>

namespace VtEditor {

namespace {

AppleScriptPropertySet* s_current = nullptr;

// The names that say more than a property's words, by interface ("" for any) and property.
std::map<std::pair<QString, QString>, std::string> const& ownNames() {
    static std::map<std::pair<QString, QString>, std::string> const table = {
        {{"Media", "time"}, "Move"},
        {{"Media", "endTime"}, "Trim"},
        {{"Media", "name"}, "Rename Clip"},
        {{"Project", "width"}, "Canvas Size"},
        {{"Project", "height"}, "Canvas Size"},
        {{"DropShadow", "offset"}, "Shadow Offset"},
        {{"DropShadow", "blur"}, "Shadow Blur"},
        {{"DropShadow", "color"}, "Shadow Color"},
        {{"", "x"}, "Position"},
        {{"", "y"}, "Position"},
        {{"", "z"}, "Position"},
        {{"", "zRotation"}, "Rotation"},
        {{"", "yRotation"}, "Rotation"},
        {{"", "scale"}, "Scale"},
        {{"", "xScale"}, "Scale"},
        {{"", "yScale"}, "Scale"},
        {{"", "leftCrop"}, "Crop"},
        {{"", "topCrop"}, "Crop"},
        {{"", "rightCrop"}, "Crop"},
        {{"", "bottomCrop"}, "Crop"},
    };
    return table;
}

// "opacity" as "Opacity", "playheadTime" as "Playhead Time".
std::string words(QString const& property) {
    std::string const name = property.toStdString();
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto const c = static_cast<unsigned char>(name[i]);
        if (i == 0)
            out += static_cast<char>(std::toupper(c));
        else {
            if (std::isupper(c) && !std::isupper(static_cast<unsigned char>(name[i - 1])))
                out += ' ';
            out += name[i];
        }
    }
    return out;
}

} // namespace

AppleScriptPropertySet::AppleScriptPropertySet(QString const& interface, QString const& property)
    : m_stepName(stepNameFor(interface, property)), m_outer(std::exchange(s_current, this)) {}

AppleScriptPropertySet::~AppleScriptPropertySet() {
    s_current = m_outer;
    if (!m_finished)
        takeBack();
}

AppleScriptPropertySet* AppleScriptPropertySet::current() {
    return s_current;
}

void AppleScriptPropertySet::changeBegins(std::shared_ptr<VtMediaLib::Project> const& project,
                                          std::string const& stepName) {
    if (m_project || !project)
        return;
    m_project = project;
    m_before = std::make_unique<VtMediaLib::CommandHistoryState>(project->commandState());
    m_firstStepName = stepName;
}

void AppleScriptPropertySet::finish(bool unchanged) {
    m_finished = true;
    if (!m_project)
        return;
    if (unchanged) {
        takeBack();
        return;
    }
    // The steps made since the set began, newest first down to the history's top before it.
    auto const history = m_project->commandHistory();
    VtMediaLib::CommandList const& undo = history->undoStack();
    std::size_t made = 0;
    bool found = !m_before->undoTop();
    for (auto step = undo.rbegin(); step != undo.rend(); ++step) {
        if (*step == m_before->undoTop()) {
            found = true;
            break;
        }
        ++made;
    }
    // A history trimmed to its limit meanwhile no longer holds the top it had: its steps stay apart.
    if (!found || made < 2)
        return;
    for (std::size_t i = 1; i < made; ++i)
        m_project->combineLastCommands();
    if (!m_firstStepName.empty())
        StepNames::nameNewestStep(*history, m_firstStepName);
}

std::string AppleScriptPropertySet::stepNameFor(QString const& interface, QString const& property) {
    auto const& table = ownNames();
    for (auto const& key : {std::make_pair(interface, property), std::make_pair(QString(), property)}) {
        auto const found = table.find(key);
        if (found != table.end())
            return found->second;
    }
    return words(property);
}

void AppleScriptPropertySet::takeBack() {
    if (!m_project)
        return;
    std::shared_ptr<VtMediaLib::Project> const project = std::move(m_project);
    // A write whose changes made no step leaves the history as it was.
    if (project->commandHistory()->getCurrentUndoStackTop() == m_before->undoTop())
        return;
    // Called from the destructor too, while a write's error is on its way to the script.
    try {
        project->restoreCommandState(*m_before);
    } catch (std::exception const& error) {
        VtLog::error("taking back a property set: ", error.what());
    }
}

} // namespace VtEditor
