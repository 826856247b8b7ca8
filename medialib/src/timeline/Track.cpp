/*
 * Keeps a track's clips in a map keyed by start tick and offers lookups, edits, partial copies,
 * effects and XML output on top of it. Checked edits such as move and trimStart work out the
 * planned range, test ownership and collisions, then hand over to the matching SansCollision
 * method, which changes the clip and then the linked clips if asked. A change that can shift a
 * clip's start has to end in relocateMedia, because findMedia looks a clip up by its current
 * start. Const lookups such as mediaAtTime take a read lock; the editing methods take no write
 * lock here, so callers must keep readers out.
 */
#include "medialib/timeline/Track.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/VectorEffectable.h"
#include "medialib/exceptions/CollisionException.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"
#include "medialib/exceptions/LinkException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MediaState.h"
#include "medialib/timeline/ParentedMedia.h"
#include "medialib/timeline/TrackAddObserver.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/Transition.h"
#include "medialib/timeline/detail/PassThroughTime.h"

#include <algorithm>

namespace VtMediaLib {

namespace {

// Guards direct edits through TrackMediaOps. The start of a clip that sits in a track is also its
// key in that track's map, so such a clip has to be changed through ParentedMedia and re-keyed
// instead. The cast to const selects the const overload of parentTrack().
void assertParentless(std::shared_ptr<Media> const& media) {
    if (!std::as_const(*media).parentTrack().expired())
        throw ValueException<std::shared_ptr<Media>>("trying to edit parented media like a parentless media",
                                                     media);
}

// --- edge modifications of cut copies ------------------------------------------

void removeLeftEdgeMods(EdgeModifiable& copy, std::string const& group) {
    copy.setLeftEdgeModificationLength(group, SafeRational(0));
    for (auto const& modification : copy.leftEdgeModifications(group))
        copy.removeLeftEdgeModification(group, modification.parameter());
}

void removeRightEdgeMods(EdgeModifiable& copy, std::string const& group) {
    copy.setRightEdgeModificationLength(group, SafeRational(0));
    for (auto const& modification : copy.rightEdgeModifications(group))
        copy.removeRightEdgeModification(group, modification.parameter());
}

// A copy keeps a group's modifications at an edge only when the span holds the
// whole stretch they cover there; a cut through them drops them whole, since a
// shortened fade or slide would no longer start or end where it should.
void setupLeftEdgeMods(Range<SafeRational> const& span, Media const& media, EdgeModifiable const& source,
                       EdgeModifiable& copy) {
    // The edge is taken from the original clip, not from the copy: the copy may already be
    // trimmed, and its start would then no longer tell where the modifications lay.
    SafeRational const start(TrackMediaOps::trackRange(media).start());
    auto const groups = source.edgeModGroupNames();
    for (auto const& group : *groups) {
        SafeRational const length = source.leftEdgeModificationLength(group);
        auto const covered = Range<SafeRational>(start, length).intersection(span);
        // With a clip starting at 0 and a length of 10, the stretch is 0 to 10. A span of 0 to 50
        // covers all 10 and keeps the group; a span of 5 to 50 covers only 5, so the group is
        // dropped from the copy.
        if (covered.duration() < length)
            removeLeftEdgeMods(copy, group);
        else
            copy.setLeftEdgeModificationLength(group, covered.duration());
    }
}

// Counterpart of setupLeftEdgeMods for the other edge, with the stretch measured backwards from
// the end of the original clip.
void setupRightEdgeMods(Range<SafeRational> const& span, Media const& media, EdgeModifiable const& source,
                        EdgeModifiable& copy) {
    SafeRational const end(TrackMediaOps::trackRange(media).end());
    auto const groups = source.edgeModGroupNames();
    for (auto const& group : *groups) {
        SafeRational const length = source.rightEdgeModificationLength(group);
        // For a clip ending at 100 with a length of 10 the stretch is 90 to 100, so a span ending
        // at 95 covers 5 of it and the group goes.
        auto const covered = Range<SafeRational>(end - length, length).intersection(span);
        if (covered.duration() < length)
            removeRightEdgeMods(copy, group);
        else
            copy.setRightEdgeModificationLength(group, covered.duration());
    }
}

// Decides for both edges which modifications the copy of a cut clip keeps. The range is the
// section being copied, in track ticks. Clips that do not support edge modifications are left
// alone, which is why a failed cast is a plain return and not an error.
void setupCloneEdgeMods(Range<long long> const& range, std::shared_ptr<Media const> const& media,
                        std::shared_ptr<Media> const& copy) {
    auto const* source = crossCast<EdgeModifiable const>(media.get());
    auto* target = crossCast<EdgeModifiable>(copy.get());
    if (!source || !target)
        return;
    // Modification lengths are rational, so the tick range is converted once here and the
    // comparisons stay exact.
    Range<SafeRational> const span(SafeRational(range.start()), SafeRational(range.duration()));
    setupLeftEdgeMods(span, *media, *source, *target);
    setupRightEdgeMods(span, *media, *source, *target);
}

} // namespace

// Members are initialised in the order the class declares them, not the order written here.
// m_projectMutex therefore has to stay declared after m_ident, or the attribute would be given an
// already moved-from pointer.
Track::Track(std::weak_ptr<ThreadSafe const> projectMutex)
    : m_effects(std::make_unique<VectorEffectable>()), m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), projectMutex)),
      m_projectMutex(std::move(projectMutex)) {}

