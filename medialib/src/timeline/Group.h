// A clip that holds a nested timeline: it lies on a track like any clip, and inside it owns a
// generic mixer of tracks whose clips play as its content, with the group's effects on that mixer.
// Made by the grouping commands and the document reader, always held by a shared pointer. Changes
// run on the editing thread inside commands; readers hold the project's read lock (the accessors
// that lock for themselves say so).
#pragma once

#include "medialib/datatypes/Range.h"
#include "medialib/timeline/AbstractUnifiedMedia.h"
#include "medialib/timeline/TrackClip.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>

namespace VtMediaLib {

class DefaultEdgeModifiable;
class GroupChildrensTimeConverter;
class LinkCollection;
class Mixer;
class Subject;
class TransformerImpl;
class VectorParam;
template <class T> class Attribute;
template <class T> class InterpolatingParam;

class Group : public AbstractUnifiedMedia, public TrackClip {
public:
    // The inner mixer's parent group is set here, which needs the group's shared pointer.
    static std::shared_ptr<Group> create(Range<long long> const& trackRange,
                                         std::weak_ptr<ThreadSafe const> projectMutex);
    Group(Range<long long> const& trackRange, std::weak_ptr<ThreadSafe const> projectMutex);
    Group& operator=(Group const&) = delete;
    ~Group() override;

    // Copies are made through sharedClone: clone, then setupSharedClone on the held copy.
    Group* clone() const override;
    void setupSharedClone(std::shared_ptr<Media> const& copy) const override;

    // --- the nested mixer (its effects are the group's) ---
    std::shared_ptr<Mixer> mixer();
    std::shared_ptr<Mixer const> mixer() const;

    // --- fixed answers: no sound format and no picture size of its own ---
    std::shared_ptr<Attribute<unsigned int> const> attributeSampleRate() const override;
    std::shared_ptr<Attribute<unsigned int> const> attributeBitDepth() const override;
    int numChannels() const override;
    // Empty: a group cannot be split into channels.
    std::vector<std::shared_ptr<AudioMedia>> splitChannels() const override;
    float width(SafeRational time) const;
    float height(SafeRational time) const;

    // --- parameters and attributes ---
    std::shared_ptr<VectorParam> sourceCropParam() override;
    std::shared_ptr<VectorParam const> sourceCropParam() const override;
    std::shared_ptr<VectorParam> geometryCropParam() override;
    std::shared_ptr<VectorParam const> geometryCropParam() const override;
    std::shared_ptr<InterpolatingParam<double>> opacity() override;
    std::shared_ptr<InterpolatingParam<double> const> opacity() const override;
    std::shared_ptr<InterpolatingParam<double>> volume() override;
    std::shared_ptr<InterpolatingParam<double> const> volume() const override;
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::shared_ptr<Attribute<double>> gain() override;
    std::shared_ptr<Attribute<double> const> gain() const override;
    std::shared_ptr<Parameter<std::string>> toc() override;
    std::shared_ptr<Parameter<std::string> const> toc() const override;
    std::shared_ptr<Attribute<float>> baseWidthAttr();
    std::shared_ptr<Attribute<float>> baseHeightAttr();
    // Under the project's read lock.
    std::shared_ptr<Attribute<float> const> baseWidthAttr() const;
    std::shared_ptr<Attribute<float> const> baseHeightAttr() const;
    // 27: transform (15), source and geometry crops (4 each), opacity, volume, toc, captions.
    int numParameters() const override;
    // Makes the captions parameter when absent.
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;

    // --- captions, made on first use (also from readers) ---
    std::shared_ptr<LeftParameter<CaptionData>> captions() override;
    std::shared_ptr<LeftParameter<CaptionData> const> captions() const override;
    bool hasCaptions() const override;
    // Used only when the captions parameter is made later.
    void setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const override;

    // --- project ---
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;
    void generateExtraDataProvidersList() override;
    ExtraDataProviderList* extraDataPtr() const override;

    // --- observers ---
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // --- time: track time -> group time -> inner (children's) time ---
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;
    SafeRational fromGlobalToParametricTime(SafeRational time) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational time) const override;
    double doubleParametricTransform(ParameterPtr parameter, double value, SafeRational time) const override;
    SafeRational rationalScalar() const override;
    // Ticks added to a group time to reach its parameter (and inner) time: the sum of start trims.
    long long parameterTimeOffset() const { return m_parameterTimeOffset; }

