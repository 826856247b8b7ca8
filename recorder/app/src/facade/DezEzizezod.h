// The recorder facade: turns the recording's settings into the capture engine's build options,
// creates the recording bundle, runs the engine through prepare, start, pause, resume and stop,
// deletes the outputs after an abort and writes the bundle's "project.xml" at the end. It observes
// the engine for capture errors and keeps the error text that tells the process something went
// wrong. Commands and the engine's notices come on the process's main thread (the engine stops
// after an input error on the thread that drives it).
#pragma once

#include "facade/Recorder.h"
#include "recorder/CaptureHandler.h"
#include "recorder/builder/RecorderBuilder.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace RecorderLib {

class DezEzizezod : public Recorder, public KryCapture::Observer {
public:
    enum FacadeState : int32_t { Idle = 1, Prepared = 2, Recording = 3, Paused = 4, Aborted = 6 };

    DezEzizezod();
    ~DezEzizezod() override;

    using Recorder::start;
    using Recorder::stop;
    bool prepare() override;
    bool start(Progress* progress) override;
    bool stop(Progress* progress) override;
    bool pause() override;
    bool resume() override;
    bool abort() override;

    int32_t facadeState() const override { return m_facadeState; }
    bool isPausedState() const { return m_facadeState == Paused; }
    double averageFrameRate() const override;
    string errorText() const override { return m_errorText; }
    // A recorder started by hand has no editor's Preferences to point at: its error file then gives
    // why the bundle was refused in the words of its command line.
    void setStartedByHand(bool byHand) { m_startedByHand = byHand; }
    // Why the last prepare made no bundle, in the words of one who called the recorder by hand (the
    // error text is the editor's); empty after a prepare that made one.
    std::string const& bundleRefusal() const { return m_bundleRefusal; }
    // Why a recording ended with nothing of it kept (its screen gave no pictures, or an input failed
    // before the start), with what the user can do; empty otherwise.
    std::string const& nothingRecorded() const { return m_nothingRecorded; }
    int64_t elapsedMilliseconds() const override;
    int64_t framesWritten() const override;
    int64_t elapsedSeconds() const override;
    string screenFileName() const override { return m_screenFileName; }
    string cameraFileName() const override { return m_cameraFileName; }
    // The screen movie's and camera movie's full paths; empty without settings.
    string screenFilePath() const;
    string cameraFilePath() const;

    void deleteOutputs() override;
    void setCaptureOrigin(double x, double y) override;
    void setCaptureRect(int32_t x, int32_t y, int32_t width, int32_t height) override;
    // x and y truncated toward zero, width, height.
    void captureRect(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;
    bool recoverScreenRecording(bool flag, Progress* progress) override;
    void finishRecording(string const& reason) override;
    KryCapture::Recorder* captureEngine() const override { return m_engine.get(); }

    void setText(string const& text) { m_spareText = text; }
    // Prepare's first step: the file names and build options from the settings copy.
    void fillCaptureOptions();
    RecorderBuilder::CaptureOptions const& captureOptions() const { return m_options; }

    // The engine changed state: a capture error (state 4) ends the recording here.
    void observerUpdate() override;
    void captureErrorOccurred();

private:
    void setFacadeState(FacadeState state);
    // A pause or stop of a running recording whose screen movie has fewer than its first pictures
    // waits for them first (at most FirstPicturesWait): the user pressed record and sees a recording
    // of the screen, not a movie that cannot be read or that reads as a still image. A capture error
    // meanwhile ends the wait and the recording. False when the pictures did not come in that time.
    bool awaitFirstPictures();
    // The screen gave no pictures to record: the recording stops and ends with nothing recorded.
    void endWithoutPictures();
    // Nothing of the recording is kept: its outputs go, and the run ends saying why.
    void endWithNothingRecorded(std::string const& why);
    // The side files of a recording without recovery folder are of no further use.
    void removePrivateDataFolder();
    // Takes away what the last prepare and the recording began: the bundle it made, or in a bundle
    // folder that was there before (with only the user's files) what was not there then.
    void removeWhatThisTakeMade();

    // Outlives the engine, whose screen input only points at it.
    std::shared_ptr<KryCapture::MonolithicHandler> m_screenHandler;
    std::unique_ptr<KryCapture::Recorder> m_engine;
    RecorderBuilder::CaptureOptions m_options;
    string m_spareText;
    FacadeState m_facadeState = Idle;
    string m_screenFileName;
    string m_cameraFileName;
    string m_errorText;
    std::string m_bundleRefusal;
    std::string m_nothingRecorded;
    bool m_startedByHand = false;
    // The bundle is this recorder's own once a prepare made it.
    bool m_madeBundle = false;
    // Whether the bundle folder was there before the last prepare, and what it held then.
    bool m_bundleWasThere = false;
    std::set<std::filesystem::path> m_entriesBefore;
    std::string m_privateDataFolder;
};

} // namespace RecorderLib
