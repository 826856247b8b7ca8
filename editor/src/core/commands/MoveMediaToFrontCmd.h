// Brings clips to the front: each goes just above the highest track that holds a clip overlapping it,
// onto a new top track when that is the top one, or to the bottom track when nothing overlaps it
// anywhere. The lowest clip goes first, so the moved clips keep their order among themselves.
// Held by shared pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/MoveMediaInZOrderCmd.h"

namespace VtEditor {

class MoveMediaToFrontCmd : public MoveMediaInZOrderCmd {
public:
    MoveMediaToFrontCmd(MediaList medias, std::shared_ptr<VtMediaLib::Mixer const> mixer);

    static std::shared_ptr<MoveMediaToFrontCmd> create(MediaList medias,
                                                       std::shared_ptr<VtMediaLib::Mixer const> mixer);

    MoveMediaToFrontCmd* clone() const override;

protected:
    void sortMedia() override;
    int indexForMedia(std::shared_ptr<VtMediaLib::Media const> const& media,
                      std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;
};

} // namespace VtEditor
