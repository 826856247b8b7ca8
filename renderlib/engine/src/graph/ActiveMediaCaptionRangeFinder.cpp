/*
 * Works out which captioned clip owns which stretch of the timeline where clips overlap, and lists
 * the caption key frames that fall into those stretches. A query computes the map of stretches
 * once and keeps it in m_cache until a change empties it. The finder observes mixers, groups and
 * captioned clips, while a CaptionsWatch reports changes to a clip's captions; these callbacks
 * drop the cache where needed and then notify the finder's own observers. Attaching and detaching
 * walk the same tree and must stay in step, since the observed objects are given a plain pointer
 * to the finder.
 */
#include "engine/graph/ActiveMediaCaptionRangeFinder.h"

#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/CaptionableMedia.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

namespace VtMediaLib {

namespace {

using RangeMap = ActiveMediaCaptionRangeFinder::RangeMap;
using GroupHook = ActiveMediaCaptionRangeFinder::GroupHook;
// The stretches claimed so far, start to end: they never overlap, so the first one a new range meets
// is found by its start.
using Claims = std::map<long long, long long>;

// The search itself: tracks from the top down, clips of a track in start order, a group's contents
// at the group's place; each captioned clip gets what no earlier clip claimed of its visible range.
class RangeFinderImpl {
public:
    explicit RangeFinderImpl(GroupHook hook) : m_hook(std::move(hook)) {}

    void findActiveMediaCaptionRangesForMixer(Mixer const& mixer, Claims& claimed,
                                              std::shared_ptr<RangeMap> const& map,
                                              Range<long long> startLimit, Range<long long> endLimit) const {
        // Higher track indexes go first, so where clips overlap the upper track's clip gets the
        // time.
        for (int i = mixer.numTracks() - 1; i >= 0; --i) {
            std::shared_ptr<Track const> const track = mixer.trackAtIndex(static_cast<unsigned>(i));
            if (track)
                findActiveMediaCaptionRangesForTrack(*track, claimed, map, startLimit, endLimit);
        }
    }

    void findActiveMediaCaptionRangesForTrack(Track const& track, Claims& claimed,
                                              std::shared_ptr<RangeMap> const& map,
                                              Range<long long> startLimit, Range<long long> endLimit) const {
        for (auto it = track.mediaBegin(), end = track.mediaEnd(); it != end; ++it) {
            std::shared_ptr<Media const> const media = it->second;
            if (auto const group = crossPointerCast<Group const>(media)) {
                // The hook hears of a group before its contents are searched, and also when the
                // group has no mixer.
                if (m_hook)
                    m_hook(media, startLimit, endLimit);
                if (std::shared_ptr<Mixer const> const inner = group->mixer())
                    findActiveMediaCaptionRangesForMixer(*inner, claimed, map, startLimit, endLimit);
            } else if (auto const captionable = crossPointerCast<CaptionableMedia const>(media)) {
                auto const captions = captionable->captions();
                if (captions && captions->numKeyFrames() > 0)
                    findActiveMediaCaptionRangesForMedia(captionable, claimed, map, startLimit, endLimit);
            }
        }
    }

