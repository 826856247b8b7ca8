#include "editor/core/commands/SimpleMoveDraggedMediaCmd.h"

#include "editor/core/commands/RelinkMediaCmd.h"
#include "editor/core/commands/UnlinkDraggedMediaCmd.h"
#include "medialib/commands/MoveCmd.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <set>
#include <utility>

namespace VtEditor {

using namespace VtMediaLib;

SimpleMoveDraggedMediaCmd::SimpleMoveDraggedMediaCmd(long long amount, DraggedMedia const& dragged,
                                                     int /*trackIndex*/,
                                                     std::shared_ptr<Timeline const> timeline,
                                                     DisplacedMediaList& /*displaced*/)
    : EditorMultiCommand("SimpleMoveDraggedMediaCmd"), m_dragged(dragged), m_amount(amount),
      m_timeline(std::move(timeline)) {}

void SimpleMoveDraggedMediaCmd::executeCommands(CommandHandler const*) {
    MediaLinkRecord links;
    execute(std::make_shared<UnlinkDraggedMediaCmd>(m_dragged, links));

    // A move to the left handles the leftmost clip of each track first, a move to the right the
    // rightmost one, so that no clip moves onto one that has not moved yet.
    if (m_amount < 0)
        std::sort(m_dragged.begin(), m_dragged.end(),
                  DraggedMediaData::sortDraggedMediaDataAscending<AdjustableDraggedMediaData>);
    else
        std::sort(m_dragged.begin(), m_dragged.end(),
                  DraggedMediaData::sortDraggedMediaDataDescending<AdjustableDraggedMediaData>);

    long long const amount = fittingAmount();
    if (amount != 0)
        for (auto const& record : m_dragged)
            execute(MoveCmd::create(record->media->parentTrack().lock(), record->media, amount));

    execute(std::make_shared<RelinkMediaCmd>(links));
}

long long SimpleMoveDraggedMediaCmd::fittingAmount() const {
    Track::MediaSet dragged;
    for (auto const& record : m_dragged)
        dragged.insert(record->media);

    // Each clip is examined once, in sorted order: a cut made for a later clip only shortens the move.
    long long amount = m_amount;
    for (auto const& record : m_dragged) {
        if (amount == 0)
            break;
        auto const track = record->media->parentTrack().lock();
        Range<long long> const clip = record->media->trackRange();
        while (amount != 0) {
            Range<long long> const target(clip.start() + amount, clip.duration());
            auto const inTheWay = track->mediasIntersectingRange(target, dragged);
            if (inTheWay->empty())
                break;
            if (amount < 0) {
                // Stop right at the end of the latest clip in the way.
                long long const cut = amount + (inTheWay->back()->trackRange().end() - target.start());
                amount = std::max(amount, cut);
            } else {
                long long const cut = amount - (target.end() - inTheWay->front()->trackRange().start());
                amount = std::min(amount, cut);
            }
        }
    }
    return amount;
}

SimpleMoveDraggedMediaCmd* SimpleMoveDraggedMediaCmd::clone() const {
    return new SimpleMoveDraggedMediaCmd(*this);
}

} // namespace VtEditor
