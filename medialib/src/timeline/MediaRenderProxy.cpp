/*
 * Answers questions about a clip by fetching it through the derived view's media() on each call,
 * so nothing about the clip is stored here. Most answers are a direct forward; effects and
 * observer calls first reach another base of the clip through faceOf. The media range takes a
 * longer path: a dispatcher is seeded with the clip's own range, the clip sends itself through it,
 * and the derived view then picks the audio or the visual result.
 */
#include "medialib/timeline/MediaRenderProxy.h"

#include "medialib/datatypes/Observable.h"
#include "medialib/effects/Effect.h"
#include "medialib/effects/Effectable.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

namespace {

// Every clip kind has these faces beside Media.
template <class Face> Face const& faceOf(Media const& media) {
    // The pointer form of the cast yields null on a mismatch, where the reference form would throw
    // std::bad_cast; this way callers see the library's own exception type.
    auto const* face = dynamic_cast<Face const*>(&media);
    if (face == nullptr)
        throw VtMediaLibException("the viewed clip lacks a face every clip kind has");
    return *face;
}

} // namespace

// --- the media-range dispatcher ---

MediaRenderProxy::InternalMediaRangeDispatcher::InternalMediaRangeDispatcher(Range<double> const& range)
    : m_audioMediaRange(range), m_visualMediaRange(range) {}

// Empty bodies are enough for these kinds: both ranges keep the value the constructor gave them.
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<AMFile const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<AudioTransition const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<Callout const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<Caption const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<Group const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<IMFile const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<ImageTransition const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const>) {}
void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(std::shared_ptr<TextBox const>) {}

void MediaRenderProxy::InternalMediaRangeDispatcher::dispatchMedia(
    std::shared_ptr<UnifiedMedia const> media) {
    // If the audio side answers start 0, duration 10 and the visual side start 2, duration 8, the
    // seeded range is replaced by those two and the view kind decides which one is returned.
    media->accessInternals([this](std::shared_ptr<AudioMedia const> const& audio,
                                  std::shared_ptr<VisualMedia const> const& visual) {
        m_audioMediaRange = audio->mediaRange();
        m_visualMediaRange = visual->mediaRange();
    });
}

// --- forwarded to the clip ---

Range<long long> MediaRenderProxy::trackRange() const {
    return media()->trackRange();
}

Range<double> MediaRenderProxy::mediaRange() const {
    // Held in a local so that the same clip gives the seed range and receives the dispatcher, and
    // stays alive between the two calls.
    std::shared_ptr<Media const> const clip = media();
    InternalMediaRangeDispatcher dispatcher(clip->mediaRange());
    clip->receiveDispatcher(&dispatcher);
    // Resolves to the pure virtual overload taking a dispatcher, so this is not a recursion.
    return mediaRange(dispatcher);
}

std::shared_ptr<Effect const> MediaRenderProxy::effectAtIndex(int index) const {
    // The shared pointer returned by media() lives until the end of the full expression, which
    // keeps the reference from faceOf valid during the call. Storing that reference for later use
    // would lose this protection.
    return faceOf<Effectable>(*media()).effectAtIndex(index);
}

int MediaRenderProxy::numEffects() const {
    return faceOf<Effectable>(*media()).numEffects();
}

std::weak_ptr<Track const> MediaRenderProxy::parentTrack() const {
    return media()->parentTrack();
}

void MediaRenderProxy::attach(Observer* observer) const {
    // The observer is registered with the clip and not with this view, so a detach through another
    // view of the same clip reaches the same registration.
    faceOf<Observable>(*media()).attach(observer);
}

void MediaRenderProxy::detach(Observer* observer) const {
    faceOf<Observable>(*media()).detach(observer);
}

void MediaRenderProxy::receiveDispatcher(ConstMediaDispatcher* dispatcher) const {
    media()->receiveDispatcher(dispatcher);
}

double MediaRenderProxy::transformedDoubleParameterValueAtTime(
    std::shared_ptr<Parameter<double> const> const& parameter, SafeRational time) const {
    return media()->transformedDoubleParameterValueAtTime(parameter, time);
}

} // namespace VtMediaLib
