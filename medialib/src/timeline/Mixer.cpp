/*
 * Keeps a mixer's tracks, effects and listeners in step. The track list itself belongs to the
 * derived class and is reached through trackList(). Adding a track sets its three links back to
 * the mixer, and removing it clears them. Two channels report changes: the subject sends a plain
 * notification, while the add observers are told which track or clip came or went, including clips
 * that a track reports later. Non-const members take no lock here and rely on the caller's write
 * lock; many const readers take the read lock themselves.
 */
#include "medialib/timeline/Mixer.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/VectorEffectable.h"
#include "medialib/exceptions/IndexException.h"
#include "medialib/exceptions/ValueException.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/MixerAddObserver.h"
#include "medialib/timeline/detail/PassThroughTime.h"

#include <limits>

namespace VtMediaLib {

// The lock pointer is moved only into the last of these members. Members initialise in declaration
// order, so m_ident has already copied it; declaring m_projectMutex before m_ident would hand the
// ident an empty pointer.
Mixer::Mixer(std::weak_ptr<ThreadSafe const> projectMutex)
    : m_effects(std::make_unique<VectorEffectable>()), m_subject(std::make_unique<Subject>()),
      m_ident(std::make_shared<Attribute<std::string>>(std::string(), projectMutex)),
      m_projectMutex(std::move(projectMutex)) {}

// The copy gets its own effects and ident but a new subject, so observers of the source do not
// hear of the copy. Parents, time converter and add observers stay at their empty defaults, and
// both mixers refer to the same project lock.
Mixer::Mixer(Mixer const& other)
    : Observable(), Parametric(), SubTimeline(), Cloneable(), std::enable_shared_from_this<Mixer>(),
      EffectTimeConverter(), TrackAddObserver(), m_effects(other.m_effects->clone()),
      m_subject(std::make_unique<Subject>()),
      m_ident(sharedClone(std::shared_ptr<Attribute<std::string> const>(other.m_ident))),
      m_projectMutex(other.m_projectMutex) {
    // A source that has no metadata map leaves the copy without one too.
    if (MetaDataMap const* map = other.metaDataPtr())
        m_metaData = cloneMetaData(*map);
}

Mixer::~Mixer() = default;

std::string Mixer::description() const {
    return std::string();
}
std::weak_ptr<ThreadSafe const> Mixer::projectMutex() const {
    return m_projectMutex;
}
// Replaces an existing map with an empty one, dropping its entries.
void Mixer::generateMetaDataMap() const {
    m_metaData = std::make_unique<MetaDataMap>();
}
SubProject::MetaDataMap* Mixer::metaDataPtr() const {
    return m_metaData.get();
}

// --- tracks --------------------------------------------------------------------

void Mixer::addTrackSansTypeCheck(std::shared_ptr<Track> track, int index) {
    TrackVector& tracks = trackList();
    if (index == -1) {
        tracks.push_back(track);
    } else {
        // With three tracks, index 3 still inserts at the end and 4 throws. The test comes before
        // the insertion, so a rejected index leaves the list unchanged.
        if (index < -1 || index > static_cast<int>(tracks.size()))
            throw ValueException<int>("invalid index", index);
        tracks.insert(tracks.begin() + index, track);
    }
    // This link and the next are raw pointers to the mixer, so a track that leaves must have them
    // cleared, as removeTrackImpl and removeTracks do.
    track->setTimeConverterParent(this);
    track->attachAddObserver(this);
    // shared_from_this() needs a shared pointer that already owns the mixer, so tracks cannot be
    // added from a constructor. The links are complete before the observers are told, so they see
    // a track that knows its parent.
    track->setParentMixer(std::weak_ptr<Mixer const>(shared_from_this()));
    tellAddObserversOfTrack(track, true);
    notify();
}

RemoveTrackInfo Mixer::removeTrackImpl(std::shared_ptr<Track const> const& track) {
    TrackVector& tracks = trackList();
    auto found =
        std::find_if(tracks.begin(), tracks.end(), [&](auto const& entry) { return entry == track; });
    // The second test covers a null argument that matched a null entry; without it the code below
    // would call through null.
    if (found == tracks.end() || !*found)
        throw ValueException<std::shared_ptr<Track const>>("trying to remove a track not on mixer", track);

    RemoveTrackInfo info;
    // The index is worked out before the erase, which invalidates the iterator. A track removed
    // from index 1 can be put back in its place by adding it at 1.
    info.setIndex(static_cast<int>(found - tracks.begin()));
    info.setTrack(*found);
    // A separate owner is needed because the erase drops the list's reference while the observers
    // and the result still use the track.
    std::shared_ptr<Track> const removed = *found;
    removed->setTimeConverterParent(nullptr);
    removed->detachAddObserver(this);
    removed->setParentMixer(std::weak_ptr<Mixer const>());
    tracks.erase(found);
    // Runs after the erase, so observers find the mixer already without the track, while the track
    // still holds its clips.
    tellAddObserversOfTrack(removed, false);
    notify();
    return info;
}

// Each observer hears of the track and all its clips before the next one is
// told; a leaving track's clips are announced before the track itself.
void Mixer::tellAddObserversOfTrack(std::shared_ptr<Track> const& track, bool added) {
    // With nobody listening, the walk over the clips is skipped and no shared owner of the mixer
    // is required.
    if (m_addObservers.empty())
        return;
    std::shared_ptr<Mixer const> self = shared_from_this();
    // The live list is walked, so an observer must not detach itself from within these callbacks:
    // removing the current node would invalidate the loop's iterator.
    for (MixerAddObserver* observer : m_addObservers) {
        if (added)
            observer->onMixerAddTrack(self, track);
        for (auto const& [start, media] : std::as_const(*track).medias()) {
            if (added)
                observer->onMixerAddMedia(self, track, media);
            else
                observer->onMixerRemoveMedia(self, track, media);
        }
        if (!added)
            observer->onMixerRemoveTrack(self, track);
    }
}

void Mixer::removeTracks() {
    TrackVector& tracks = trackList();
    // Clears the same three links as removeTrackImpl, then drops the tracks together, so the
    // subject is notified once however many there were.
    for (auto const& track : tracks) {
        track->setTimeConverterParent(nullptr);
        track->detachAddObserver(this);
        track->setParentMixer(std::weak_ptr<Mixer const>());
    }
    tracks.clear();
    notify();
}

void Mixer::swapTrackOrder(std::shared_ptr<Track const> const& first,
                           std::shared_ptr<Track const> const& second) {
    TrackVector& tracks = trackList();
    auto a = std::find_if(tracks.begin(), tracks.end(), [&](auto const& entry) { return entry == first; });
    if (a == tracks.end())
        throw ValueException<std::shared_ptr<Track const>>("trying to swap track that doesn't exist", first);
    auto b = std::find_if(tracks.begin(), tracks.end(), [&](auto const& entry) { return entry == second; });
    if (b == tracks.end())
        throw ValueException<std::shared_ptr<Track const>>("trying to swap track that doesn't exist", second);
    // Both tracks have been found by now, so a failed lookup leaves the order as it was. The add
    // observers are not told, since no track enters or leaves.
    std::iter_swap(a, b);
    notify();
}

int Mixer::numTracks() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return static_cast<int>(trackList().size());
}

