/*
 * Converts a clip time into parameter time by handing the clip one of its own parameters, chosen
 * by kind, and storing the answer in parameterTime. The caller sets time, dispatches a clip, then
 * reads parameterTime, which is 0 until a conversion succeeds. Both fields are public, so one
 * finder can serve several times or clips in turn, each success overwriting the last.
 */
#include "editor/core/dispatchers/MediaParameterTimeFinder.h"

#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

// Shared by all the picture kinds. Only the time mapping of the opacity parameter is used; its
// value plays no part in the result.
void MediaParameterTimeFinder::byOpacity(VisualMedia const& media) {
    parameterTime = media.toParameterTime(media.opacity(), SafeRational(time));
}

// A sound is converted through its volume, the counterpart of opacity for pictures.
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<AMFile const> media) {
    parameterTime = media->toParameterTime(media->volume(), SafeRational(time));
}

// The throw comes before any assignment, so parameterTime keeps its former value; a caller that
// catches the exception must not take that for an answer.
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<AudioTransition const>) {
    throw std::runtime_error(
        "MediaParameterTimeFinder::dispatchMedia( shared_ptr<const VtMediaLib::AudioTransition> "
        "anAudioTransition ) not implemented");
}

void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<Callout const> media) {
    byOpacity(*media);
}

void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<Caption const> media) {
    parameterTime = media->toParameterTime(media->captions(), SafeRational(time));
}

// A group is refused as a whole; its members are not visited.
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<Group const>) {
    throw std::runtime_error("MediaParameterTimeFinder::dispatchMedia( shared_ptr<const VtMediaLib::Group> "
                             "group ) not implemented");
}

void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<IMFile const> media) {
    byOpacity(*media);
}

void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<ImageTransition const>) {
    throw std::runtime_error(
        "MediaParameterTimeFinder::dispatchMedia( shared_ptr<const VtMediaLib::ImageTransition> "
        "anImageTransition ) not implemented");
}

void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    byOpacity(*media);
}
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    byOpacity(*media);
}
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    byOpacity(*media);
}
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<TextBox const> media) {
    byOpacity(*media);
}

// The picture part alone decides, and the sound part's volume is not consulted. The time is passed
// on unchanged, so it is read as ticks from the start of the picture part.
void MediaParameterTimeFinder::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    media->accessInternals([this](std::shared_ptr<AudioMedia const> const&,
                                  std::shared_ptr<VisualMedia const> const& visual) { byOpacity(*visual); });
}

} // namespace VtEditor
