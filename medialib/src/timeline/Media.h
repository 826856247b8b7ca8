// A clip: a stretch of some media placed on a track, with its place on the track in whole ticks,
// the part of its media it shows and its stretch factor as exact fractions. Owned by its track
// through shared pointers; readers on any thread call the const members that lock for themselves,
// changes run on the editing thread inside commands.
#pragma once

#include "medialib/datatypes/ConstIterator.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/Parametric.h"

#include <list>
#include <memory>

namespace VtMediaLib {

class Track;
class MediaState;
class ConstMediaDispatcher;
class MediaDispatcher;

// The Parametric part is the one a clip's own parameters are evaluated through; visual clips reach
// it through this (virtual) base.
//
// The clip kinds (MediaImpl and the clips built on AudioMediaImpl and VisualMediaImpl) also carry
// the faces every clip has: SubTimeline, DecoratedCloneable<Media>, shared ownership of Media,
// EdgeModifiable and EffectTimeConverter (see timeline/MediaFaces.h). The timing operations below
// have a body only so that light stand-ins of a clip, which know nothing of timing, stay small;
// that body throws VtMediaLibException. Every real clip kind answers them all.
class Media : public virtual Parametric {
public:
    using LinkList = std::list<std::weak_ptr<Media const>>;
    using LinkIterator = ConstIterator<LinkList>;

    ~Media() override = default;

    // Start position on the track, in ticks.
    virtual long long startTime() const = 0;

    // The clip's links; each iterator keeps the project read-locked while it
    // lives. A linked clip may be gone already: lock before use.
    virtual LinkIterator linkBegin() const = 0;
    virtual LinkIterator linkEnd() const = 0;
    // The list itself, for the commands that change a clip and its linked clips: they run under the
    // project's write lock, so these take no lock of their own. Elsewhere read through the const forms.
    virtual LinkList::iterator linkBegin() = 0;
    virtual LinkList::iterator linkEnd() = 0;
    // How many link entries the clip has, expired ones included: a test that takes no lock, to
    // skip the iterators' read hold for the many clips without links. Read on the editing thread
    // or under the project's read lock.
    virtual int numLinks() const;
    virtual bool isLinkedWith(std::shared_ptr<Media const> const& other) const = 0;
    // Links both ways; nothing happens for the clip itself or a clip already
    // linked.
    virtual void link(std::shared_ptr<Media> const& other) = 0;

    // Empty when the clip is on no track.
    virtual std::weak_ptr<Track const> parentTrack() const = 0;

    // --- kind dispatch: the clip calls the one overload for its own kind ---
    virtual void receiveDispatcher(ConstMediaDispatcher* dispatcher) const;
    virtual void receiveDispatcher(MediaDispatcher* dispatcher);

    // --- track and links ---
    virtual void setParentTrack(std::weak_ptr<Track> track);
    virtual std::weak_ptr<Track> parentTrack();
    // Only a clip with the very same track range and media range can be linked (throws
    // ValueException "unable to link media" otherwise).
    virtual void addLink(std::shared_ptr<Media> const& other);
    virtual void removeLink(std::shared_ptr<Media> const& other);
    virtual bool isLinkableWith(std::shared_ptr<Media const> const& other) const;

    // --- ranges (track range in ticks, media range in media ticks, scalar = track ticks per media tick) ---
    virtual Range<long long> trackRange() const;
    virtual Range<double> mediaRange() const;
    virtual Range<SafeRational> rationalMediaRange() const;
    virtual double minMediaStart() const;
    virtual double maxMediaEnd() const;
    virtual SafeRational minRationalMediaStart() const;
    virtual SafeRational maxRationalMediaEnd() const;
    virtual double scalar() const;
    // rationalScalar() comes from Scalable.

    // --- what an edit would give, computed without changing the clip (the track tests collisions) ---
    virtual Range<long long> trackRangeWithMove(long long offset) const;
    virtual Range<long long> trackRangeWithTrimStart(long long offset) const;
    virtual Range<long long> trackRangeWithTrimEnd(long long offset) const;
    virtual Range<long long> trackRangeWithStretch(double factor) const;
    virtual Range<long long> trackRangeWithRationalStretch(SafeRational factor) const;
    // The factor nearest the requested one that keeps the track duration a whole number of ticks.
    virtual double findScalar(double factor) const;
    virtual SafeRational findRationalScalar(SafeRational factor) const;

    // --- trim tests and limits (the most negative offset allowed; -2^63 means no limit) ---
    virtual bool validTrimStart(long long offset) const;
    virtual bool validTrimEnd(long long offset) const;
    virtual long long trimStartLimit() const;
    virtual long long trimEndLimit() const;

    // --- timing edits, each followed by one notification ---
    virtual void move(long long offset);
    virtual void trimStart(long long offset);
    virtual void trimEnd(long long offset);
    // No test at all: the track guards against collisions.
    virtual void setTrackStart(long long start);
    // Both answer the scalar as it now stands.
    virtual double stretch(double factor);
    virtual SafeRational rationalStretch(SafeRational factor);

    // --- saved timing for undo ---
    virtual std::shared_ptr<MediaState> state() const;
    virtual std::shared_ptr<MediaState> defaultState() const;
    virtual void restoreState(std::shared_ptr<MediaState const> const& state);
};

} // namespace VtMediaLib
