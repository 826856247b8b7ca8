// A project window's model as the editor core's tests need it: the real clip kinds of the model's
// test support in a project with its action layer, and the window's selection over the project's
// lock. Clips are placed through commands, as a user's are; one test thread.
#pragma once

#include "actionlib/InternalZuProject.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "medialib/datatypes/Observer.h"
#include "support/RealClipKinds.h"

#include <memory>
#include <string>
#include <vector>

namespace VtEditorTest {

struct EditorProject {
    EditorProject();

    std::shared_ptr<VtMediaLib::Media> movie(int track, long long start, long long duration) {
        return kinds.place(VtTest::ClipKind::Video, track, start, duration);
    }

    // A real effect of that name added to the clip through a command.
    std::shared_ptr<VtMediaLib::Effect const> addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                        std::string const& name);

    // A real action animating the clip's opacity (or the named parameter of the clip, its effects or
    // its drawing) over [start, start + duration) of the clip's own time, added through its command to
    // the visual action bin.
    std::shared_ptr<ZuMediaLib::Action const> addAction(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                        long long start, long long duration,
                                                        std::string const& parameter = "opacity");
    // The editor's mixer of all tracks ("UnifiedMixer") with that many tracks, made through commands
    // as a new project's set-up makes it; every clip kind lies on its tracks.
    std::shared_ptr<VtMediaLib::Mixer const> addUnifiedMixer(int tracks);
    std::shared_ptr<VtMediaLib::Mixer const> unifiedMixer() const;
    std::shared_ptr<VtMediaLib::Track const> unifiedTrack(int index) const;
    // A new clip of the kind (not a group) on unified track `index` over [start, start + duration),
    // added through a command.
    std::shared_ptr<VtMediaLib::Media> placeOnUnified(VtTest::ClipKind kind, int index, long long start,
                                                      long long duration);
    // Links two clips through a command, as a movie's picture and sound are.
    void link(std::shared_ptr<VtMediaLib::Media const> const& a,
              std::shared_ptr<VtMediaLib::Media const> const& b);
    // The clips of each unified track as "[start..end start..end ][...]".
    std::string unifiedLayout() const;

    // A timeline marker at the tick, added through a command.
    void addMarker(long long tick, std::string const& text);
    // The ticks of the timeline's markers, in order.
    std::vector<long long> markerTicks() const;
    // Takes the clip off the track it lies on, through a command.
    void removeFromItsTrack(std::shared_ptr<VtMediaLib::Media const> const& clip);

    // The whole project document as written.
    std::string document() const;
    // What an edit is checked against: the written project, the selection and the history's length.
    struct Snapshot {
        std::string document;
        VtEditor::SelectedObjectSet selection;
        int undoEntries = 0;
    };
    Snapshot snapshot() const;
    // After an edit: it added exactly one undo step; undo gives `before` back (project and
    // selection), redo the state after the edit, which the edit's own test has checked.
    void expectOneUndoStep(Snapshot const& before);
    // After an edit: the same with undo, redo, undo and redo, each compared as written, each action
    // bin's clips taken in one order (the bins write them in an order of their addresses; the project
    // ends as after the edit).
    void expectReplays(Snapshot const& before);
    // After an edit that failed: nothing changed, the history included.
    void expectUnchanged(Snapshot const& before);

    // How many undo entries the history holds.
    int undoEntries() const;
    int redoEntries() const;

    VtTest::RealKindsProject kinds;
    std::shared_ptr<ZuMediaLib::InternalZuProject> zu;
    std::shared_ptr<VtEditor::ZuSelectedObjects> selection;
};

// Counts the notifications of what it is attached to, while it lives.
class NotificationCount : public VtMediaLib::Observer {
public:
    explicit NotificationCount(VtMediaLib::Observable const& observable);
    ~NotificationCount() override;
    NotificationCount(NotificationCount const&) = delete;
    NotificationCount& operator=(NotificationCount const&) = delete;

    void observerUpdate() override { ++count; }

    int count = 0;

private:
    VtMediaLib::Observable const& m_observable;
};

} // namespace VtEditorTest
