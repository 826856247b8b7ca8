/*
 * Decides by effect name whether a clip's kind can take an effect, asking the shared EffectLibrary
 * at each dispatch. Every handler ORs its answer into m_accepts, which starts false and is never
 * lowered, so the result covers all clips sent so far. A new question needs a new dispatcher.
 */
#include "editor/core/dispatchers/MediaAcceptsFilterDispatcher.h"

#include "medialib/effects/Effect.h"
#include "medialib/effects/EffectLibrary.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

// The effect must not be null by the time a clip is dispatched, since the handlers read its name.
MediaAcceptsFilterDispatcher::MediaAcceptsFilterDispatcher(std::shared_ptr<Effect const> effect)
    : m_effect(std::move(effect)) {}

void MediaAcceptsFilterDispatcher::handleVisual() {
    m_accepts = m_accepts || EffectLibrary::instance().isVisualEffectName(m_effect->name());
}

// Any one of the three name classes is enough. A cursor effect is therefore accepted on a
// ScreenVMFile, while a StandardVMFile, which goes through handleVisual, takes it only if the
// library also counts it as visual.
void MediaAcceptsFilterDispatcher::handleScreenRecording() {
    EffectLibrary const& library = EffectLibrary::instance();
    std::string const name = m_effect->name();
    bool const visual = library.isVisualEffectName(name);
    bool const screenRecording = library.isScreenRecordingEffect(name);
    bool const cursor = library.isCursorEffectName(name);
    m_accepts = m_accepts || visual || screenRecording || cursor;
}

void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<AMFile const>) {
    m_accepts = m_accepts || EffectLibrary::instance().isAudioEffectName(m_effect->name());
}

void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<Callout const>) {
    handleVisual();
}

// The throw leaves m_accepts as earlier clips set it.
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<Caption const>) {
    throw std::runtime_error(
        "void MediaAcceptsFilterDispatcher::dispatchMedia( shared_ptr<const VtMediaLib::Caption> "
        "aCaption ) not implemented");
}

void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<Group const>) {
    throw std::runtime_error(
        "void MediaAcceptsFilterDispatcher::dispatchMedia( shared_ptr<const VtMediaLib::Group> aGroup )");
}

void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<IMFile const>) {
    handleVisual();
}
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const>) {
    handleScreenRecording();
}
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const>) {
    handleScreenRecording();
}
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const>) {
    handleVisual();
}
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<TextBox const>) {
    handleVisual();
}

// Each part is sent back through this same dispatcher, so it is judged by the rule for its own
// kind. For a name that is only a sound effect, an AMFile part sets m_accepts and the picture part
// that follows cannot undo it. A part that is absent is skipped.
void MediaAcceptsFilterDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    media->accessInternals([this](std::shared_ptr<AudioMedia const> const& audio,
                                  std::shared_ptr<VisualMedia const> const& visual) {
        if (audio)
            audio->receiveDispatcher(this);
        if (visual)
            visual->receiveDispatcher(this);
    });
}

} // namespace VtEditor
