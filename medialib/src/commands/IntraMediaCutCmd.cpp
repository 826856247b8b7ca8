/*
 * Checks the range, makes front-trimmed clones of the clip and its linked clips, then shortens the
 * originals, places the clones on the tracks and links them. The check sets m_media, which the
 * later steps and addChangedMedias rely on. Clones are prepared while the originals still have
 * full length, because both trim amounts are measured from the uncut clip. With a clip at 100 to
 * 200 and a range of 130 to 150, the original keeps 100 to 130 and the clone takes 150 to 200.
 */
#include "medialib/commands/IntraMediaCutCmd.h"

#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/EdgeModCloneCmd.h"
#include "medialib/commands/LinkCmd.h"
#include "medialib/commands/MoveLeftEdgeModCmd.h"
#include "medialib/commands/MoveRightEdgeModCmd.h"
#include "medialib/commands/TrimEndCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/LinkException.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/ParentlessMedia.h"
#include "medialib/timeline/Track.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace VtMediaLib {

namespace {

// The effect's range in the clip's own ticks (counted from the clip's start); a negative length
// stands for an effect without end and runs to the largest tick (from a start before the clip, as
// far as the largest tick allows without passing it).
Range<long long> effectParametricRange(Media const& media, Effect const& effect) {
    auto const parameters = media.parameterVector();
    // front() on an empty vector is undefined, so this test must stay ahead of the conversion
    // below.
    if (parameters->empty())
        throw TypeException("clip without parameters cannot place its effects");
    Range<SafeRational> const range =
        media.fromParameterTimeRange(parameters->front(), effect.parameterRange());
    long long const start = RationalUtil::toVtTime(range.start());
    long long duration = RationalUtil::toVtTime(range.duration());
    // A start of 40 gives a length of max - 40, so the end is exactly max; a start of -10 gives
    // max, so the end is max - 10 and the sum cannot overflow.
    if (duration < 0)
        duration = std::numeric_limits<long long>::max() - std::max(start, 0LL);
    return Range<long long>(start, duration);
}

// Not every Media need be an Effectable, hence the cast. The reference points into the clip passed
// in and is valid only as long as that clip lives.
Effectable const& effectsOf(Media const& media) {
    auto const* effects = dynamic_cast<Effectable const*>(&media);
    if (!effects)
        throw TypeException("clip carries no effects");
    return *effects;
}

// Whether the effect's range runs across the tick `edge`, in the clip's own ticks.
bool straddles(Media const& media, Effect const& effect, long long edge) {
    Range<long long> const r = effectParametricRange(media, effect);
    // Both comparisons are strict: an effect from 0 to 50 does not straddle edge 50, while one
    // from -30 to 30 straddles edge 0.
    return r.start() < edge && r.end() > edge;
}

} // namespace

IntraMediaCutCmd::IntraMediaCutCmd(std::shared_ptr<Track const> track, Range<long long> range)
    : m_track(std::move(track)), m_range(range), m_createdMedias(std::make_shared<MediaList>()) {}

// The copy needs a list of its own; sharing the pointer would let its execution append clones to
// the other command's list.
IntraMediaCutCmd::IntraMediaCutCmd(IntraMediaCutCmd const& other)
    : MultiCommand(), m_track(other.m_track), m_range(other.m_range),
      m_createdMedias(std::make_shared<MediaList>()) {}

std::shared_ptr<IntraMediaCutCmd> IntraMediaCutCmd::create(std::shared_ptr<Track const> track,
                                                           Range<long long> range) {
    return std::make_shared<IntraMediaCutCmd>(std::move(track), range);
}

std::string IntraMediaCutCmd::description() const {
    return std::string();
}

IntraMediaCutCmd* IntraMediaCutCmd::clone() const {
    return new IntraMediaCutCmd(*this);
}

// Reports nothing until an execution has found the clip. Links whose clip has expired are skipped
// here, whereas executing the cut throws on them.
bool IntraMediaCutCmd::addChangedMedias(ChangedMediasTeller::MediaList& clips) const {
    if (!m_media)
        return false;
    clips.push_back(m_media);
    for (auto link = m_media->linkBegin(); link != m_media->linkEnd(); ++link)
        if (auto const linked = link->lock())
            clips.push_back(linked);
    clips.insert(clips.end(), m_createdMedias->begin(), m_createdMedias->end());
    return true;
}

void IntraMediaCutCmd::checkValidIntraMediaCut() {
    // The second of each pair is the clip that holds the time or starts at it.
    std::shared_ptr<Media const> const first = m_track->mediaAtTime(m_range.start()).second;
    std::shared_ptr<Media const> const last = m_track->mediaAtTime(m_range.end()).second;
    // Two ends in empty space both give null and pass this test, so the null check that follows is
    // what refuses them.
    if (first != last)
        throw ValueException<Range<long long>>("range for intramedia cut spans multiple medias", m_range);
    m_media = first;
    if (!m_media)
        throw ValueException<Range<long long>>("intramedia cut range doesn't start in a media", m_range);
    Range<long long> const clip = m_media->trackRange();
    // A cut at the clip's own start would leave the original with no length. A zero-length range
    // inside the clip passes and simply splits it: 130 to 130 in a clip of 100 to 200 gives 100 to
    // 130 and 130 to 200.
    if (m_range.start() == clip.start() || m_range.end() == clip.end())
        throw ValueException<Range<long long>>("trying to do an intramedia cut on clip boundaries", m_range);
}

