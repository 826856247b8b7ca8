/*
 * Builds a stretch and a move from the same tick count and runs both as recorded steps, in an
 * order picked by the sign of the count. The stretch changes the length at a fixed start, and the
 * move shifts the start by the same amount, which puts the end back in place.
 */
#include "medialib/commands/StretchTrimStartCmd.h"

#include "medialib/commands/MoveCmd.h"
#include "medialib/commands/StretchTrimEndCmd.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Media.h"

#include <utility>

namespace VtMediaLib {

StretchTrimStartCmd::StretchTrimStartCmd(std::shared_ptr<Media const> media, long long ticks)
    : m_media(std::move(media)), m_ticks(ticks) {}

StretchTrimStartCmd::StretchTrimStartCmd(StretchTrimStartCmd const&) : MultiCommand() {}

std::shared_ptr<StretchTrimStartCmd> StretchTrimStartCmd::create(std::shared_ptr<Media const> media,
                                                                 long long ticks) {
    return std::make_shared<StretchTrimStartCmd>(std::move(media), ticks);
}

std::string StretchTrimStartCmd::description() const {
    return std::string();
}

StretchTrimStartCmd* StretchTrimStartCmd::clone() const {
    return new StretchTrimStartCmd(*this);
}

void StretchTrimStartCmd::executeCommands(CommandHandler const*) {
    auto const stretch = StretchTrimEndCmd::create(m_media, m_ticks);
    auto const move = MoveCmd::create(m_media->parentTrack().lock(), m_media, m_ticks);
    // A growing clip moves left before it is lengthened; a shrinking one is shortened before it moves right.
    if (m_ticks <= 0) {
        // For a clip at 100 to 200 and -20 ticks, the move gives 80 to 180 and the stretch 80 to
        // 200.
        execute(move);
        execute(stretch);
    } else {
        // With 20 ticks the same clip shrinks to 100 to 180, then moves to 120 to 200.
        execute(stretch);
        execute(move);
    }
}

void StretchTrimStartCmd::xmlName(XMLOptions& options) const {
    options << "StretchTrimStartCmd";
}

void StretchTrimStartCmd::xmlAttributes(XMLOptions&) const {}

void StretchTrimStartCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