    void findActiveMediaCaptionRangesForMedia(std::shared_ptr<CaptionableMedia const> const& media,
                                              Claims& claimed, std::shared_ptr<RangeMap> const& map,
                                              Range<long long> startLimit, Range<long long> endLimit) const {
        Range<long long> visible = ActiveMediaCaptionRangeFinder::mediaVisibleRange(*media);
        // A limit of no duration means no limit; refreshMediaCaptionRanges passes two such ranges.
        if (startLimit.duration() > 0 || endLimit.duration() > 0) {
            Range<long long> const onTrack = globalTrackRange(*media);
            // A limit replaces the visible edge, cut to the clip's range on its track: for a clip
            // at 100 to 200, a start limit of 150 to 160 gives a start of 150. The end is saved
            // first and put back, so that only the start moves.
            if (startLimit.duration() > 0 && startLimit.intersects(onTrack)) {
                long long const end = visible.end();
                visible.setStart(std::max(startLimit.start(), onTrack.start()));
                visible.setEnd(end);
            }
            if (endLimit.duration() > 0 && endLimit.intersects(onTrack))
                visible.setEnd(std::min(endLimit.end(), onTrack.end()));
        }
        if (visible.duration() <= 0)
            return;
        // The gaps the claims leave in the visible range, left to right.
        long long from = visible.start();
        long long const to = visible.end();
        // Finds the first claim that starts after from; the one before it may still reach past
        // from. With 0 to 30 claimed and from at 0, the search goes on at 30.
        auto next = claimed.upper_bound(from);
        if (next != claimed.begin() && std::prev(next)->second > from)
            from = std::prev(next)->second;
        std::vector<Range<long long>> kept;
        // Take 0 to 100 visible, with 20 to 40 and 60 to 120 claimed: 0 to 20 is kept, from jumps
        // to 40, 40 to 60 is kept, from jumps to 120 and the loop ends.
        while (from < to) {
            long long const gapEnd = next == claimed.end() ? to : std::min(to, next->first);
            if (from < gapEnd)
                kept.emplace_back(from, gapEnd - from);
            if (next == claimed.end() || next->first >= to)
                break;
            from = std::max(from, next->second);
            ++next;
        }
        // Claimed only now, so that the loop above meets nothing but the claims of earlier clips.
        // The pieces lie in gaps between claims, so they overlap neither each other nor any
        // stretch already in the map.
        for (Range<long long> const& piece : kept) {
            (*map)[piece] = media;
            claimed.emplace(piece.start(), piece.end());
        }
    }

private:
    // The clip's range on its track in timeline ticks.
    static Range<long long> globalTrackRange(Media const& media) {
        Range<SafeRational> range = media.trackRange();
        // A clip without a parent track keeps its own range, unconverted.
        if (std::shared_ptr<Track const> const track = media.parentTrack().lock())
            range = track->fromParametricToGlobalTimeRange(range);
        return Range<long long>(RationalUtil::toVtTime(range.start()),
                                RationalUtil::toVtTime(range.duration()));
    }

    GroupHook m_hook;
};

// Null when the clip is no Observable, which is why callers test the result.
Observable const* observableOf(Media const& media) {
    return crossCast<Observable const>(&media);
}

} // namespace

// Watches one clip's captions for the finder. Moving, retiming or rewording captions changes no
// stretch: only whether the clip has captions at all counts, as it was when the stretches were found.
class ActiveMediaCaptionRangeFinder::CaptionsWatch : public Observer {
public:
    CaptionsWatch(ActiveMediaCaptionRangeFinder* finder,
                  std::shared_ptr<LeftParameter<CaptionData> const> captions, Media const* clip)
        : clip(clip), m_finder(finder), m_captions(std::move(captions)) {
        hadCaptions = hasAny();
        m_captions->attach(this);
    }
    ~CaptionsWatch() override { m_captions->detach(this); }
    // The captions are given this object's address, so a copy would not be registered with them.
    // Holding them by shared pointer keeps them alive until the destructor has detached.
    CaptionsWatch(CaptionsWatch const&) = delete;
    CaptionsWatch& operator=(CaptionsWatch const&) = delete;

    bool hasAny() const { return m_captions->numKeyFrames() > 0; }
    void observerUpdate() override { m_finder->captionsChanged(*this); }

