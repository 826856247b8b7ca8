/*
 * Passes the updates switch to the base and calls updatesResumed() when it goes from off to on.
 */
#include "editor/core/widgets/TimelineObjectWidget.h"

namespace VtEditor {

TimelineObjectWidget::TimelineObjectWidget(SubjectPtr subject, bool receivesUpdates)
    : VtMediaLibWidget(std::move(subject), receivesUpdates) {}

void TimelineObjectWidget::setReceivesUpdates(bool receivesUpdates) {
    assertIsNotDeleted();
    // Worked out before the base is handed the new value; passing true twice does not count as
    // resuming.
    bool const resumed = receivesUpdates && !m_receivesUpdates;
    VtMediaLibWidget::setReceivesUpdates(receivesUpdates);
    if (resumed)
        updatesResumed();
}

} // namespace VtEditor
