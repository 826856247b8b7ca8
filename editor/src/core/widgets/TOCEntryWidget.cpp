/*
 * Answers for one marker by reading its keyframe on each call, so title and time are not cached
 * here. Mouse events go to the handler and selection questions to the tester, both optional.
 */
#include "editor/core/widgets/TOCEntryWidget.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/KeyFrame.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"

namespace VtEditor {

TOCEntryWidget::TOCEntryWidget(KeyFramePtr keyFrame, std::shared_ptr<VtMediaLib::Parametric const> owner,
                               std::shared_ptr<VtMediaLib::Parameter<std::string> const> parameter)
    : m_keyFrame(std::move(keyFrame)), m_owner(std::move(owner)), m_parameter(std::move(parameter)) {}

TOCEntryWidget::~TOCEntryWidget() = default;

std::string TOCEntryWidget::title() const {
    return m_keyFrame->value();
}

VtMediaLib::RationalTime TOCEntryWidget::time() const {
    return m_keyFrame->time();
}

// Converts from the inside out: the keyframe's parameter time to the owner's parametric time, that
// to global time, then to ticks. Owner and parameter must both be set.
long long TOCEntryWidget::globalTime() const {
    return VtMediaLib::RationalUtil::toVtTime(
        m_owner->fromParametricToGlobalTime(m_owner->fromParameterTime(m_parameter, m_keyFrame->time())));
}

bool TOCEntryWidget::isSelected() const {
    return m_selectionTester && m_selectionTester->isSelected(m_keyFrame);
}

void TOCEntryWidget::setThumbnailUpdatesEnabled(bool enabled) {
    // Stored before update(), so the redraw requested here finds thumbnails already enabled.
    m_thumbnailUpdatesEnabled = enabled;
    if (enabled)
        update();
}

bool TOCEntryWidget::mouseDown(MouseEvent* event) {
    return m_mouseHandler ? m_mouseHandler->mousePressEvent(this, event) : false;
}

void TOCEntryWidget::mouseDragged(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseDragEvent(this, event);
}

void TOCEntryWidget::mouseUp(MouseEvent* event) {
    if (m_mouseHandler)
        m_mouseHandler->mouseReleaseEvent(this, event);
}

void TOCEntryWidget::updateMenuBeforeOpening(MouseEvent*) {
    if (!m_selectionTester)
        return;
    // An unselected entry replaces the selection, a selected one keeps it: with A and B selected,
    // opening the menu on B leaves both, while opening it on C leaves only C.
    if (!m_selectionTester->isSelected(m_keyFrame))
        m_selectionTester->deselectAll();
    m_selectionTester->select(m_keyFrame);
}

std::string TOCEntryWidget::widgetType() {
    assertIsNotDeleted();
    return "TOCEntryWidget";
}

} // namespace VtEditor
