/*
 * Collects the window's shared objects through chainable setters and answers the states' queries
 * straight from them. The setters check nothing, so a field left unset or set to null shows up
 * only at the first query that needs it. `timeline`, `currentTime` and `preview` test their own
 * field, while the viewport, scale and offset calls all go through `requirePreview`, which demands
 * a widget that already has its renderer. A failed check throws before anything is written to the
 * renderer.
 */
#include "editor/core/preview/PreviewControllerStateInfo.h"

#include "actionlib/ZuProject.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/timeline/Timeline.h"

#include <stdexcept>
#include <string>

namespace VtEditor {

namespace {

// The Command bit of the modifier mask, the same value that
// `PreviewControllerState::modifierFlagsChanged` documents.
constexpr long kCommandModifier = 4;

// Never returns, so a caller may dereference right after its check. `what` ends the sentence, as
// in "invalid state during request for time".
[[noreturn]] void fail(char const* what) {
    throw std::runtime_error(std::string("PreviewControllerStateInfo invalid state ") + what);
}

} // namespace

PreviewControllerStateInfo&
PreviewControllerStateInfo::setProject(std::shared_ptr<ZuMediaLib::ZuProject> project) {
    m_project = std::move(project);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setPlayheadData(std::shared_ptr<VtRenderLib::SharedPlayheadData> playheadData) {
    m_playheadData = std::move(playheadData);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setSelectedObjects(std::shared_ptr<ZuSelectedObjects> selectedObjects) {
    m_selectedObjects = std::move(selectedObjects);
    return *this;
}

// Kept as a bare pointer and not owned: the widget must outlive this context or be replaced by
// null here, after which the renderer queries throw instead of reaching a destroyed widget.
PreviewControllerStateInfo& PreviewControllerStateInfo::setPreviewWidget(PreviewWidget* widget) {
    m_previewWidget = widget;
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setObjectFactory(AbstractEditorObjectFactory* factory) {
    m_objectFactory = factory;
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setIsCropEnabled(std::shared_ptr<SharedValue<bool>> value) {
    m_isCropEnabled = std::move(value);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setIsCanvasPanningEnabled(std::shared_ptr<SharedValue<bool>> value) {
    m_isCanvasPanningEnabled = std::move(value);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setChangeAllKeyFrames(std::shared_ptr<SharedValue<bool>> value) {
    m_changeAllKeyFrames = std::move(value);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setIsSnapping(std::shared_ptr<SharedValue<bool>> value) {
    m_isSnapping = std::move(value);
    return *this;
}

PreviewControllerStateInfo&
PreviewControllerStateInfo::setCanvasSelectionRect(std::shared_ptr<SharedValue<Rect>> value) {
    m_canvasSelectionRect = std::move(value);
    return *this;
}

std::shared_ptr<VtMediaLib::Timeline const> PreviewControllerStateInfo::timeline() const {
    if (!m_project)
        fail("during request for timeline");
    return m_project->timeline();
}

long long PreviewControllerStateInfo::currentTime() const {
    if (!m_playheadData)
        fail("during request for time");
    return m_playheadData->playheadTime();
}

// Lets a null renderer through, unlike `requirePreview`, so a caller must test the result before
// using it.
std::shared_ptr<VtRenderLib::Preview> PreviewControllerStateInfo::preview() const {
    if (!m_previewWidget)
        fail("during request for preview");
    return m_previewWidget->preview();
}

// Treats a missing widget and a missing renderer as the same failure. The returned shared pointer
// keeps the renderer alive until the caller's expression has finished.
std::shared_ptr<VtRenderLib::Preview> PreviewControllerStateInfo::requirePreview(char const* what) const {
    std::shared_ptr<VtRenderLib::Preview> renderer = m_previewWidget ? m_previewWidget->preview() : nullptr;
    if (!renderer)
        fail(what);
    return renderer;
}

VtMediaLib::Rect<int> PreviewControllerStateInfo::viewport() const {
    return requirePreview("during request for viewport")->viewport();
}

double PreviewControllerStateInfo::scale() const {
    return requirePreview("during request for scale")->scale();
}

void PreviewControllerStateInfo::setScale(double scale) const {
    requirePreview("while setting scale")->setScale(scale);
}

double PreviewControllerStateInfo::offsetX() const {
    return requirePreview("during request for offsetX")->offsetX();
}

double PreviewControllerStateInfo::offsetY() const {
    return requirePreview("during request for offsetY")->offsetY();
}

void PreviewControllerStateInfo::setOffsetX(double offset) const {
    // The cast drops the fraction: 12.9 is stored as 12 and -12.9 as -12. A caller that adds 0.4
    // to an offset of 10 stores 10 again, so small pan steps must be summed up before they are
    // set.
    requirePreview("while setting offsetX")->setOffsetX(static_cast<int>(offset));
}

void PreviewControllerStateInfo::setOffsetY(double offset) const {
    requirePreview("while setting offsetY")->setOffsetY(static_cast<int>(offset));
}

Point PreviewControllerStateInfo::offset() const {
    return Point(offsetX(), offsetY());
}

// A missing selection counts as an empty one here and does not throw.
int PreviewControllerStateInfo::selectedObjectCount() const {
    return m_selectedObjects ? m_selectedObjects->numSelectedObjects() : 0;
}

bool PreviewControllerStateInfo::shouldSnapForEvent(MouseEvent const* event) const {
    if (!m_isSnapping)
        throw std::runtime_error("PreviewControllerStateInfo invalid state during request for snapping");
    bool const snapping = m_isSnapping->value;
    // Without an event there is no modifier to read, so the plain setting applies.
    if (!event)
        return snapping;
    // Unequal means exactly one of the two is true: with snapping on, Command gives false; with
    // snapping off, Command gives true.
    return snapping != ((event->modifiers() & kCommandModifier) != 0);
}

} // namespace VtEditor
