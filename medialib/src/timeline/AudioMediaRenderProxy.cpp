/*
 * Builds a read-only audio view of a clip by double dispatch. create passes a Creator to the clip,
 * the clip calls back the dispatchMedia overload for its kind, and that overload either makes a
 * Proxy or throws. The Proxy shares ownership of the clip and asks it again on each range or
 * volume call, so it follows later edits instead of keeping a snapshot.
 */
#include "medialib/timeline/AudioMediaRenderProxy.h"

#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMedia.h"

#include <utility>

namespace VtMediaLib {

namespace {

// Every kind with sound is an AudioMedia (the joined clip and the group included), so one view
// over that interface answers for each of them through the kind's own overrides.
class Proxy : public AudioMediaRenderProxy {
public:
    explicit Proxy(std::shared_ptr<AudioMedia const> media) : m_media(std::move(media)) {}

    std::shared_ptr<Media const> media() const override { return m_media; }
    Range<long long> trackRange() const override { return m_media->trackRange(); }
    std::shared_ptr<InterpolatingParam<double> const> volume() const override { return m_media->volume(); }

private:
    std::shared_ptr<AudioMedia const> m_media;
};

// The kind the clip dispatches as decides; the view itself is made over the clip it was given.
class Creator : public ConstMediaDispatcher {
public:
    explicit Creator(std::shared_ptr<Media const> media) : m_media(std::move(media)) {}

    void dispatchMedia(std::shared_ptr<AMFile const>) override { makeProxy(); }
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override { makeProxy(); }
    void dispatchMedia(std::shared_ptr<Callout const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<Caption const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<Group const>) override { makeProxy(); }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { throwIncompatibleType(); }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const>) override { makeProxy(); }

    // Stays null unless makeProxy runs. A clip that calls back no overload therefore leaves it
    // null, and create returns that null without an exception.
    std::unique_ptr<AudioMediaRenderProxy> result;

private:
    [[noreturn]] static void throwIncompatibleType() {
        throw VtMediaLibException("attempting to make a AudioMediaRenderProxy from an incompatible type");
    }

    void makeProxy() {
        // The kind alone does not prove the interface, so the cast is tested. A clip that
        // dispatches as a sound kind but is no AudioMedia ends in the same exception as a refused
        // kind.
        auto audio = std::dynamic_pointer_cast<AudioMedia const>(m_media);
        if (!audio)
            throwIncompatibleType();
        result = std::make_unique<Proxy>(std::move(audio));
    }

    std::shared_ptr<Media const> m_media;
};

} // namespace

// The clip pointer must not be null, since it is dereferenced at once. An exception from the
// dispatch passes through to the caller.
AudioMediaRenderProxy* AudioMediaRenderProxy::create(std::shared_ptr<Media const> const& media) {
    Creator creator(media);
    media->receiveDispatcher(&creator);
    // Gives up ownership to the caller, who must delete the view; creator would otherwise destroy
    // it on return.
    return creator.result.release();
}

// Second half of a double dispatch: the dispatcher knows the ranges, and this class picks the
// audio one.
Range<double> AudioMediaRenderProxy::mediaRange(InternalMediaRangeDispatcher const& dispatcher) const {
    return dispatcher.audioMediaRange();
}

} // namespace VtMediaLib