std::shared_ptr<Track> Mixer::trackAtIndex(unsigned int index) {
    TrackVector const& tracks = trackList();
    // The index is unsigned, so a caller's -1 arrives as a huge value and is caught by this one
    // comparison; the cast in the exception turns it back into -1.
    if (index >= tracks.size())
        throw IndexException(static_cast<int>(index));
    return tracks[index];
}

std::shared_ptr<Track const> Mixer::trackAtIndex(unsigned int index) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    TrackVector const& tracks = trackList();
    if (index >= tracks.size())
        throw IndexException(static_cast<int>(index));
    return tracks[index];
}

int Mixer::indexForTrack(std::shared_ptr<Track const> const& track) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    TrackVector const& tracks = trackList();
    for (std::size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i] == track)
            return static_cast<int>(i);
    // Returned for a track that is not on this mixer; callers must test for it before using the
    // result as an index.
    return -1;
}

bool Mixer::hasTrack(std::shared_ptr<Track const> const& track) const {
    for (auto it = trackBegin(), end = trackEnd(); it != end; ++it)
        if (*it == track)
            return true;
    return false;
}

bool Mixer::sortTracksByIndex(std::shared_ptr<Track const> const& a,
                              std::shared_ptr<Track const> const& b) const {
    // Serves copyPortionImpl as its sort order, because the map it collects tracks in is ordered
    // by pointer and not by position. A track that is not on the mixer has index -1 and would sort
    // first.
    return indexForTrack(a) < indexForTrack(b);
}

