/*
 * Makes the timeline widget that suits a clip's concrete type: the dispatchMedia overload called
 * for the clip picks the factory method, and made() records the result and, for most types, enters
 * it in the widget map. The map key is the clip given to the constructor, not the typed pointer
 * that was dispatched. Dispatch has to come before createdWidget(), which initialises the recorded
 * widget and hands it out.
 */
#include "editor/core/timeline/MediaWidgetCreator.h"

#include "editor/core/datatypes/Rect.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/MultiCaptionWidget.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/AMFile.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"

#include <stdexcept>
#include <utility>

namespace VtEditor {

namespace {
// Widgets are created without a place or size, so their geometry has to be set afterwards.
Rect const kEmpty(0, 0, 0, 0);
}

MediaWidgetCreator::MediaWidgetCreator(MediaPtr media,
                                       std::shared_ptr<VtMediaLib::ProjectEditRate const> editRate,
                                       AbstractWidgetFactory* factory, MediaControllerInterface* controller,
                                       Widget* parent, WidgetMap& widgets, bool /*unused*/, bool followsModel)
    : m_media(std::move(media)), m_editRate(std::move(editRate)), m_factory(factory),
      m_controller(controller), m_parent(parent), m_widgets(widgets), m_followsModel(followsModel) {}

// A null widget is recorded as the result but never entered in the map. An entry already there for
// the clip is replaced.
void MediaWidgetCreator::made(MediaWidget* widget, bool entered) {
    m_createdWidget = widget;
    if (widget && entered)
        m_widgets[m_media] = widget;
}

void MediaWidgetCreator::makeVideoWidget() {
    made(m_factory->createVideoMediaWidget(kEmpty, m_parent, m_media, m_editRate, m_controller,
                                           m_followsModel),
         true);
}

// The typed pointer isn't needed, since the video widget is built from the clip the creator was
// constructed with.
void MediaWidgetCreator::handleVMFile(std::shared_ptr<VtMediaLib::VMFile const> const&) {
    makeVideoWidget();
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) {
    // Unlike the other types, audio gives way to a widget already entered for the clip: nothing is
    // made, and neither the entry nor the recorded result changes.
    if (m_widgets.count(m_media))
        return;
    made(m_factory->createAudioMediaWidget(kEmpty, m_parent, media, m_controller, m_followsModel), true);
}

// Transitions get no widget here and are passed over silently, unlike a group, which throws.
void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) {}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) {
    // The callout's widget is not entered in the map, so it can be reached only through
    // createdWidget().
    made(m_factory->createCalloutWidget(kEmpty, m_parent, media, m_controller, m_followsModel), false);
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) {
    made(m_factory->createMultiCaptionWidget(kEmpty, m_parent, media, m_editRate, m_controller,
                                             m_followsModel),
         true);
}

// Reaching this with a group is an error for the caller to prevent or catch; no widget is
// recorded.
void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) {
    throw std::runtime_error(
        "MediaWidgetCreator::dispatchMedia( boost::shared_ptr<const ::VtMediaLib::Group> "
        "group ) not implemented");
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) {
    makeVideoWidget();
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) {}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) {
    makeVideoWidget();
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) {
    handleVMFile(media);
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) {
    handleVMFile(media);
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) {
    made(m_factory->createTextBoxWidget(kEmpty, m_parent, media, m_editRate, m_controller, m_followsModel),
         true);
}

void MediaWidgetCreator::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    made(m_factory->createUnifiedMediaWidget(kEmpty, m_parent, media, m_editRate, m_controller,
                                             m_followsModel),
         true);
}

// Initialisation waits until here, after the map entry is made, so a widget looked up in the map
// before this call has not been initialised by the creator. Each call runs init() again, so call
// it once per creator. The result is null when the factory returned null.
MediaWidget* MediaWidgetCreator::createdWidget() {
    if (m_createdWidget)
        m_createdWidget->init();
    return m_createdWidget;
}

} // namespace VtEditor
