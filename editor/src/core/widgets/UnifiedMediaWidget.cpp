/*
 * Ties a clip widget to a joined clip: an updater watches the gain, a menu entry starts the
 * separation, and the thumbnail toggle works through two virtual methods that the derived class
 * supplies.
 */
#include "editor/core/widgets/UnifiedMediaWidget.h"

#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/MediaControllerInterface.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/UnifiedMedia.h"

namespace VtEditor {

// The base gets a copy of media before it is moved into m_unifiedMedia. The updater therefore
// reads the gain from the member, which must stay declared before m_gainUpdater.
UnifiedMediaWidget::UnifiedMediaWidget(std::shared_ptr<VtMediaLib::UnifiedMedia const> media,
                                       AbstractWidgetFactory* widgetFactory,
                                       MediaControllerInterface* controller, bool receivesUpdates)
    : MediaWidget(media, widgetFactory, controller, receivesUpdates), m_unifiedMedia(std::move(media)),
      m_gainUpdater(
          std::make_unique<WidgetUpdater<VtMediaLib::Attribute<double>>>(this, m_unifiedMedia->gain())) {}

UnifiedMediaWidget::~UnifiedMediaWidget() {
    // The updater points at this widget, so it goes before the controller is told.
    m_gainUpdater.reset();
    if (MediaControllerInterface* controller = mediaController())
        controller->widgetDeleted(this);
}

std::shared_ptr<VtMediaLib::AudioMedia const>
UnifiedMediaWidget::audioMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> const& media) {
    // The parts are reachable only inside the callback, so the sound part is copied out through
    // the captured reference. media must not be null.
    std::shared_ptr<VtMediaLib::AudioMedia const> audio;
    media->accessInternals(
        [&audio](std::shared_ptr<VtMediaLib::AudioMedia const> const& inner,
                 std::shared_ptr<VtMediaLib::VisualMedia const> const&) { audio = inner; });
    return audio;
}

bool UnifiedMediaWidget::addAdditionalMenuItems() {
    addMenuSeparator();
    addMenuItem(Localizer::localizeString("Separate Video and Audio", "Separate Video and Audio"),
                [this] { separateVideoAudio(); }, {});
    return true;
}

void UnifiedMediaWidget::updateAudioTransitionWidgets(MediaPtr const& /*media*/) {
    updateTransitionWidgets();
}

void UnifiedMediaWidget::toggleThumbnail() {
    setThumbnailVisible(!isThumbnailVisible());
}

std::string UnifiedMediaWidget::widgetType() {
    assertIsNotDeleted();
    return "UnifiedMediaWidget";
}

} // namespace VtEditor
