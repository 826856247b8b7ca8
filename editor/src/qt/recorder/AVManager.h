// The editor's own camera and microphone session while the recorder window is open: it shows the
// chosen camera in the window's preview view, measures the chosen microphone's level for the meter,
// and learns the microphone's real stream format and the camera's picture size, which the recorder's
// command line then states. The recording itself is made by the recorder process; the recording
// flags here only follow it. Opening errors are shown at once as alerts. Stands on the recorder's
// camera layer (video4linux and test cameras through libavdevice), a PortAudio input stream for the
// level (its RMS in decibels) and the sound server (libpulse) for the input volume. Owned by the
// recorder window; main thread, except that frames and sound arrive on their own threads and only
// store what the main thread reads.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace KryCapture::platform {
class CameraDevice;
}

namespace VtEditor {

// The camera preview: the latest frame scaled into the view, black before the first.
class CaptureView : public QWidget {
public:
    explicit CaptureView(QWidget* parent = nullptr);
    void setFrame(QImage frame);
    QImage const& frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_frame;
};

// Told when a recording the session made ends, with the error's text (empty after success).
class AVManagerCallbackHandler {
public:
    virtual ~AVManagerCallbackHandler() = default;
    virtual void avManagerFinished(QString const& errorText) = 0;
};

class AVManager : public QObject {
public:
    // The platform's stream description of the microphone's sound.
    struct AudioStreamBasicDescription {
        double sampleRate = 0.0;
        uint32_t formatID = 0;
        uint32_t formatFlags = 0;
        uint32_t bytesPerPacket = 0;
        uint32_t framesPerPacket = 0;
        uint32_t bytesPerFrame = 0;
        uint32_t channelsPerFrame = 0;
        uint32_t bitsPerChannel = 0;
        uint32_t reserved = 0;
        bool operator==(AudioStreamBasicDescription const&) const = default;
    };

    // An error of the application's own domain.
    struct Error {
        int code = 0;
        QString description;
        QString recoverySuggestion;
    };

    AVManager();
    ~AVManager() override;
    AVManager(AVManager const&) = delete;
    AVManager& operator=(AVManager const&) = delete;

    // ----- session and devices
    void startSession();
    bool isSessionRunning() const { return m_running; }
    // An empty id removes the device without a word; a device that cannot be opened is shown.
    bool setVideoDeviceId(QString const& id);
    bool setAudioDeviceAndSourceId(QString const& id, int source);
    QString audioDeviceId() const;
    QString videoDeviceId() const;
    int audioSourceId() const { return 0; }
    bool hasAudio() const;
    bool hasVideo() const { return m_camera != nullptr; }
    void stopSession();

    // ----- preview
    void addCaptureView(CaptureView* view);
    void removeCaptureView();
    CaptureView* captureView() const { return m_view; }

    // ----- level and volume
    // 20 × 10^(0.05 × the loudest level in dB): about 0 for silence, 20 at full scale.
    float audioPeak() const;
    // The input volume, 0 to 1 (0 without a device).
    float audioMasterVolume() const;
    void setMasterVolume(float percent);
    void setAudioPeak(float) {}

    // ----- format facts, as whole values
    AudioStreamBasicDescription audioASBD() const;
    void setAudioASBD(AudioStreamBasicDescription const& description);
    void aspectRatio(int* width, int* height) const;
    void setAspectRatio(int width, int height);

    // ----- recording flags
    void prepareRecording();
    void startRecording();
    void stopRecording();
    void abortRecording();
    void pauseRecording();
    void unpauseRecording();
    bool isRecording() const { return m_recording; }
    bool isPaused() const { return m_paused; }
    bool done() const { return m_done; }
    void setFilenameAndPath(QString const& path) { m_filePath = path; }
    void setCallbackParent(AVManagerCallbackHandler* handler) { m_callbackParent = handler; }
    // A recording of the session ended: unless paused, the session stops, an error is left as the
    // recorder error file, and the callback parent is told the error's text (empty without one).
    void qtkitFinished(std::optional<Error> const& error);

    // ----- errors
    // The error the session shows for a code (none for 1207), from the platform's error when given.
    static std::optional<Error> generateErrorWithCode(int code, std::optional<Error> const& given);
    // The alert of an error: its description and suggestion, or "Error Occurred" and its description.
    static void handleAVManagerError(std::optional<Error> const& error);

private:
    struct AudioLevel;
    void frameArrived(QImage frame, int nativeWidth, int nativeHeight);
    void startCamera();

    std::unique_ptr<KryCapture::platform::CameraDevice> m_camera;
    QString m_videoDeviceId;
    std::unique_ptr<AudioLevel> m_audio;
    QString m_audioDeviceId;
    CaptureView* m_view = nullptr;
    bool m_running = false;
    bool m_recording = false;
    bool m_paused = false;
    bool m_done = false;
    QString m_filePath;
    AVManagerCallbackHandler* m_callbackParent = nullptr;

    mutable std::mutex m_factsMutex;
    AudioStreamBasicDescription m_audioDescription;
    int m_cameraWidth = 4;
    int m_cameraHeight = 3;
    // Frames reach the view through the main thread; a frame that comes after the manager has gone
    // is dropped.
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace VtEditor
