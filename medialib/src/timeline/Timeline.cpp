/*
 * Holds a composition: an optional visual mixer, an optional audio mixer and further mixers filed
 * by name, together with canvas size, camera and captions. A mixer is tied to the timeline by
 * adopt, through a raw observer pointer and a weak parent link, and what it reports is passed on
 * to the add observers. Queries visit the mixers in one fixed order. Portion copies clone the
 * whole timeline, then swap its mixers for reduced ones. Parent links need a timeline already
 * owned by a shared pointer, so cloning takes two steps: the copy constructor, then
 * setupSharedClone.
 */
#include "medialib/timeline/Timeline.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/captions/ThreeDimensionalParameters.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/AddRemoveException.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/ImageTrack.h"
#include "medialib/timeline/LinkCloneUtil.h"
#include "medialib/timeline/LinkUtil.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TimelineAddObserver.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/timeline/detail/SourceFinder.h"

#include <algorithm>
#include <limits>

namespace VtMediaLib {

namespace {

using ObserverList = std::list<TimelineAddObserver*>;
using TimelinePtr = std::shared_ptr<Timeline const>;
using MixerPtr = std::shared_ptr<Mixer const>;
using TrackPtr = std::shared_ptr<Track const>;
using MediaPtr = std::shared_ptr<Media const>;

// The visitor gets a pointer of its own, which keeps the track alive during the call. It must
// leave the mixer's track list alone, because the loop holds an iterator into it.
template <class Visit> void forEachTrack(Mixer const& mixer, Visit&& visit) {
    for (auto it = mixer.trackBegin(); it != mixer.trackEnd(); ++it)
        visit(TrackPtr(*it));
}

// The entries are pairs with the clip in the second place. As with tracks, the visitor must not
// add or remove clips on the track it is walking.
template <class Visit> void forEachMedia(Track const& track, Visit&& visit) {
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it)
        visit(MediaPtr(it->second));
}

// --- reports to the timeline's add observers: additions outside in, removals inside out ---

void notifyAddObserversMedia(ObserverList const& observers, TimelinePtr const& timeline,
                             MixerPtr const& mixer, TrackPtr const& track, MediaPtr const& media) {
    // The list is the timeline's own and not a copy. An observer must therefore not detach itself
    // from inside a callback, since that would erase the node this loop stands on.
    for (TimelineAddObserver* observer : observers)
        observer->onTimelineAddMedia(timeline, mixer, track, media);
}

void notifyAddObserversMediaRemove(ObserverList const& observers, TimelinePtr const& timeline,
                                   MixerPtr const& mixer, TrackPtr const& track, MediaPtr const& media) {
    for (TimelineAddObserver* observer : observers)
        observer->onTimelineRemoveMedia(timeline, mixer, track, media);
}

void reportTrack(TimelineAddObserver* observer, TimelinePtr const& timeline, MixerPtr const& mixer,
                 TrackPtr const& track) {
    // The track is announced before its clips, so an observer can already know the track when a
    // clip on it arrives.
    observer->onTimelineAddTrack(timeline, mixer, track);
    forEachMedia(*track,
                 [&](MediaPtr const& media) { observer->onTimelineAddMedia(timeline, mixer, track, media); });
}

void reportTrackRemove(TimelineAddObserver* observer, TimelinePtr const& timeline, MixerPtr const& mixer,
                       TrackPtr const& track) {
    // The clips are read from the track itself, so a removed track has to reach this point with
    // its clips still on it. They go first, while the observer still knows the track.
    forEachMedia(*track, [&](MediaPtr const& media) {
        observer->onTimelineRemoveMedia(timeline, mixer, track, media);
    });
    observer->onTimelineRemoveTrack(timeline, mixer, track);
}

void notifyAddObserversTrack(ObserverList const& observers, TimelinePtr const& timeline,
                             MixerPtr const& mixer, TrackPtr const& track) {
    for (TimelineAddObserver* observer : observers)
        reportTrack(observer, timeline, mixer, track);
}

void notifyAddObserversTrackRemove(ObserverList const& observers, TimelinePtr const& timeline,
                                   MixerPtr const& mixer, TrackPtr const& track) {
    for (TimelineAddObserver* observer : observers)
        reportTrackRemove(observer, timeline, mixer, track);
}

void notifyAddObserversMixer(ObserverList const& observers, TimelinePtr const& timeline,
                             MixerPtr const& mixer) {
    // One observer gets the full sequence before the next one hears anything. For a mixer with one
    // track and two clips that is mixer, track, clip, clip.
    for (TimelineAddObserver* observer : observers) {
        observer->onTimelineAddMixer(timeline, mixer);
        forEachTrack(*mixer, [&](TrackPtr const& track) { reportTrack(observer, timeline, mixer, track); });
    }
}

void notifyAddObserversMixerRemove(ObserverList const& observers, TimelinePtr const& timeline,
                                   MixerPtr const& mixer) {
    // The mirror image of the addition: the same mixer gives clip, clip, track, mixer. The mixer
    // must still hold its tracks, or their removal would go unreported.
    for (TimelineAddObserver* observer : observers) {
        forEachTrack(*mixer,
                     [&](TrackPtr const& track) { reportTrackRemove(observer, timeline, mixer, track); });
        observer->onTimelineRemoveMixer(timeline, mixer);
    }
}

// --- query walks ---

void addAllTrackMedia(Timeline::MediaList& list, Track const& track) {
    // Just the clips lying directly on the track are taken. A group is listed as one clip and its
    // contents are not.
    forEachMedia(track, [&](MediaPtr const& media) { list.push_back(media); });
}

void addAllMixerMedia(Timeline::MediaList& list, Mixer const& mixer) {
    forEachTrack(mixer, [&](TrackPtr const& track) { addAllTrackMedia(list, *track); });
}

void addAllTrackMediaAtTime(Timeline::MediaList& list, Track const& track, long long tick) {
    // A track gives at most one clip for a tick; where no clip lies under it the pointer is null
    // and nothing is added.
    if (auto const under = track.mediaAtTime(tick).second)
        list.push_back(under);
}

void addAllMixerMediaAtTime(Timeline::MediaList& list, Mixer const& mixer, long long tick) {
    forEachTrack(mixer, [&](TrackPtr const& track) { addAllTrackMediaAtTime(list, *track, tick); });
}

void addSourceIfUnique(Timeline::SourceList& list, std::shared_ptr<Source const> const& source) {
    // Sources are compared by pointer, so two objects describing the same material both stay in
    // the list. The search is linear, and the list keeps the order in which the sources were first
    // met.
    if (std::find(list.begin(), list.end(), source) == list.end())
        list.push_back(source);
}

// Declared ahead because the two walks call each other: a track may hold a group, and a group
// holds a mixer with tracks of its own.
void addAllMixerSources(Timeline::SourceList& list, Mixer const& mixer);

void addAllTrackSources(Timeline::SourceList& list, Track const& track) {
    forEachMedia(track, [&](MediaPtr const& media) {
        // A clip leads to a source, to a group, or to neither, in which case it adds nothing.
        // Groups are followed to any depth, so a source used only inside a nested group is found
        // too, and the shared list keeps it from being entered twice.
        auto const found = SourceFinder::find(*media);
        if (found.source)
            addSourceIfUnique(list, found.source);
        else if (found.group)
            addAllMixerSources(list, *found.group->mixer());
    });
}

void addAllMixerSources(Timeline::SourceList& list, Mixer const& mixer) {
    forEachTrack(mixer, [&](TrackPtr const& track) { addAllTrackSources(list, *track); });
}

long long mixerStartTime(Mixer const& mixer) {
    // The largest value marks "no track seen". Tracks starting at 300 and 120 give 120, while a
    // mixer without tracks gives 0 and not the marker.
    long long start = std::numeric_limits<long long>::max();
    forEachTrack(mixer, [&](TrackPtr const& track) { start = std::min(start, track->startTime()); });
    return start == std::numeric_limits<long long>::max() ? 0 : start;
}

long long mixerEndTime(Mixer const& mixer) {
    // Starting from 0 makes 0 the answer for a mixer without tracks and the lowest answer
    // possible.
    long long end = 0;
    forEachTrack(mixer, [&](TrackPtr const& track) { end = std::max(end, track->endTime()); });
    return end;
}

int mixerNumTracks(Mixer const& mixer) {
    // Portion copies use this count to tell whether anything was copied from a mixer.
    int count = 0;
    forEachTrack(mixer, [&](TrackPtr const&) { ++count; });
    return count;
}

// --- portion copies of one mixer ---

// A copy of the prototype without tracks, to which the track copies are appended.
template <class T> std::shared_ptr<T> emptyCopy(T const& prototype) {
    // Cloning first and emptying afterwards carries over whatever else the mixer's clone keeps,
    // and the result has the prototype's own type, which the typed newVisualMixer and
    // newAudioMixer overloads need.
    auto copy = sharedClone(&prototype);
    copy->removeTracks();
    return copy;
}

template <class T>
std::shared_ptr<T> copyMixerPortion(T const& prototype, Timeline::MediaVector const& medias,
                                    Timeline::CloneMap& cloneMap) {
    // Used when the clips are picked one by one.
    auto copy = emptyCopy(prototype);
    // The listed clips lying directly on one of the mixer's tracks, filed under their track, the
    // tracks kept in the mixer's order.
    std::vector<std::pair<TrackPtr, Timeline::MediaVector>> perTrack;
    // An entry is made for each track up front, empty or not, which is what fixes the order
    // whatever order the clips are listed in.
    forEachTrack(prototype,
                 [&](TrackPtr const& track) { perTrack.emplace_back(track, Timeline::MediaVector()); });
    // A listed clip that lies on none of these tracks matches nothing here and is passed over.
    // That is normal, since the same list is offered to each mixer of the timeline in turn.
    for (auto const& media : medias)
        for (auto& [track, listed] : perTrack)
            if (track->hasMedia(media))
                listed.push_back(media);
    for (auto const& [track, listed] : perTrack) {
        // A track without listed clips is not copied, so the copy may have fewer tracks than the
        // prototype: picking clips on the first and third of three tracks gives two.
        if (listed.empty())
            continue;
        copy->addTrack(track->copyPortion(listed, &cloneMap), -1);
    }
    // The map is shared by the mixers of one portion copy, so the call made for a later mixer also
    // sees the clones from the earlier ones. Links that run between mixers depend on this.
    LinkCloneUtil::linkClones(cloneMap);
    return copy;
}

template <class T>
std::shared_ptr<T> copyMixerPortion(T const& prototype, Range<long long> const& range,
                                    Timeline::TrackSet const& tracks, Timeline::CloneMap& cloneMap) {
    // Used when a time range is picked. The choice goes by track here: a track in the set is
    // copied even if no clip of it falls into the range, whereas the clip version drops tracks
    // without clips.
    auto copy = emptyCopy(prototype);
    forEachTrack(prototype, [&](TrackPtr const& track) {
        if (std::find(tracks.begin(), tracks.end(), track) != tracks.end())
            copy->addTrack(track->copyPortion(range, &cloneMap), -1);
    });
    LinkCloneUtil::linkClones(cloneMap);
    return copy;
}

// Replaces the result's mixers by the portion copies that `copyOf` makes of the source's mixers.
template <class CopyOf> void replaceMixers(Timeline const& source, Timeline& result, CopyOf&& copyOf) {
    // The result's mixer must go before the copy is put in, because newVisualMixer and
    // newAudioMixer throw while one is present. If the copy has no tracks it is discarded, and the
    // result stays without that mixer.
    if (auto const visual = source.visualMixer()) {
        result.removeVisualMixer();
        auto copy = copyOf(*visual);
        if (mixerNumTracks(*copy) > 0)
            result.newVisualMixer(copy);
    }
    if (auto const audio = source.audioMixer()) {
        result.removeAudioMixer();
        auto copy = copyOf(*audio);
        if (mixerNumTracks(*copy) > 0)
            result.newAudioMixer(copy);
    }
    // mixerNames runs backwards; the copies are made in name order.
    std::list<std::string> names = source.mixerNames();
    names.reverse();
    for (auto const& name : names) {
        // The result is a clone of the source and so has a mixer under the same name. It is
        // removed first so that a copy without tracks leaves no entry behind.
        result.removeMixer(result.mixer(name));
        auto copy = copyOf(*source.mixer(name));
        if (mixerNumTracks(*copy) > 0)
            result.addMixer(name, copy);
    }
}

} // namespace

