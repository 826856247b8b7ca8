// One clip on a track joining an audio clip and a visual clip (the sound and the picture of one
// movie), moved, trimmed and stretched as one. It owns both inner clips, which never have a track
// of their own; audio questions go to the audio clip, picture questions to the visual clip, timing
// to both. Held by shared pointer; changes on the editing thread inside commands, readers under the
// project's read lock (it takes no lock itself; the inner clips lock as their accessors say).
#pragma once

#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/timeline/AbstractUnifiedMedia.h"
#include "medialib/timeline/TrackClip.h"

#include <functional>
#include <memory>
#include <string>

namespace VtMediaLib {

class LinkCollection;
class MediaState;

class UnifiedMedia : public AbstractUnifiedMedia, public TrackClip, public VisualMediaGeometrySource {
public:
    using ConstInternalsFunction = std::function<void(std::shared_ptr<AudioMedia const> const&,
                                                      std::shared_ptr<VisualMedia const> const&)>;
    using InternalsFunction =
        std::function<void(std::shared_ptr<AudioMedia>&, std::shared_ptr<VisualMedia>&)>;

    // Refuses a missing clip or one that sits on a track (VtMediaLibException). With adoptMedias
    // the two clips are kept as they are (the document reader); otherwise copies are kept (the
    // editor, whose clips stay in their source). Hold the result in a shared pointer at once.
    UnifiedMedia(std::shared_ptr<AudioMedia> audio, std::shared_ptr<VisualMedia> visual,
                 std::weak_ptr<ThreadSafe const> lock, bool adoptMedias);
    UnifiedMedia& operator=(UnifiedMedia const&) = delete;
    ~UnifiedMedia() override;

    // The key of the metadata entry that orders the joined clip's effects.
    static std::string effectIndexKeyName();

    // --- the two inner clips ---
    void accessInternals(ConstInternalsFunction const& function) const;
    void accessInternals(InternalsFunction const& function);

    // --- copies (unplaced, unlinked, with copies of both inner clips and the metadata) ---
    UnifiedMedia* clone() const override;
    void setupSharedClone(std::shared_ptr<Media> const& copy) const override;

    // --- kind ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override;
    void receiveDispatcher(MediaDispatcher* dispatcher) override;
    MediaKind mediaKind() const override;
    bool isInstanceOf(std::shared_ptr<Source const> const& source) const override;

    // --- parent track, time chain, lock, metadata: the joined clip's own ---
    void setParentTrack(std::weak_ptr<Track> track) override;
    std::weak_ptr<Track> parentTrack() override;
    std::weak_ptr<Track const> parentTrack() const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    // --- links (the joined clip's own collection) ---
    void link(std::shared_ptr<Media> const& other) override;
    void addLink(std::shared_ptr<Media> const& other) override;
    void removeLink(std::shared_ptr<Media> const& other) override;
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override;
    LinkIterator linkBegin() const override;
    LinkIterator linkEnd() const override;
    LinkList::iterator linkBegin() override;
    LinkList::iterator linkEnd() override;
    int numLinks() const override;
    // Not itself, not linked already, the same track range, and linkable for both inner clips.
    bool isLinkableWith(std::shared_ptr<Media const> const& other) const override;

    // --- ranges and limits: both inner clips combined ---
    // The overlap of the two inner track ranges ((0, 0) when they do not overlap).
    Range<long long> trackRange() const override;
    Range<long long> trackRangeWithMove(long long offset) const override;
    Range<long long> trackRangeWithTrimStart(long long offset) const override;
    Range<long long> trackRangeWithTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithStretch(double factor) const override;
    Range<long long> trackRangeWithRationalStretch(SafeRational factor) const override;
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;
    // Always (0, 1): the joined clip has no media of its own.
    Range<double> mediaRange() const override;
    Range<SafeRational> rationalMediaRange() const override;
    double minMediaStart() const override;
    double maxMediaEnd() const override;
    SafeRational minRationalMediaStart() const override;
    SafeRational maxRationalMediaEnd() const override;
    // The mean of the two inner speeds.
    SafeRational rationalScalar() const override;
    double scalar() const override;
    // The speed both inner clips settle on, or 0 when they disagree.
    SafeRational findRationalScalar(SafeRational factor) const override;
    double findScalar(double factor) const override;
    bool validTrimStart(long long offset) const override;
    bool validTrimEnd(long long offset) const override;
    long long trimStartLimit() const override;
    long long trimEndLimit() const override;

