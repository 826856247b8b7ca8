// The base of every mixer: tracks in order (index 0 first), effects, the
// observers told of every track and clip that enters or leaves, and one
// parent (the timeline or a group). Owned by its parent through shared
// pointers; readers on any thread call the const members (they take the
// project's read lock), changes run inside commands under the write lock.
#pragma once

#include "medialib/attributes/Attributable.h"
#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/Identified.h"
#include "medialib/attributes/SharedClone.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ConstIterator.h"
#include "medialib/datatypes/IndexingIterator.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/LinkCloneUtil.h"
#include "medialib/timeline/RemoveTrackInfo.h"
#include "medialib/timeline/SubTimeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackAddObserver.h"

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {

class Group;
class MixerAddObserver;
class Source;
class Timeline;
class VectorEffectable;

class Mixer : public SubTimeline,
              public Cloneable,
              public std::enable_shared_from_this<Mixer>,
              public EffectTimeConverter,
              public TrackAddObserver {
public:
    using TrackVector = std::vector<std::shared_ptr<Track>>;
    using TrackIterator = ConstIterator<TrackVector>;
    using CloneMap = Track::CloneMap;
    using TrackSet = std::set<std::shared_ptr<Track const>>;
    using TrackMediaMap = std::map<std::shared_ptr<Track const>, std::vector<std::shared_ptr<Media const>>>;
    using MediaVector = MTVector<std::shared_ptr<Media const>>;
    using EffectIterator = IndexingIterator<Effectable, std::shared_ptr<Effect>>;
    using ConstEffectIterator = IndexingIterator<Effectable const, std::shared_ptr<Effect const>>;

    ~Mixer() override;
    Mixer& operator=(Mixer const&) { return *this; }

    // --- project -------------------------------------------------------------
    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    // --- tracks ----------------------------------------------------------------
    // Checks the kind of track, then adds it as addTrackSansTypeCheck does.
    virtual void addTrack(std::shared_ptr<Track> track, int index) = 0;
    // Inserts at the index (-1 appends), attaches the track to this mixer and
    // tells the add observers of the track and then of its clips.
    void addTrackSansTypeCheck(std::shared_ptr<Track> track, int index);
    template <class T> RemoveTrackInfo removeTrack(std::shared_ptr<T const> const& track) {
        return removeTrackImpl(std::shared_ptr<Track const>(track));
    }
    RemoveTrackInfo removeTrackImpl(std::shared_ptr<Track const> const& track);
    // Detaches and drops every track without telling the add observers.
    void removeTracks();
    virtual void swapTrackOrder(std::shared_ptr<Track const> const& first,
                                std::shared_ptr<Track const> const& second);
    // Makes a track of kind T with this mixer's lock and adds it at the index.
    template <class T> std::shared_ptr<T> newTrack(int index) {
        auto track = std::make_shared<T>(projectMutex());
        addTrack(track, index);
        return track;
    }

    int numTracks() const;
    std::shared_ptr<Track> trackAtIndex(unsigned int index);
    std::shared_ptr<Track const> trackAtIndex(unsigned int index) const;
    int indexForTrack(std::shared_ptr<Track const> const& track) const;
    bool hasTrack(std::shared_ptr<Track const> const& track) const;
    bool sortTracksByIndex(std::shared_ptr<Track const> const& a,
                           std::shared_ptr<Track const> const& b) const;
    TrackVector::iterator trackBegin();
    TrackVector::iterator trackEnd();
    TrackIterator trackBegin() const;
    TrackIterator trackEnd() const;
    // The concrete mixer's own list of its tracks.
    virtual TrackVector& trackList() = 0;
    virtual TrackVector const& trackList() const = 0;

    // --- parents -----------------------------------------------------------------
    virtual void setParentTimeline(std::weak_ptr<Timeline> timeline);
    virtual std::weak_ptr<Timeline> parentTimeline();
    virtual std::weak_ptr<Timeline const> parentTimeline() const;
    virtual void setParentGroup(std::weak_ptr<Group> group);
    virtual std::weak_ptr<Group> parentGroup();
    virtual std::weak_ptr<Group const> parentGroup() const;

    // --- effects -----------------------------------------------------------------
    int addEffect(std::shared_ptr<Effect> effect) override;
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    void swapEffectOrder(int first, int second) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override;
    std::shared_ptr<Effect> effectAtIndex(int index) override;
    std::shared_ptr<const Effect> effectAtIndex(int index) const override;
    int numEffects() const override;
    std::vector<std::shared_ptr<const Effect>> allEffects() const override;
    // The effects in list order. The plain form takes no lock (for commands); each const iterator
    // holds the project's read lock while it or a copy of it lives.
    EffectIterator effectBegin();
    EffectIterator effectEnd();
    ConstEffectIterator effectBegin() const;
    ConstEffectIterator effectEnd() const;

    // --- time ----------------------------------------------------------------------
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;
    int numParameters() const override;
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;
    SafeRational fromGlobalToParametricTime(SafeRational time) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational time) const override;
    SafeRational rationalScalar() const override;
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;

    // --- observers -----------------------------------------------------------------
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;
    void attachAddObserver(MixerAddObserver* observer) const;
    void detachAddObserver(MixerAddObserver* observer) const;
    void onTrackAddMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) override;
    void onTrackRemoveMedia(std::shared_ptr<Track const> track, std::shared_ptr<Media const> media) override;

    // --- queries -------------------------------------------------------------------
    bool hasInstanceOf(std::shared_ptr<Source const> const& source) const;
    std::shared_ptr<Track::MediaList> instancesOf(std::shared_ptr<Source const> const& source) const;
    std::shared_ptr<MediaVector> allMedias() const;
    void genTrackMapForCopying(std::vector<std::shared_ptr<Media const>> const& medias,
                               TrackMediaMap* map) const;

    // --- copies --------------------------------------------------------------------
    Mixer* clone() const override = 0;
    virtual void setupSharedClone(std::shared_ptr<Mixer> const& copy) const;

    // --- identity and XML ----------------------------------------------------------
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    int numAttributes() const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

