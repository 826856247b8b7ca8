// Changes a clip's speed to exactly the scalar asked for. When the stretched clip would run into the
// next clip on its track, the clip first moves, at the same start, onto a new track made at its
// track's place in the mixer; the clips after it never move. A scalar of exactly 1 puts the clip back
// to normal speed through `Stretch100Cmd`. The inspector's reset of the clip speed and the removal of
// the clip-speed effect run it. Held by shared pointer in a history; runs on the main thread inside
// the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class DisplacingStretchCmd : public EditorMultiCommand {
public:
    // The clip must lie on a track of a mixer.
    DisplacingStretchCmd(std::shared_ptr<VtMediaLib::Media const> media, VtMediaLib::SafeRational scalar);

    static std::shared_ptr<DisplacingStretchCmd> create(std::shared_ptr<VtMediaLib::Media const> media,
                                                        VtMediaLib::SafeRational scalar);

    // The empty text.
    std::string description() const override;
    DisplacingStretchCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    VtMediaLib::SafeRational m_scalar;
};

} // namespace VtEditor
