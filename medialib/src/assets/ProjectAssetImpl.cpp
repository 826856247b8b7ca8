/*
 * Builds a project asset in one of three ways: empty, from a list of clips, or from a range of a
 * timeline. Each way first runs the private constructor, which sets up the lock, the source bin,
 * the display name and the nominal duration, and then makes the timeline. The two that start with
 * content fill the bin last, from the finished timeline, so the bin matches what the asset really
 * holds. The pointers to these parts are set during construction only; the reading and XML methods
 * work on them afterwards under the project's read lock.
 */
#include "medialib/assets/ProjectAssetImpl.h"

#include "medialib/assets/AssetDispatcher.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/GenericMixer.h"
#include "medialib/timeline/GenericTrack.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"

#include <utility>

namespace VtMediaLib {

// --- creation -------------------------------------------------------------------------------------------

std::shared_ptr<ProjectAsset> ProjectAsset::create(std::weak_ptr<ThreadSafe> lock,
                                                   std::weak_ptr<ProjectEditRate> editRate) {
    // The asset has to be born in a shared pointer: receiveDispatcher calls shared_from_this,
    // which throws std::bad_weak_ptr on an object no shared pointer owns.
    return std::make_shared<ProjectAssetImpl>(std::move(lock), std::move(editRate));
}

std::shared_ptr<ProjectAsset> ProjectAsset::create(std::weak_ptr<ThreadSafe> lock,
                                                   std::weak_ptr<ProjectEditRate> editRate,
                                                   std::vector<std::shared_ptr<Media const>> const& medias) {
    return std::make_shared<ProjectAssetImpl>(std::move(lock), std::move(editRate), medias);
}

std::shared_ptr<ProjectAsset>
ProjectAsset::create(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                     std::shared_ptr<Timeline const> timeline, Range<long long> range,
                     std::set<std::shared_ptr<Track const>> const& tracks, MediaFilter filter) {
    return std::make_shared<ProjectAssetImpl>(std::move(lock), std::move(editRate), timeline, range, tracks,
                                              filter);
}

// Common part of the public constructors. It leaves m_timeline null, so each of them must set it.
// With Duration::None the duration attribute stays null, which duration() and xmlAttributes take
// to mean that there is no nominal duration; rangeDuration counts only for OfRange.
ProjectAssetImpl::ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                                   Duration duration, long long rangeDuration)
    : m_projectMutex(lock) {
    std::weak_ptr<ThreadSafe const> const owner = m_projectMutex;
    m_sourceBin = std::make_shared<SourceBin>(owner, std::weak_ptr<ProjectEditRate const>(editRate));
    m_displayName = std::make_shared<Attribute<std::string>>(std::string(), owner);
    if (duration == Duration::Zero)
        m_durationAttr = std::make_shared<Attribute<long long>>(0LL, owner);
    else if (duration == Duration::OfRange)
        m_durationAttr = std::make_shared<Attribute<long long>>(rangeDuration, owner);
}

ProjectAssetImpl::ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate)
    : ProjectAssetImpl(lock, std::move(editRate), Duration::Zero, 0) {
    m_timeline = std::make_shared<Timeline>(m_projectMutex);
}

// The list must hold no null pointers. Its parameters are moved into the delegated constructor, so
// the body uses m_projectMutex and never lock, which is empty by then.
ProjectAssetImpl::ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                                   std::vector<std::shared_ptr<Media const>> const& medias)
    : ProjectAssetImpl(std::move(lock), std::move(editRate), Duration::None, 0) {
    if (medias.empty())
        throw VtMediaLibException("Cannot create ProjectAsset form empty media list");
    // Runs before anything is built, so clips from different mixers are refused before the first
    // copy is made.
    MediasInfo const info = calcMediasInfo(medias);

    m_timeline = std::make_shared<Timeline>(m_projectMutex);
    // The first clip alone decides the canvas size, even when other clips are listed with it.
    setProjectDimensions(m_timeline, medias.front());
    auto const mixer = std::make_shared<GenericMixer>(m_projectMutex);
    m_timeline->addMixer("GenericMixer", mixer);
    // One track is made for each index between the outermost two, used or not, to keep the gaps:
    // clips on tracks 2 and 5 give four tracks, with the clips on 0 and 3 and two empty tracks
    // between.
    for (int i = info.minTrackIndex; i <= info.maxTrackIndex; ++i)
        mixer->addTrack(std::make_shared<GenericTrack>(m_projectMutex), -1);

    for (auto const& media : medias) {
        int const target = info.trackIndexOf.at(media) - info.minTrackIndex;
        std::shared_ptr<Media> const clone = TrackMediaOps::sharedCopy(*media);
        // Shifts the clips as one block: starts of 100 and 250 with a minStart of 100 become 0 and
        // 150. The start is read from the original, not from the copy, which is on no track of the
        // new mixer yet.
        long long const start = media->trackRange().start() - info.minStart;
        mixer->trackAtIndex(static_cast<unsigned>(target))->addMedia(clone, start);
    }
    fillOutSourcesFromTimeline(m_sourceBin, m_timeline);
}

