/*
 * Reads a clip's width, height, scale and translation into public fields. The dispatch overload
 * for the clip's kind ends in size(), and movies pass through handleVMFile, which also sets the
 * camera flag. Unified media sends its picture back into the same object. Nothing resets the
 * fields, so after a clip that is not sized they still hold the values of the one before.
 */
#include "editor/core/dispatchers/MediaSizer.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <stdexcept>

namespace VtEditor {

using namespace VtMediaLib;

void MediaSizer::size(std::shared_ptr<VisualMediaImpl const> const& media) {
    hasSize = true;
    // Width and height are read at time 0, so a size that changes during the clip is not followed.
    width = media->width(SafeRational(0));
    height = media->height(SafeRational(0));
    visualMedia = media;
    hasScale = true;
    scale = media->scale();
    hasTranslation = true;
    translation = media->translation();
}

void MediaSizer::handleAbstractIMFile(std::shared_ptr<AbstractIMFile const> const& media) {
    size(media);
}

void MediaSizer::handleVMFile(std::shared_ptr<VMFile const> const& media) {
    size(media);
    // A recording's camera is a movie named "camera.mov" inside the recording's bundle.
    std::shared_ptr<Source const> const source = media->source();
    MediaFileStats const* stats = source ? source->mediaFileStats() : nullptr;
    // Two case-sensitive substring tests: "talk.vlrec" with "camera.mov" gives true, with
    // "Camera.mov" false. A missing source or missing stats also gives false.
    isRecordingCamera = stats && stats->filename().find(".vlrec") != std::string::npos &&
                        media->fileName().find("camera.mov") != std::string::npos;
}

void MediaSizer::dispatchMedia(std::shared_ptr<Callout const> media) {
    size(media);
}

void MediaSizer::dispatchMedia(std::shared_ptr<Group const>) {
    throw std::runtime_error(
        "MediaSizer::dispatchMedia( shared_ptr<const VtMediaLib::Group> group ) not implemented");
}

void MediaSizer::dispatchMedia(std::shared_ptr<IMFile const> media) {
    handleAbstractIMFile(media);
}
void MediaSizer::dispatchMedia(std::shared_ptr<ScreenIMFile const> media) {
    handleAbstractIMFile(media);
}
void MediaSizer::dispatchMedia(std::shared_ptr<ScreenVMFile const> media) {
    handleVMFile(media);
}
void MediaSizer::dispatchMedia(std::shared_ptr<StandardVMFile const> media) {
    handleVMFile(media);
}
void MediaSizer::dispatchMedia(std::shared_ptr<TextBox const> media) {
    size(media);
}

void MediaSizer::dispatchMedia(std::shared_ptr<UnifiedMedia const> media) {
    media->accessInternals(
        [this](std::shared_ptr<AudioMedia const> const&, std::shared_ptr<VisualMedia const> const& visual) {
            // A movie inside gets the camera test too; without a picture the fields stay
            // untouched.
            if (visual)
                visual->receiveDispatcher(this);
        });
}

// The pointer is null until size() has run, hence the flag check the caller owes.
std::shared_ptr<InterpolatingParam<double> const> MediaSizer::scaleAt(int index) const {
    return scale->at(index);
}

std::shared_ptr<InterpolatingParam<double> const> MediaSizer::translationAt(int index) const {
    return translation->at(index);
}

} // namespace VtEditor
