/*
 * Finds the text for an undo or redo step: a name given to that one command, or a label worked out
 * from its class at run time. undoStepName and redoStepName pick the newest command that changes
 * the project and pass it to stepName, which asks the table of given names first and falls back to
 * kindName. nameNewestStep labels whatever is on top of the undo stack at that moment, so it has
 * to run after the edit and before another step is pushed. The table is one static map shared by
 * all histories, without a lock.
 */
#include "editor/core/project/StepNames.h"

#include "actionlib/commands/VtMediaLibZuCmd.h"
#include "actionlib/commands/ZuCommand.h"
#include "actionlib/commands/ZuCommandExecutor.h"
#include "editor/core/project/EditedHistory.h"
#include "editor/core/util/Localizer.h"
#include "medialib/commands/Command.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/CommandPair.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <iterator>
#include <map>
#include <typeinfo>

namespace VtEditor::StepNames {

namespace {

struct Named {
    std::weak_ptr<VtMediaLib::Command const> command;
    std::string name;
};

// By the command's address; an entry whose command went is dropped when it is next looked at or
// when a new name is given.
std::map<VtMediaLib::Command const*, Named>& names() {
    static std::map<VtMediaLib::Command const*, Named> table;
    return table;
}

std::string nameOf(std::shared_ptr<VtMediaLib::Command const> const& command) {
    if (!command)
        return std::string();
    auto& table = names();
    auto const found = table.find(command.get());
    if (found == table.end())
        return std::string();
    // Another command made where a gone one lived is not the named one.
    if (found->second.command.lock() != command) {
        // A dead entry locks to null, which differs from the non-null command asked for, so it is
        // dropped here just like one whose address now belongs to a newer command.
        table.erase(found);
        return std::string();
    }
    return found->second.name;
}

// The class of the object without its namespace, its template arguments and a "Cmd" ending
// ("VtMediaLib::SetAttributeValueCmd<float>" is "SetAttributeValue").
template <class T> std::string kindOf(T const& object) {
    // typeid on a reference to a polymorphic object gives the class it was made as, so a call
    // through the base class still finds the derived name.
    char const* const mangled = typeid(object).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. When it fails,
    // the mangled name goes through the same steps below.
    std::unique_ptr<char, void (*)(void*)> const demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The template arguments have to go before the namespace: they may hold "::" themselves, and
    // for "VtMediaLib::FooCmd<VtMediaLib::Bar>" the rfind below would otherwise leave "Bar>".
    if (std::size_t const open = name.find('<'); open != std::string::npos)
        name.erase(open);
    if (std::size_t const colon = name.rfind("::"); colon != std::string::npos)
        name.erase(0, colon + 2);
    // At most one ending is cut, and the size test keeps a class called just "Command" from ending
    // up with an empty name, which callers take to mean no name.
    for (char const* ending : {"Command", "Cmd"})
        if (name.size() > std::strlen(ending) && name.ends_with(ending)) {
            name.erase(name.size() - std::strlen(ending));
            break;
        }
    return name;
}

// What the Edit menu calls a step of each kind; a kind not listed is named by its words ("AddCaptions" is
// "Add Captions"), and one listed with no name (an update, a null step) names none.
std::map<std::string, std::string> const& kindNames() {
    // Keys are written as kindOf returns them, so a command class that is renamed loses its label
    // here and is spelled out in words. kindName compares with the text "Import", so that label
    // and the test there have to change together.
    static std::map<std::string, std::string> const table = {
        {"AddMedia", "Add Media"},
        {"AddMediaAtTime", "Add Media"},
        {"AddMediaOnTopAtTime", "Add Media"},
        {"AddMediaOnTopAtTimeAndPoint", "Add Media"},
        {"AddUnifiedMediasFromSource", "Add Media"},
        {"AddUnifiedMediasFromSourceAtPoint", "Add Media"},
        {"CloneAddMedias", "Add Media"},
        {"CloneAddLinkMedias", "Add Media"},
        {"VeltranoCloneAddMedias", "Add Media"},
        {"CloneMediaFromProject", "Add Media"},
        {"AddProjectAssetToTrackAsGroup", "Add Media"},
        {"LoadSource", "Import"},
        {"LoadSources", "Import"},
        {"LoadScreenSource", "Import"},
        {"AddSource", "Import"},
        {"UnloadSource", "Remove from Media Bin"},
        {"RemoveMedia", "Delete"},
        {"RemoveSelectMedia", "Delete"},
        {"RemoveRangeMedia", "Delete"},
        {"RemoveMediaAlone", "Delete"},
        {"RemoveSourceInstancesFromTimeline", "Delete"},
        {"Move", "Move"},
        {"SimpleMoveDraggedMedia", "Move"},
        {"MoveDraggedMediaToNewTrack", "Move"},
        {"DisplaceMediaOnUnifiedMixer", "Move"},
        {"Translate", "Move"},
        {"ShiftMediaLeftOnTrack", "Move"},
        {"ShiftMediaRightOnTrack", "Move"},
        {"TrimStart", "Trim"},
        {"TrimEnd", "Trim"},
        {"Split", "Split"},
        {"IntraMediaCut", "Split"},
        {"NewTrack", "Add Track"},
        {"NewVisualTrack", "Add Track"},
        {"NewAudioTrack", "Add Track"},
        {"NewImageTrack", "Add Track"},
        {"NewNamedTrack", "Add Track"},
        {"AddTimelinesTracks", "Add Track"},
        {"RemoveTrack", "Delete Track"},
        {"SwapTrackOrder", "Reorder Tracks"},
        {"AddEffect", "Add Effect"},
        {"InsertEffect", "Add Effect"},
        {"InsertEffectByName", "Add Effect"},
        {"RemoveEffect", "Remove Effect"},
        {"SwapEffectOrder", "Reorder Effects"},
        {"AddAction", "Add Animation"},
        {"AddExistingAction", "Add Animation"},
        {"RemoveAction", "Delete Animation"},
        {"RemoveAllActionsForMedia", "Delete Animations"},
        {"MoveAction", "Move Animation"},
        {"TrimActionStart", "Trim Animation"},
        {"TrimActionEnd", "Trim Animation"},
        {"AutoframeAddActionAtTime", "Add Zoom and Pan"},
        {"ReplaceActionWithAutoframeAtTime", "Add Zoom and Pan"},
        {"AutoframeAddActions", "Apply Automatic Zoom and Pan"},
        {"AutoframeAddActionsWithKeyFrames", "Apply Automatic Zoom and Pan"},
        {"AddLeftTransition", "Add Transition"},
        {"AddRightTransition", "Add Transition"},
        {"RemoveSelectedLeftEdgeTransition", "Delete Transition"},
        {"RemoveSelectedRightEdgeTransition", "Delete Transition"},
        {"RemoveDraggedLeftEdgeTransition", "Delete Transition"},
        {"RemoveDraggedRightEdgeTransition", "Delete Transition"},
        {"ZuChangeParameter", "Change Property"},
        {"KeyframeAddingZuChangeParameter", "Change Property"},
        {"CascadingZuChangeParameter", "Change Property"},
        {"ZuChangeVectorParameter", "Change Property"},
        {"ZuMultiChangeParameter", "Change Property"},
        {"CascadingZuMultiChangeParameter", "Change Property"},
        {"KeyframeAddingZuMultiChangeParameter", "Change Property"},
        {"SetAttributeValue", "Change Property"},
        {"ChangeEffectParameterRange", "Change Effect"},
        {"AddParameterKeyFrame", "Add Keyframe"},
        {"RemoveParameterKeyFrame", "Delete Keyframe"},
        {"MoveParameterKeyFrame", "Move Keyframe"},
        {"ChangeParameterKeyFrame", "Change Keyframe"},
        {"SetParameterKeyFrameInterpolater", "Change Interpolation"},
        {"Group", "Group"},
        {"UnGroup", "Ungroup"},
        {"Link", "Link"},
        {"AddLink", "Link"},
        {"Unlink", "Unlink"},
        {"RemoveLink", "Unlink"},
        {"UnlinkDraggedMedia", "Unlink"},
        {"UnlinkMediaAfterTimeOnMixer", "Unlink"},
        {"Stretch", "Change Speed"},
        {"BoundedStretch", "Change Speed"},
        {"DisplacingStretch", "Change Speed"},
        {"StretchTrimStart", "Change Speed"},
        {"StretchTrimEnd", "Change Speed"},
        {"Stretch100", "Reset Speed"},
        {"RippleMove", "Ripple Move"},
        {"SplittingRippleMove", "Ripple Move"},
        {"UnifiedSplittingRippleMove", "Ripple Move"},
        {"CutSelectClipping", "Cut"},
        {"CutRangeClipping", "Cut"},
        {"PasteClipping", "Paste"},
        {"PutClipping", "Paste"},
        {"InsertClipping", "Paste"},
        {"SeparateVideoAudio", "Separate Video and Audio"},
        {"ScaleMediaToFitCanvas", "Scale to Fit"},
        {"MoveMediaToFront", "Bring to Front"},
        {"MoveMediaToBack", "Send to Back"},
        {"MoveMediaForward", "Bring Forward"},
        {"MoveMediaBackward", "Send Backward"},
        {"ClearCaptionsOnMedia", "Clear Captions"},
        {"ClearCaptionsOnMixer", "Clear Captions"},
        {"ResizeCalloutToFitTextRect", "Resize Callout"},
        {"Null", ""},
        {"SaveSelection", ""},
        {"RefreshAction", ""},
        {"RecalculateAction", ""},
    };
    return table;
}

// "AddCaptions" as "Add Captions".
std::string words(std::string const& kind) {
    // A space goes in where a capital follows a character that is not one, so a run of capitals
    // stays together: "FitURLText" gives "Fit URLText". The casts are needed because isupper is
    // undefined for a negative char.
    std::string out;
    for (std::size_t i = 0; i < kind.size(); ++i) {
        if (i > 0 && std::isupper(static_cast<unsigned char>(kind[i])) &&
            !std::isupper(static_cast<unsigned char>(kind[i - 1])))
            out += ' ';
        out += kind[i];
    }
    return out;
}

template <class T> std::string nameOfKind(T const& object) {
    std::string const kind = kindOf(object);
    auto const found = kindNames().find(kind);
    // An entry found with an empty label must not fall through to words, or "Null" would show up
    // as a step name.
    return found != kindNames().end() ? found->second : words(kind);
}

// The step named by what it does: the command inside an action-layer step; of a combined step, its
// first command, unless that only imported the file the second placed.
std::string kindName(VtMediaLib::Command const& command) {
    // Wrappers are opened before the class is looked at, otherwise the label would be that of the
    // wrapper. The calls recurse, so a pair inside an executor inside a pair is resolved down to
    // its plain commands. Names given to inner commands are not consulted.
    if (auto const* zu = dynamic_cast<ZuMediaLib::ZuCommandExecutor const*>(&command)) {
        if (auto const* wrapped = dynamic_cast<ZuMediaLib::VtMediaLibZuCmd const*>(zu->command().get()))
            return wrapped->command() ? kindName(*wrapped->command()) : std::string();
        return zu->command() ? nameOfKind(*zu->command()) : std::string();
    }
    if (auto const* pair = dynamic_cast<VtMediaLib::CommandPair const*>(&command)) {
        std::string const first = pair->command1() ? kindName(*pair->command1()) : std::string();
        std::string const second = pair->command2() ? kindName(*pair->command2()) : std::string();
        // "Import" then "Add Media" gives "Add Media"; "Import" then an unnamed step stays
        // "Import"; "Move" then "Trim" gives "Move"; an unnamed first step gives way to the
        // second, even when that is empty too.
        return first.empty() || (first == "Import" && !second.empty()) ? second : first;
    }
    return nameOfKind(command);
}

std::string stepName(std::shared_ptr<VtMediaLib::Command const> const& command) {
    if (!command)
        return std::string();
    // An empty given name counts as none, so naming a step "" brings back the label of its kind.
    std::string const given = nameOf(command);
    return given.empty() ? kindName(*command) : given;
}

} // namespace

void nameNewestStep(VtMediaLib::CommandHistory const& history, std::string const& name) {
    std::shared_ptr<VtMediaLib::Command const> const newest = history.getCurrentUndoStackTop();
    if (!newest)
        return;
    auto& table = names();
    // Sweeping at each naming keeps the table from growing with dead commands, and clears an old
    // entry whose address the new command may have taken over.
    for (auto entry = table.begin(); entry != table.end();)
        entry = entry->second.command.expired() ? table.erase(entry) : std::next(entry);
    table[newest.get()] = Named{newest, name};
}

void runAsNamedStep(VtMediaLib::CommandHistory const& history, char const* name,
                    std::function<void()> const& edit) {
    // The pointer held here keeps the old top alive through the edit, so a new command cannot take
    // its address and pass for it in the comparison below.
    auto const top = history.getCurrentUndoStackTop();
    // An edit that pushes nothing leaves the same top, and the step before it keeps its name. Of
    // several commands pushed, the last gets the name; if the edit throws, none does.
    edit();
    if (history.getCurrentUndoStackTop() != top)
        nameNewestStep(history, Localizer::localizeString(name, "Undo"));
}

namespace {

// The newest step of the list that changes the project, from its back.
std::shared_ptr<VtMediaLib::Command const> newestEdit(VtMediaLib::CommandList const& steps) {
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
        if (!EditedHistory::changesNothing(**step))
            return *step;
    // For an empty list, or one of steps that change nothing, this null goes to stepName and comes
    // out as an empty string.
    return nullptr;
}

} // namespace

std::string undoStepName(VtMediaLib::CommandHistory const& history) {
    return stepName(newestEdit(history.undoStack()));
}

// The redo stack is searched from its back as well, so its back has to be the step that would be
// made again next.
std::string redoStepName(VtMediaLib::CommandHistory const& history) {
    return stepName(newestEdit(history.redoStack()));
}

} // namespace VtEditor::StepNames
