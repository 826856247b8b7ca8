// The base of every track: clips keyed by their start tick, never overlapping,
// each parented to the track; effects, an ident attribute, metadata and
// observers like every model object. Owned by its mixer through shared
// pointers; readers on any thread call the const members (they take the
// project's read lock), changes run inside commands under the write lock.
#pragma once

#include "medialib/attributes/Attributable.h"
#include "medialib/attributes/Cloneable.h"
#include "medialib/attributes/Identified.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/ConstIterator.h"
#include "medialib/datatypes/ConstRIterator.h"
#include "medialib/datatypes/IndexingIterator.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/Pair.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Subject.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/effects/Effectable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/SubTimeline.h"
#include "medialib/timeline/TrackSubSection.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace VtMediaLib {

class ConstTrackDispatcher;
class Media;
class MediaState;
class Mixer;
class Source;
class Transition;
class TrackAddObserver;
class TrackDispatcher;
class VectorEffectable;
template <class T> class Attribute;

class Track : public SubTimeline,
              public Cloneable,
              public std::enable_shared_from_this<Track>,
              public EffectTimeConverter {
public:
    using MediaType = Media;
    using MediaMap = std::map<long long, std::shared_ptr<Media>>;
    using ConstMediaMap = std::map<long long, std::shared_ptr<Media const>>;
    using MediaList = std::list<std::shared_ptr<Media const>>;
    using MutableMediaList = std::list<std::shared_ptr<Media>>;
    using MediaSet = std::set<std::shared_ptr<Media const>>;
    using CloneMap = std::map<std::shared_ptr<Media const>, std::shared_ptr<Media>>;
    using MediaIterator = MediaMap::iterator;
    using MediaRIterator = MediaMap::reverse_iterator;
    using ConstMediaIterator = ConstIterator<MediaMap>;
    using ConstMediaRIterator = ConstRIterator<MediaMap>;
    using EffectList = std::vector<std::shared_ptr<Effect const>>;
    using EffectIterator = IndexingIterator<Effectable, std::shared_ptr<Effect>>;
    using ConstEffectIterator = IndexingIterator<Effectable const, std::shared_ptr<Effect const>>;

    ~Track() override;
    Track& operator=(Track const&) { return *this; }

    // --- project ---------------------------------------------------------------
    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    // --- clips -----------------------------------------------------------------
    // Admits the clip by kind, then places it as addMediaSansTypeCheck does.
    virtual void addMedia(std::shared_ptr<Media> media, long long start) = 0;
    // Places the clip at the start tick: refuses overlaps (CollisionException)
    // and clips already on a track (ValueException); tells the add observers.
    virtual void addMediaSansTypeCheck(std::shared_ptr<Media> media, long long start);
    // Takes the clip off: the add observers hear of it after the clip lost its
    // parent track. With `removeLinked`, links must all be alive and the
    // linked clips leave their own tracks too.
    void removeMedia(std::shared_ptr<Media> media, bool removeLinked = false);

    virtual MediaMap& medias();
    virtual MediaMap const& medias() const;
    MediaIterator mediaBegin();
    MediaIterator mediaEnd();
    MediaRIterator mediaRBegin();
    MediaRIterator mediaREnd();
    ConstMediaIterator mediaBegin() const;
    ConstMediaIterator mediaEnd() const;
    // From the last clip back to the first.
    ConstMediaRIterator mediaRBegin() const;
    ConstMediaRIterator mediaREnd() const;
    ConstMediaIterator lower_bound(long long tick) const;
    ConstMediaIterator upper_bound(long long tick) const;

    // --- lookups ---------------------------------------------------------------
    // The very clip stored under the clip's start tick, or empty.
    std::shared_ptr<Media> findMedia(std::shared_ptr<Media const> const& media);
    std::shared_ptr<Media const> findMedia(std::shared_ptr<Media const> const& media) const;
    bool hasMedia(std::shared_ptr<Media const> const& media) const;
    int numMedias() const;
    MediaList allMedias() const;
    bool hasInstanceOf(std::shared_ptr<Source const> const& source) const;
    std::shared_ptr<MediaList> instancesOf(std::shared_ptr<Source const> const& source) const;

    // The clips whose track range overlaps the range by a positive length, in
    // start order, without the excluded ones. Visits only the clips that can
    // reach into the range.
    virtual std::shared_ptr<MediaList>
    mediasIntersectingRange(Range<long long> const& range,
                            std::shared_ptr<Media const> const& excluded) const;
    std::shared_ptr<MediaList> mediasIntersectingRange(Range<long long> const& range,
                                                       MediaSet const& excluded) const;
    std::shared_ptr<MediaList> mediasIntersectingRange(Range<long long> const& range,
                                                       MediaList const& excluded) const;
    std::shared_ptr<MutableMediaList> mediasIntersectingRange(Range<long long> const& range,
                                                              std::shared_ptr<Media const> const& excluded);
    // The same clips as mediasIntersectingRange with nothing excluded, handed to visit one by one
    // with their track ranges while the track is read-locked, with no list made: for a caller that
    // asks for many clips often (each zoom of a long timeline). visit must not edit the project.
    void forEachMediaIntersectingRange(
        Range<long long> const& range,
        std::function<void(std::shared_ptr<Media const> const&, Range<long long> const&)> const& visit) const;
    bool intersectionAtRange(Range<long long> const& range) const;
    // First: the clip ending at or covering the tick; second: the clip starting
    // at or covering it.
    virtual Pair<std::shared_ptr<Media const>> mediaAtTime(long long tick) const;
    Pair<std::shared_ptr<Media>> mediaAtTime(long long tick);

    // The clip touching the clip's start (end) on the clip's own track.
    static std::shared_ptr<Media const> leftOfMedia(std::shared_ptr<Media const> const& media);
    static std::shared_ptr<Media const> rightOfMedia(std::shared_ptr<Media const> const& media);
    // The transition touching the clip's start (end), or empty.
    static std::shared_ptr<Transition const> leftTransition(std::shared_ptr<Media const> const& media);
    static std::shared_ptr<Transition const> rightTransition(std::shared_ptr<Media const> const& media);

    // A linked clip and its track; DanglingWeakPtrException when either is gone.
    static std::pair<std::shared_ptr<Media const>, std::shared_ptr<Track const>>
    lockMediaAndTrack(std::weak_ptr<Media const> const& link);
    static std::pair<std::shared_ptr<Media>, std::shared_ptr<Track>>
    lockMutableMediaAndTrack(std::weak_ptr<Media const> const& link);

    // The clips the planned range would overlap here and, with `withLinked`, on
    // each linked clip's track (LinkException when a linked range differs).
    std::shared_ptr<MediaList> collidingMedia(std::shared_ptr<Media const> const& media,
                                              Range<long long> const& planned, bool withLinked) const;
    // The stored clip, once it is known to be here and the planned range free.
    std::shared_ptr<Media> checkOwnershipAndCollisions(std::shared_ptr<Media const> const& media,
                                                       Range<long long> const& planned, bool withLinked);

    // --- clip edits ------------------------------------------------------------
    // Each tests the clip's range after the edit first (checkOwnershipAndCollisions), then edits
    // it and, with `withLinked`, its linked clips alike. The stretches return the factor the clip
    // took.
    void move(std::shared_ptr<Media const> const& media, long long offset, bool withLinked);
    void trimStart(std::shared_ptr<Media const> const& media, long long offset, bool withLinked);
    void trimEnd(std::shared_ptr<Media const> const& media, long long offset, bool withLinked);
    double stretch(std::shared_ptr<Media const> const& media, double factor, bool withLinked);
    SafeRational stretch(std::shared_ptr<Media const> const& media, SafeRational factor, bool withLinked);
    // Gives a clip of this track a saved state back: refused (CollisionException) when the saved
    // range meets another clip here; the clip is then filed under its restored start. An empty
    // state changes nothing. Linked clips are restored each with its own state by the caller.
    void restoreMediaState(std::shared_ptr<Media> const& media, std::shared_ptr<MediaState> const& state);
    // The second stage of the edits, once the ranges are known to be free.
    void moveSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked);
    void trimStartSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked);
    void trimEndSansCollision(std::shared_ptr<Media> const& media, long long offset, bool withLinked);
    double stretchSansCollision(std::shared_ptr<Media> const& media, double factor, bool withLinked);
    SafeRational stretchSansCollision(std::shared_ptr<Media> const& media, SafeRational factor,
                                      bool withLinked);
    // Stretches the clips linked with the clip by the factor (double or SafeRational).
    template <class Factor> void stretchLinkedMedias(std::shared_ptr<Media> const& media, Factor factor);
    // Re-keys the clip stored at the old start under the new one.
    void relocateMedia(std::shared_ptr<Media> const& media, long long oldStart, long long newStart);

    // --- copies ----------------------------------------------------------------
    Track* clone() const override = 0;
    virtual void setupSharedClone(std::shared_ptr<Track> const& copy) const;
    std::shared_ptr<Track> copyPortion(std::vector<std::shared_ptr<Media const>> const& medias,
                                       CloneMap* cloneMap) const;
    std::shared_ptr<Track> copyPortion(Range<long long> const& range, CloneMap* cloneMap) const;
    std::shared_ptr<TrackSubSection<Media>> subSection(Range<long long> const& range) const;

    // --- dispatch --------------------------------------------------------------
    virtual void receiveDispatcher(ConstTrackDispatcher* dispatcher) const = 0;
    virtual void receiveDispatcher(TrackDispatcher* dispatcher) = 0;

    // --- effects ---------------------------------------------------------------
    int addEffect(std::shared_ptr<Effect> effect) override;
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    void swapEffectOrder(int first, int second) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override;
    std::shared_ptr<Effect> effectAtIndex(int index) override;
    std::shared_ptr<const Effect> effectAtIndex(int index) const override;
    int numEffects() const override;
    EffectList allEffects() const override;
    // The effects in list order. The plain form takes no lock (for commands); each const iterator
    // holds the project's read lock while it or a copy of it lives.
    EffectIterator effectBegin();
    EffectIterator effectEnd();
    ConstEffectIterator effectBegin() const;
    ConstEffectIterator effectEnd() const;

    // --- time --------------------------------------------------------------------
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

    // --- observers and parents -------------------------------------------------
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;
    void attachAddObserver(TrackAddObserver* observer) const;
    void detachAddObserver(TrackAddObserver* observer) const;
    std::weak_ptr<Mixer const> parentMixer() const;
    void setParentMixer(std::weak_ptr<Mixer const> mixer);

    // --- identity and XML --------------------------------------------------------
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    int numAttributes() const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override = 0;
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

    // Brings a typed view of the clip map in step with it, by start tick.
    template <class T>
    static void syncTypedMedias(MediaMap const& medias, std::map<long long, std::shared_ptr<T>>& typed) {
        for (auto const& [start, media] : medias) {
            auto& slot = typed[start];
            if (!slot || slot.get() != dynamic_cast<T const*>(media.get()))
                slot = std::dynamic_pointer_cast<T>(media);
        }
        for (auto it = typed.begin(); it != typed.end();) {
            if (medias.count(it->first) == 0)
                it = typed.erase(it);
            else
                ++it;
        }
    }

    // Typed sub-section: each clip meeting the range with the part inside it.
    template <class T>
    std::shared_ptr<TrackSubSection<T>> subSectionImpl(Range<long long> const& range) const {
        auto section = std::make_shared<TrackSubSection<T>>();
        auto const medias = mediasIntersectingRange(range, std::shared_ptr<Media const>());
        for (auto const& media : *medias)
            section->addMedia(std::dynamic_pointer_cast<T const>(media), intersectionWith(*media, range));
        return section;
    }

protected:
    explicit Track(std::weak_ptr<ThreadSafe const> projectMutex);
    // No clips, no parents, no observers; copies of effects, ident and metadata.
    Track(Track const& other);

private:
    static Range<long long> intersectionWith(Media const& media, Range<long long> const& range);
    template <class Visit> void scanRange(Range<long long> const& range, Visit&& visit) const;
    void tellAddObservers(std::shared_ptr<Media> const& media, bool added) const;
    template <class Edit> void editLinked(std::shared_ptr<Media> const& media, Edit&& edit);

    MediaMap m_medias;
    std::unique_ptr<VectorEffectable> m_effects;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    EffectTimeConverter* m_converterParent = nullptr;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    mutable std::list<TrackAddObserver*> m_addObservers;
    std::weak_ptr<Mixer const> m_parentMixer;
};

} // namespace VtMediaLib
