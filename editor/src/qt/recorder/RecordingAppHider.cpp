/*
 * On a notice from the RecorderProcess that finds it recording, searches the window list and
 * activates the process owning the first suitable window.
 */
#include "editor/qt/recorder/RecordingAppHider.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "zonecommon/geometry/ScreenList.h"
#include "zonecommon/platform/X11WindowList.h"

namespace VtEditor {

RecordingAppHider::RecordingAppHider(RecorderProcess* process) : m_process(process) {
    // The bare pointer is used again in the destructor: the process must outlive this object.
    m_process->attach(this);
}

RecordingAppHider::~RecordingAppHider() {
    m_process->detach(this);
}

int32_t RecordingAppHider::frontApplicationProcess() {
    for (Zonecommon::WindowDictionary const& window :
         Zonecommon::X11WindowList::copyWindowList(Zonecommon::ScreenList::current())) {
        if (window.sharingState == 0)
            continue;
        // Keynote counts at any layer, others only at layer 0; the first match in list order wins.
        if (window.ownerName == QStringLiteral("Keynote") || window.layer == 0)
            return window.ownerPID;
    }
    return 0;
}

void RecordingAppHider::observerUpdate() {
    if (m_process->status() != RecorderProcess::Recording)
        return;
    if (int32_t const pid = frontApplicationProcess(); pid != 0)
        Zonecommon::X11WindowList::activateClientOf(pid);
}

} // namespace VtEditor