// The range's length becomes the nominal duration, so the asset keeps it even if the clips end
// earlier or the filter drops some. A range of zero or negative length throws.
ProjectAssetImpl::ProjectAssetImpl(std::weak_ptr<ThreadSafe> lock, std::weak_ptr<ProjectEditRate> editRate,
                                   std::shared_ptr<Timeline const> const& timeline, Range<long long> range,
                                   std::set<std::shared_ptr<Track const>> const& tracks,
                                   MediaFilter const& filter)
    : ProjectAssetImpl(std::move(lock), std::move(editRate), Duration::OfRange, range.duration()) {
    if (range.duration() <= 0)
        throw VtMediaLibException("Cannot create ProjectAsset, TimeRange is invalid");
    m_timeline = Clipping(timeline, range, tracks, std::string(), true).timeline();
    if (filter)
        applyMediaFilter(*m_timeline, filter);
    // Must follow the filter; filled earlier, the bin would also list sources that only dropped
    // clips use.
    fillOutSourcesFromTimeline(m_sourceBin, m_timeline);
}

ProjectAssetImpl::~ProjectAssetImpl() = default;

// Finds the offsets that move the clips to tick 0 and track 0. Expects a list with at least one
// clip: an empty one would return the starting values, LLONG_MAX and INT_MAX, as minimums.
ProjectAssetImpl::MediasInfo
ProjectAssetImpl::calcMediasInfo(std::vector<std::shared_ptr<Media const>> const& medias) {
    MediasInfo info;
    // A lone clip needs no position relative to others, so its track and mixer are not looked up
    // and index 0 stands for whatever track it lies on. The loop below would refuse a clip without
    // a parent track.
    if (medias.size() == 1) {
        info.minStart = medias.front()->startTime();
        info.minTrackIndex = 0;
        info.maxTrackIndex = 0;
        info.trackIndexOf[medias.front()] = 0;
        return info;
    }
    std::shared_ptr<Mixer const> commonMixer;
    for (auto const& media : medias) {
        std::shared_ptr<Track const> const track = media->parentTrack().lock();
        if (!track)
            throw VtMediaLibException("Media has no parent track, cannot build up MediaInfo");
        std::shared_ptr<Mixer const> const mixer = track->parentMixer().lock();
        if (!mixer)
            throw VtMediaLibException("Track has no parent mixer, cannot build up MediaInfo");
        // Track indexes can be compared only within one mixer. The first clip sets commonMixer,
        // and each later one must lead to the same object.
        if (commonMixer && commonMixer != mixer)
            throw VtMediaLibException(
                "Cannot create ProjectAssetImpl from media list across multiple mixers");
        commonMixer = mixer;
        info.minStart = std::min(info.minStart, media->startTime());
        int const index = mixer->indexForTrack(track);
        info.minTrackIndex = std::min(info.minTrackIndex, index);
        info.maxTrackIndex = std::max(info.maxTrackIndex, index);
        info.trackIndexOf[media] = index;
    }
    return info;
}

// Returns false and leaves width and height untouched when the chain of parents breaks off before
// a timeline.
bool ProjectAssetImpl::getTimelineProjectDimensions(std::shared_ptr<Media const> const& media, float& width,
                                                    float& height) {
    std::shared_ptr<Media const> clip = media;
    for (;;) {
        std::shared_ptr<Track const> const track = clip->parentTrack().lock();
        if (!track)
            return false;
        std::shared_ptr<Mixer const> const mixer = track->parentMixer().lock();
        if (!mixer)
            return false;
        // A mixer inside a group leads to no timeline directly. The group is itself a clip on a
        // track, so the climb goes on from there: a clip two groups deep takes three rounds.
        if (std::shared_ptr<Group const> group = mixer->parentGroup().lock()) {
            clip = std::move(group);
            continue;
        }
        std::shared_ptr<Timeline const> const timeline = mixer->parentTimeline().lock();
        if (!timeline)
            return false;
        width = timeline->attributeWidth()->value();
        height = timeline->attributeHeight()->value();
        return true;
    }
}

