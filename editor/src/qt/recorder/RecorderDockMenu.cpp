/*
 * Keeps the text of the record item in step with the recorder process: each update reads the
 * current status afresh and sets the matching text.
 */
#include "editor/qt/recorder/RecorderDockMenu.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/RecorderProcess.h"

#include <QAction>

namespace VtEditor {

RecorderDockMenu::RecorderDockMenu(QAction* recordItem, QAction* secondItem)
    : m_recordItem(recordItem), m_secondItem(secondItem) {}

void RecorderDockMenu::observerUpdate() {
    if (!m_recordItem)
        return;
    switch (RecorderProcess::instance()->status()) {
    case RecorderProcess::Recording:
        // The trailing newline is part of the lookup key, so removing it would ask the table for a
        // different entry.
        m_recordItem->setText(recorderText("Pause Recording\n", "Dock menu"));
        break;
    case RecorderProcess::Paused:
        m_recordItem->setText(recorderText("Resume Recording\n", "Dock menu"));
        break;
    default:
        m_recordItem->setText(recorderText("Start Recording\n", "Dock menu"));
        break;
    }
}

} // namespace VtEditor