// --- construction and copies --------------------------------------------------------------

Timeline::Timeline(std::weak_ptr<ThreadSafe const> projectMutex)
    : TransformerImpl(projectMutex, nullptr),
      m_marker(std::make_shared<LeftParameter<std::string>>(projectMutex, "marker", nullptr)),
      m_width(std::make_shared<Attribute<float>>(0.0f, projectMutex)),
      m_height(std::make_shared<Attribute<float>>(0.0f, projectMutex)),
      m_backgroundColor(std::make_shared<Attribute<Color>>(Color::black(), projectMutex)),
      m_camera(std::make_shared<ThreeDimensionalParameters>(projectMutex)), m_projectMutex(projectMutex),
      m_toc(std::make_shared<LeftParameter<std::string>>(projectMutex, "toc", nullptr)),
      m_captionAttributes(std::make_shared<CaptionAttributes>(projectMutex)) {}

// The parameters, attributes, camera and captions are cloned, so edits to the copy do not reach
// the original. The project mutex is shared, which keeps both under one lock. The add observers
// are not taken over, and the named mixers are left to setupSharedClone.
Timeline::Timeline(Timeline const& other)
    : SubProject(), Cloneable(), Subject(), Temporal(), Parametric(), TransformerImpl(other),
      EffectTimeConverter(), MixerAddObserver(), std::enable_shared_from_this<Timeline>(),
      m_marker(std::shared_ptr<LeftParameter<std::string>>(other.m_marker->clone())),
      m_width(std::shared_ptr<Attribute<float>>(other.m_width->clone())),
      m_height(std::shared_ptr<Attribute<float>>(other.m_height->clone())),
      m_backgroundColor(std::shared_ptr<Attribute<Color>>(other.m_backgroundColor->clone())),
      m_camera(std::make_shared<ThreeDimensionalParameters>(*other.m_camera)),
      m_projectMutex(other.m_projectMutex),
      m_toc(sharedClone(std::shared_ptr<Parameter<std::string> const>(other.m_toc))),
      m_captionAttributes(std::make_shared<CaptionAttributes>(*other.m_captionAttributes)) {
    // A visual mixer brings its own size attributes and camera. The timeline drops the clones made
    // above and shares the mixer's objects, so that a change made through either one is seen by
    // both.
    if (other.m_visualMixer) {
        m_visualMixer = sharedClone(std::shared_ptr<VisualMixer const>(other.m_visualMixer));
        m_width = m_visualMixer->attributeWidth();
        m_height = m_visualMixer->attributeHeight();
        // The copied mixer's camera has the same keyframes; sharing it keeps one camera per timeline.
        m_camera = m_visualMixer->camera();
        m_visualMixer->attachAddObserver(this);
    }
    if (other.m_audioMixer) {
        m_audioMixer = sharedClone(std::shared_ptr<AudioMixer const>(other.m_audioMixer));
        m_audioMixer->attachAddObserver(this);
    }
    // The pointer is null if no metadata was ever generated, and the copy then has none either.
    if (MetaDataMap const* map = other.metaDataPtr())
        m_metaData = cloneMetaData(*map);
}

