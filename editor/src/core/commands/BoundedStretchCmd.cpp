/*
 * Changes a clip's speed scalar while keeping its new length within limits. The requested scalar
 * is first lowered so that the clip does not run into the next one on its track, then raised if it
 * would last less than one tick, and the result goes to a single StretchCmd. A larger scalar means
 * a longer clip.
 */
#include "editor/core/commands/BoundedStretchCmd.h"

#include "medialib/commands/StretchCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>

namespace VtEditor {

using namespace VtMediaLib;

BoundedStretchCmd::BoundedStretchCmd(std::shared_ptr<Media const> media, SafeRational scalar)
    : EditorMultiCommand("BoundedStretchCmd"), m_media(std::move(media)), m_scalar(scalar) {}

std::shared_ptr<BoundedStretchCmd> BoundedStretchCmd::create(std::shared_ptr<Media const> media,
                                                             SafeRational scalar) {
    return std::make_shared<BoundedStretchCmd>(std::move(media), scalar);
}

std::optional<long long> BoundedStretchCmd::nextMediaStart(Media const& media) {
    // The track is used without a null check, so the clip must lie on one.
    auto const track = media.parentTrack().lock();
    // The track is ordered by start tick, so lower_bound lands on the clip itself and the step
    // after it on its neighbour. The last clip on a track has no neighbour and gets no upper
    // limit.
    auto next = std::as_const(*track).lower_bound(media.trackRange().start());
    if (next == track->mediaEnd())
        return std::nullopt;
    ++next;
    if (next == track->mediaEnd())
        return std::nullopt;
    return next->first;
}

void BoundedStretchCmd::executeCommands(CommandHandler const*) {
    // Both limits divide by this duration, so it must not be zero. Rationals keep the limits
    // exact, where rounding could leave an overlap.
    SafeRational const duration(m_media->trackRange().duration());
    SafeRational const current = m_media->rationalScalar();
    // Length grows in proportion to the scalar, so a limit is wanted length / duration * current.
    // For a clip at 100 lasting 60 with scalar 1 and the next clip at 190, the upper limit is 90 /
    // 60 = 3/2, so a request of 2 becomes 3/2; the lower limit is 1/60.
    SafeRational scalar = m_scalar;
    // The scalar with which the clip ends exactly where the next one starts.
    if (auto const next = nextMediaStart(*m_media))
        scalar = std::min(scalar, SafeRational(*next - m_media->trackRange().start()) / duration * current);
    // The scalar with which it lasts one tick.
    scalar = std::max(scalar, SafeRational(1) / duration * current);
    execute(StretchCmd::create(m_media, scalar));
}

BoundedStretchCmd* BoundedStretchCmd::clone() const {
    return new BoundedStretchCmd(*this);
}

} // namespace VtEditor