// Copies the track's own properties but not its clips, its add observers or its parent mixer;
// setupSharedClone and copyPortion bring the clips over. The copy gets a fresh Subject, so
// observers of the source hear nothing from it, and a default enable_shared_from_this base, so its
// ownership is separate. Effects and ident are cloned so that later edits do not reach the source,
// while the project mutex stays common to both.
Track::Track(Track const& other)
    : Observable(), Parametric(), SubTimeline(), Cloneable(), std::enable_shared_from_this<Track>(),
      EffectTimeConverter(), m_effects(other.m_effects->clone()), m_subject(std::make_unique<Subject>()),
      m_ident(sharedClone(std::shared_ptr<Attribute<std::string> const>(other.m_ident))),
      m_projectMutex(other.m_projectMutex) {
    if (MetaDataMap const* map = other.metaDataPtr())
        m_metaData = cloneMetaData(*map);
}

Track::~Track() = default;

// --- project -------------------------------------------------------------------

std::string Track::description() const {
    return std::string();
}
std::weak_ptr<ThreadSafe const> Track::projectMutex() const {
    return m_projectMutex;
}
// Puts an empty map in place of whatever was there, so entries of an earlier map are lost, and a
// pointer obtained from metaDataPtr() before this call must not be used after it.
void Track::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}
// Null until a map has been generated or copied; the copy constructor relies on that to skip the
// metadata. The track keeps ownership of the map.
SubProject::MetaDataMap* Track::metaDataPtr() const {
    return m_metaData.get();
}

// --- clips ---------------------------------------------------------------------

void Track::addMediaSansTypeCheck(std::shared_ptr<Media> media, long long start) {
    // The collision test is made for the range the clip would have at the requested start, not for
    // where it lies now.
    Range<long long> wanted = TrackMediaOps::trackRange(*media);
    wanted.setStart(start);
    // The null pointer is given its type so that the overload excluding a single clip is chosen.
    // Null matches no stored clip, so nothing is excluded.
    auto colliding = mediasIntersectingRange(wanted, std::shared_ptr<Media const>());
    if (!colliding->empty())
        throw CollisionException(colliding);
    // Clips are kept by their start tick: a clip of no length that starts where another clip starts
    // meets nothing, yet would push that clip out of the track while it still thinks itself placed.
    if (auto const occupied = medias().find(start); occupied != medias().end())
        throw CollisionException(std::shared_ptr<Media const>(occupied->second));
    // Last of the checks. They all come before the first change, so a refused clip leaves both the
    // map and the clip as they were.
    assertParentless(media);

    // The map key and the clip's own track start have to agree; findMedia, removeMedia and
    // relocateMedia depend on it.
    medias()[start] = media;
    TrackMediaOps::setTrackStart(*media, start);
    // shared_from_this() requires that the track is already owned by a shared_ptr, otherwise it
    // throws. The clip gets only a weak pointer back, so track and clip do not keep each other
    // alive.
    TrackMediaOps::setParentTrack(*media, std::weak_ptr<Track>(shared_from_this()));
    TrackMediaOps::setTimeConverterParent(*media, this);
    // Told only after the map, the start and the parent are set, so an observer that looks at the
    // track finds the clip in place.
    tellAddObservers(media, true);
    notify();
}

// Takes one clip off the track and, if asked, the clips directly linked to it off theirs. Linked
// clips are removed before this clip is released from its parent, so their observers hear of their
// removal first.
void Track::removeMedia(std::shared_ptr<Media> media, bool removeLinked) {
    long long const start = TrackMediaOps::trackRange(*media).start();
    auto found = medias().find(start);
    // Only the very clip is taken off: another clip at the same tick is not it.
    if (found == medias().end() || found->second != media)
        throw ValueException<std::shared_ptr<Media>>("can't find media to remove", media);
    std::shared_ptr<Media> const removed = found->second;

    // Links are resolved to strong pointers before anything is erased. A dead link thus throws
    // while the track is still unchanged, and the linked clips stay alive when their tracks let go
    // of them.
    std::vector<std::shared_ptr<Media>> linked;
    if (removeLinked) {
        for (auto it = std::as_const(*removed).linkBegin(); it != std::as_const(*removed).linkEnd(); ++it) {
            if (it->expired())
                throw VtMediaLibException("dead link when removing a media from a track");
            linked.push_back(std::const_pointer_cast<Media>(it->lock()));
        }
    }

    medias().erase(found);
    // Each linked clip leaves its own track; the removal does not spread further.
    for (auto const& other : linked) {
        // A linked clip that is in no track has nothing to leave and is passed over. Passing false
        // keeps the call from following the link back to the clip being removed here.
        auto track = std::const_pointer_cast<Track>(std::as_const(*other).parentTrack().lock());
        if (track)
            track->removeMedia(other, false);
    }
    // The parent links are cleared before the observers are told, so an observer must take the
    // track from its argument; the clip itself no longer knows it.
    TrackMediaOps::setParentTrack(*removed, std::weak_ptr<Track>());
    TrackMediaOps::setTimeConverterParent(*removed, nullptr);
    tellAddObservers(removed, false);
    notify();
}

