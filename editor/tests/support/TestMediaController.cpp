/*
 * Runs selections and edits on a real project, held by reference, which must outlive the
 * controller; other requests are only noted in lists. Deleting and splitting first narrow the
 * selection to the one clip, then apply an operator to whatever is selected. Track widgets are
 * found through a map that `showTrack` fills.
 */
#include "support/TestMediaController.h"

#include "editor/core/operations/SelectedObjectDeletor.h"
#include "editor/core/operations/SelectedObjectSplitter.h"
#include "editor/core/widgets/MediaWidget.h"
#include "medialib/commands/RemoveEffectCmd.h"
#include "medialib/effects/Effectable.h"
#include "medialib/timeline/Media.h"

#include <algorithm>
#include <cmath>

namespace VtEditorTest {

TestMediaController::TestMediaController(EditorProject& p, double scale) : project(p), pixelsPerTick(scale) {}

TestMediaController::~TestMediaController() = default;

void TestMediaController::showTrack(std::shared_ptr<VtMediaLib::Track const> const& track,
                                    VtEditor::TrackWidget* widget) {
    // Showing a track again replaces its widget. The key keeps the track alive as long as the
    // controller; the widget is a plain pointer, not owned here.
    m_trackWidgets[track] = widget;
}

bool TestMediaController::mousePressEvent(VtEditor::MediaWidget* widget, VtEditor::MouseEvent*) {
    pressedWidgets.push_back(widget);
    project.selection->deselectAll();
    project.selection->selectMedia(widget->media());
    return true;
}

void TestMediaController::mouseDragEvent(VtEditor::MediaWidget*, VtEditor::MouseEvent*) {
    calls.push_back("mouseDragEvent");
}

void TestMediaController::mouseReleaseEvent(VtEditor::MediaWidget*, VtEditor::MouseEvent*) {
    calls.push_back("mouseReleaseEvent");
}

// A minimum of 0 means none, which the position methods rely on: at 2 pixels a tick, -3 ticks give
// -6 and are not raised to 0. With a minimum of 16, 5 ticks give 16 instead of 10.
double TestMediaController::lengthForDuration(long long durationTicks, int minimumPixels) const {
    double const length = static_cast<double>(durationTicks) * pixelsPerTick;
    return (minimumPixels != 0 && length < minimumPixels) ? minimumPixels : length;
}

// Floors instead of truncating, so places left of zero fall in the tick before: at 2 pixels a
// tick, 5 pixels give 2 and -1 gives -1.
long long TestMediaController::durationForLength(double pixels) const {
    return static_cast<long long>(std::floor(pixels / pixelsPerTick));
}

bool TestMediaController::isMediaSelected(MediaPtr const& media) {
    return project.selection->isMediaSelected(media);
}

bool TestMediaController::isMediaIndirectlySelected(MediaPtr const&) const {
    return false;
}

void TestMediaController::deselectAll() {
    project.selection->deselectAll();
}

void TestMediaController::selectMedia(MediaPtr const& media) {
    project.selection->selectMedia(media);
}

bool TestMediaController::isOnlyWidgetSelected(VtEditor::MediaWidget* widget) const {
    auto const selected = project.selection->selectedSet();
    return selected.size() == 1 && project.selection->isMediaSelected(widget->media());
}

void TestMediaController::widgetDeleted(VtEditor::MediaWidget* widget) {
    deletedWidgets.push_back(widget);
}

VtEditor::TrackWidget* TestMediaController::trackWidgetForMedia(MediaPtr const& media) {
    return trackWidgetForTrack(media->parentTrack().lock());
}

VtEditor::TrackWidget*
TestMediaController::trackWidgetForTrack(std::shared_ptr<VtMediaLib::Track const> const& track) {
    // `find` leaves the map as it is, where operator[] would add a null entry for an unknown
    // track.
    auto const found = m_trackWidgets.find(track);
    return found == m_trackWidgets.end() ? nullptr : found->second;
}

void TestMediaController::deleteMedia(MediaPtr const& media, bool ripple) {
    project.selection->deselectAll();
    project.selection->selectMedia(media);
    VtEditor::SelectedObjectDeletor deletor(project.zu, project.selection, ripple);
    project.selection->applyOperatorToSelectedObjects(deletor);
}

void TestMediaController::splitMedia(MediaPtr const& media) {
    project.selection->deselectAll();
    project.selection->selectMedia(media);
    // The splitter is given `playhead`, which a test sets beforehand; left alone it is 0.
    VtEditor::SelectedObjectSplitter splitter(project.zu, playhead, project.selection);
    project.selection->applyOperatorToSelectedObjects(splitter);
}

// Noted and also carried out, unlike the other methods that write to `calls`.
void TestMediaController::removeFilterFromMedia(EffectPtr const& effect, MediaPtr const& media) {
    calls.push_back("removeFilterFromMedia");
    auto effectable = std::dynamic_pointer_cast<VtMediaLib::Effectable const>(media);
    project.zu->execute(VtMediaLib::RemoveEffectCmd::create(effectable, effect));
}

} // namespace VtEditorTest
