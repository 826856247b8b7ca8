// The editor's one recording controller as the application object, its scripting commands and the
// recorder windows reach it: the recorder's state and the commands that start, pause, resume, stop
// and give up a recording. The application delegate implements it once the recorder process can be
// driven; main thread only.
#pragma once

#include <string>

namespace VtEditor {

class RecordingProtocol {
public:
    virtual ~RecordingProtocol() = default;
    virtual bool isRecording() const = 0;
    virtual bool isCountingDown() const = 0;
    virtual bool isPaused() const = 0;
    virtual bool isPausing() const = 0;
    virtual bool isSelectingARegion() const = 0;
    virtual void startRecording() = 0;
    virtual void pauseRecording() = 0;
    virtual void unpauseRecording() = 0;
    virtual void stopRecording() = 0;
    virtual void abortRecording() = 0;
    // Takes a running countdown off the screen; the recording it leads to goes with abortRecording.
    virtual void abortCountdown() = 0;
    virtual void startOverRecording() = 0;
    // The recording bundle's path: the recordings folder joined with the bundle's name.
    virtual std::string lumrecPath() const = 0;
    virtual bool createRecordingsPathIfNecessary() = 0;
    // The record command (and the first hot key): give up a countdown, resume, pause or start.
    virtual void toggleRecording() = 0;
    // The stop command (and the second hot key).
    virtual void shouldStopRecording() = 0;
    virtual bool showRecorderUI() = 0;
};

} // namespace VtEditor
