// The implementation shared by the picture clip kinds (video clips and still images). It owns
// what makes a picture clip (crops, opacity, the transform parameter set, table of contents,
// ident, its links and its observers) and forwards the behaviour every clip shares to an owned
// ConcreteMediaImpl, which hands identity, observers, parameters and editors back to it. Held by
// shared pointer (its notifications need it); changes on the editing thread inside commands,
// readers under the project's read lock as each accessor says.
#pragma once

#include <memory>
#include <string>

#include "datatypes/TransformerImpl.h"
#include "edgemods/VisualMediaGeometrySource.h"
#include "timeline/VisualMedia.h"
#include "timeline/MediaFaces.h"
#include "timeline/MediaImpl.h"

namespace VtMediaLib {

class LinkCollection;
class Subject;

// Also the placement the slide edge functions measure (VisualMediaGeometrySource): its size,
// geometry crop, scale and transform are the ones below.
class VisualMediaImpl : public VisualMedia, public Transformer, public MediaFaces, public VisualMediaGeometrySource {
public:
    // The shared clip behaviour of one audio clip; answers to its owner.
    class ConcreteMediaImpl : public MediaImpl {
    public:
        ConcreteMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                          std::weak_ptr<ThreadSafe const> const& lock);
        ConcreteMediaImpl(ConcreteMediaImpl const& other);

        void setParent(VisualMediaImpl* owner) { m_owner = owner; }

        MediaEditor* mediaEditor() override;
        MediaEditor const* mediaEditor() const override;
        RationalMediaEditor* rationalMediaEditor() override;
        RationalMediaEditor const* rationalMediaEditor() const override;
        void xmlOfParameters(XMLOptions& options, int indent) const override;
        void xmlOfAttributes(XMLOptions& options, int indent) const override;
        int numParameters() const override;
        int numAttributes() const override;
        std::shared_ptr<Attribute<std::string>> identAttribute() override;
        std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
        std::shared_ptr<Parameter<std::string>> toc() override;
        std::shared_ptr<Parameter<std::string> const> toc() const override;
        std::weak_ptr<ThreadSafe const> projectMutex() const override;
        unsigned xmlIdent(XMLOptions& options) const override;
        void notify() const override;
        void attach(Observer*) const override {}
        void attachWithoutNotifyDelay(Observer*) const override {}
        void detach(Observer*) const override {}
        void receiveDispatcher(ConstMediaDispatcher*) const override {}
        void receiveDispatcher(MediaDispatcher*) override {}
        RationalTime toParameterTime(ParameterPtr p, SafeRational t) const override;
        SafeRational fromParameterTime(ParameterPtr p, RationalTime t) const override;
        std::unique_ptr<ParameterList> parameterVector() const override;
        ConcreteMediaImpl* clone() const override;

    private:
        VisualMediaImpl* m_owner = nullptr;
    };

    ~VisualMediaImpl() override;

    // --- the clip kind's editors ---
    virtual MediaEditor* mediaEditor() = 0;
    virtual MediaEditor const* mediaEditor() const = 0;
    virtual RationalMediaEditor* rationalMediaEditor() = 0;
    virtual RationalMediaEditor const* rationalMediaEditor() const = 0;

    // --- left to the clip kinds ---
    void receiveDispatcher(ConstMediaDispatcher* dispatcher) const override = 0;
    void receiveDispatcher(MediaDispatcher* dispatcher) override = 0;
    VisualMediaImpl* clone() const override = 0;

    // --- the picture clip's own ---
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
    // The picture size at a clip time, the media range of the picture: the kinds answer.
    float width(SafeRational time) const override = 0;
    float height(SafeRational time) const override = 0;
    Range<double> visualMediaRange() const override = 0;
    ConcreteMediaImpl* mediaImpl() { return m_impl.get(); }
    ConcreteMediaImpl const* mediaImpl() const { return m_impl.get(); }
    // For the kinds: the clip's observer list (still images switch it off while they set up).
    Subject const& subject() const { return *m_subject; }

    // --- identity, lock, observers ---
    std::shared_ptr<Attribute<std::string>> identAttribute() override;
    std::shared_ptr<Attribute<std::string> const> identAttribute() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    std::shared_ptr<Parameter<std::string>> toc() override;
    std::shared_ptr<Parameter<std::string> const> toc() const override;
    void attach(Observer* observer) const override;
    void attachWithoutNotifyDelay(Observer* observer) const override;
    void detach(Observer* observer) const override;
    void notify() const override;

