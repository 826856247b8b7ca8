// Brings back a recording bundle whose recorder died mid-recording: each unfinished movie
// ("screen.mov", then "camera.mov") is rebuilt from the recovery index beside it and put in its
// place with one rename, then the bundle's "project.xml" is written by the recording conversion. The
// file work runs on a worker thread while the main thread keeps serving its events in one-second
// slices, so the conversion's main-thread work and the progress display go on. Made for one recovery
// on the main thread; the view shows the progress window and the failure alert.
#pragma once

#include <atomic>
#include <string>

namespace VtEditor {

class RecordingRecoveryView {
public:
    virtual ~RecordingRecoveryView() = default;

    // Main thread.
    virtual void show() = 0;
    virtual void hide() = 0;
    // Runs the main thread's events for up to the given seconds.
    virtual void serveEvents(double seconds) = 0;
    // The modal "Unable to recover recording" alert.
    virtual void showFailure(std::string const& message, std::string const& informativeText) = 0;

    // Called on the worker thread: the view hands them to the main thread for display.
    virtual void setLabel(std::string const& text) = 0;
    // From 0 to 100.
    virtual void setProgress(double percent) = 0;
};

class RecordingRecoverer {
public:
    // The view is not owned and outlives the recoverer.
    explicit RecordingRecoverer(RecordingRecoveryView& view);
    RecordingRecoverer(RecordingRecoverer const&) = delete;
    RecordingRecoverer& operator=(RecordingRecoverer const&) = delete;

    // True when the bundle was brought back; otherwise the alert was shown.
    bool recoverRecordingAtPath(std::string const& bundlePath);
    // The worker's body: rebuilds the movies and writes the project. `label` is the localised
    // "Recovering file:".
    void recoverOnWorker(std::string const& bundlePath, std::string const& label);
    // Rebuilds one movie of the bundle (index `number` of `count`); true when the rebuilt movie took
    // the unfinished one's place. A rebuild that fails leaves the unfinished movie untouched.
    bool recoverRecordingNamed(std::string const& movieName, std::string const& bundlePath, int number,
                               int count);
    // Deletes the bundle's "screen.bif" and "camera.bif", ignoring errors; always true.
    static bool removeRecoveryFilesForRecordingAtPath(std::string const& bundlePath);

    bool success() const { return m_success; }

private:
    RecordingRecoveryView& m_view;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_success{true};
};

} // namespace VtEditor