    // Whether the clip had captions when the stretches were last found.
    bool hadCaptions = false;
    // The clip the watch was made for, the key of its entry among the watched clips.
    Media const* const clip;

private:
    // A plain pointer is enough: the finder owns its watches and clears them in its destructor.
    ActiveMediaCaptionRangeFinder* m_finder;
    std::shared_ptr<LeftParameter<CaptionData> const> m_captions;
};

// Compares starts alone: 10 to 20 and 10 to 50 count as the same key.
bool ActiveMediaCaptionRangeFinder::sortRangeByStartTime::operator()(Range<long long> const& a,
                                                                     Range<long long> const& b) const {
    return Range<SafeRational>(a).start() < Range<SafeRational>(b).start();
}

ActiveMediaCaptionRangeFinder::ActiveMediaCaptionRangeFinder(std::shared_ptr<Mixer const> mixer,
                                                             GroupHook hook)
    : m_mixer(std::move(mixer)), m_subject(std::make_shared<Subject>()), m_groupHook(std::move(hook)) {
    attachToMediaOnMixer(*m_mixer);
    m_mixer->attachAddObserver(this);
}

ActiveMediaCaptionRangeFinder::~ActiveMediaCaptionRangeFinder() {
    m_mixer->detachAddObserver(this);
    detachFromMediaOnMixer(*m_mixer);
    // Watches left over detach from their captions here, while the finder's other members still
    // exist.
    m_captionsWatches.clear();
}

// Callers share the cached map. A change only drops the finder's pointer, so a map handed out
// earlier stays alive for whoever holds it.
std::shared_ptr<RangeMap const> ActiveMediaCaptionRangeFinder::activeMediaCaptionRanges() {
    if (!m_cache) {
        m_cache = refreshMediaCaptionRanges();
        for (auto const& [captions, watch] : m_captionsWatches)
            watch->hadCaptions = watch->hasAny();
    }
    return m_cache;
}

// The list is ignored; the answer covers the whole mixer.
std::shared_ptr<RangeMap const> ActiveMediaCaptionRangeFinder::activeMediaCaptionRanges(MediaList const&) {
    return activeMediaCaptionRanges();
}

std::shared_ptr<ActiveMediaCaptionRangeFinder::KeyFrameList>
ActiveMediaCaptionRangeFinder::allActiveMediaCaptionKeyFrames() {
    auto result = std::make_shared<KeyFrameList>();
    std::shared_ptr<RangeMap const> const ranges = activeMediaCaptionRanges();
    // A clip whose range was split has several stretches, and a caption running across the split
    // yields an entry in each.
    for (auto const& [stretch, media] : *ranges)
        addCaptionsForMediaRange(media, stretch, *result);
    return result;
}

std::shared_ptr<ActiveMediaCaptionRangeFinder::KeyFrameList>
ActiveMediaCaptionRangeFinder::allActiveMediaCaptionKeyFrames(MediaList const&) {
    return allActiveMediaCaptionKeyFrames();
}

std::shared_ptr<RangeMap> ActiveMediaCaptionRangeFinder::refreshMediaCaptionRanges() const {
    auto map = std::make_shared<RangeMap>();
    Claims claimed;
    RangeFinderImpl finder(m_groupHook);
    // With a group present the full walk is needed: it enters the inner mixers and calls the hook.
    // The shorter way below does neither, so it serves only while m_groups is empty.
    if (!m_groups.empty()) {
        finder.findActiveMediaCaptionRangesForMixer(*m_mixer, claimed, map, Range<long long>(0, 0),
                                                    Range<long long>(0, 0));
        return map;
    }
    // Every watched clip stands on a track of the mixer itself: the clips with captions, in the
    // walk's order (tracks from the top down, each track's clips by start), claim the same stretches.
    struct Captioned {
        int track;
        long long start;
        std::shared_ptr<CaptionableMedia const> media;
    };
    std::vector<Captioned> found;
    for (auto const& [key, watched] : m_captionable) {
        // The entries hold weak pointers, so watching a clip doesn't keep it alive; one that is
        // gone is passed over.
        std::shared_ptr<Media const> const clip = watched.clip.lock();
        std::shared_ptr<CaptionableMedia const> const media = watched.captionable.lock();
        if (!clip || !media)
            continue;
        auto const captions = media->captions();
        if (!captions || captions->numKeyFrames() <= 0)
            continue;
        // Only a clip its track holds now counts, as only those are walked.
        std::shared_ptr<Track const> const track = clip->parentTrack().lock();
        int const index = track ? m_mixer->indexForTrack(track) : -1;
        if (index < 0 || track->findMedia(clip) != clip)
            continue;
        found.push_back({index, TrackMediaOps::trackRange(*clip).start(), media});
    }
    std::sort(found.begin(), found.end(), [](Captioned const& a, Captioned const& b) {
        // Track 2 comes before track 1, and on one track a start of 50 before one of 80. The first
        // to claim a time keeps it, so this order decides the result.
        return a.track != b.track ? a.track > b.track : a.start < b.start;
    });
    for (Captioned const& clip : found)
        finder.findActiveMediaCaptionRangesForMedia(clip.media, claimed, map, Range<long long>(0, 0),
                                                    Range<long long>(0, 0));
    return map;
}

// The cache goes first, because an observer may ask for the stretches while it is being notified.
void ActiveMediaCaptionRangeFinder::update() {
    m_cache.reset();
    notify();
}

void ActiveMediaCaptionRangeFinder::attach(Observer* observer) const {
    m_subject->attach(observer);
}

void ActiveMediaCaptionRangeFinder::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}

