// What the recorder control asks of the application shell: its recording operations (start, the
// countdown and its end, abort, start over, toggle, stop, minimising the windows), and what the
// recorder's window leaves to it (its closing, opening a project). The application
// delegate implements them and installs itself as the application's recorder object; the recorder's
// panels reach it here. Main thread only.
#pragma once

namespace VtEditor {

class RecorderApplication {
public:
    virtual ~RecorderApplication() = default;

    virtual void startRecording() = 0;
    virtual void runCountDown() = 0;
    // The countdown window's count has run out and it has faded.
    virtual void countdownEnded() = 0;
    virtual void minimizeWindows() = 0;
    virtual void abortRecording() = 0;
    virtual void startOverRecording() = 0;
    virtual void toggleRecording() = 0;
    virtual void shouldStopRecording() = 0;
    // The user closed the recorder's window or gave up a region's selection: the shell brings back the
    // windows the Record put away, and a shell that keeps a project window open for the user opens one
    // when none is.
    virtual void recorderWindowClosedByUser() {}
    // The window's New Project and Open Project keys, as a project window's menu has them.
    virtual void newProjectFromRecorder() {}
    virtual void openProjectFromRecorder() {}

    // The application's recorder object; none until the shell installs it.
    static RecorderApplication* recorder();
    static void setRecorder(RecorderApplication* recorder);
};

} // namespace VtEditor