Timeline::~Timeline() {
    // Mixers kept by undo records may outlive the timeline: they must not report into it.
    if (m_visualMixer)
        m_visualMixer->detachAddObserver(this);
    if (m_audioMixer)
        m_audioMixer->detachAddObserver(this);
    for (auto const& [name, mixer] : m_mixers)
        mixer->detachAddObserver(this);
}

Timeline* Timeline::clone() const {
    // The lock covers the whole copy. What comes back is not complete yet: it has no named mixers,
    // and its mixers have no parent link until a shared pointer owns it and setupSharedClone has
    // run.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return new Timeline(*this);
}

void Timeline::setupSharedClone(std::shared_ptr<Timeline> const& copy) const {
    // The copy constructor could attach the observer but not set the parent, because a weak
    // pointer to the timeline exists only once a shared pointer owns it. For the named mixers
    // addMixer does both, for the same reason no earlier than here.
    if (copy->m_audioMixer)
        copy->m_audioMixer->setParentTimeline(std::weak_ptr<Timeline>(copy));
    if (copy->m_visualMixer)
        copy->m_visualMixer->setParentTimeline(std::weak_ptr<Timeline>(copy));
    for (auto const& [name, mixer] : m_mixers)
        copy->addMixer(name, sharedClone(std::shared_ptr<Mixer const>(mixer)));
}

// --- project ------------------------------------------------------------------------------

std::string Timeline::description() const {
    return std::string();
}

std::weak_ptr<ThreadSafe const> Timeline::projectMutex() const {
    return m_projectMutex;
}