void ActiveMediaCaptionRangeFinder::detach(Observer* observer) const {
    m_subject->detach(observer);
}

void ActiveMediaCaptionRangeFinder::notify() const {
    m_subject->notify();
}

// A notice from a followed clip or group may mean that its range moved, so the stretches are found
// anew.
void ActiveMediaCaptionRangeFinder::observerUpdate() {
    update();
}

void ActiveMediaCaptionRangeFinder::captionsChanged(CaptionsWatch& watch) {
    // For a clip that is no group, gaining a first key frame starts the following of its moves,
    // and losing the last one ends it.
    if (auto const watched = m_captionable.find(watch.clip); watched != m_captionable.end())
        followMoves(watch.clip, watched->second);
    bool const hasCaptions = watch.hasAny();
    // Going from 3 key frames to 2 keeps the cache; going from 1 to 0 empties it.
    if (hasCaptions != watch.hadCaptions) {
        watch.hadCaptions = hasCaptions;
        m_cache.reset();
    }
    // Observers hear of it either way, since the listed key frames can differ while the stretches
    // stay.
    notify();
}

void ActiveMediaCaptionRangeFinder::onMixerAddMedia(std::shared_ptr<Mixer const>,
                                                    std::shared_ptr<Track const>,
                                                    std::shared_ptr<Media const> media) {
    // Watching comes before the update, so that a query made by a notified observer already finds
    // the clip in m_captionable.
    attachToMedia(media);
    update();
}

// A track that comes back (an undone removal) brings its clips along; they are watched like the
// others. A clip told twice only empties the cache twice.
void ActiveMediaCaptionRangeFinder::onMixerAddTrack(std::shared_ptr<Mixer const>,
                                                    std::shared_ptr<Track const> track) {
    if (track)
        attachToMediaOnTrack(*track);
    update();
}

void ActiveMediaCaptionRangeFinder::onMixerRemoveMedia(std::shared_ptr<Mixer const>,
                                                       std::shared_ptr<Track const>,
                                                       std::shared_ptr<Media const> media) {
    detachFromMedia(media);
    update();
}

// The clips of a removed track must not keep a finder that may be destroyed before them.
void ActiveMediaCaptionRangeFinder::onMixerRemoveTrack(std::shared_ptr<Mixer const>,
                                                       std::shared_ptr<Track const> track) {
    if (track)
        detachFromMediaOnTrack(*track);
    update();
}

// A clip that can't carry captions, one with no caption parameter and one whose parameter has no
// key frames all give false.
bool ActiveMediaCaptionRangeFinder::hasCaptions(std::shared_ptr<Media const> const& media) {
    auto const captionable = crossPointerCast<CaptionableMedia const>(media);
    if (!captionable)
        return false;
    auto const captions = captionable->captions();
    return captions && captions->numKeyFrames() > 0;
}