// Calls the observers directly, apart from the Subject that notify() uses. The list is walked in
// place, so an observer must not detach itself from within the callback: that would invalidate the
// iterator in use.
void Track::tellAddObservers(std::shared_ptr<Media> const& media, bool added) const {
    if (m_addObservers.empty())
        return;
    std::shared_ptr<Track const> self = shared_from_this();
    for (TrackAddObserver* observer : m_addObservers) {
        if (added)
            observer->onTrackAddMedia(self, media);
        else
            observer->onTrackRemoveMedia(self, media);
    }
}

// Gives direct access without a lock. Whoever inserts or erases through it has to keep each key
// equal to the clip's track start.
Track::MediaMap& Track::medias() {
    return m_medias;
}
Track::MediaMap const& Track::medias() const {
    return m_medias;
}
Track::MediaIterator Track::mediaBegin() {
    return medias().begin();
}
Track::MediaIterator Track::mediaEnd() {
    return medias().end();
}
Track::MediaRIterator Track::mediaRBegin() {
    return medias().rbegin();
}
Track::MediaRIterator Track::mediaREnd() {
    return medias().rend();
}

// The read lock covers only the making of the iterator and ends on return. The iterator is handed
// the project mutex for its own use afterwards; the same holds for the other const iterators
// below.
Track::ConstMediaIterator Track::mediaBegin() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaIterator(medias().cbegin(), m_projectMutex);
}

Track::ConstMediaIterator Track::mediaEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaIterator(medias().cend(), m_projectMutex);
}

Track::ConstMediaRIterator Track::mediaRBegin() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaRIterator(medias().crbegin(), m_projectMutex);
}

Track::ConstMediaRIterator Track::mediaREnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaRIterator(medias().crend(), m_projectMutex);
}

Track::ConstMediaIterator Track::lower_bound(long long tick) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaIterator(medias().lower_bound(tick), m_projectMutex);
}

Track::ConstMediaIterator Track::upper_bound(long long tick) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstMediaIterator(medias().upper_bound(tick), m_projectMutex);
}

// --- lookups -------------------------------------------------------------------

std::shared_ptr<Media> Track::findMedia(std::shared_ptr<Media const> const& media) {
    auto found = medias().find(TrackMediaOps::trackRange(*media).start());
    if (found == medias().end() || found->second.get() != media.get())
        return nullptr;
    return found->second;
}

// Takes no lock itself; hasMedia wraps it in one.
std::shared_ptr<Media const> Track::findMedia(std::shared_ptr<Media const> const& media) const {
    auto found = medias().find(TrackMediaOps::trackRange(*media).start());
    if (found == medias().end() || found->second.get() != media.get())
        return nullptr;
    return found->second;
}

bool Track::hasMedia(std::shared_ptr<Media const> const& media) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return findMedia(media) != nullptr;
}

int Track::numMedias() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return static_cast<int>(medias().size());
}

// Returns a snapshot in order of start tick. The list holds shared pointers, so its clips stay
// alive even if they leave the track later.
Track::MediaList Track::allMedias() const {
    MediaList result;
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        result.push_back(it->second);
    return result;
}

bool Track::hasInstanceOf(std::shared_ptr<Source const> const& source) const {
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        if (TrackMediaOps::isInstanceOf(*it->second, source))
            return true;
    return false;
}

std::shared_ptr<Track::MediaList> Track::instancesOf(std::shared_ptr<Source const> const& source) const {
    auto result = std::make_shared<MediaList>();
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        if (TrackMediaOps::isInstanceOf(*it->second, source))
            result->push_back(it->second);
    return result;
}

// The clips of a non-overlapping map that can reach into the range: the last
// one starting at or before its start and those starting before its end.
// Clips of zero length overlap nothing, so the walk back steps over them to
// the clip that may still reach into the range.
template <class Visit> void Track::scanRange(Range<long long> const& range, Visit&& visit) const {
    // An empty range meets nothing. A negative duration has to be stopped here as well, since the
    // stop position could then lie before the first one and the loop would run past it.
    if (range.duration() <= 0)
        return;
    MediaMap const& map = medias();
    // This bound also lets in a clip that starts exactly at the range's end; the intersects test
    // in the loop decides about it.
    auto stop = map.upper_bound(range.end());
    auto it = map.upper_bound(range.start());
    // With a clip from 0 to 100, a zero-length clip at 40 and a range from 50 to 60, one step back
    // reaches only the clip at 40. The walk goes on to the clip at 0, which does reach into the
    // range.
    while (it != map.begin()) {
        --it;
        if (TrackMediaOps::trackRange(*it->second).duration() > 0)
            break;
    }
    for (; it != stop; ++it) {
        // A visitor that returns false ends the scan, which lets intersectionAtRange stop at the
        // first hit.
        Range<long long> const clipRange = TrackMediaOps::trackRange(*it->second);
        if (clipRange.intersects(range) && !visit(it->second, clipRange))
            return;
    }
}

