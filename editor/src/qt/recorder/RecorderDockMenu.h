// Keeps the recording command of the application's dock menu in step with the recorder: "Pause
// Recording" while it records, "Resume Recording" while paused, "Start Recording" otherwise. The
// creator attaches it to the RecorderProcess. Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <QPointer>

class QAction;

namespace VtEditor {

class RecorderDockMenu : public VtMediaLib::Observer {
public:
    // The second item is kept but never changed.
    RecorderDockMenu(QAction* recordItem, QAction* secondItem);
    void observerUpdate() override;

private:
    QPointer<QAction> m_recordItem;
    QPointer<QAction> m_secondItem;
};

} // namespace VtEditor
