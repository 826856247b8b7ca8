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

namespace VtEditorTest {

struct EditorProject {
    EditorProject();

    std::shared_ptr<VtMediaLib::Media> movie(int track, long long start, long long duration) {
        return kinds.place(VtTest::ClipKind::Video, track, start, duration);
    }

    // A real effect of that name added to the clip through a command.
    std::shared_ptr<VtMediaLib::Effect const> addEffect(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                                        std::string const& name);

    // Takes the clip off the track it lies on, through a command.
    void removeFromItsTrack(std::shared_ptr<VtMediaLib::Media const> const& clip);

    // The whole project document as written.
    std::string document() const;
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
