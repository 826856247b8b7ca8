// The canvas's stacking-order edits: a clip in front lies on a track of higher index, so bringing clips
// to the front, sending them to the back or moving them one step forward or backward moves each to
// another track of the mixer at the same time position. This base takes all the clips off their
// tracks and puts each back on the track its concrete command chooses, adding tracks where none is
// free; the concrete commands choose the order and the tracks. A clip leaves its track alone: clips
// linked with it that are not moved stay where they are. Held by shared pointer in a history; runs
// on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"

#include <list>
#include <map>
#include <memory>

namespace VtMediaLib {
class Media;
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

class MoveMediaInZOrderCmd : public EditorMultiCommand {
public:
    using MediaList = std::list<std::shared_ptr<VtMediaLib::Media const>>;
    using MediaTrackMap =
        std::map<std::shared_ptr<VtMediaLib::Media const>, std::shared_ptr<VtMediaLib::Track const>>;

    MoveMediaInZOrderCmd* clone() const override = 0;

protected:
    // The clips lie on tracks of the mixer; the concrete command's class names it.
    MoveMediaInZOrderCmd(char const* className, MediaList medias,
                         std::shared_ptr<VtMediaLib::Mixer const> mixer);

    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

    virtual void sortMedia() = 0;
    virtual void preMediaRemovalProcessing(MediaList const& medias,
                                           std::shared_ptr<VtMediaLib::Mixer const> const& mixer);
    virtual void preMediaPlacementProcessing(MediaList const& medias,
                                             std::shared_ptr<VtMediaLib::Mixer const> const& mixer);
    // The index of the track the clip goes onto; may add a track as a step first.
    virtual int indexForMedia(std::shared_ptr<VtMediaLib::Media const> const& media,
                              std::shared_ptr<VtMediaLib::Mixer const> const& mixer) = 0;

    // Stable: clips of one track keep the caller's order.
    void sortMediaByAscendingTrackOrder();
    void sortMediaByDescendingTrackOrder();

    // Whether a clip of the track overlaps the clip's time range.
    static bool holdsOverlap(VtMediaLib::Track const& track, VtMediaLib::Media const& media);
    // Each clip's track, for the one-step moves.
    static void recordTracks(MediaList const& medias, MediaTrackMap& tracks);
    // The one-step moves' placement: the destination's index, with a new track inserted there when a
    // clip of the destination is in the way.
    int indexOfFreeDestination(std::shared_ptr<VtMediaLib::Media const> const& media,
                               std::shared_ptr<VtMediaLib::Track const> const& destination,
                               std::shared_ptr<VtMediaLib::Mixer const> const& mixer);
    // A new empty track at the index (-1 appends), as a step.
    void newTrack(std::shared_ptr<VtMediaLib::Mixer const> const& mixer, int index);

private:
    MediaList m_medias;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
};

} // namespace VtEditor