std::shared_ptr<Track::MediaList>
Track::mediasIntersectingRange(Range<long long> const& range,
                               std::shared_ptr<Media const> const& excluded) const {
    // Exclusion is by identity. Edits pass the clip being changed, since its planned range usually
    // overlaps the place it still occupies and it must not collide with itself.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto result = std::make_shared<MediaList>();
    scanRange(range, [&](std::shared_ptr<Media> const& media, Range<long long> const&) {
        if (media != excluded)
            result->push_back(media);
        return true;
    });
    return result;
}

void Track::forEachMediaIntersectingRange(
    Range<long long> const& range,
    std::function<void(std::shared_ptr<Media const> const&, Range<long long> const&)> const& visit) const {
    // The lock is held while the visitor runs and the map is being walked, so the visitor must not
    // add, remove or move clips of this track.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    scanRange(range, [&](std::shared_ptr<Media> const& media, Range<long long> const& clipRange) {
        visit(media, clipRange);
        return true;
    });
}

std::shared_ptr<Track::MediaList> Track::mediasIntersectingRange(Range<long long> const& range,
                                                                 MediaSet const& excluded) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto result = std::make_shared<MediaList>();
    scanRange(range, [&](std::shared_ptr<Media> const& media, Range<long long> const&) {
        if (excluded.count(media) == 0)
            result->push_back(media);
        return true;
    });
    return result;
}

std::shared_ptr<Track::MediaList> Track::mediasIntersectingRange(Range<long long> const& range,
                                                                 MediaList const& excluded) const {
    // Turned into a set once, so each clip met by the scan needs one lookup instead of a pass
    // through the list.
    return mediasIntersectingRange(range, MediaSet(excluded.begin(), excluded.end()));
}

std::shared_ptr<Track::MutableMediaList>
Track::mediasIntersectingRange(Range<long long> const& range, std::shared_ptr<Media const> const& excluded) {
    // The cast to const is essential: without it overload resolution would pick this very method
    // again and it would call itself without end.
    auto found = std::as_const(*this).mediasIntersectingRange(range, excluded);
    auto result = std::make_shared<MutableMediaList>();
    for (auto const& media : *found)
        result->push_back(std::const_pointer_cast<Media>(media));
    return result;
}

bool Track::intersectionAtRange(Range<long long> const& range) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    bool found = false;
    scanRange(range, [&](std::shared_ptr<Media> const&, Range<long long> const&) {
        found = true;
        return false;
    });
    return found;
}

// Gives the clips on either side of a tick: first the one to its left, second the one to its
// right, and the same clip twice when the tick falls inside it. Both are null when no clip is met.
Pair<std::shared_ptr<Media const>> Track::mediaAtTime(long long tick) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    MediaMap const& map = medias();
    // upper_bound followed by one step back yields the last clip starting at or before the tick.
    // If there is no such clip the tick lies before the first one and the pair is empty.
    auto it = map.upper_bound(tick);
    if (it == map.begin())
        return {};
    --it;
    std::shared_ptr<Media const> const media = it->second;
    Range<long long> const range = TrackMediaOps::trackRange(*media);
    switch (range.locate(tick)) {
    case 3:
        return {media, media};
    case 2:
        // At a cut both neighbours count. With clips from 0 to 10 and 10 to 20, tick 10 finds the
        // second one; the previous clip ends at exactly 10, so the pair is first and second. With
        // a gap before the tick the left side stays null.
        if (it != map.begin()) {
            auto before = std::prev(it);
            if (TrackMediaOps::trackRange(*before->second).end() == tick)
                return {before->second, media};
        }
        return {nullptr, media};
    case 1:
        return {media, nullptr};
    default:
        return {};
    }
}

Pair<std::shared_ptr<Media>> Track::mediaAtTime(long long tick) {
    auto const pair = std::as_const(*this).mediaAtTime(tick);
    return {std::const_pointer_cast<Media>(pair.first), std::const_pointer_cast<Media>(pair.second)};
}

// Works on the track the clip belongs to, whichever track that is, and gives null for a clip
// without one. Only a directly adjoining neighbour counts: for a clip starting at 20, a previous
// clip ending at 20 is returned and one ending at 19 is not.
std::shared_ptr<Media const> Track::leftOfMedia(std::shared_ptr<Media const> const& media) {
    auto track = media->parentTrack().lock();
    if (!track)
        return nullptr;
    Range<long long> const range = TrackMediaOps::trackRange(*media);
    auto it = track->lower_bound(range.start());
    if (it == track->mediaBegin())
        return nullptr;
    it--;
    if (TrackMediaOps::trackRange(*it->second).end() != range.start())
        return nullptr;
    return it->second;
}

