// Changes a clip's speed within the free room on its track: the scalar asked for is cut so that the
// stretched clip ends no later than the next clip starts, and lasts at least one tick. The
// inspector's clip-speed panel runs it when the user types a speed or a duration. Held by shared
// pointer in a history; runs on the main thread inside the project's command execution.
#pragma once

#include "editor/core/commands/EditorCommand.h"
#include "medialib/datatypes/SafeRational.h"

#include <memory>
#include <optional>

namespace VtMediaLib {
class Media;
}

namespace VtEditor {

class BoundedStretchCmd : public EditorMultiCommand {
public:
    // The clip must lie on a track; the scalar is its duration over its duration at normal speed.
    BoundedStretchCmd(std::shared_ptr<VtMediaLib::Media const> media, VtMediaLib::SafeRational scalar);

    static std::shared_ptr<BoundedStretchCmd> create(std::shared_ptr<VtMediaLib::Media const> media,
                                                     VtMediaLib::SafeRational scalar);

    // The start of the clip after this one on its track; none when it is the last.
    static std::optional<long long> nextMediaStart(VtMediaLib::Media const& media);

    BoundedStretchCmd* clone() const override;

protected:
    void executeCommands(VtMediaLib::CommandHandler const* handler) override;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    VtMediaLib::SafeRational m_scalar;
};

} // namespace VtEditor