void Timeline::generateMetaDataMap() const {
    // Starts a new, empty map and destroys the old one, so a pointer obtained from metaDataPtr
    // before this call must not be used after it.
    m_metaData = std::make_unique<MetaDataMap>();
}

SubProject::MetaDataMap* Timeline::metaDataPtr() const {
    // Null until a map has been generated or copied; the timeline keeps ownership.
    return m_metaData.get();
}

// --- mixers -------------------------------------------------------------------------------

void Timeline::adopt(std::shared_ptr<Mixer> const& mixer) {
    // The observer link is a raw pointer and has to be undone by detachAddObserver. The parent
    // link is weak because the timeline owns the mixer, and a strong link back would keep both
    // alive for good.
    mixer->attachAddObserver(this);
    mixer->setParentTimeline(weak_from_this());
}

void Timeline::release(std::shared_ptr<Mixer> const& mixer) {
    // Both ties are cut before the add observers hear of the removal. The report reads the mixer's
    // tracks, so the caller must keep the mixer alive and filled until this returns.
    mixer->setParentTimeline(std::weak_ptr<Timeline>());
    mixer->detachAddObserver(this);
    // A shared pointer to the timeline is asked for only when someone listens, so a timeline
    // without observers can also do this when no shared pointer owns it.
    if (!m_addObservers.empty())
        notifyAddObserversMixerRemove(m_addObservers, shared_from_this(), mixer);
}

std::shared_ptr<VisualMixer> Timeline::newVisualMixer(float width, float height) {
    // Checked before the size is written, so a refused call leaves the canvas as it was.
    if (m_visualMixer)
        throw AddRemoveException("Can't create a new video mixer if we already have one");
    // The values go into the existing attribute objects, which the new mixer then receives. Anyone
    // who already holds these attributes sees the new size.
    m_height->setValue(height);
    m_width->setValue(width);
    m_visualMixer = std::make_shared<VisualMixer>(m_width, m_height, m_camera, m_projectMutex);
    adopt(m_visualMixer);
    notify();
    return m_visualMixer;
}

std::shared_ptr<VisualMixer> Timeline::newVisualMixer(std::shared_ptr<VisualMixer> mixer) {
    if (m_visualMixer)
        throw AddRemoveException("Can't create a new video mixer if we already have one");
    // Here the attribute objects themselves are replaced, unlike in the overload taking numbers: a
    // width or height attribute fetched earlier no longer belongs to the timeline. The mixer must
    // not be null, and it is read before the move below empties the argument.
    m_height = mixer->attributeHeight();
    m_width = mixer->attributeWidth();
    // The camera too: an adopted copy carries its own, and a camera the timeline writes must be
    // the one the mixer's parameters edit.
    m_camera = mixer->camera();
    m_visualMixer = std::move(mixer);
    adopt(m_visualMixer);
    notify();
    return m_visualMixer;
}

std::shared_ptr<VisualMixer> Timeline::removeVisualMixer() {
    if (!m_visualMixer)
        throw AddRemoveException("Can't remove a video mixer if we don't have one");
    // The member is emptied before release runs, so an observer that looks at the timeline during
    // the report no longer finds the mixer. The local pointer keeps the mixer alive and is handed
    // back, and the caller can give it to newVisualMixer again.
    auto removed = std::move(m_visualMixer);
    m_visualMixer.reset();
    release(removed);
    notify();
    return removed;
}

std::shared_ptr<AudioMixer> Timeline::newAudioMixer(unsigned sampleRate, unsigned bitDepth,
                                                    unsigned channels) {
    if (m_audioMixer)
        throw AddRemoveException("Can't create a new audio mixer if we already have one");
    // The three audio settings are kept by the mixer alone, so unlike the visual case there is
    // nothing on the timeline to bring into line.
    m_audioMixer = std::make_shared<AudioMixer>(sampleRate, bitDepth, channels, m_projectMutex);
    adopt(m_audioMixer);
    notify();
    return m_audioMixer;
}

std::shared_ptr<AudioMixer> Timeline::newAudioMixer(std::shared_ptr<AudioMixer> mixer) {
    if (m_audioMixer)
        throw AddRemoveException("Can't create a new audio mixer if we already have one");
    m_audioMixer = std::move(mixer);
    adopt(m_audioMixer);
    notify();
    return m_audioMixer;
}

std::shared_ptr<AudioMixer> Timeline::removeAudioMixer() {
    if (!m_audioMixer)
        throw AddRemoveException("Can't remove an audio mixer if we don't have one");
    // Same order as for the visual mixer: member emptied first, ties cut and removal reported
    // second, plain observers notified last.
    auto removed = std::move(m_audioMixer);
    m_audioMixer.reset();
    release(removed);
    notify();
    return removed;
}

void Timeline::addMixer(std::string const& name, std::shared_ptr<Mixer> mixer) {
    // The lookup creates an empty entry for a new name, so the reference is valid in both cases,
    // and a null entry means there is nothing to replace.
    std::shared_ptr<Mixer>& entry = m_mixers[name];
    // A mixer replaced under its name leaves quietly: it no longer belongs to the timeline and
    // must not report into it.
    if (entry && entry != mixer) {
        entry->setParentTimeline(std::weak_ptr<Timeline>());
        entry->detachAddObserver(this);
    }
    entry = mixer;
    adopt(mixer);
    // Runs after the mixer is filed and adopted, so observers can already find it by name. Tracks
    // and clips it brings along are reported as well.
    if (!m_addObservers.empty())
        notifyAddObserversMixer(m_addObservers, shared_from_this(), mixer);
    notify();
}

std::shared_ptr<Mixer> Timeline::mixer(std::string const& name) {
    // An unknown name gives null and, unlike addMixer's lookup, creates no entry.
    auto const found = m_mixers.find(name);
    return found == m_mixers.end() ? nullptr : found->second;
}