std::shared_ptr<Media const> Track::rightOfMedia(std::shared_ptr<Media const> const& media) {
    auto track = media->parentTrack().lock();
    if (!track)
        return nullptr;
    Range<long long> const range = TrackMediaOps::trackRange(*media);
    // The search starts from the clip's own start, so the first entry after it is the next clip.
    // It counts only if it begins exactly where this one ends.
    auto it = track->upper_bound(range.start());
    if (it == track->mediaEnd())
        return nullptr;
    if (TrackMediaOps::trackRange(*it->second).start() != range.end())
        return nullptr;
    return it->second;
}

std::shared_ptr<Transition const> Track::leftTransition(std::shared_ptr<Media const> const& media) {
    auto neighbour = leftOfMedia(media);
    auto const* transition = crossCast<Transition const>(neighbour.get());
    // The result shares ownership with the neighbouring clip but points at its Transition side, so
    // holding the transition keeps the whole clip alive.
    return transition ? std::shared_ptr<Transition const>(neighbour, transition) : nullptr;
}

std::shared_ptr<Transition const> Track::rightTransition(std::shared_ptr<Media const> const& media) {
    auto neighbour = rightOfMedia(media);
    auto const* transition = crossCast<Transition const>(neighbour.get());
    return transition ? std::shared_ptr<Transition const>(neighbour, transition) : nullptr;
}

std::pair<std::shared_ptr<Media const>, std::shared_ptr<Track const>>
Track::lockMediaAndTrack(std::weak_ptr<Media const> const& link) {
    // Resolves a link to strong pointers for both the clip and its track, so neither can vanish
    // while the caller works on them. Each step throws with the weak pointer that failed, which
    // tells a clip that is gone from a clip that is in no track.
    auto media = link.lock();
    if (!media)
        throw DanglingWeakPtrException<Media const>(link);
    std::weak_ptr<Track const> const parent = media->parentTrack();
    auto track = parent.lock();
    if (!track)
        throw DanglingWeakPtrException<Track const>(parent);
    return {media, track};
}

std::pair<std::shared_ptr<Media>, std::shared_ptr<Track>>
Track::lockMutableMediaAndTrack(std::weak_ptr<Media const> const& link) {
    auto const found = lockMediaAndTrack(link);
    return {std::const_pointer_cast<Media>(found.first), std::const_pointer_cast<Track>(found.second)};
}

std::shared_ptr<Track::MediaList> Track::collidingMedia(std::shared_ptr<Media const> const& media,
                                                        Range<long long> const& planned,
                                                        bool withLinked) const {
    auto result = std::make_shared<MediaList>();
    // The clip itself is left out, as it gives up its present place.
    result->splice(result->end(), *mediasIntersectingRange(planned, media));
    if (!withLinked)
        return result;
    Range<long long> const current = TrackMediaOps::trackRange(*media);
    for (auto it = media->linkBegin(), end = media->linkEnd(); it != end; ++it) {
        auto const [linked, track] = lockMediaAndTrack(*it);
        // Linked clips are checked against the same planned range, which only makes sense while
        // they cover the same ticks. Moving a clip at 0 to 10 by 5 plans 5 to 15 on each linked
        // track; a linked clip at 0 to 12 raises LinkException instead.
        Range<long long> const linkedRange = TrackMediaOps::trackRange(*linked);
        if (linkedRange != current)
            throw LinkException(current, linkedRange);
        // On the linked track only the linked clip is left out, so the other clips there still
        // count as obstacles.
        result->splice(result->end(), *track->mediasIntersectingRange(planned, linked));
    }
    return result;
}

std::shared_ptr<Media> Track::checkOwnershipAndCollisions(std::shared_ptr<Media const> const& media,
                                                          Range<long long> const& planned, bool withLinked) {
    // Ownership is settled before collisions, and both before any change, so an edit refused here
    // leaves clips and tracks untouched. The stored pointer is returned because callers hold only
    // a const one and need a mutable clip for the edit.
    auto stored = findMedia(media);
    if (!stored)
        throw ValueException<std::shared_ptr<Media const>>("media not found in track", media);
    auto colliding = collidingMedia(media, planned, withLinked);
    if (!colliding->empty())
        throw CollisionException(colliding);
    return stored;
}

// --- clip edits ------------------------------------------------------------------

void Track::move(std::shared_ptr<Media const> const& media, long long offset, bool withLinked) {
    auto stored =
        checkOwnershipAndCollisions(media, TrackMediaOps::trackRangeWithMove(*media, offset), withLinked);
    moveSansCollision(stored, offset, withLinked);
}

void Track::trimStart(std::shared_ptr<Media const> const& media, long long offset, bool withLinked) {
    auto stored = checkOwnershipAndCollisions(media, TrackMediaOps::trackRangeWithTrimStart(*media, offset),
                                              withLinked);
    trimStartSansCollision(stored, offset, withLinked);
}

void Track::trimEnd(std::shared_ptr<Media const> const& media, long long offset, bool withLinked) {
    auto stored =
        checkOwnershipAndCollisions(media, TrackMediaOps::trackRangeWithTrimEnd(*media, offset), withLinked);
    trimEndSansCollision(stored, offset, withLinked);
}