protected:
    explicit Mixer(std::weak_ptr<ThreadSafe const> projectMutex);
    // Copies effects, ident and metadata; tracks are the concrete mixer's.
    Mixer(Mixer const& other);

    // A portion copy by clips: the chosen tracks, in this mixer's order,
    // holding copies of the chosen clips, their links re-made.
    template <class T>
    std::shared_ptr<T> copyPortionImpl(T const* mixer,
                                       std::vector<std::shared_ptr<Media const>> const& medias,
                                       CloneMap* cloneMap) const {
        auto result = sharedClone(mixer);
        result->removeTracks();
        CloneMap ownMap;
        CloneMap* map = cloneMap ? cloneMap : &ownMap;
        TrackMediaMap trackMap;
        genTrackMapForCopying(medias, &trackMap);
        std::vector<std::shared_ptr<Track const>> tracks;
        for (auto const& entry : trackMap)
            tracks.push_back(entry.first);
        std::sort(tracks.begin(), tracks.end(),
                  [this](auto const& a, auto const& b) { return sortTracksByIndex(a, b); });
        for (auto const& track : tracks)
            result->addTrack(track->copyPortion(trackMap[track], map), -1);
        LinkCloneUtil::linkClones(*map);
        return result;
    }

    // A portion copy by range: each chosen track of this mixer, in order, with
    // its clips cut to the range, their links re-made.
    template <class T>
    std::shared_ptr<T> copyPortionImpl(T const* mixer, Range<long long> const& range, TrackSet const& tracks,
                                       CloneMap* cloneMap) const {
        auto result = sharedClone(mixer);
        result->removeTracks();
        CloneMap ownMap;
        CloneMap* map = cloneMap ? cloneMap : &ownMap;
        for (auto const& track : trackList())
            if (tracks.count(track) != 0)
                result->addTrack(track->copyPortion(range, map), -1);
        LinkCloneUtil::linkClones(*map);
        return result;
    }

private:
    void tellAddObserversOfTrack(std::shared_ptr<Track> const& track, bool added);

    std::unique_ptr<VectorEffectable> m_effects;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    EffectTimeConverter* m_converterParent = nullptr;
    std::weak_ptr<Timeline> m_timeline;
    std::weak_ptr<Group> m_group;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    mutable std::list<MixerAddObserver*> m_addObservers;
};

} // namespace VtMediaLib
