// Moves dragged clips onto the tracks at a new position of the mixer: the clips they land on are
// displaced towards the side the dragged clips came from, further on where that side is taken, onto
// a new track where no track is free. Each displaced clip enters the drag's displaced-clip list with
// the track it first left, so that RestoreDisplacedMediaCmd can bring it back. Made by the drop
// controller when dragged clips rest over another track; the list belongs to the drop controller
// and changes during the first execution only; undo and redo replay the recorded steps. Main thread,
// inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "editor/core/dragndrop/AdjustableDraggedMediaData.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace VtMediaLib {
class Media;
class Mixer;
class Track;
} // namespace VtMediaLib

namespace VtEditor {

// Each clip a drag displaced, with the track it lay on before it was first displaced.
using DisplacedMediaList =
    std::list<std::pair<std::shared_ptr<VtMediaLib::Media const>, std::shared_ptr<VtMediaLib::Track const>>>;

class MoveDraggedMediaToNewTrackCmd : public EditorMultiCommand {
public:
    using DraggedMedia = std::vector<std::shared_ptr<AdjustableDraggedMediaData>>;
    using MediaPtr = std::shared_ptr<VtMediaLib::Media const>;
    // Clips on their way to a new track, each with the index of the track it left.
    using Displacements = std::vector<std::pair<MediaPtr, int>>;

    // The dragged clips with track offset 0 go to the track at `trackIndex`, the others to that index
    // plus their offset.
    MoveDraggedMediaToNewTrackCmd(int trackIndex, DraggedMedia const& dragged,
                                  std::shared_ptr<VtMediaLib::Mixer const> mixer,
                                  DisplacedMediaList& displaced);

    static std::shared_ptr<MoveDraggedMediaToNewTrackCmd>
    create(int trackIndex, DraggedMedia const& dragged, std::shared_ptr<VtMediaLib::Mixer const> mixer,
           DisplacedMediaList& displaced);

    MoveDraggedMediaToNewTrackCmd* clone() const override;

protected:
    // A target index outside the mixer fails with the model's IndexException after the finished steps
    // are undone. Every clip leaves its track alone: linked partners stay where they are.
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    void displaceAMedia(MediaPtr const& clip, Displacements& displacements);

    int m_trackIndex;
    DraggedMedia m_dragged;
    std::shared_ptr<VtMediaLib::Mixer const> m_mixer;
    DisplacedMediaList& m_displaced;
};

} // namespace VtEditor
