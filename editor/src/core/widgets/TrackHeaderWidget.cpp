/*
 * Connects a track header to the selection and to one mouse handler. Events on the header and on
 * its name label reach that handler with the header as the sender, so it need not tell the two
 * apart. A selection change only asks for a repaint; whether the header is selected is looked up
 * afresh through the track widget.
 */
#include "editor/core/widgets/TrackHeaderWidget.h"

#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/TrackWidget.h"

namespace VtEditor {

TrackHeaderWidget::TrackHeaderWidget(MediaControllerInterface* mediaController, TrackWidget* trackWidget,
                                     std::shared_ptr<ZuSelectedObjects> selection)
    : m_mediaController(mediaController), m_trackWidget(trackWidget), m_selection(std::move(selection)) {
    if (m_selection)
        m_selection->attach(this);
}

// The selection is shared and may outlive the header, so the header must leave its observers
// before it goes.
TrackHeaderWidget::~TrackHeaderWidget() {
    if (m_selection)
        m_selection->detach(this);
}

void TrackHeaderWidget::observerUpdate() {
    update();
}

bool TrackHeaderWidget::mousePressEvent(TrackLabelWidget*, MouseEvent* event) {
    return m_handler ? m_handler->mousePressEvent(this, event) : true;
}

void TrackHeaderWidget::mouseDragEvent(TrackLabelWidget*, MouseEvent* event) {
    if (m_handler)
        m_handler->mouseDragEvent(this, event);
}

void TrackHeaderWidget::mouseReleaseEvent(TrackLabelWidget*, MouseEvent* event) {
    if (m_handler)
        m_handler->mouseReleaseEvent(this, event);
}

bool TrackHeaderWidget::mouseDown(MouseEvent* event) {
    return m_handler ? m_handler->mousePressEvent(this, event) : false;
}

// False without a selection, a track widget or a track.
bool TrackHeaderWidget::isSelected() const {
    std::shared_ptr<VtMediaLib::Track const> const shown = track();
    return m_selection && shown && m_selection->isObjectSelected(SelectedObject(shown));
}

std::shared_ptr<VtMediaLib::Track const> TrackHeaderWidget::track() const {
    return m_trackWidget ? m_trackWidget->track() : nullptr;
}

} // namespace VtEditor
