// Moves clips one step forward: each goes just above the nearest track above its own that holds a clip
// overlapping it (a new track is inserted there when that track is taken in the clip's time), and
// stays on its track when nothing above overlaps it. All destinations are chosen before any clip is
// placed.
// Held by shared pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/MoveMediaInZOrderCmd.h"

namespace VtEditor {

class MoveMediaForwardCmd : public MoveMediaInZOrderCmd {
public:
    MoveMediaForwardCmd(MediaList medias, std::shared_ptr<VtMediaLib::Mixer const> mixer);

    static std::shared_ptr<MoveMediaForwardCmd> create(MediaList medias,
                                                       std::shared_ptr<VtMediaLib::Mixer const> mixer);

    MoveMediaForwardCmd* clone() const override;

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