double Track::stretch(std::shared_ptr<Media const> const& media, double factor, bool withLinked) {
    auto stored =
        checkOwnershipAndCollisions(media, TrackMediaOps::trackRangeWithStretch(*media, factor), withLinked);
    return stretchSansCollision(stored, factor, withLinked);
}

SafeRational Track::stretch(std::shared_ptr<Media const> const& media, SafeRational factor, bool withLinked) {
    auto stored = checkOwnershipAndCollisions(
        media, TrackMediaOps::trackRangeWithRationalStretch(*media, factor), withLinked);
    return stretchSansCollision(stored, factor, withLinked);
}

void Track::restoreMediaState(std::shared_ptr<Media> const& media, std::shared_ptr<MediaState> const& state) {
    // A clip kind that keeps no edit state has nothing to give back.
    if (!state)
        return;
    // Tested against the range the clip is about to take back, with the clip itself left out.
    // Linked clips are neither checked nor restored.
    auto const colliding = std::as_const(*this).mediasIntersectingRange(state->trackRange, media);
    if (!colliding->empty())
        throw CollisionException(colliding);
    if (!findMedia(media))
        throw ValueException<std::shared_ptr<Media>>("media not found in track", media);
    // Must be read before the restore, as it is the key under which the map still holds the clip.
    long long const oldStart = TrackMediaOps::trackRange(*media).start();
    // A clip refuses a state it cannot take before it changes, so the clip map stays as it is.
    media->restoreState(state);
    // Files the clip under the start it has after the restore; without this findMedia would miss
    // it whenever the state moved the start.
    relocateMedia(media, oldStart, TrackMediaOps::trackRange(*media).start());
}

// Moves and trims of linked clips stop at the first failure; what was done
// before it stays, and the clip's own edit stays in every case.
template <class Edit> void Track::editLinked(std::shared_ptr<Media> const& media, Edit&& edit) {
    // The try block encloses the whole loop, which is what makes the first failure end it;
    // stretchLinkedMedias puts it inside the loop instead. Only library exceptions are absorbed,
    // others pass through to the caller.
    try {
        for (auto it = std::as_const(*media).linkBegin(), end = std::as_const(*media).linkEnd(); it != end;
             ++it) {
            auto const [linked, track] = lockMutableMediaAndTrack(*it);
            edit(*track, linked);
        }
    } catch (VtMediaLibException const&) {
        // A linked clip that is gone or refuses is left as it is.
    }
}

// Moves without any collision check, so the caller must have made it, as move() does. Linked clips
// are edited with withLinked set to false: links can point back, and following them again would
// shift clips repeatedly.
void Track::moveSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked) {
    // The old start is the current map key and is gone once the clip has moved, so it is saved
    // first.
    long long const oldStart = TrackMediaOps::trackRange(*media).start();
    ParentedMedia(media).move(offset);
    relocateMedia(media, oldStart, TrackMediaOps::trackRange(*media).start());
    if (withLinked)
        editLinked(media, [offset](Track& track, std::shared_ptr<Media> const& linked) {
            track.moveSansCollision(linked, offset, false);
        });
}

void Track::trimStartSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked) {
    long long const oldStart = TrackMediaOps::trackRange(*media).start();
    ParentedMedia(media).trimStart(offset);
    // Trimming at the start shifts the start tick, so the clip needs a new key just as after a
    // move.
    relocateMedia(media, oldStart, TrackMediaOps::trackRange(*media).start());
    if (withLinked)
        editLinked(media, [offset](Track& track, std::shared_ptr<Media> const& linked) {
            track.trimStartSansCollision(linked, offset, false);
        });
}

void Track::trimEndSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked) {
    // The map entry is left as it is, which relies on an end trim keeping the start tick.
    ParentedMedia(media).trimEnd(offset);
    if (withLinked)
        editLinked(media, [offset](Track& track, std::shared_ptr<Media> const& linked) {
            track.trimEndSansCollision(linked, offset, false);
        });
}

double Track::stretchSansCollision(std::shared_ptr<Media> const& media, double factor, bool withLinked) {
    // No new key is set here either, so the stretch has to leave the clip's start where it is. The
    // returned factor is the one the clip reports, which may differ from the one requested.
    double const result = ParentedMedia(media).stretch(factor);
    if (withLinked)
        stretchLinkedMedias(media, factor);
    return result;
}

SafeRational Track::stretchSansCollision(std::shared_ptr<Media> const& media, SafeRational factor,
                                         bool withLinked) {
    SafeRational const result = ParentedMedia(media).rationalStretch(factor);
    if (withLinked)
        stretchLinkedMedias(media, factor);
    return result;
}

// The linked clips take the factor asked for, not the one the clip ended up with. Each link on its
// own: one that fails does not stop the others.
template <class Factor> void Track::stretchLinkedMedias(std::shared_ptr<Media> const& media, Factor factor) {
    Media const& links = *media;
    for (auto it = links.linkBegin(), end = links.linkEnd(); it != end; ++it) {
        // The try sits inside the loop so that a dead link or a refusing clip costs only its own
        // stretch.
        try {
            auto const [linked, track] = lockMutableMediaAndTrack(*it);
            track->stretchSansCollision(linked, factor, false);
        } catch (VtMediaLibException const&) {
            // This linked clip stays as it was.
        }
    }
}

