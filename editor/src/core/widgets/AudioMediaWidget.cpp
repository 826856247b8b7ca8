/*
 * Ties the clip widget to the clip's gain: an updater made with the widget watches that attribute
 * for as long as the widget lives.
 */
#include "editor/core/widgets/AudioMediaWidget.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/AudioMedia.h"

namespace VtEditor {

AudioMediaWidget::AudioMediaWidget(std::shared_ptr<VtMediaLib::AudioMedia const> media,
                                   AbstractWidgetFactory* widgetFactory, MediaControllerInterface* controller,
                                   bool receivesUpdates)
    : MediaWidget(media, widgetFactory, controller, receivesUpdates), m_audioMedia(std::move(media)),
      m_gainUpdater(
          std::make_unique<WidgetUpdater<VtMediaLib::Attribute<double>>>(this, m_audioMedia->gain())) {}

AudioMediaWidget::~AudioMediaWidget() {
    // The updater was given this widget's address, so it goes first, before any other part of the
    // widget is taken down.
    m_gainUpdater.reset();
}

std::string AudioMediaWidget::widgetType() {
    assertIsNotDeleted();
    return "AudioMediaWidget";
}

} // namespace VtEditor
