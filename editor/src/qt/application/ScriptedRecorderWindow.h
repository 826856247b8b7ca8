// The recorder window as the scripting commands set it before a scripted recording: what to record
// goes to the shared recorder window's choices, as its buttons set them. The application delegate
// owns it and hands it to the application object; main thread only.
#pragma once

#include "editor/qt/application/VeltranoZuApp.h"

namespace VtEditor {

class ScriptedRecorderWindow : public RecorderWindowScripting {
public:
    // The window records the region a script names; its region kind and button stay as they were.
    void setRecordingRegion(QRect const& region) override;
    // The window's camera and microphone menus, whose items a script chooses by title.
    QMenu* videoDeviceMenu() const override;
    QMenu* soundInputDeviceMenu() const override;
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
