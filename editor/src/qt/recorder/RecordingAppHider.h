// When recording starts, hands the screen back to the user's own program: the front-most client
// window (of "Keynote", or any at the normal level) in the window manager's stacking order is made
// active. Attaches itself to the RecorderProcess and detaches when it goes. Main thread only.
#pragma once

#include "medialib/datatypes/Observer.h"

#include <cstdint>

namespace VtEditor {

class RecorderProcess;

class RecordingAppHider : public VtMediaLib::Observer {
public:
    explicit RecordingAppHider(RecorderProcess* process);
    ~RecordingAppHider() override;
    RecordingAppHider(RecordingAppHider const&) = delete;
    RecordingAppHider& operator=(RecordingAppHider const&) = delete;

    void observerUpdate() override;
    // The process id of the window the recording hands the screen to; 0 when there is none.
    static int32_t frontApplicationProcess();

private:
    RecorderProcess* m_process;
};

} // namespace VtEditor