// The template body is defined in this source, so other sources can link only against the factor
// types instantiated here. A further factor type needs its own line.
template void Track::stretchLinkedMedias<double>(std::shared_ptr<Media> const&, double);
template void Track::stretchLinkedMedias<SafeRational>(std::shared_ptr<Media> const&, SafeRational);

// Brings the map back in line after a clip's start has changed. An entry already present at the
// new start is overwritten, so a caller moving several clips must relocate the displaced one too
// and keep it alive until then.
void Track::relocateMedia(std::shared_ptr<Media> const& media, long long oldStart, long long newStart) {
    if (oldStart == newStart)
        return;
    MediaMap& map = medias();
    auto found = map.find(oldStart);
    // The old slot may already belong to another clip. If A goes from 0 to 10 while B is still
    // filed at 10, A takes over that entry; when B then goes from 10 to 20, the entry at 10 is A's
    // and must stay. Erasing it unchecked would lose A.
    if (found != map.end() && found->second == media)
        map.erase(found);
    map[newStart] = media;
}

// --- copies ----------------------------------------------------------------------

void Track::setupSharedClone(std::shared_ptr<Track> const& copy) const {
    // Adds a copy of each clip at the start it has here. The clips are duplicated, not shared,
    // because a clip has just one parent track.
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it) {
        auto media = TrackMediaOps::sharedCopy(*it->second);
        copy->addMedia(media, TrackMediaOps::trackRange(*media).start());
    }
}

// Copies the given clips whole, at their present starts. If a clone map is passed, it records
// which copy came from which original, so the caller can follow up on relations between them; null
// skips this.
std::shared_ptr<Track> Track::copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                          CloneMap* cloneMap) const {
    std::shared_ptr<Track> result(clone());
    for (auto const& media : medias) {
        auto copy = TrackMediaOps::sharedCopy(*media);
        result->addMedia(copy, TrackMediaOps::trackRange(*copy).start());
        if (cloneMap)
            (*cloneMap)[media] = copy;
    }
    return result;
}

std::shared_ptr<Track> Track::copyPortion(Range<long long> const& range, CloneMap* cloneMap) const {
    std::shared_ptr<Track> result(clone());
    auto section = subSection(range);
    for (auto const& [media, part] : *section) {
        auto copy = TrackMediaOps::sharedCopy(*media);
        assertParentless(copy);
        // For a clip from 30 to 120 whose part is 50 to 100, this trims 20 off the start. The copy
        // is in no track yet, so it may be trimmed directly and has no map key to keep in step.
        TrackMediaOps::trimStart(*copy, part.start() - TrackMediaOps::trackRange(*copy).start());
        assertParentless(copy);
        // The end is read again from the trimmed copy: 120 - 100 takes 20 off, leaving 50 to 100.
        TrackMediaOps::trimEnd(*copy, TrackMediaOps::trackRange(*copy).end() - part.end());
        // Receives the original clip as well, since the copy's edges have moved and no longer show
        // where the modifications were.
        setupCloneEdgeMods(range, media, copy);
        result->addMedia(copy, TrackMediaOps::trackRange(*copy).start());
        if (cloneMap)
            (*cloneMap)[media] = copy;
    }
    return result;
}

std::shared_ptr<TrackSubSection<Media>> Track::subSection(Range<long long> const& range) const {
    return subSectionImpl<Media>(range);
}

// Both ranges are in track ticks: a clip from 30 to 120 and a range from 50 to 100 give 50 to 100.
Range<long long> Track::intersectionWith(Media const& media, Range<long long> const& range) {
    return TrackMediaOps::trackRange(media).intersection(range);
}

// --- effects ---------------------------------------------------------------------

int Track::addEffect(std::shared_ptr<Effect> effect) {
    // Observers are notified after the effect list has changed, so they see the new state; if the
    // list throws, no notification goes out. The other effect edits follow the same order.
    int const index = m_effects->addEffect(std::move(effect));
    notify();
    return index;
}

void Track::insertEffect(std::shared_ptr<Effect> effect, int index) {
    m_effects->insertEffect(std::move(effect), index);
    notify();
}

void Track::swapEffectOrder(int first, int second) {
    m_effects->swapEffectOrder(first, second);
    notify();
}

// Hands the effect back with its index, which is what insertEffect needs to put it back in the
// same place.
std::pair<std::shared_ptr<Effect>, int> Track::removeEffect(std::shared_ptr<const Effect> effect) {
    auto removed = m_effects->removeEffect(std::move(effect));
    notify();
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> Track::removeEffect(int index) {
    auto removed = m_effects->removeEffect(index);
    notify();
    return removed;
}

std::shared_ptr<Effect> Track::effectAtIndex(int index) {
    return m_effects->effectAtIndex(index);
}
std::shared_ptr<const Effect> Track::effectAtIndex(int index) const {
    return std::as_const(*m_effects).effectAtIndex(index);
}

int Track::numEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->numEffects();
}

Track::EffectList Track::allEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->allEffects();
}