Range<long long> ActiveMediaCaptionRangeFinder::mediaVisibleRange(Media const& media) {
    // Two times far out on either side yield the ends of what the clip shows, in its own time; the
    // range between them is then mapped back to the timeline.
    long long const lo =
        RationalUtil::toVtTime(media.clippingFromGlobalToParametricTime(SafeRational(-999999999)));
    long long const hi =
        RationalUtil::toVtTime(media.clippingFromGlobalToParametricTime(SafeRational(999999999)));
    Range<SafeRational> const global =
        media.fromParametricToGlobalTimeRange(Range<SafeRational>(SafeRational(lo), SafeRational(hi - lo)));
    return Range<long long>(RationalUtil::toVtTime(global.start()),
                            RationalUtil::toVtTime(global.duration()));
}

// Adds an entry for each key frame whose caption is on during the stretch. An entry's start and
// duration are in the clip's own time, not the timeline's, and it also carries the whole stretch
// in that time.
void ActiveMediaCaptionRangeFinder::addCaptionsForMediaRange(
    std::shared_ptr<CaptionableMedia const> const& media, Range<long long> const& stretch,
    KeyFrameList& result) {
    auto const captions = media->captions();
    if (!captions)
        return;
    // P brings timeline ticks into the clip's time and K brings key frame times there from the
    // parameter's own time, so that the two can be compared.
    auto const P = [&](long long x) { return media->fromGlobalToParametricTime(SafeRational(x)); };
    auto const K = [&](RationalTime t) { return media->fromParameterTime(captions, t); };
    SafeRational const stretchStart = P(stretch.start());
    SafeRational const stretchEnd = P(stretch.end());
    Range<SafeRational> const range(stretchStart, stretchEnd - stretchStart);
    int const count = captions->numKeyFrames();
    RationalTime t = captions->firstKeyFrameTime();
    SafeRational end(0);
    // With key frames at 0, 40 and 80 in a clip of length 100, the stretch 30 to 90 gives 30 to
    // 40, 40 to 80 and 80 to 90. Once end reaches the stretch's end, later key frames can't show
    // and the loop stops.
    for (int i = 0; i < count && end < stretchEnd; ++i) {
        // A caption lasts until the next key frame, the last one until the clip's full length on
        // its track.
        RationalTime const next =
            i < count - 1 ? captions->nextKeyFrameTime(t)
                          : media->toParameterTime(captions, SafeRational(media->trackRange().duration()));
        end = std::min(K(next), stretchEnd);
        if (stretchStart < end) {
            SafeRational const start = std::max(stretchStart, K(t));
            // A first key frame at or after the stretch's end leaves nothing to add.
            if (start < end)
                result.emplace_back(media, captions->keyframeAtTime(t), start, end - start, range);
        }
        t = next;
    }
}

void ActiveMediaCaptionRangeFinder::attachToMediaOnMixer(Mixer const& mixer) {
    for (int i = 0; i < mixer.numTracks(); ++i) {
        if (std::shared_ptr<Track const> const track = mixer.trackAtIndex(static_cast<unsigned>(i)))
            attachToMediaOnTrack(*track);
    }
}

void ActiveMediaCaptionRangeFinder::attachToMediaOnTrack(Track const& track) {
    for (std::shared_ptr<Media const> const& media : track.allMedias())
        attachToMedia(media);
}

