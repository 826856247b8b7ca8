// The recorder window as the scripting commands set it before a scripted recording: what to record
// goes to the shared recorder window's choices, as its buttons set them. The application delegate
// owns it and hands it to the application object; main thread only.
#pragma once

#include "editor/qt/application/VeltranoZuApp.h"

namespace VtEditor {

class ScriptedRecorderWindow : public RecorderWindowScripting {
public:
    // The region a script names is not taken: the window keeps the region its user chose.
    void setRecordingRegion(QRect const& region) override;
    // The window's devices are chosen in its own lists, not in menus a script could pick from.
    QMenu* videoDeviceMenu() const override { return nullptr; }
    QMenu* soundInputDeviceMenu() const override { return nullptr; }
    void setRecordSystemAudio(bool on) override;
    void setRecordSoundInput(bool on) override;
    void setRecordCamera(bool on) override;
    void setRecordScreen(bool on) override;
    bool recordSystemAudio() const override;
    bool recordSoundInput() const override;
    bool recordCamera() const override;
    bool recordScreen() const override;
};

} // namespace VtEditor
