// A project for the drag commands' tests: the real clip kinds on the three tracks of the editor's
// unified mixer, linked pairs made as a user links clips, and the check that an edit's undo and redo
// give the document and selection back, twice. One test thread.
#pragma once

#include "medialib/commands/NewTrackCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "support/EditorProject.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace VtEditorTest {

struct DragProject {
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;

    MediaPtr place(VtTest::ClipKind kind, int track, long long start, long long duration) {
        return p.placeOnUnified(kind, track, start, duration);
    }
    MediaPtr movie(int track, long long start, long long duration) {
        return place(VtTest::ClipKind::Video, track, start, duration);
    }
    // A movie on `track` linked with a sound of the same range on `partnerTrack`.
    std::pair<MediaPtr, MediaPtr> linkedPair(int track, int partnerTrack, long long start,
                                             long long duration) {
        MediaPtr const picture = movie(track, start, duration);
        MediaPtr const sound = place(VtTest::ClipKind::Audio, partnerTrack, start, duration);
        p.link(picture, sound);
        return {picture, sound};
    }
    void addTrack() {
        p.zu->execute(VtMediaLib::NewTrackCmd<VtMediaLib::Mixer, VtMediaLib::Track>::create(mixer, -1));
    }
    std::shared_ptr<VtMediaLib::Track const> track(int index) const {
        return mixer->trackAtIndex(static_cast<unsigned>(index));
    }
    int trackIndexOf(MediaPtr const& clip) const { return mixer->indexForTrack(clip->parentTrack().lock()); }
    std::string layout() const { return p.unifiedLayout(); }
    bool execute(std::shared_ptr<VtMediaLib::Command> const& command) { return p.zu->execute(command); }

    // After the edit: one undo step; undo, redo, undo, redo give before, after, before, after.
    void expectReplays(EditorProject::Snapshot const& before) {
        p.expectOneUndoStep(before);
        p.expectOneUndoStep(before);
    }

    EditorProject p;
    std::shared_ptr<VtMediaLib::Mixer const> mixer = p.addUnifiedMixer(3);
};

// The kinds that lie on the unified mixer's tracks by themselves: every kind but the group.
inline std::vector<VtTest::ClipKind> unifiedKinds() {
    std::vector<VtTest::ClipKind> kinds;
    for (VtTest::ClipKind kind : VtTest::allClipKinds())
        if (kind != VtTest::ClipKind::Group)
            kinds.push_back(kind);
    return kinds;
}

// The element an editor command writes into a dump of a command history.
inline std::string xmlOf(VtMediaLib::Command const& command) {
    std::ostringstream out;
    command.toXML(out);
    return out.str();
}

} // namespace VtEditorTest