Track::EffectIterator Track::effectBegin() {
    return EffectIterator(this, 0, [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

Track::EffectIterator Track::effectEnd() {
    // The end position is fixed at the current number of effects, so an iterator pair made before
    // an insertion or removal no longer matches the list.
    return EffectIterator(this, m_effects->numEffects(),
                          [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

Track::ConstEffectIterator Track::effectBegin() const {
    return ConstEffectIterator(projectMutex(), this, 0,
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

Track::ConstEffectIterator Track::effectEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstEffectIterator(projectMutex(), this, m_effects->numEffects(),
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

// --- time ------------------------------------------------------------------------

long long Track::startTime() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (medias().empty())
        return 0;
    return TrackMediaOps::trackRange(*medias().begin()->second).start();
}

long long Track::endTime() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (medias().empty())
        return 0;
    return TrackMediaOps::trackRange(*medias().rbegin()->second).end();
}

long long Track::duration() const {
    // Held across both calls so that start and end describe the same state. Each of them takes the
    // read lock again, so that lock has to allow nesting on one thread. Time before the first clip
    // is not counted, gaps between clips are: clips at 10 to 20 and 30 to 50 give 40.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return endTime() - startTime();
}

int Track::numParameters() const {
    return 0;
}

// The parameter is ignored; the time conversion is the same whichever one is passed.
RationalTime Track::toParameterTime(ParameterPtr, SafeRational time) const {
    return PassThroughTime::toParameterTime(mutex(), time);
}

SafeRational Track::fromParameterTime(ParameterPtr, RationalTime time) const {
    return PassThroughTime::fromParameterTime(mutex(), time);
}

SafeRational Track::fromGlobalToParametricTime(SafeRational time) const {
    return PassThroughTime::fromGlobalToParametricTime(mutex(), this, time);
}

SafeRational Track::clippingFromGlobalToParametricTime(SafeRational time) const {
    return PassThroughTime::clippingFromGlobalToParametricTime(mutex(), this, time);
}

// A track runs on its parent's time: the scale is 1 and the conversions that follow return their
// input unchanged. That includes the clipping variant, which does not limit the time to the extent
// of the clips.
SafeRational Track::rationalScalar() const {
    return SafeRational(1);
}
SafeRational Track::parentTimeToEffectTime(SafeRational parentTime) const {
    return parentTime;
}
SafeRational Track::parentTimeToThisTime(SafeRational parentTime) const {
    return parentTime;
}
SafeRational Track::clippingParentTimeToThisTime(SafeRational parentTime) const {
    return parentTime;
}
EffectTimeConverter* Track::timeConverterParent() const {
    return m_converterParent;
}
// Only a raw pointer is kept, so whoever sets it must set it anew or clear it before the parent
// goes away, as removeMedia does for its clips.
void Track::setTimeConverterParent(EffectTimeConverter* parent) {
    m_converterParent = parent;
}

// --- observers and parents -----------------------------------------------------

void Track::attach(Observer* observer) const {
    m_subject->attach(observer);
}
void Track::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
void Track::detach(Observer* observer) const {
    m_subject->detach(observer);
}
// Reached after clips are added or removed and after effect edits. The move, trim, stretch and
// restore methods do not call it themselves.
void Track::notify() const {
    m_subject->restrictedNotify(this);
}

// The observer is not owned and must be detached before it is destroyed. Duplicates are not
// filtered: one attached twice is told twice, while a single detach removes both entries.
void Track::attachAddObserver(TrackAddObserver* observer) const {
    m_addObservers.push_back(observer);
}
void Track::detachAddObserver(TrackAddObserver* observer) const {
    m_addObservers.remove(observer);
}
std::weak_ptr<Mixer const> Track::parentMixer() const {
    return m_parentMixer;
}
// Held weakly, so a track does not keep its mixer alive and callers must be ready for an expired
// pointer.
void Track::setParentMixer(std::weak_ptr<Mixer const> mixer) {
    m_parentMixer = std::move(mixer);
}

// --- identity and XML ------------------------------------------------------------

std::shared_ptr<Attribute<std::string>> Track::identAttribute() {
    return m_ident;
}
std::shared_ptr<Attribute<std::string> const> Track::identAttribute() const {
    return m_ident;
}
int Track::numAttributes() const {
    return 1;
}
void Track::xmlOfParameters(XMLOptions&, int) const {}
void Track::xmlName(XMLOptions& options) const {
    options << "Track";
}
void Track::xmlAttributes(XMLOptions&) const {}

// Writes parameters, effects and attributes first, then the clips in order of start tick, one
// indent level deeper. The Medias element is written even when the track has no clips.
void Track::xmlBody(XMLOptions& options, int indent) const {
    xmlOfParametersEffectsAttributes(options, indent);
    std::ostream& out = options.outStream();
    std::string const pad = XMLable::genIndent(indent);
    out << pad << "<Medias>\n";
    for (auto it = mediaBegin(), end = mediaEnd(); it != end; ++it)
        TrackMediaOps::toXML(*it->second, options, indent + 1);
    out << pad << "</Medias>\n";
}

} // namespace VtMediaLib