std::shared_ptr<Mixer const> Timeline::mixer(std::string const& name) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto const found = m_mixers.find(name);
    return found == m_mixers.end() ? nullptr : found->second;
}

std::list<std::string> Timeline::mixerNames() const {
    std::list<std::string> names;
    // Pushing to the front turns the map's order round: mixers a, b, c are returned as c, b, a.
    // replaceMixers relies on this when it reverses the list again.
    for (auto const& [name, mixer] : m_mixers)
        names.push_front(name);
    return names;
}

void Timeline::removeMixer(std::shared_ptr<Mixer const> const& mixer) {
    // The visual and audio mixers are recognised first and go through their own removal, since
    // they are not in the map of names.
    if (mixer == std::shared_ptr<Mixer const>(m_visualMixer)) {
        removeVisualMixer();
    } else if (mixer == std::shared_ptr<Mixer const>(m_audioMixer)) {
        removeAudioMixer();
    } else {
        // The map is keyed by name while the caller has a pointer, so the entries are searched one
        // after another.
        auto const found = std::find_if(m_mixers.begin(), m_mixers.end(),
                                        [&](auto const& entry) { return entry.second == mixer; });
        if (found == m_mixers.end())
            throw VtMediaLibException("unable to find mixer");
        // This copy of the pointer keeps the mixer alive after erase has dropped the map's own, so
        // that release can still report its contents.
        auto const removed = found->second;
        m_mixers.erase(found);
        release(removed);
    }
    notify();
}

std::shared_ptr<VisualMixer> Timeline::visualMixer() {
    return m_visualMixer;
}

std::shared_ptr<VisualMixer const> Timeline::visualMixer() const {
    // The const overload locks for reading. The non-const one above does not, so that code already
    // holding the write lock never asks for a read lock on top of it.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_visualMixer;
}

std::shared_ptr<AudioMixer> Timeline::audioMixer() {
    return m_audioMixer;
}

std::shared_ptr<AudioMixer const> Timeline::audioMixer() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_audioMixer;
}

bool Timeline::hasVisualMixer() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_visualMixer != nullptr;
}

bool Timeline::hasAudioMixer() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_audioMixer != nullptr;
}

bool Timeline::containsMixer(std::shared_ptr<Mixer const> const& mixer) const {
    // Looks through the named mixers alone; for the visual or the audio mixer the answer is false,
    // and newTrack tests those two beforehand.
    return std::any_of(m_mixers.begin(), m_mixers.end(),
                       [&](auto const& entry) { return entry.second == mixer; });
}

// --- tracks -------------------------------------------------------------------------------

bool Timeline::sameProject(std::weak_ptr<ThreadSafe const> const& other) const {
    // Two different objects count as one project when they lead to the same mutex, so the mutex
    // addresses are compared and not the pointers. If either object is gone the answer is false,
    // even when both are.
    auto const mine = m_projectMutex.lock();
    auto const theirs = other.lock();
    return mine && theirs && &mine->mutex() == &theirs->mutex();
}

namespace {

template <class T> std::shared_ptr<T> newTrackOn(std::shared_ptr<Mixer> const& mixer, int index) {
    // The track gets the mixer's project mutex, so the two share one lock.
    auto track = std::make_shared<T>(mixer->projectMutex());
    mixer->addTrack(track, index);
    return track;
}

} // namespace

template <>
std::shared_ptr<VisualTrack> Timeline::newTrack<VisualTrack>(std::shared_ptr<Mixer> const& mixer, int index) {
    // The order of the two checks settles which error a null mixer gives. If the timeline has a
    // visual mixer, null differs from it and fails here; if it has none, null equals the empty
    // member, passes, and fails at the next check with the message about the absent mixer.
    if (mixer != std::shared_ptr<Mixer>(m_visualMixer))
        throw VtMediaLibException("can't add visual tracks to mixer");
    if (!mixer)
        throw AddRemoveException(
            "Can't create a new visual track if we don't have a visual mixer to put it on");
    return newTrackOn<VisualTrack>(mixer, index);
}

template <>
std::shared_ptr<ImageTrack> Timeline::newTrack<ImageTrack>(std::shared_ptr<Mixer> const& mixer, int index) {
    // Image tracks live on the visual mixer too, so the checks are those of visual tracks, and
    // null is handled the same way.
    if (mixer != std::shared_ptr<Mixer>(m_visualMixer))
        throw VtMediaLibException("can't add visual tracks to mixer");
    if (!mixer)
        throw AddRemoveException(
            "Can't create a new image track if we don't have a visual mixer to put it on");
    return newTrackOn<ImageTrack>(mixer, index);
}

template <>
std::shared_ptr<AudioTrack> Timeline::newTrack<AudioTrack>(std::shared_ptr<Mixer> const& mixer, int index) {
    // Same two steps as for visual tracks, measured against the audio mixer.
    if (mixer != std::shared_ptr<Mixer>(m_audioMixer))
        throw VtMediaLibException("can't add audio tracks to mixer");
    if (!mixer)
        throw AddRemoveException(
            "Can't create a new audio track if we don't have a audio mixer to put it on");
    return newTrackOn<AudioTrack>(mixer, index);
}

template <> std::shared_ptr<Track> Timeline::newTrack<Track>(std::shared_ptr<Mixer> const& mixer, int index) {
    // The kind of track follows from the mixer: visual and audio mixers get their own kinds. The
    // null test comes first because a null argument would otherwise equal an absent mixer.
    if (mixer && mixer == std::shared_ptr<Mixer>(m_visualMixer))
        return newTrack<VisualTrack>(mixer, index);
    if (mixer && mixer == std::shared_ptr<Mixer>(m_audioMixer))
        return newTrack<AudioTrack>(mixer, index);
    // Other mixers get a generic track. Beyond the named ones, a mixer that the timeline does not
    // hold is accepted if it shares the project's mutex; null and mixers of another project end in
    // the exception below.
    if (mixer && (containsMixer(mixer) || sameProject(mixer->projectMutex())))
        return newTrackOn<GenericTrack>(mixer, index);
    throw AddRemoveException("unable to add track to mixer we don't own");
}

