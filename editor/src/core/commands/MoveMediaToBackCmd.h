// Sends clips to the back: each goes just below the lowest track that holds a clip overlapping it, onto
// a new bottom track when that is the bottom one, or to the top track when nothing overlaps it
// anywhere. The highest clip goes first, so the moved clips keep their order among themselves.
// Held by shared pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/MoveMediaInZOrderCmd.h"

namespace VtEditor {

class MoveMediaToBackCmd : public MoveMediaInZOrderCmd {
public:
    MoveMediaToBackCmd(MediaList medias, std::shared_ptr<VtMediaLib::Mixer const> mixer);

    static std::shared_ptr<MoveMediaToBackCmd> create(MediaList medias,
                                                      std::shared_ptr<VtMediaLib::Mixer const> mixer);

    MoveMediaToBackCmd* clone() const override;

protected:
    void sortMedia() override;
    int indexForMedia(std::shared_ptr<VtMediaLib::Media const> const& media,
                      std::shared_ptr<VtMediaLib::Mixer const> const& mixer) override;
};

} // namespace VtEditor