Mixer::TrackVector::iterator Mixer::trackBegin() {
    // A plain vector iterator taken without a lock; adding or removing a track can invalidate it.
    return trackList().begin();
}
Mixer::TrackVector::iterator Mixer::trackEnd() {
    return trackList().end();
}

Mixer::TrackIterator Mixer::trackBegin() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // The scoped lock covers only the making of the iterator, which is given the project lock as
    // well for its own use.
    return TrackIterator(trackList().cbegin(), m_projectMutex);
}

Mixer::TrackIterator Mixer::trackEnd() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return TrackIterator(trackList().cend(), m_projectMutex);
}

// --- parents ---------------------------------------------------------------------

void Mixer::setParentTimeline(std::weak_ptr<Timeline> timeline) {
    // A mixer has at most one living parent. While a group is set, even an empty timeline is
    // refused, so the group has to be cleared first; a group that has been destroyed counts as
    // none.
    if (!m_group.expired())
        throw VtMediaLibException("Cannot set parent timeline on a mixer that has a parent group");
    m_timeline = std::move(timeline);
}

std::weak_ptr<Timeline> Mixer::parentTimeline() {
    return m_timeline;
}

std::weak_ptr<Timeline const> Mixer::parentTimeline() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_timeline;
}

void Mixer::setParentGroup(std::weak_ptr<Group> group) {
    // The mirror of the test in setParentTimeline: a living timeline has to be cleared before a
    // group can be set.
    if (!m_timeline.expired())
        throw VtMediaLibException("Cannot set parent group on a mixer that has a parent timeline");
    m_group = std::move(group);
}

std::weak_ptr<Group> Mixer::parentGroup() {
    return m_group;
}

std::weak_ptr<Group const> Mixer::parentGroup() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_group;
}

// --- effects ---------------------------------------------------------------------

int Mixer::addEffect(std::shared_ptr<Effect> effect) {
    // The notification follows the change, so observers that read the mixer see the new effect,
    // and an exception from the list sends no notification.
    int const index = m_effects->addEffect(std::move(effect));
    notify();
    return index;
}

void Mixer::insertEffect(std::shared_ptr<Effect> effect, int index) {
    m_effects->insertEffect(std::move(effect), index);
    notify();
}

void Mixer::swapEffectOrder(int first, int second) {
    m_effects->swapEffectOrder(first, second);
    notify();
}

std::pair<std::shared_ptr<Effect>, int> Mixer::removeEffect(std::shared_ptr<const Effect> effect) {
    auto removed = m_effects->removeEffect(std::move(effect));
    notify();
    return removed;
}

std::pair<std::shared_ptr<Effect>, int> Mixer::removeEffect(int index) {
    auto removed = m_effects->removeEffect(index);
    notify();
    return removed;
}

std::shared_ptr<Effect> Mixer::effectAtIndex(int index) {
    return m_effects->effectAtIndex(index);
}

std::shared_ptr<const Effect> Mixer::effectAtIndex(int index) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return std::as_const(*m_effects).effectAtIndex(index);
}

int Mixer::numEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->numEffects();
}

std::vector<std::shared_ptr<const Effect>> Mixer::allEffects() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return m_effects->allEffects();
}