void Timeline::addTrack(std::shared_ptr<Mixer> const& mixer, std::shared_ptr<Track> const& track, int index) {
    mixer->addTrack(track, index);
}

RemoveTrackInfo Timeline::removeTrack(std::shared_ptr<Mixer> const& mixer,
                                      std::shared_ptr<Track const> const& track) {
    // The test is for the same project and not for this timeline; whether the track lies on the
    // given mixer is left to removeTrackImpl.
    if (!sameProject(track->projectMutex()))
        throw VtMediaLibException("track doesn't belong to project");
    RemoveTrackInfo info = mixer->removeTrackImpl(track);
    // The mixer is entered here, so the caller learns from the result which mixer the track was
    // taken from.
    info.setMixer(mixer);
    return info;
}

RemoveTrackInfo Timeline::removeVisualTrack(std::shared_ptr<AbstractVisualTrack const> const& track) {
    if (!m_visualMixer)
        throw AddRemoveException("Can't remove a video track if we don't have a video mixer");
    // The timeline's own visual mixer is used, so the caller need not name one; the result is
    // completed with it as in removeTrack.
    RemoveTrackInfo info = m_visualMixer->removeTrackImpl(std::shared_ptr<Track const>(track));
    info.setMixer(m_visualMixer);
    return info;
}

RemoveTrackInfo Timeline::removeAudioTrack(std::shared_ptr<AudioTrack const> const& track) {
    if (!m_audioMixer)
        throw AddRemoveException("Can't remove a audio track if we don't have an audio mixer");
    RemoveTrackInfo info = m_audioMixer->removeTrackImpl(std::shared_ptr<Track const>(track));
    info.setMixer(m_audioMixer);
    return info;
}

// --- canvas, captions, parameters and camera ----------------------------------------------------

std::shared_ptr<Attribute<float>> Timeline::attributeWidth() {
    return m_width;
}

std::shared_ptr<Attribute<float> const> Timeline::attributeWidth() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_width;
}

std::shared_ptr<Attribute<float>> Timeline::attributeHeight() {
    return m_height;
}

std::shared_ptr<Attribute<float> const> Timeline::attributeHeight() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_height;
}

std::shared_ptr<Attribute<Color> const> Timeline::backgroundColor() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_backgroundColor;
}

std::shared_ptr<CaptionAttributes const> Timeline::captionAttributes() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_captionAttributes;
}

std::shared_ptr<LeftParameter<std::string>> Timeline::markerParam() {
    return m_marker;
}
std::shared_ptr<LeftParameter<std::string> const> Timeline::markerParam() const {
    return m_marker;
}
std::shared_ptr<Parameter<std::string>> Timeline::toc() {
    return m_toc;
}
std::shared_ptr<Parameter<std::string> const> Timeline::toc() const {
    return m_toc;
}

int Timeline::numParameters() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return 1;
}

std::unique_ptr<Parametric::ParameterList> Timeline::parameterVector() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto list = std::make_unique<Parametric::ParameterList>(projectMutex());
    list->push_back(m_marker);
    list->push_back(m_toc);
    return list;
}

namespace {

template <class T>
std::shared_ptr<T const> readLocked(Timeline const& timeline, std::shared_ptr<T> const& member) {
    ReadWriteMutex::ScopedReadLock lock(timeline.mutex());
    return member;
}

} // namespace

std::shared_ptr<VectorParam> Timeline::eyePositionParam() {
    return m_camera->eyePosition();
}
std::shared_ptr<VectorParam const> Timeline::eyePositionParam() const {
    return readLocked(*this, m_camera->eyePosition());
}
std::shared_ptr<VectorParam> Timeline::eyeLookAtPositionParam() {
    return m_camera->eyeLookAtPosition();
}
std::shared_ptr<VectorParam const> Timeline::eyeLookAtPositionParam() const {
    return readLocked(*this, m_camera->eyeLookAtPosition());
}
std::shared_ptr<VectorParam> Timeline::eyeUpVectorParam() {
    return m_camera->eyeUpVector();
}
std::shared_ptr<VectorParam const> Timeline::eyeUpVectorParam() const {
    return readLocked(*this, m_camera->eyeUpVector());
}
std::shared_ptr<InterpolatingParam<float>> Timeline::fovParam() {
    return m_camera->fov();
}
std::shared_ptr<InterpolatingParam<float> const> Timeline::fovParam() const {
    return readLocked(*this, m_camera->fov());
}
std::shared_ptr<InterpolatingParam<float>> Timeline::nearClipDistanceParam() {
    return m_camera->nearClipDistance();
}
std::shared_ptr<InterpolatingParam<float> const> Timeline::nearClipDistanceParam() const {
    return readLocked(*this, m_camera->nearClipDistance());
}
std::shared_ptr<InterpolatingParam<float>> Timeline::farClipDistanceParam() {
    return m_camera->farClipDistance();
}
std::shared_ptr<InterpolatingParam<float> const> Timeline::farClipDistanceParam() const {
    return readLocked(*this, m_camera->farClipDistance());
}

TransformMatrix Timeline::cameraTransformAtTime(long long tick) const {
    return m_camera->cameraTransformAtTime(tick);
}

TransformMatrix Timeline::cameraTransformAtTimeLH(long long tick) const {
    return m_camera->cameraTransformAtTimeLH(tick);
}

