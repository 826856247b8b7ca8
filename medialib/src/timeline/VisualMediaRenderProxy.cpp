/*
 * Builds a read-only view over a picture clip, so that renderers need not know its kind. create
 * sends a Creator through the clip's own dispatch; the matching dispatchMedia overload either
 * makes a Proxy over the right class family or throws. The proxy then forwards each query to the
 * clip it shares ownership of, and keeps no values of its own.
 */
#include "medialib/timeline/VisualMediaRenderProxy.h"

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMediaImpl.h"

#include <utility>

namespace VtMediaLib {

namespace {

// The picture kinds fall in three families: those built on VisualMediaImpl (video and file clips,
// callouts, still images, text boxes, image transitions), the group and the joined clip. A view is
// made over the family, so each answer comes from the kind's own overrides.
template <class T> class Proxy : public VisualMediaRenderProxy {
public:
    // The clip must not be null, because the accessors dereference it without a test.
    explicit Proxy(std::shared_ptr<T const> media) : m_media(std::move(media)) {}

    std::shared_ptr<Media const> media() const override { return m_media; }
    std::shared_ptr<InterpolatingParam<double> const> opacity() const override { return m_media->opacity(); }
    // Samples the size at clip time 0, so a width that varies over time is not reflected in the
    // answer.
    float width() const override { return m_media->width(SafeRational(0)); }
    Range<long long> trackRange() const override { return m_media->trackRange(); }
    std::shared_ptr<VectorParam const> geometryCropParam() const override {
        return m_media->geometryCropParam();
    }
    std::shared_ptr<VectorParam const> translation() const override { return m_media->translation(); }
    std::shared_ptr<VectorParam const> rotation() const override { return m_media->rotation(); }
    std::shared_ptr<VectorParam const> shear() const override { return m_media->shear(); }
    std::shared_ptr<VectorParam const> scale() const override { return m_media->scale(); }
    std::shared_ptr<VectorParam const> anchor() const override { return m_media->anchor(); }
    // The caller's Parametric goes through unchanged; the proxy does not put its own clip in its
    // place.
    TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const override {
        return m_media->calcTransformAtTime(parametric, time);
    }
    TransformMatrix calcTransformAtTimeWithScale(Parametric const* parametric, long long timeTicks,
                                                 double const* scale) const override {
        return m_media->calcTransformAtTimeWithScale(parametric, timeTicks, scale);
    }
    TransformMatrix calcTransformAtTimeWithTranslation(Parametric const* parametric, long long timeTicks,
                                                       double const* translation) const override {
        return m_media->calcTransformAtTimeWithTranslation(parametric, timeTicks, translation);
    }
    void genXMLForTransformer(XMLOptions& options, int indent) const override {
        m_media->genXMLForTransformer(options, indent);
    }

private:
    // Shared ownership keeps the clip alive as long as the view exists, even if the timeline drops
    // it meanwhile.
    std::shared_ptr<T const> m_media;
};

// Receives one dispatch and leaves the new view in result. It keeps its own pointer to the clip
// because the shared picture path casts from Media rather than using the typed argument.
class Creator : public ConstMediaDispatcher {
public:
    explicit Creator(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

    void dispatchMedia(std::shared_ptr<AMFile const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<Callout const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<Caption const>) override { throwIncompatibleType(); }
    // Group and UnifiedMedia get a Proxy instantiated on their own type, since they are not built
    // on VisualMediaImpl and the cast in makePictureProxy would fail for them.
    void dispatchMedia(std::shared_ptr<Group const> group) override {
        result = std::make_unique<Proxy<Group>>(std::move(group));
    }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { makePictureProxy(); }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override {
        result = std::make_unique<Proxy<UnifiedMedia>>(std::move(media));
    }

    // Stays null when the clip dispatches to none of the overloads, and create passes that null
    // on.
    std::unique_ptr<VisualMediaRenderProxy> result;

private:
    [[noreturn]] static void throwIncompatibleType() {
        throw VtMediaLibException("attempting to make a VisualMediaRenderProxy from an incompatible type");
    }

    // Turns the clip seen as Media into its VisualMediaImpl base. The cast is checked, so a kind
    // routed here without that base ends in the same exception as a clip with no picture, not in a
    // view over a null pointer.
    void makePictureProxy() {
        auto picture = std::dynamic_pointer_cast<VisualMediaImpl const>(m_media);
        if (!picture)
            throwIncompatibleType();
        result = std::make_unique<Proxy<VisualMediaImpl>>(std::move(picture));
    }

    std::shared_ptr<Media const> m_media;
};

} // namespace

// The clip must not be null. Until release, the view belongs to the local Creator, so an exception
// during dispatch leaves nothing behind; afterwards the caller has to delete the raw pointer.
VisualMediaRenderProxy* VisualMediaRenderProxy::create(std::shared_ptr<Media const> const& media) {
    Creator creator(media);
    media->receiveDispatcher(&creator);
    return creator.result.release();
}

// The range comes from the dispatcher passed in, not from the clip held by the proxy. Choosing
// visualMediaRange is what makes this the picture's range.
Range<double> VisualMediaRenderProxy::mediaRange(InternalMediaRangeDispatcher const& dispatcher) const {
    return dispatcher.visualMediaRange();
}

} // namespace VtMediaLib
