// Puts the system's audio output back after a recording that did not end well: remembers the
// default output device at each launch, turns the output up (and unmutes it) when recording starts
// while the loop-back device is the default output, and makes the remembered device the default
// output again after an aborted, failed or crashed recording. Attaches itself to the
// RecorderProcess and detaches when it goes. Main thread only.
#pragma once

#include "editor/qt/recorder/SystemAudioDeviceUtil.h"
#include "medialib/datatypes/Observer.h"

namespace VtEditor {

class RecorderProcess;

class RecorderDeviceResetter : public VtMediaLib::Observer {
public:
    explicit RecorderDeviceResetter(RecorderProcess* process);
    ~RecorderDeviceResetter() override;
    RecorderDeviceResetter(RecorderDeviceResetter const&) = delete;
    RecorderDeviceResetter& operator=(RecorderDeviceResetter const&) = delete;

    void observerUpdate() override;
    SystemAudioDeviceUtil::Device rememberedDevice() const { return m_device; }

private:
    RecorderProcess* m_process;
    SystemAudioDeviceUtil::Device m_device;
};

} // namespace VtEditor
