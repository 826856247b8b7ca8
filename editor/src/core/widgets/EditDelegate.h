// The edit menu of one open project that acts on the selection as a whole or at the playhead:
// selecting all, none, the neighbours or everything from the playhead to the end (beginning) of the
// clips under it; splitting at the playhead; removing every action, filter, transition or cursor
// effect of one kind from the selected clips; adding an effect by name. Each edit has a test the
// menu validation asks. The main editor window makes it on first use and deletes it; the timeline
// controller and the object factory outlive it. Main thread only.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class Effect;
class Effectable;
class Media;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ActionBin;
class EdgeTransitionBin;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractEditorObjectFactory;
class TimelineController;
class ZuSelectedObjects;

class EditDelegate {
public:
    // Owned by the caller.
    static EditDelegate* create(TimelineController* timelineController,
                                std::shared_ptr<ZuSelectedObjects> selection,
                                std::shared_ptr<ZuMediaLib::ZuProject> project,
                                AbstractEditorObjectFactory* objectFactory);

    EditDelegate(TimelineController* timelineController, std::shared_ptr<ZuSelectedObjects> selection,
                 std::shared_ptr<ZuMediaLib::ZuProject> project, AbstractEditorObjectFactory* objectFactory);
    ~EditDelegate();
    EditDelegate(EditDelegate const&) = delete;
    EditDelegate& operator=(EditDelegate const&) = delete;

    // --- selecting -------------------------------------------------------------------------------
    void selectAllMedia();
    void deselectAllMedia();
    void selectSucceedingMedia();
    void selectPrecedingMedia();
    bool selectableSucceedingMedia() const;
    bool selectablePrecedingMedia() const;
    int numSelectedObjects() const;
    // The region from the playhead to the furthest end (back to the earliest start) of the clips under
    // it, over the tracks from the first to the last that has one; the tests answer whether any track
    // has a clip under the playhead.
    void selectToEndOfMedias();
    bool canSelectToEndOfMedias() const;
    void selectToBeginningOfMedias();
    bool canSelectToBeginningOfMedias() const;

    // --- splitting: a failure is shown in an error dialog, not passed on -------------------------
    void splitAllMediaAtPlayhead();
    void splitSelectedMediaAtPlayhead();
    bool splittableMediaAtPlayhead() const;
    bool splittableSelectedMediaAtPlayhead() const;

    // --- removing by kind from the selected clips, each call one undo step -----------------------
    // When a command fails, the step is taken back (model, history and selection as before) and the
    // failure passes on.
    void removeVideoAllActions();
    bool canRemoveVideoAllActions() const;
    void removeRecordingAllActions();
    bool canRemoveRecordingAllActions() const;
    void removeAudioAllActions();
    bool canRemoveAudioAllActions() const;
    void removeVideoAllFilters();
    bool canRemoveVideoAllFilters() const;
    void removeAudioAllFilters();
    bool canRemoveAudioAllFilters() const;
    void removeVideoAllTransitions();
    bool canRemoveVideoAllTransitions() const;
    void removeAudioAllTransitions();
    bool canRemoveAudioAllTransitions() const;
    // Of the selected screen recordings that have cursor effects.
    void removeAllCursorFX();
    bool canRemoveAllCursorFX() const;

    // --- effects by name -------------------------------------------------------------------------
    // Whether the effect fits at the playhead on a clip selected itself; the add also reaches the
    // clips of selected actions, effects, clip speeds and transitions.
    bool canAddEffectWithName(std::string const& name) const;
    void addEffectWithName(std::string const& name);

private:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaList = std::list<MediaPtr>;
    enum class FilterKind { Video, Audio, Cursor };
    enum class SelectToward { End, Beginning };

    MediaList videoMedia() const;
    MediaList audioMedia() const;

    // The step is named for the menu's item: the animations', the audio actions' or the zoom and pans'.
    void removeActions(MediaList const& clips, std::shared_ptr<ZuMediaLib::ActionBin const> const& bin,
                       char const* stepName);
    static bool hasActions(MediaList const& clips, std::shared_ptr<ZuMediaLib::ActionBin const> const& bin);
    // Whether an effect of that name is of the kind, and the clip's effects of the kind in index order.
    static bool isOfKind(std::string const& name, FilterKind kind);
    static std::vector<std::shared_ptr<VtMediaLib::Effect const>>
    effectsOfKind(VtMediaLib::Effectable const& clip, FilterKind kind);
    void removeFilters(MediaList const& clips, FilterKind kind);
    static bool hasFilters(MediaList const& clips, FilterKind kind);
    void removeTransitions(MediaList const& clips,
                           std::shared_ptr<ZuMediaLib::EdgeTransitionBin const> const& bin);
    static bool hasTransitions(MediaList const& clips,
                               std::shared_ptr<ZuMediaLib::EdgeTransitionBin const> const& bin);
    MediaList cursorEffectMedia() const;
    // Runs the commands the edit executes as one undo step, taken back when one of them throws.
    template <typename Edit> void asOneUndoStep(Edit const& edit);

    // The region to select toward the end or the beginning, when a track of the mixer of joined clips
    // has a clip under the playhead; tracks first to last, both included.
    struct PlayheadRegion {
        long long start;
        long long end;
        int firstTrack;
        int lastTrack;
    };
    std::optional<PlayheadRegion> regionAtPlayhead(SelectToward toward) const;
    void selectToward(SelectToward toward);
    template <typename Split> void splitShowingFailure(Split const& split);

    TimelineController* m_timelineController;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    AbstractEditorObjectFactory* m_objectFactory;
};

} // namespace VtEditor