void IntraMediaCutCmd::executeCommands(CommandHandler const*) {
    checkValidIntraMediaCut();
    Range<long long> const clipRange = m_media->trackRange();
    // For a clip of 100 to 200 and a range of 130 to 150, endTrim is 200 - 130 = 70 and startTrim
    // is 150 - 100 = 50. Both overlap the removed range, since each piece loses it along with the
    // other piece.
    long long const endTrim = clipRange.end() - m_range.start();
    long long const startTrim = m_range.end() - clipRange.start();

    std::vector<std::pair<std::shared_ptr<Track const>, std::shared_ptr<Media const>>> placements;
    auto const clone = createTrimmedClone(m_media, startTrim);
    m_createdMedias->push_back(clone);
    placements.emplace_back(m_track, clone);

    // The link list is copied first: the steps below must not run while an iterator holds the lock.
    std::vector<std::weak_ptr<Media const>> const links(m_media->linkBegin(), m_media->linkEnd());
    for (auto const& link : links) {
        auto const linked = link.lock();
        if (!linked)
            throw DanglingWeakPtrException<Media const>(link);
        // The same startTrim and placement time serve all the clips, which is right only if their
        // ranges are equal. A mismatch throws before the trim, add and link steps, though clones
        // made so far stay in m_createdMedias.
        if (linked->trackRange() != clipRange)
            throw LinkException(linked->trackRange(), clipRange);
        std::weak_ptr<Track const> const parent = linked->parentTrack();
        auto const track = parent.lock();
        if (!track)
            throw DanglingWeakPtrException<Track const>(parent);
        auto const linkedClone = createTrimmedClone(linked, startTrim);
        m_createdMedias->push_back(linkedClone);
        placements.emplace_back(track, linkedClone);
    }

    // The handler trims the linked clips along with the clip.
    execute(TrimEndCmd::create(m_track, m_media, endTrim));
    // Must follow the trim, because the new right edge is read from the clip's current duration.
    removeEffectRightEdgeMods(*m_media);

    // Until trimmed, the originals still cover the tick where the clones go, so placing comes
    // after trimming.
    for (auto const& [track, piece] : placements)
        execute(AddMediaCmd::create(track, piece, m_range.end()));
    // Entry 0 is the clone itself, so linking starts at 1 and does nothing for a clip without
    // links.
    for (std::size_t i = 1; i < placements.size(); ++i)
        execute(LinkCmd::create(clone, placements[i].second));
}

std::shared_ptr<Media> IntraMediaCutCmd::createTrimmedClone(std::shared_ptr<Media const> const& media,
                                                            long long startTrim) {
    auto const step = EdgeModCloneCmd::create(media);
    execute(step);
    std::shared_ptr<Media> clone = step->mediaClone();
    // The clone is on no track yet, so it is trimmed directly; redo places this very object again.
    ParentlessMedia(clone).trimStart(startTrim);
    removeEffectLeftEdgeMods(*clone);
    return clone;
}

void IntraMediaCutCmd::removeEffectLeftEdgeMods(Media const& clone) {
    Effectable const& effects = effectsOf(clone);
    for (int i = 0; i < effects.numEffects(); ++i) {
        std::shared_ptr<Effect const> const effect = effects.effectAtIndex(i);
        // The clone's front is already trimmed, so the new edge is tick 0 in its own ticks;
        // calling this before the trim would test the old edge.
        if (!straddles(clone, *effect, 0))
            continue;
        auto const groups = effect->edgeModGroupNames();
        for (auto const& group : *groups) {
            // The delta is the negated current length in ticks: a modification of 12 gives -12,
            // taking back that group's whole length.
            SafeRational const delta(-RationalUtil::toVtTime(effect->leftEdgeModificationLength(group)));
            execute(MoveLeftEdgeModCmd::create(effect, group, delta));
        }
    }
}

void IntraMediaCutCmd::removeEffectRightEdgeMods(Media const& media) {
    Effectable const& effects = effectsOf(media);
    long long const duration = media.trackRange().duration();
    for (int i = 0; i < effects.numEffects(); ++i) {
        std::shared_ptr<Effect const> const effect = effects.effectAtIndex(i);
        // In the clip's own ticks the right edge equals its duration, for example 30 for a clip
        // now at 100 to 130. An effect that ends exactly there keeps its modifications.
        if (!straddles(media, *effect, duration))
            continue;
        auto const groups = effect->edgeModGroupNames();
        for (auto const& group : *groups) {
            SafeRational const delta(-RationalUtil::toVtTime(effect->rightEdgeModificationLength(group)));
            execute(MoveRightEdgeModCmd::create(effect, group, delta));
        }
    }
}

void IntraMediaCutCmd::xmlName(XMLOptions& options) const {
    options << "IntraMediaCutCmd";
}

// The media prints as a null pointer until an execution has found the clip; start and duration are
// the requested range, not the clip's.
void IntraMediaCutCmd::xmlAttributes(XMLOptions& options) const {
    options << "track=\"" << static_cast<void const*>(m_track.get()) << "\" media=\""
            << static_cast<void const*>(m_media.get()) << "\" start=\"" << m_range.start() << "\" duration=\""
            << m_range.duration() << '"';
}

void IntraMediaCutCmd::xmlBody(XMLOptions&, int) const {}

} // namespace VtMediaLib