    // --- edits, applied to both inner clips (which notify for themselves) ---
    void move(long long offset) override;
    void setTrackStart(long long start) override;
    // Both refuse an offset either inner clip refuses ("invalid trim of unified media").
    void trimStart(long long offset) override;
    void trimEnd(long long offset) override;
    // The visual clip first; answers the mean of the two new speeds.
    SafeRational rationalStretch(SafeRational factor) override;
    double stretch(double factor) override;

    // --- saved timing: a UMediaState of both inner clips ---
    std::shared_ptr<MediaState> state() const override;
    std::shared_ptr<MediaState> defaultState() const override;
    // A null state, or one of another kind, changes nothing.
    void restoreState(std::shared_ptr<MediaState const> const& state) override;

    // --- time conversions ---
    RationalTime toParameterTime(ParameterPtr parameter, SafeRational time) const override;
    SafeRational fromParameterTime(ParameterPtr parameter, RationalTime time) const override;
    double doubleParametricTransform(ParameterPtr parameter, double value, SafeRational time) const override;
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational fromGlobalToParametricTime(SafeRational time) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational time) const override;

    // --- effects: kept in the inner clips (audio effects in the audio clip, all others in the
    // visual clip), listed in the order of their "effectIndex" metadata ---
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

    // --- edge modifications, spread over both inner clips ---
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

    // --- parameters: the visual clip's, then the audio clip's of other names ---
    std::unique_ptr<Parametric::ParameterList> parameterVector() const override;
    int numParameters() const override;

    // --- observers: both inner clips, the visual clip first ---
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // --- the audio clip's ---
    std::shared_ptr<Attribute<unsigned int> const> attributeSampleRate() const override;
    std::shared_ptr<Attribute<unsigned int> const> attributeBitDepth() const override;
    int numChannels() const override;
    std::vector<std::shared_ptr<AudioMedia>> splitChannels() const override;
    std::shared_ptr<InterpolatingParam<double>> volume() override;
    std::shared_ptr<InterpolatingParam<double> const> volume() const override;
    std::shared_ptr<Attribute<double>> gain() override;
    std::shared_ptr<Attribute<double> const> gain() const override;
    void setCaptionsParameterGenerator(std::shared_ptr<CaptionsParameterGenerator> generator) const override;
    std::shared_ptr<LeftParameter<CaptionData>> captions() override;
    std::shared_ptr<LeftParameter<CaptionData> const> captions() const override;
    bool hasCaptions() const override;

    // --- the visual clip's ---
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::shared_ptr<Parameter<std::string>> toc() override;
    std::shared_ptr<Parameter<std::string> const> toc() const override;
    void generateExtraDataProvidersList() override;
    ExtraDataProviderList* extraDataPtr() const override;
    Range<double> visualMediaRange() const override;
    // The visual clip's.
    std::shared_ptr<ScreenMetaDataAttribute const> screenMetaData() const override;
    std::shared_ptr<ScreenMetaDataAttribute> screenMetaData() override;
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
    void genXMLForTransformer(XMLOptions& options, int indent) const override;
    TransformMatrix transformAtTime(SafeRational time) const override;
    Rect<double> sourceCropRectAtTime(long long time, TransformMatrix const& matrix) const override;
    Rect<double> sourceCropRectAtTime(long long time) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time, TransformMatrix const& matrix) const override;
    Rect<double> geometryCropRectAtTime(SafeRational time) const override;
    std::shared_ptr<VectorParam> sourceCropParam() override;
    std::shared_ptr<VectorParam const> sourceCropParam() const override;
    std::shared_ptr<VectorParam> geometryCropParam() override;
    std::shared_ptr<VectorParam const> geometryCropParam() const override;
    std::shared_ptr<InterpolatingParam<double>> opacity() override;
    std::shared_ptr<InterpolatingParam<double> const> opacity() const override;
    // The visual clip's size at its time 0, whatever the time asked.
    float width(SafeRational time) const override;
    float height(SafeRational time) const override;

    // --- document: "UnifiedMedia" holding the links, both inner clips and the metadata ---
    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override;

protected:
    // Used by clone only: copies of both inner clips and of the metadata; no track, no links.
    UnifiedMedia(UnifiedMedia const& other);

private:
    std::shared_ptr<UnifiedMedia const> self() const;

    std::shared_ptr<AudioMedia> m_audio;
    std::shared_ptr<VisualMedia> m_visual;
    std::weak_ptr<Track> m_track;
    std::unique_ptr<LinkCollection> m_links;
    std::weak_ptr<ThreadSafe const> m_threadSafe;
    EffectTimeConverter* m_converterParent = nullptr;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
};

} // namespace VtMediaLib