Mixer::EffectIterator Mixer::effectBegin() {
    // The iterator is built from an owner, a position and a fetch function, so it works by index
    // through effectAtIndex and not by an address inside the effect list.
    return EffectIterator(this, 0, [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

Mixer::EffectIterator Mixer::effectEnd() {
    return EffectIterator(this, m_effects->numEffects(),
                          [](Effectable* owner, int k) { return owner->effectAtIndex(k); });
}

Mixer::ConstEffectIterator Mixer::effectBegin() const {
    return ConstEffectIterator(projectMutex(), this, 0,
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

Mixer::ConstEffectIterator Mixer::effectEnd() const {
    // The lock is needed here for reading the effect count; effectBegin reads no count and starts
    // at 0.
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return ConstEffectIterator(projectMutex(), this, m_effects->numEffects(),
                               [](Effectable const* owner, int k) { return owner->effectAtIndex(k); });
}

// --- time ------------------------------------------------------------------------

long long Mixer::startTime() const {
    // The largest value stands for "no track seen", which the return turns into 0. Tracks starting
    // at 30 and 10 give 10.
    long long start = std::numeric_limits<long long>::max();
    for (auto it = trackBegin(), end = trackEnd(); it != end; ++it)
        start = std::min(start, (*it)->startTime());
    return start == std::numeric_limits<long long>::max() ? 0 : start;
}

long long Mixer::endTime() const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    // Starting from 0 makes an empty mixer end at 0 and keeps the result from going negative.
    long long end = 0;
    for (auto const& track : trackList())
        end = std::max(end, track->endTime());
    return end;
}

long long Mixer::duration() const {
    // A first start of 10 and a last end of 90 give 80, so a gap before the first track is not
    // counted. An empty mixer gives 0 - 0.
    return endTime() - startTime();
}
int Mixer::numParameters() const {
    return 0;
}

RationalTime Mixer::toParameterTime(ParameterPtr, SafeRational time) const {
    // The parameter is ignored: the conversion is the same whichever one is asked about.
    return PassThroughTime::toParameterTime(mutex(), time);
}

SafeRational Mixer::fromParameterTime(ParameterPtr, RationalTime time) const {
    return PassThroughTime::fromParameterTime(mutex(), time);
}

SafeRational Mixer::fromGlobalToParametricTime(SafeRational time) const {
    return PassThroughTime::fromGlobalToParametricTime(mutex(), this, time);
}

SafeRational Mixer::clippingFromGlobalToParametricTime(SafeRational time) const {
    return PassThroughTime::clippingFromGlobalToParametricTime(mutex(), this, time);
}

SafeRational Mixer::rationalScalar() const {
    // Together with the unchanged parent times below, this makes the mixer neutral in the time
    // chain: parent time 5 is also 5 here.
    return SafeRational(1);
}
SafeRational Mixer::parentTimeToEffectTime(SafeRational parentTime) const {
    return parentTime;
}
SafeRational Mixer::parentTimeToThisTime(SafeRational parentTime) const {
    return parentTime;
}
SafeRational Mixer::clippingParentTimeToThisTime(SafeRational parentTime) const {
    return parentTime;
}
EffectTimeConverter* Mixer::timeConverterParent() const {
    return m_converterParent;
}
void Mixer::setTimeConverterParent(EffectTimeConverter* parent) {
    // Not owned, and may be null; the parent has to outlive the link or clear it.
    m_converterParent = parent;
}

// --- observers -------------------------------------------------------------------

void Mixer::attach(Observer* observer) const {
    m_subject->attach(observer);
}
void Mixer::attachWithoutNotifyDelay(Observer* observer) const {
    m_subject->attachWithoutNotifyDelay(observer);
}
void Mixer::detach(Observer* observer) const {
    m_subject->detach(observer);
}
void Mixer::notify() const {
    m_subject->restrictedNotify(this);
}
void Mixer::attachAddObserver(MixerAddObserver* observer) const {
    // Duplicates are kept, so an observer attached twice is told twice. The remove in
    // detachAddObserver drops all its entries at once.
    m_addObservers.push_back(observer);
}
void Mixer::detachAddObserver(MixerAddObserver* observer) const {
    m_addObservers.remove(observer);
}

void Mixer::onTrackAddMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) {
    if (m_addObservers.empty())
        return;
    // Tracks call this because addTrackSansTypeCheck registered the mixer as their add observer.
    // The event is passed on with the mixer added, and the local owner keeps the mixer alive
    // during the callbacks.
    std::shared_ptr<Mixer const> self = shared_from_this();
    for (MixerAddObserver* observer : m_addObservers)
        observer->onMixerAddMedia(self, track, media);
}

void Mixer::onTrackRemoveMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) {
    if (m_addObservers.empty())
        return;
    std::shared_ptr<Mixer const> self = shared_from_this();
    for (MixerAddObserver* observer : m_addObservers)
        observer->onMixerRemoveMedia(self, track, media);
}

// --- queries -----------------------------------------------------------------------

bool Mixer::hasInstanceOf(std::shared_ptr<Source const> const& source) const {
    for (auto it = trackBegin(), end = trackEnd(); it != end; ++it)
        if ((*it)->hasInstanceOf(source))
            return true;
    return false;
}

std::shared_ptr<Track::MediaList> Mixer::instancesOf(std::shared_ptr<Source const> const& source) const {
    auto result = std::make_shared<Track::MediaList>();
    for (auto it = trackBegin(), end = trackEnd(); it != end; ++it)
        result->splice(result->end(), *(*it)->instancesOf(source));
    return result;
}

std::shared_ptr<Mixer::MediaVector> Mixer::allMedias() const {
    auto result = std::make_shared<MediaVector>(projectMutex());
    for (auto const& track : trackList()) {
        Track const& constTrack = *track;
        // Clips are gathered track by track into a new vector, so later changes to the tracks do
        // not alter it. A group is listed as one clip, without its contents.
        for (auto it = constTrack.mediaBegin(), end = constTrack.mediaEnd(); it != end; ++it)
            result->push_back(it->second);
    }
    return result;
}

void Mixer::genTrackMapForCopying(std::vector<std::shared_ptr<Media const>> const& medias,
                                  TrackMediaMap* map) const {
    for (auto const& media : medias) {
        bool owned = false;
        for (auto const& track : trackList())
            if (std::as_const(*track).hasMedia(media)) {
                owned = true;
                break;
            }
        // A clip that no track of this mixer reports having is left out silently, so the map can
        // hold fewer clips than were asked for, or none.
        if (!owned)
            continue;
        // The track is taken from the clip's own parent link, which gives the const pointer used
        // as the map key. Within a track the clips keep the order of the request.
        auto track = media->parentTrack().lock();
        (*map)[track].push_back(media);
    }
}

// --- copies ------------------------------------------------------------------------

void Mixer::setupSharedClone(std::shared_ptr<Mixer> const& copy) const {
    // Sets the links that addTrackSansTypeCheck would set, but on tracks already in the copy's
    // list. It needs the copy to be owned by a shared pointer, which a copy constructor cannot
    // offer yet, so it is a separate step. No observer is told.
    for (auto const& track : copy->trackList()) {
        track->setParentMixer(std::weak_ptr<Mixer const>(copy));
        track->setTimeConverterParent(copy.get());
        track->attachAddObserver(copy.get());
    }
}

// --- identity and XML --------------------------------------------------------------

std::shared_ptr<Attribute<std::string>> Mixer::identAttribute() {
    return m_ident;
}
std::shared_ptr<Attribute<std::string> const> Mixer::identAttribute() const {
    return m_ident;
}
int Mixer::numAttributes() const {
    return 0;
}
void Mixer::xmlOfParameters(XMLOptions&, int) const {}
void Mixer::xmlOfAttributes(XMLOptions&, int) const {}
void Mixer::xmlName(XMLOptions& options) const {
    options << "Mixer";
}
void Mixer::xmlAttributes(XMLOptions&) const {}

void Mixer::xmlBody(XMLOptions& options, int indent) const {
    // Parameters, effects and attributes are written before the tracks. The Tracks element appears
    // even when there are none, and its tracks are written in list order, one indent level deeper.
    xmlOfParametersEffectsAttributes(options, indent);
    std::ostream& out = options.outStream();
    std::string const pad = XMLable::genIndent(indent);
    out << pad << "<Tracks>\n";
    for (auto it = trackBegin(), end = trackEnd(); it != end; ++it)
        (*it)->toXML(options, indent + 1, std::string());
    out << pad << "</Tracks>\n";
}

} // namespace VtMediaLib
