// The implementation every clip kind shares: where the clip lies on its track, which part of its
// media it shows, how fast it plays, its effects, edge modifications, links and metadata, and the
// conversions between its track's time, its own time and its effects' time. Owned by one audio or
// visual clip (which it answers to for identity, observers and parameters). Changes run on the
// editing thread inside commands under the project's write lock and take no lock themselves;
// readers on other threads use the accessors that read under the project's read lock.
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/timeline/MediaFaces.h"

#include <memory>

namespace VtMediaLib {

class DefaultEdgeModifiable;
class MediaEditor;
class LinkCollection;
class RationalMediaEditor;
class ThreadSafe;
class VectorEffectable;

class MediaImpl : public virtual Media, public MediaFaces {
public:
    // The clip's double-precision and rational editors, owned by the concrete kind.
    virtual MediaEditor* mediaEditor() = 0;
    virtual MediaEditor const* mediaEditor() const = 0;
    virtual RationalMediaEditor* rationalMediaEditor() = 0;
    virtual RationalMediaEditor const* rationalMediaEditor() const = 0;

    ~MediaImpl() override;

    // --- Media: track and links ---
    void setParentTrack(std::weak_ptr<Track> track) override;
    std::weak_ptr<Track> parentTrack() override;
    std::weak_ptr<Track const> parentTrack() const override;
    void link(std::shared_ptr<Media> const& other) override;
    void addLink(std::shared_ptr<Media> const& other) override;
    void removeLink(std::shared_ptr<Media> const& other) override;
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override;
    LinkIterator linkBegin() const override;
    LinkIterator linkEnd() const override;
    LinkList::iterator linkBegin() override;
    LinkList::iterator linkEnd() override;
    bool isLinkableWith(std::shared_ptr<Media const> const& other) const override;
    int numLinks() const override;

    // --- Media: ranges ---
    Range<long long> trackRange() const override;
    Range<double> mediaRange() const override;
    Range<SafeRational> rationalMediaRange() const override;
    double minMediaStart() const override;
    double maxMediaEnd() const override;
    SafeRational minRationalMediaStart() const override;
    SafeRational maxRationalMediaEnd() const override;
    double scalar() const override;
    SafeRational rationalScalar() const override;

    // --- Media: edits and what they would give ---
    Range<long long> trackRangeWithMove(long long offset) const override;
    Range<long long> trackRangeWithTrimStart(long long offset) const override;
    Range<long long> trackRangeWithTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithStretch(double factor) const override;
    Range<long long> trackRangeWithRationalStretch(SafeRational factor) const override;
    double findScalar(double factor) const override;
    SafeRational findRationalScalar(SafeRational factor) const override;
    bool validTrimStart(long long offset) const override;
    bool validTrimEnd(long long offset) const override;
    long long trimStartLimit() const override;
    long long trimEndLimit() const override;
    void move(long long offset) override;
    void trimStart(long long offset) override;
    void trimEnd(long long offset) override;
    void setTrackStart(long long start) override;
    double stretch(double factor) override;
    SafeRational rationalStretch(SafeRational factor) override;
    std::shared_ptr<MediaState> state() const override;
    std::shared_ptr<MediaState> defaultState() const override;
    void restoreState(std::shared_ptr<MediaState const> const& state) override;

    // --- Temporal ---
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;

    // --- Effectable ---
    int addEffect(std::shared_ptr<Effect> effect) override;
    void insertEffect(std::shared_ptr<Effect> effect, int index) override;
    void swapEffectOrder(int first, int second) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<const Effect> effect) override;
    std::pair<std::shared_ptr<Effect>, int> removeEffect(int index) override;
    std::shared_ptr<Effect> effectAtIndex(int index) override;
    std::shared_ptr<const Effect> effectAtIndex(int index) const override;
    int numEffects() const override;
    std::vector<std::shared_ptr<const Effect>> allEffects() const override;
    EffectIterator effectBegin() override;
    EffectIterator effectEnd() override;
    ConstEffectIterator effectBegin() const override;
    ConstEffectIterator effectEnd() const override;

    // --- EdgeModifiable ---
    void setLeftEdgeModificationLength(std::string const& group, SafeRational length) override;
    void setRightEdgeModificationLength(std::string const& group, SafeRational length) override;
    SafeRational leftEdgeModificationLength(std::string const& group) const override;
    SafeRational rightEdgeModificationLength(std::string const& group) const override;
    std::list<EdgeModification> leftEdgeModifications(std::string const& group) const override;
    std::list<EdgeModification> rightEdgeModifications(std::string const& group) const override;
    void addLeftEdgeModification(std::string const& group, EdgeModification const& modification) override;
    void addRightEdgeModification(std::string const& group, EdgeModification const& modification) override;
    EdgeModification removeLeftEdgeModification(std::string const& group,
                                                std::shared_ptr<Parameter<double> const> parameter) override;
    EdgeModification removeRightEdgeModification(std::string const& group,
                                                 std::shared_ptr<Parameter<double> const> parameter) override;
    std::shared_ptr<std::list<std::string>> edgeModGroupNames() const override;

    // --- EffectTimeConverter: track time to clip time to effect time ---
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;

    // --- Parametric ---
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;
    double doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const override;

    // --- clones: the clone's effects get the clone as their parent effectable ---
    void setupSharedClone(std::shared_ptr<Media> const& clone) const override;

    // --- SubProject storage ---
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;
    void generateExtraDataProvidersList() override;
    ExtraDataProviderList* extraDataPtr() const override;

    // --- XML: the five timing attributes and the shared body ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    void printEdgeModsXML(XMLOptions& options, int indent) const;

    // Stores the converter handed to every effect and gives it to every effect now listed. The
    // audio and visual clips call it with themselves, so that effects convert through them.
    void setEffectTimeConverter(EffectTimeConverter* converter);

protected:
    // Track range from 0 with the media range's duration, scalar 1. The bounds are truncated
    // toward zero; beyond the 64-bit range they stand for "no bound". The lock reference is
    // reached through projectMutex() instead.
    MediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
              std::weak_ptr<ThreadSafe const> const& lock);
    // Copies the timing and clones the effects; edge modifications and links start empty and
    // the copy is on no track.
    MediaImpl(MediaImpl const& other);
    MediaImpl& operator=(MediaImpl const&) = delete;

    // The fields the editors change in place.
    Range<long long>& trackRangeField() { return m_trackRange; }
    Range<SafeRational>& mediaRangeField() { return m_mediaRange; }

private:
    std::shared_ptr<Media> adoptCopy() override;

    SafeRational m_minMediaStart;
    SafeRational m_maxMediaEnd;
    std::weak_ptr<Track> m_parentTrack;
    Range<long long> m_trackRange;
    Range<SafeRational> m_mediaRange;
    SafeRational m_scalar;
    std::unique_ptr<VectorEffectable> m_effects;
    std::unique_ptr<DefaultEdgeModifiable> m_edgeModifiable;
    std::unique_ptr<LinkCollection> m_links;
    EffectTimeConverter* m_timeConverterParent = nullptr;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    std::unique_ptr<ExtraDataProviderList> m_extraData;
    EffectTimeConverter* m_effectTimeConverter;
};

} // namespace VtMediaLib
