/*
 * Follows the recorder process's status to adjust and restore the default audio output. The object
 * registers itself for its whole lifetime, so the process must outlive it.
 */
#include "editor/qt/recorder/RecorderDeviceResetter.h"

#include "editor/qt/recorder/RecorderProcess.h"
#include "editor/qt/recorder/Soundflower.h"

namespace VtEditor {

// The device is also read here, so a valid starting value exists before the first Launched update
// replaces it.
RecorderDeviceResetter::RecorderDeviceResetter(RecorderProcess* process)
    : m_process(process), m_device(SystemAudioDeviceUtil::getDefaultOutputDevice()) {
    m_process->attach(this);
}

RecorderDeviceResetter::~RecorderDeviceResetter() {
    m_process->detach(this);
}

void RecorderDeviceResetter::observerUpdate() {
    switch (m_process->status()) {
    case RecorderProcess::Launched:
        m_device = SystemAudioDeviceUtil::getDefaultOutputDevice();
        break;
    case RecorderProcess::Recording:
        if (Soundflower::isDefaultOutputDevice())
            SystemAudioDeviceUtil::setDeviceVolume(SystemAudioDeviceUtil::getDefaultOutputDevice(), 1.0f);
        break;
    case RecorderProcess::Aborted:
    case RecorderProcess::Error:
    case RecorderProcess::Crashed:
        SystemAudioDeviceUtil::switchOutputDevice(m_device);
        break;
    // Other statuses leave the output and the remembered device as they are.
    default:
        break;
    }
}

} // namespace VtEditor
