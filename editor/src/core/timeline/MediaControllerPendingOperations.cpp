// The clip menu's operations and the filter clipboard until their own files carry them: each does
// nothing and answers no. Delete this file when those files land.
#include "editor/core/timeline/MediaController.h"

namespace VtEditor {

void MediaController::deleteMedia(MediaPtr const&, bool) {}
void MediaController::splitMedia(MediaPtr const&) {}
void MediaController::removeFilterFromMedia(EffectPtr const&, MediaPtr const&) {}
void MediaController::removeAllFilters() {}
void MediaController::separateVideoAudio(MediaPtr const&, MediaPtr const&) {}
void MediaController::toggleMediaProperties(MediaPtr const&) {}
bool MediaController::isPropertiesVisible() const {
    return false;
}
void MediaController::applyAutoframe(MediaPtr const&) {}
void MediaController::copyFilters(std::list<EffectPtr> const&) {}
void MediaController::pasteFilters() {}
bool MediaController::canPasteFilters(MediaPtr const&) const {
    return false;
}
bool MediaController::canAddTOCEntryToMedia(MediaPtr const&) {
    return false;
}
void MediaController::addTOCEntryToMedia(MediaPtr const&) {}
void MediaController::modifyCaptions(MediaPtr const&) {}
void MediaController::toggleClipSpeed(MediaPtr const&) {}
void MediaController::updateMediaWidgetMenuBeforeOpening(MediaWidget*) {}

} // namespace VtEditor
