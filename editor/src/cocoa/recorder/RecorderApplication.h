// What the recorder control asks of the application shell: its recording operations (start, the
// countdown and its end, abort, start over, toggle, stop, minimising the windows). The application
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

    // The application's recorder object; none until the shell installs it.
    static RecorderApplication* recorder();
    static void setRecorder(RecorderApplication* recorder);
};

} // namespace VtEditor