void ActiveMediaCaptionRangeFinder::attachToMedia(std::shared_ptr<Media const> const& media) {
    if (!media)
        return;
    if (auto const group = crossPointerCast<Group const>(media)) {
        // Counted, not just noted: a group reported twice stays known until it has been detached
        // twice.
        ++m_groups[media.get()];
        if (std::shared_ptr<Mixer const> const inner = group->mixer()) {
            attachToMediaOnMixer(*inner);
            // Clips and tracks that later come or go inside the group arrive through the same
            // callbacks as those of the main mixer.
            inner->attachAddObserver(this);
        }
    }
    auto const captionable = crossPointerCast<CaptionableMedia const>(media);
    if (!captionable) {
        // A group's place and clipping bound what its clips show; a clip that cannot carry captions
        // claims nothing, wherever it goes.
        if (m_groups.count(media.get()))
            if (Observable const* observable = observableOf(*media))
                observable->attach(this);
        return;
    }
    WatchedCaptionable& watched = m_captionable[media.get()];
    watched.clip = media;
    watched.captionable = captionable;
    // Counted like the groups: with told at 2, the first detach leaves the entry and the second
    // erases it.
    ++watched.told;
    // The watch holds the captions, so their address can't pass to another object while it serves
    // as the key.
    if (auto captions = captionable->captions(); captions && !m_captionsWatches.count(captions.get()))
        m_captionsWatches.emplace(captions.get(),
                                  std::make_unique<CaptionsWatch>(this, captions, media.get()));
    followMoves(media.get(), watched);
}

// A captionable clip's moves and trims are followed only while it has captions: one without them
// claims nothing wherever it is, and its captions watch tells when it gets some.
void ActiveMediaCaptionRangeFinder::followMoves(Media const* key, WatchedCaptionable& watched) {
    std::shared_ptr<Media const> const clip = watched.clip.lock();
    if (!clip)
        return;
    // A captionable group is followed even without captions of its own, for the sake of what it
    // contains.
    bool const follow = m_groups.count(key) || hasCaptions(clip);
    // The flag keeps attach and detach balanced: a repeated call with nothing changed returns
    // here, so the finder isn't attached twice.
    if (follow == watched.followed)
        return;
    if (Observable const* observable = observableOf(*clip)) {
        if (follow)
            observable->attach(this);
        else
            observable->detach(this);
    }
    watched.followed = follow;
}

void ActiveMediaCaptionRangeFinder::detachFromMediaOnMixer(Mixer const& mixer) {
    for (int i = 0; i < mixer.numTracks(); ++i) {
        if (std::shared_ptr<Track const> const track = mixer.trackAtIndex(static_cast<unsigned>(i)))
            detachFromMediaOnTrack(*track);
    }
}

void ActiveMediaCaptionRangeFinder::detachFromMediaOnTrack(Track const& track) {
    for (std::shared_ptr<Media const> const& media : track.allMedias())
        detachFromMedia(media);
}

void ActiveMediaCaptionRangeFinder::detachFromMedia(std::shared_ptr<Media const> const& media) {
    if (!media)
        return;
    if (auto const group = crossPointerCast<Group const>(media)) {
        if (auto const counted = m_groups.find(media.get());
            counted != m_groups.end() && --counted->second <= 0)
            m_groups.erase(counted);
        // Goes down the same tree as attachToMedia, so that nested clips and inner mixers let go
        // of the finder too.
        if (std::shared_ptr<Mixer const> const inner = group->mixer()) {
            detachFromMediaOnMixer(*inner);
            inner->detachAddObserver(this);
        }
    }
    auto const captionable = crossPointerCast<CaptionableMedia const>(media);
    auto const counted = m_captionable.find(media.get());
    // A known clip that is not followed is left out: followMoves has either detached the finder
    // already or never attached it.
    if (!captionable || counted == m_captionable.end() || counted->second.followed)
        if (Observable const* observable = observableOf(*media))
            observable->detach(this);
    if (!captionable)
        return;
    // A clip off the mixer keeps nothing of the finder, which may be destroyed before it; one that
    // comes back is watched and followed again.
    if (counted != m_captionable.end()) {
        counted->second.followed = false;
        if (--counted->second.told <= 0)
            m_captionable.erase(counted);
    }
    // Erasing the watch runs its destructor, which detaches it from the captions.
    if (auto const captions = captionable->captions())
        m_captionsWatches.erase(captions.get());
}

} // namespace VtMediaLib
