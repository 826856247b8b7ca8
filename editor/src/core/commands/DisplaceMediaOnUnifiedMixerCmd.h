// Makes room for a clip on a track of a mixer: the clips in its way move to the next track in the
// given direction, those in their way there one further, and so on, with new tracks made at the
// mixer's ends where needed. Every pushed clip is entered into the caller's displacement map with the
// clip that pushed it and the track it first came from. Separating a clip's video from its audio
// uses it on the unified mixer. The map is filled during the first execution only; undo and redo
// replay the recorded steps. Main thread, inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/Range.h"

#include <map>
#include <memory>
#include <set>
#include <utility>

namespace VtMediaLib {
class Media;
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class DisplaceMediaOnUnifiedMixerCmd : public EditorMultiCommand {
public:
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    using MediaSet = std::set<MediaPtr>;
    // A displaced clip, the clip that displaced it last, and the track it lay on before it first moved.
    using DisplacementMap = std::map<MediaPtr, std::pair<MediaPtr, std::shared_ptr<VtMediaLib::Track const>>>;

    // `range` is cleared on the track at `trackIndex`; clips of `excluded` are never displaced (where
    // one lies in a displaced clip's way it is taken off); `direction` is the index distance to the
    // track that takes a track's displaced clips.
    DisplaceMediaOnUnifiedMixerCmd(VtMediaLib::Range<long long> const& range, MediaPtr displacingMedia,
                                   int trackIndex, std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                   MediaSet const& excluded, DisplacementMap& displaced, int direction);

    DisplaceMediaOnUnifiedMixerCmd* clone() const override;

    // Clears the range on the track at the index for the displacing clip; recurses into the next track
    // for each clip it moves there.
    void displaceMedia(int trackIndex, MediaPtr const& displacingMedia, MediaSet const& excluded,
                       VtMediaLib::Range<long long> const& range, DisplacementMap& displaced);
    void createTracksBelowTrackZero();
    // Takes every clip over the range off the track at the index.
    void removeConflictingDraggedMedia(std::shared_ptr<VtMediaLib::Mixer const> const& mixer, int trackIndex,
                                       VtMediaLib::Range<long long> const& range);

protected:
    // A displaced clip leaves its track alone: the clips linked with it stay where they are.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    VtMediaLib::Range<long long> m_range;
    int m_trackIndex;
    MediaPtr m_displacingMedia;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    MediaSet const& m_excluded;
    DisplacementMap& m_displaced;
    int m_direction;
};

} // namespace VtEditor