void ProjectAssetImpl::setProjectDimensions(std::shared_ptr<Timeline> const& timeline,
                                            std::shared_ptr<Media const> const& media) {
    float width = 0;
    float height = 0;
    // Without a size to copy, the new timeline keeps the one it was made with; this is no error.
    if (!getTimelineProjectDimensions(media, width, height))
        return;
    // setValue takes no lock and relies on its caller; here the timeline is still known to the
    // constructor alone.
    timeline->attributeWidth()->setValue(width);
    timeline->attributeHeight()->setValue(height);
}

// The bin receives the very source objects the timeline refers to, not copies. The const view
// yields pointers to const, hence the cast for addSource.
void ProjectAssetImpl::fillOutSourcesFromTimeline(std::shared_ptr<SourceBin> const& bin,
                                                  std::shared_ptr<Timeline> const& timeline) {
    auto const sources = std::as_const(*timeline).allSources();
    for (auto const& source : *sources)
        bin->addSource(std::const_pointer_cast<Source>(source));
}

// Filters the first named mixer only; clips in further mixers stay, whatever the filter would say.
void ProjectAssetImpl::applyMediaFilter(Timeline& timeline, MediaFilter const& filter) {
    std::list<std::string> const names = timeline.mixerNames();
    if (names.empty())
        return;
    std::shared_ptr<Mixer> const mixer = timeline.mixer(names.front());
    if (mixer)
        applyMediaFilter(*mixer, filter);
}

void ProjectAssetImpl::applyMediaFilter(Mixer& mixer, MediaFilter const& filter) {
    for (auto it = mixer.trackBegin(); it != mixer.trackEnd(); ++it)
        applyMediaFilter(**it, filter);
}

void ProjectAssetImpl::applyMediaFilter(Track& track, MediaFilter const& filter) {
    for (auto it = track.mediaBegin(); it != track.mediaEnd();) {
        std::shared_ptr<Media> const media = it->second;
        // Steps on before the removal, which may take away the entry the iterator stood on.
        ++it;
        if (filter(media))
            track.removeMedia(media, false);
    }
}

// --- reading ----------------------------------------------------------------------------------------------

std::shared_ptr<Timeline const> ProjectAssetImpl::timeline() const {
    return safeAccessor(m_timeline);
}

std::shared_ptr<SourceBin const> ProjectAssetImpl::sourceBin() const {
    return safeAccessor(m_sourceBin);
}

// A nominal duration of 0 counts as none: an empty asset reports its timeline's duration, while
// one made from a range of 500 ticks reports 500 whatever its clips cover.
long long ProjectAssetImpl::duration() const {
    if (m_durationAttr) {
        long long const nominal = m_durationAttr->value();
        if (nominal > 0)
            return nominal;
    }
    return std::as_const(*m_timeline).duration();
}

// May be null, so callers must check. The pointer does not change after construction, only the
// value behind it can.
std::shared_ptr<Attribute<long long> const> ProjectAssetImpl::durationAttr() const {
    return m_durationAttr;
}

std::shared_ptr<Attribute<std::string> const> ProjectAssetImpl::displayName() const {
    return safeAccessor(m_displayName);
}

std::weak_ptr<ThreadSafe const> ProjectAssetImpl::projectMutex() const {
    return m_projectMutex;
}

// Asset is a virtual base, from which a static cast down is not possible, so the pointer
// shared_from_this returns needs the dynamic one.
void ProjectAssetImpl::receiveDispatcher(ConstAssetDispatcher* dispatcher) const {
    dispatcher->dispatchAsset(std::dynamic_pointer_cast<ProjectAssetImpl const>(shared_from_this()));
}

void ProjectAssetImpl::receiveDispatcher(AssetDispatcher* dispatcher) {
    dispatcher->dispatchAsset(std::dynamic_pointer_cast<ProjectAssetImpl>(shared_from_this()));
}

// --- the "ProjectAsset" element -------------------------------------------------------------------------

void ProjectAssetImpl::xmlName(XMLOptions& options) const {
    options << "ProjectAsset";
}

// The value() calls take the project's read lock again while it is held here, so the lock has to
// allow nested reads on one thread. A missing nominal duration is written as -1, which keeps it
// apart from the 0 of an empty asset.
void ProjectAssetImpl::xmlAttributes(XMLOptions& options) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    options << "version=\"1.0\" displayName=\"" << xmlEscape(m_displayName->value()) << "\" duration=\""
            << (m_durationAttr ? m_durationAttr->value() : -1LL) << '"';
}

void ProjectAssetImpl::xmlBody(XMLOptions& options, int indent) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    if (m_sourceBin)
        m_sourceBin->toXML(options, indent, std::string());
    if (m_timeline)
        m_timeline->toXML(options, indent, std::string());
}

} // namespace VtMediaLib
