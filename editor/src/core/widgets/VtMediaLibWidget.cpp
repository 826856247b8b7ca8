/*
 * Registers a widget with its model subject and removes it on destruction, on a change of subject
 * or when updates are turned off.
 */
#include "editor/core/widgets/VtMediaLibWidget.h"

#include "medialib/datatypes/Observable.h"

#include <stdexcept>

namespace VtEditor {

VtMediaLibWidget::VtMediaLibWidget(SubjectPtr subject, bool receivesUpdates)
    : m_receivesUpdates(receivesUpdates), m_subject(std::move(subject)) {
    if (m_receivesUpdates && m_subject)
        m_subject->attach(this);
}

VtMediaLibWidget::VtMediaLibWidget() = default;

VtMediaLibWidget::~VtMediaLibWidget() {
    if (m_subject)
        m_subject->detach(this);
}

void VtMediaLibWidget::setReceivesUpdates(bool receivesUpdates) {
    if (receivesUpdates != m_receivesUpdates && m_subject) {
        if (receivesUpdates)
            m_subject->attach(this);
        else
            m_subject->detach(this);
    }
    m_receivesUpdates = receivesUpdates;
}

void VtMediaLibWidget::setSubject(SubjectPtr subject) {
    // Checked before the old subject is released, so a throw leaves the widget unchanged.
    if (!subject)
        throw std::invalid_argument("A model widget needs a subject to observe");
    // Must precede the assignment, which may drop the last reference to the old subject.
    if (m_subject)
        m_subject->detach(this);
    m_subject = std::move(subject);
    m_subject->attach(this);
}

} // namespace VtEditor
