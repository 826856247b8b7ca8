// The recorder library's recorder: what the recorder process drives through the editor's commands.
// This base carries the coarse synch state, the markers, the stopping flag and the recorder's own
// copy of the settings; DezEzizezod gives the commands their behaviour over the capture engine.
// Commands come from the process's main thread.
#pragma once

#include "recorderipc/RecorderControl.h"
#include "recorderlib/String.h"
#include "recorderlib/Subject.h"
#include "settings/RecorderSettings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace KryCapture {
class Recorder;
}

namespace RecorderLib {

// Reports the progress of a long command; the recorder process passes none.
class Progress {
public:
    virtual ~Progress() = default;
};

class Recorder : public SetSubject, public VtRecorderIPC::RecorderControl {
public:
    enum SynchState : int32_t { SynchStopped = 100, SynchPaused = 101, SynchRecording = 102 };

    struct Marker {
        int32_t elapsedMilliseconds = 0;
    };

    class SynchListener {
    public:
        virtual ~SynchListener() = default;
        virtual void synchStateChanged(Recorder* recorder, SynchState oldState) = 0;
    };

    Recorder();
    ~Recorder() override;

    // Listeners are not owned and hear (recorder, old state) after every change.
    void addSynchListener(SynchListener* listener) { m_synchListeners.push_back(listener); }
    void removeSynchListener(SynchListener* listener);
    void setSynchState(SynchState state);
    SynchState synchState() const { return m_synchState; }
    bool isPaused() const { return m_synchState == SynchPaused; }
    bool isStopped() const { return m_synchState == SynchStopped; }
    bool isRecording() const { return m_synchState == SynchRecording; }
    // Set once the recording's outputs are final; never cleared.
    bool IsStopping() const { return m_stopping; }

    // The command interface of the editor's channel: stop and start without progress.
    bool prepare() override { return false; }
    bool start() override { return start(nullptr); }
    bool stop() override { return stop(nullptr); }
    bool pause() override { return false; }
    bool resume() override { return false; }
    bool abort() override { return false; }
    // Empties the markers.
    virtual bool start(Progress* progress);
    virtual bool stop(Progress*) { return false; }

    virtual int32_t facadeState() const { return 0; }
    virtual double averageFrameRate() const { return 0.0; }
    virtual string errorText() const { return string(); }
    virtual int64_t elapsedMilliseconds() const { return 0; }
    virtual int64_t framesWritten() const { return 0; }
    virtual int64_t elapsedSeconds() const { return 0; }
    virtual string screenFileName() const { return string(); }
    virtual string cameraFileName() const { return string(); }
    virtual void getEventsFilenames(std::vector<string>& names) const { names.clear(); }

    virtual void deleteOutputs() {}
    virtual bool plugInEffectOptions(EffectsSettings const*, string const&) { return true; }
    virtual void setCaptureOrigin(double, double) {}
    virtual void setCaptureRect(int32_t, int32_t, int32_t, int32_t) {}
    virtual void setWMVProfileDirectory(string const&) {}
    virtual bool recoverScreenRecording(bool, Progress*) { return false; }
    virtual bool recoverEventsRecording(std::vector<string>&) { return false; }
    // Answers the flag, or else whether the screen recording can be recovered.
    bool recover(std::vector<string>& names, bool flag, Progress* progress);

    void addMarker(Marker marker) { m_markers.push_back(marker); }
    void addMarker() { m_markers.push_back(Marker{int32_t(elapsedMilliseconds())}); }
    void getMarkers(std::vector<Marker>& markers) const { markers = m_markers; }

    virtual void finishRecording(string const&) {}
    virtual KryCapture::Recorder* captureEngine() const { return nullptr; }

    // The recorder keeps its own copy; the process calls this once, before any command.
    void setSettings(RecorderSettings const& settings) { m_settings = settings.clone(); }
    RecorderSettings const* settings() const { return m_settings.get(); }

protected:
    void setStopping() { m_stopping = true; }

private:
    bool m_stopping = false;
    std::unique_ptr<RecorderSettings> m_settings;
    std::vector<Marker> m_markers;
    std::vector<SynchListener*> m_synchListeners;
    SynchState m_synchState = SynchStopped;
};

} // namespace RecorderLib
