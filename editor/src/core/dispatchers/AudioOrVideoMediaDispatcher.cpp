/*
 * Sorts a clip by its dispatched type into a sound pointer, a picture pointer or both, and flags
 * movies. The results are public fields that the caller reads after dispatching. Each handled clip
 * replaces both pointers, while isVideo is only ever raised, so a fresh dispatcher is needed to
 * ask about one clip alone.
 */
#include "editor/core/dispatchers/AudioOrVideoMediaDispatcher.h"

#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/AudioTransition.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ImageTransition.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

// Clearing the other pointer keeps the picture of an earlier clip from being paired with this
// sound.
void AudioOrVideoMediaDispatcher::setAudio(std::shared_ptr<AudioMedia const> audio) {
    audioMedia = std::move(audio);
    visualMedia.reset();
}

void AudioOrVideoMediaDispatcher::setVisual(std::shared_ptr<VisualMedia const> visual) {
    audioMedia.reset();
    visualMedia = std::move(visual);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<AMFile const> media) {
    setAudio(media);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<AudioTransition const> media) {
    setAudio(media);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<Callout const> media) {
    setVisual(media);
}

// Throws before touching the fields, so the parts of the previous clip remain.
void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<Group const>) {
    throw std::runtime_error(
        "AudioOrVideoMediaDispatcher::dispatchMedia( boost::shared_ptr<const VtMediaLib::Group> group ) not "
        "implemented");
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<IMFile const> media) {
    setVisual(media);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<ImageTransition const> media) {
    setVisual(media);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    setVisual(media);
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    setVisual(media);
    // Survives later clips: a movie followed by a sound leaves audioMedia set, visualMedia null
    // and isVideo true.
    isVideo = true;
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    setVisual(media);
    isVideo = true;
}

void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<TextBox const> media) {
    setVisual(media);
}

// Both pointers refer to the joined clip itself, not to the parts inside it, so they share
// ownership of one object.
void AudioOrVideoMediaDispatcher::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    audioMedia = media;
    visualMedia = media;
    isVideo = true;
}

} // namespace VtEditor