TransformMatrix Timeline::projectionTransformAtTime(long long tick, Rect<int> const& viewport) const {
    return m_camera->projectionTransformAtTime(tick, viewport);
}

TransformMatrix Timeline::projectionTransformAtTimeLH(long long tick, Rect<int> const& viewport) const {
    return m_camera->projectionTransformAtTimeLH(tick, viewport);
}

// --- time -----------------------------------------------------------------------------------

SafeRational Timeline::parentTimeToEffectTime(SafeRational time) const {
    // The timeline is the root of the time conversions: it has no parent converter, its scalar is
    // 1, and its time equals its parent's, so these functions hand the value back unchanged and a
    // parent offered to it is ignored.
    return time;
}
SafeRational Timeline::parentTimeToThisTime(SafeRational time) const {
    return time;
}
SafeRational Timeline::clippingParentTimeToThisTime(SafeRational time) const {
    return time;
}
EffectTimeConverter* Timeline::timeConverterParent() const {
    return nullptr;
}
void Timeline::setTimeConverterParent(EffectTimeConverter*) {}
SafeRational Timeline::rationalScalar() const {
    return SafeRational(1);
}

SafeRational Timeline::fromGlobalToParametricTime(SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return time;
}

SafeRational Timeline::clippingFromGlobalToParametricTime(SafeRational time) const {
    return fromGlobalToParametricTime(time);
}

RationalTime Timeline::toParameterTime(ParameterPtr, SafeRational time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Parameter time and timeline time have the same origin and scale here, so just the number
    // type changes. The parameter plays no part, and fromParameterTime undoes the step.
    return RationalTime(time);
}

SafeRational Timeline::fromParameterTime(ParameterPtr, RationalTime time) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return time.asRational();
}

// --- queries ---------------------------------------------------------------------------------

std::vector<std::shared_ptr<Mixer const>> Timeline::walkOrder() const {
    // This order decides the order of the lists the queries return: visual, audio, then the named
    // mixers sorted by name. Absent mixers are left out, so the result holds no null. No lock is
    // taken here; the queries calling it hold the read lock.
    std::vector<std::shared_ptr<Mixer const>> order;
    if (m_visualMixer)
        order.push_back(m_visualMixer);
    if (m_audioMixer)
        order.push_back(m_audioMixer);
    for (auto const& [name, mixer] : m_mixers)
        order.push_back(mixer);
    return order;
}

long long Timeline::startTime() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    long long start = std::numeric_limits<long long>::max();
    if (m_visualMixer)
        start = std::min(start, mixerStartTime(*m_visualMixer));
    if (m_audioMixer)
        start = std::min(start, mixerStartTime(*m_audioMixer));
    return start == std::numeric_limits<long long>::max() ? 0 : start;
}

long long Timeline::endTime() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The latest end over the mixers, and 0 for a timeline without any. Ends at 400, 250 and 900
    // give 900.
    long long end = 0;
    for (auto const& mixer : walkOrder())
        end = std::max(end, mixerEndTime(*mixer));
    return end;
}

long long Timeline::duration() const {
    // Held across both calls, so that no edit can fall between reading the end and reading the
    // start. Both calls lock for reading again, which the mutex has to allow within one thread.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return endTime() - startTime();
}

std::shared_ptr<Timeline::MediaList> Timeline::allMedias() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto list = std::make_shared<MediaList>();
    // Clips appear mixer by mixer and track by track. Those inside a group are not listed
    // separately, in contrast to allSources, which looks into groups.
    for (auto const& mixer : walkOrder())
        addAllMixerMedia(*list, *mixer);
    return list;
}

std::shared_ptr<Timeline::MediaList> Timeline::allMediasAtTime(long long tick) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto list = std::make_shared<MediaList>();
    // With at most one clip from a track, the list is never longer than the number of tracks.
    for (auto const& mixer : walkOrder())
        addAllMixerMediaAtTime(*list, *mixer, tick);
    return list;
}

std::shared_ptr<Timeline::SourceList> Timeline::allSources() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto list = std::make_shared<SourceList>();
    // One list is passed through all the mixers, so a source used both by picture and by sound
    // appears once, at the place where it was first met.
    for (auto const& mixer : walkOrder())
        addAllMixerSources(*list, *mixer);
    return list;
}

std::shared_ptr<Timeline::MediaList>
Timeline::instancesOf(std::shared_ptr<Source const> const& source) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto list = std::make_shared<MediaList>();
    for (auto const& mixer : walkOrder())
        forEachTrack(*mixer, [&](TrackPtr const& track) {
            // The tracks decide what counts as an instance; their answers are joined in walk
            // order, and without a match the list is empty but not null.
            auto const found = track->instancesOf(source);
            list->insert(list->end(), found->begin(), found->end());
        });
    return list;
}

bool Timeline::hasInstanceOf(std::shared_ptr<Source const> const& source) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Written as plain loops and not with forEachTrack, so that the search can stop at the first
    // track that answers yes.
    for (auto const& mixer : walkOrder())
        for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it)
            if ((*it)->hasInstanceOf(source))
                return true;
    return false;
}

int Timeline::numTracks() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    int count = 0;
    for (auto const& mixer : walkOrder())
        count += mixerNumTracks(*mixer);
    return count;
}

// --- portion copies -----------------------------------------------------------------------------

std::shared_ptr<Timeline> Timeline::copyPortion(MediaVector const& medias, CloneMap* cloneMap) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The whole timeline is cloned first, which brings canvas, camera, captions and parameters
    // along; the full mixers in the clone are then exchanged for the reduced copies.
    auto result = sharedClone(this);
    CloneMap privateMap;
    // Linking the copied clips needs a map even if the caller wants none, so a private one steps
    // in. A map given by the caller is filled and can afterwards be used to find the clones.
    CloneMap& map = cloneMap ? *cloneMap : privateMap;
    // The lambda is generic because the mixers come in different types and the copy must keep the
    // type of its original.
    replaceMixers(*this, *result, [&](auto const& mixer) { return copyMixerPortion(mixer, medias, map); });
    return result;
}