    // --- links: the audio clip's own collection, and every change notifies ---
    void link(std::shared_ptr<Media> const& other) override;
    void addLink(std::shared_ptr<Media> const& other) override;
    void removeLink(std::shared_ptr<Media> const& other) override;
    bool isLinkedWith(std::shared_ptr<Media const> const& other) const override;
    LinkIterator linkBegin() const override;
    LinkIterator linkEnd() const override;
    bool isLinkableWith(std::shared_ptr<Media const> const& other) const override;

    // --- forwarded to the concrete implementation ---
    Range<long long> trackRange() const override;
    Range<double> mediaRange() const override;
    Range<SafeRational> rationalMediaRange() const override;
    double minMediaStart() const override;
    double maxMediaEnd() const override;
    SafeRational minRationalMediaStart() const override;
    SafeRational maxRationalMediaEnd() const override;
    double scalar() const override;
    SafeRational rationalScalar() const override;
    double findScalar(double factor) const override;
    SafeRational findRationalScalar(SafeRational factor) const override;
    long long trimStartLimit() const override;
    long long trimEndLimit() const override;
    bool validTrimStart(long long offset) const override;
    bool validTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithMove(long long offset) const override;
    Range<long long> trackRangeWithTrimStart(long long offset) const override;
    Range<long long> trackRangeWithTrimEnd(long long offset) const override;
    Range<long long> trackRangeWithStretch(double factor) const override;
    Range<long long> trackRangeWithRationalStretch(SafeRational factor) const override;
    long long startTime() const override;
    long long endTime() const override;
    long long duration() const override;
    void move(long long offset) override;
    void trimStart(long long offset) override;
    void trimEnd(long long offset) override;
    void setTrackStart(long long start) override;
    double stretch(double factor) override;
    SafeRational rationalStretch(SafeRational factor) override;
    std::shared_ptr<MediaState> state() const override;
    std::shared_ptr<MediaState> defaultState() const override;
    void restoreState(std::shared_ptr<MediaState const> const& state) override;
    void setParentTrack(std::weak_ptr<Track> track) override;
    std::weak_ptr<Track> parentTrack() override;
    std::weak_ptr<Track const> parentTrack() const override;

    // --- effects: the audio clip is their parent effectable ---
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

    // --- edge modifications (stored in the concrete implementation) ---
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

    // --- time chain ---
    SafeRational parentTimeToEffectTime(SafeRational parentTime) const override;
    SafeRational parentTimeToThisTime(SafeRational parentTime) const override;
    SafeRational clippingParentTimeToThisTime(SafeRational parentTime) const override;
    EffectTimeConverter* timeConverterParent() const override;
    void setTimeConverterParent(EffectTimeConverter* parent) override;
    SafeRational fromGlobalToParametricTime(SafeRational t) const override;
    SafeRational clippingFromGlobalToParametricTime(SafeRational t) const override;
    double doubleParametricTransform(ParameterPtr p, double value, SafeRational t) const override;

    // --- counts, metadata, clones, XML ---
    int numParameters() const override;
    int numAttributes() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;
    void generateExtraDataProvidersList() override;
    ExtraDataProviderList* extraDataPtr() const override;
    void setupSharedClone(std::shared_ptr<Media> const& clone) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;
    void xmlName(XMLOptions& options) const override;
    // "sourceCrop", "geometryCrop", "opacity"; the kinds write theirs after these.
    void xmlOfParameters(XMLOptions& options, int indent) const override;
    void xmlOfAttributes(XMLOptions& options, int indent) const override = 0;

protected:
    VisualMediaImpl(Range<long long> const& mediaRange, double minMediaStart, double maxMediaEnd,
                    std::weak_ptr<ThreadSafe const> const& lock);
    // A copy has the parameters, transform, timing, ident and table of contents of the source, but
    // no links and no observers.
    VisualMediaImpl(VisualMediaImpl const& other);
    VisualMediaImpl& operator=(VisualMediaImpl const&) = delete;

private:
    std::shared_ptr<VectorParam> m_sourceCrop;
    std::shared_ptr<VectorParam> m_geometryCrop;
    std::shared_ptr<InterpolatingParam<double>> m_opacity;
    std::unique_ptr<TransformerImpl> m_transformer;
    std::shared_ptr<ConcreteMediaImpl> m_impl;
    std::unique_ptr<LinkCollection> m_links;
    std::unique_ptr<Subject> m_subject;
    std::shared_ptr<Attribute<std::string>> m_ident;
    std::weak_ptr<ThreadSafe const> m_lock;
    std::shared_ptr<Parameter<std::string>> m_toc;
};

} // namespace VtMediaLib
