// Moves clips one step backward: each goes onto a new track inserted just below the nearest track
// below its own that holds a clip overlapping it, and stays on its track when nothing below overlaps
// it. All destinations are chosen before any clip is placed.
// Held by shared pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/MoveMediaInZOrderCmd.h"

namespace VtEditor {

class MoveMediaBackwardCmd : public MoveMediaInZOrderCmd {
public:
    MoveMediaBackwardCmd(MediaList medias, std::shared_ptr<VtMediaLib::Mixer const> mixer);

    static std::shared_ptr<MoveMediaBackwardCmd> create(MediaList medias,
                                                        std::shared_ptr<VtMediaLib::Mixer const> mixer);

    MoveMediaBackwardCmd* clone() const override;

protected:
    void sortMedia() override;
    void preMediaRemovalProcessing(MediaList const& medias,
                                   std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;
    void preMediaPlacementProcessing(MediaList const& medias,
                                     std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;
    int indexForMedia(std::shared_ptr<VtMediaLib::Media const> const& media,
                      std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;

private:
    MediaTrackMap m_formerTracks;
    // Tracks rather than indexes: tracks inserted while placing shift the indexes.
    MediaTrackMap m_destinations;
};

} // namespace VtEditor