    // --- ranges, limits and state ---
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;
    Range<long long> trackRange() const override;
    Range<double> mediaRange() const override;
    Range<double> visualMediaRange() const override;
    // No screen recording behind it: an empty pointer.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
    Range<SafeRational> rationalMediaRange() const override;
    double minMediaStart() const override;
    double maxMediaEnd() const override;
    SafeRational minRationalMediaStart() const override;
    SafeRational maxRationalMediaEnd() const override;
    long long trimStartLimit() const override;
    long long trimEndLimit() const override;
    double scalar() const override;
    double findScalar(double factor) const override;
    SafeRational findRationalScalar(SafeRational factor) const override;
    bool validTrimStart(long long offset) const override;
    bool validTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithMove(long long offset) const override;
    Range<long long> trackRangeWithTrimStart(long long offset) const override;
    Range<long long> trackRangeWithTrimEnd(long long offset) const override;
    // Under the project's read lock: exactly the range stretch(factor) will give.
    Range<long long> trackRangeWithStretch(double factor) const override;
    Range<long long> trackRangeWithRationalStretch(SafeRational factor) const override;
    // The group's own timing (track range, media range, scalar, parameter time offset), so that
    // undo of a trim or stretch gives it back; nothing inside the group is part of it. A group has
    // no default shape: defaultState is empty, and restoring an empty or foreign state does nothing.
    std::shared_ptr<MediaState> state() const override;
    std::shared_ptr<MediaState> defaultState() const override;
    void restoreState(std::shared_ptr<MediaState const> const& state) override;

    // --- edits: nothing inside the group moves ---
    void move(long long offset) override;
    void setTrackStart(long long start) override;
    void trimStart(long long offset) override;
    void trimEnd(long long offset) override;
    double stretch(double factor) override;
    // Exact stretching is not offered by groups: returns 1 and changes nothing.
    SafeRational rationalStretch(SafeRational factor) override;

    // --- parent track ---
    void setParentTrack(std::weak_ptr<Track> track) override;
    std::weak_ptr<Track> parentTrack() override;
    std::weak_ptr<Track const> parentTrack() const override;

    // --- links ---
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

    // --- kind and sources ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    // Whether a clip inside, at any depth, was made from the source.
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;

    // --- effects: those of the inner mixer, timed through the group ---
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

    // --- edge modifications ---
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

    // --- transform and crops ---
    std::shared_ptr<VectorParam const> translation() const override;
    std::shared_ptr<VectorParam const> rotation() const override;
    std::shared_ptr<VectorParam const> shear() const override;
    std::shared_ptr<VectorParam const> scale() const override;
    std::shared_ptr<VectorParam const> anchor() const override;
    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override;
    TransformMatrix calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                 double const* scale) const override;
    TransformMatrix calcTransformAtTimeWithTranslation(Parametric const* parametric, long long timeTicks,
                                                       double const* translation) const override;
    // Under the project's read lock.
    TransformMatrix transformAtTime(SafeRational time) const override;
    // The inner content's size less the geometry crop insets (the source crop is not read).
    Rect<double> sourceCropRectAtTime(long long time, TransformMatrix const& matrix) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const override;
    // Deprecated for groups: always throw.
    Rect<double> sourceCropRectAtTime(long long time) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time) const override;

    // --- document ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;
    // Writes nothing: the body writes the transformer itself.
    void genXMLForTransformer(XMLOptions& options, int indent) const override;

protected:
    // Used by clone only.
    Group(Group const& other);

private:
    friend class GroupChildrensTimeConverter;

    std::shared_ptr<Group const> self() const;
    // The clip time u to the inner time: u plus the parameter time offset, cut to a whole tick.
    SafeRational toInnerTime(SafeRational time) const;
    Rect<double> cropRect(TransformMatrix const& matrix, SafeRational time, bool centred) const;
    long long stretchedDuration(double factor) const;
    void pointParametersAtThis();

    std::unique_ptr<LinkCollection> m_links;
    Range<long long> m_trackRange;
    std::shared_ptr<Mixer> m_mixer;
    std::weak_ptr<Track> m_parentTrack;
    Range<double> m_mediaRange;
    std::unique_ptr<TransformerImpl> m_transformer;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    std::unique_ptr<Subject> m_subject;
    long long m_parameterTimeOffset = 0;
    std::unique_ptr<DefaultEdgeModifiable> m_edgeModifiable;
    std::shared_ptr<VectorParam> m_sourceCrop;
    std::shared_ptr<VectorParam> m_geometryCrop;
    std::shared_ptr<InterpolatingParam<double>> m_opacity;
    std::shared_ptr<InterpolatingParam<double>> m_volume;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::shared_ptr<Attribute<double>> m_gain;
    std::shared_ptr<Parameter<std::string>> m_toc;
    EffectTimeConverter* m_timeConverterParent = nullptr;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    mutable std::shared_ptr<LeftParameter<CaptionData>> m_captions;
    mutable std::shared_ptr<CaptionsParameterGenerator> m_captionsGenerator;
    double m_scalar = 1.0;
    std::unique_ptr<ExtraDataProviderList> m_extraData;
    std::shared_ptr<Attribute<float>> m_baseWidth;
    std::shared_ptr<Attribute<float>> m_baseHeight;
    std::unique_ptr<GroupChildrensTimeConverter> m_childrensTimeConverter;
    // Guards the first making of the captions parameter by concurrent readers.
    mutable std::mutex m_captionsMutex;
};

} // namespace VtMediaLib