std::shared_ptr<Timeline> Timeline::copyPortion(Range<long long> const& range, TrackSet const& tracks,
                                                CloneMap* cloneMap) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    auto result = sharedClone(this);
    CloneMap privateMap;
    CloneMap& map = cloneMap ? *cloneMap : privateMap;
    TrackSet widened;
    // Tracks reached through links are brought in here, so that linked partners on tracks the
    // caller did not name can be copied too. From here on the widened set decides, not the
    // caller's.
    LinkUtil::tracksAffectedByRangeWithLinks(range, tracks, &widened);
    replaceMixers(*this, *result,
                  [&](auto const& mixer) { return copyMixerPortion(mixer, range, widened, map); });
    return result;
}

// --- add observers ---------------------------------------------------------------------------------

void Timeline::attachAddObserver(TimelineAddObserver* observer) const {
    // Observers are not owned and must detach before they are destroyed. One attached twice is
    // told everything twice.
    m_addObservers.push_back(observer);
}

void Timeline::detachAddObserver(TimelineAddObserver* observer) const {
    // Takes out all entries of this observer, so one call is enough even after attaching twice; an
    // observer that is not in the list is ignored.
    m_addObservers.remove(observer);
}

void Timeline::onMixerAddMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                               std::shared_ptr<Media const> media) {
    // Mixers report to the timeline, which adds itself as the first argument and passes the report
    // on. With nobody listening it returns before a shared pointer to the timeline is needed.
    if (!m_addObservers.empty())
        notifyAddObserversMedia(m_addObservers, shared_from_this(), mixer, track, media);
}

void Timeline::onMixerAddTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) {
    // A track may arrive with clips already on it; these are reported right after the track.
    if (!m_addObservers.empty())
        notifyAddObserversTrack(m_addObservers, shared_from_this(), mixer, track);
}

void Timeline::onMixerRemoveMedia(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track,
                                  std::shared_ptr<Media const> media) {
    if (!m_addObservers.empty())
        notifyAddObserversMediaRemove(m_addObservers, shared_from_this(), mixer, track, media);
}

void Timeline::onMixerRemoveTrack(std::shared_ptr<Mixer const> mixer, std::shared_ptr<Track const> track) {
    // The clips are reported from the track, so the mixer must call this while they are still on
    // it.
    if (!m_addObservers.empty())
        notifyAddObserversTrackRemove(m_addObservers, shared_from_this(), mixer, track);
}

// --- document ---------------------------------------------------------------------------------

namespace {

std::string timelineItemName(std::string const& name) {
    // The name is escaped because a mixer's name is chosen by the caller and may hold characters
    // that would end the quoted value. The name fov gives name="fov".
    return "name=\"" + xml_representation(name) + "\"";
}

void printAttributes(Timeline const& timeline, XMLOptions& options, int indent) {
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<Attributes>\n";
    // The timeline is const here, so these calls pick the overloads that lock for reading.
    timeline.attributeWidth()->toXML(options, indent + 1, timelineItemName("width"));
    timeline.attributeHeight()->toXML(options, indent + 1, timelineItemName("height"));
    timeline.backgroundColor()->toXML(options, indent + 1, timelineItemName("backgroundColor"));
    writeXMLIndent(out, indent);
    out << "</Attributes>\n";
}

void printParameters(Timeline const& timeline, XMLOptions& options, int indent) {
    std::ostream& out = options.outStream();
    writeXMLIndent(out, indent);
    out << "<Parameters>\n";
    timeline.eyePositionParam()->toXML(options, indent + 1, timelineItemName("eyePosition"));
    timeline.eyeLookAtPositionParam()->toXML(options, indent + 1, timelineItemName("eyeLookAtPosition"));
    timeline.eyeUpVectorParam()->toXML(options, indent + 1, timelineItemName("eyeUpVector"));
    timeline.fovParam()->toXML(options, indent + 1, timelineItemName("fov"));
    timeline.nearClipDistanceParam()->toXML(options, indent + 1, timelineItemName("nearClipDistance"));
    timeline.farClipDistanceParam()->toXML(options, indent + 1, timelineItemName("farClipDistance"));
    auto const toc = timeline.toc();
    // The camera parameters above are written in any case, the toc only when it has keyframes.
    if (toc->numKeyFrames() > 0)
        toc->toXML(options, indent + 1, timelineItemName("toc"));
    writeXMLIndent(out, indent);
    out << "</Parameters>\n";
}

} // namespace

void Timeline::xmlName(XMLOptions& options) const {
    options.outStream() << "Timeline";
}

// The element carries no attributes of its own; what is saved goes into the body.
void Timeline::xmlAttributes(XMLOptions&) const {}

void Timeline::xmlBody(XMLOptions& options, int indent) const {
    // The mixers stand one level deeper than the timeline's other children.
    if (hasVisualMixer())
        visualMixer()->toXML(options, indent + 1, std::string());
    if (hasAudioMixer())
        audioMixer()->toXML(options, indent + 1, std::string());
    // Named mixers carry their name in the element, while the visual and audio ones are written
    // with an empty string in its place. The map's order makes the sequence the same on each save.
    for (auto const& [name, mixer] : m_mixers)
        mixer->toXML(options, indent + 1, timelineItemName(name));
    printAttributes(*this, options, indent);
    captionAttributes()->toXML(options, indent, std::string());
    printParameters(*this, options, indent);
    metaDataXML(options, indent);
}

} // namespace VtMediaLib
