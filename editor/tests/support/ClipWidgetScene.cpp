/*
 * Builds clip widgets on track widgets inside one region, using the headless factory. Both ways of
 * showing a clip go through make, which finds or creates the widget of the clip's parent track and
 * then picks the widget kind from the clip's type.
 */
#include "support/ClipWidgetScene.h"

#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "support/HeadlessWidgetFactory.h"

#include <stdexcept>

namespace VtEditorTest {

using VtEditor::Rect;

// The controller is built from p, so p has to stay declared before it in the class. The region is
// 540 high, room for ten tracks.
ClipWidgetScene::ClipWidgetScene(double pixelsPerTick)
    : controller(p, pixelsPerTick),
      region(HeadlessWidget::create(Rect(0, 0, kTrackWidth, 10 * kTrackHeight))) {}

ClipWidgetScene::~ClipWidgetScene() {
    // The widgets go before the controller they tell of their going.
    VtEditor::Widget::deleteWidget(region);
}

VtEditor::TrackWidget* ClipWidgetScene::trackWidget(std::shared_ptr<VtMediaLib::Track const> const& track) {
    // Tracks are matched by pointer, so showing a second clip of the same track reuses its widget
    // and its row.
    for (auto const& [shown, widget] : m_tracks) {
        if (shown == track)
            return widget;
    }
    // The number of tracks already listed gives the row, so this is worked out before the new one
    // is added: a third track lands at y = 2 * 54 = 108.
    Rect const place(0, kTrackHeight * static_cast<double>(m_tracks.size()), kTrackWidth, kTrackHeight);
    VtEditor::TrackWidget* widget =
        HeadlessWidgetFactory::instance().createTrackWidget(place, region, nullptr);
    widget->setTrack(track);
    m_tracks.emplace_back(track, widget);
    controller.showTrack(track, widget);
    return widget;
}

VtEditor::MediaWidget* ClipWidgetScene::show(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    VtEditor::MediaWidget* widget = make(clip, &controller);
    widget->init();
    widget->observerUpdate();
    return widget;
}

// Only the clip widget goes without a controller: a track first seen here is still shown to the
// scene's controller by trackWidget.
VtEditor::MediaWidget*
ClipWidgetScene::showWithoutController(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    return make(clip, nullptr);
}

VtEditor::MediaWidget* ClipWidgetScene::make(std::shared_ptr<VtMediaLib::Media const> const& clip,
                                             VtEditor::MediaControllerInterface* clipController) {
    HeadlessWidgetFactory& factory = HeadlessWidgetFactory::instance();
    VtEditor::TrackWidget* track = trackWidget(clip->parentTrack().lock());
    // A starting place, 50 high with a margin of 2 above and below; show follows up with
    // observerUpdate, while showWithoutController leaves the widget as created.
    Rect const place(0, 2, 10, kTrackHeight - 4);
    auto const editRate = std::dynamic_pointer_cast<VtMediaLib::ProjectEditRate const>(p.kinds.project);
    // The first cast that succeeds decides the widget, and a clip matching none of the four falls
    // through to the video widget.
    if (auto joined = std::dynamic_pointer_cast<VtMediaLib::UnifiedMedia const>(clip))
        return factory.createUnifiedMediaWidget(place, track, joined, editRate, clipController, true);
    if (auto sound = std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(clip))
        return factory.createAudioMediaWidget(place, track, sound, clipController, true);
    if (auto text = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip))
        return factory.createTextBoxWidget(place, track, text, editRate, clipController, true);
    if (auto callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
        return factory.createCalloutWidget(place, track, callout, clipController, true);
    return factory.createVideoMediaWidget(place, track, clip, editRate, clipController, true);
}

// A null widget also ends in the logic_error, since the pointer cast of null gives null.
HeadlessMediaDrawing& ClipWidgetScene::drawing(VtEditor::MediaWidget* widget) {
    auto* drawn = dynamic_cast<HeadlessMediaDrawing*>(widget);
    if (!drawn)
        throw std::logic_error("not a headless clip widget");
    return *drawn;
}

// Needs a non-null widget; one of another type throws std::bad_cast.
HeadlessWidget& ClipWidgetScene::headless(VtEditor::Widget* widget) {
    return dynamic_cast<HeadlessWidget&>(*widget);
}

} // namespace VtEditorTest
