// The single typed gateway to the application's defaults: registers the default of every key it
// owns (each time it is made), copies the earlier edition's preferences once, and reads and writes
// the keys under their fixed names, plus values derived from several keys (the canvas size of a new
// project, the recordings folder, the date text of a new recording's name, export settings per file
// format). Main thread only.
#pragma once

#include "editor/qt/application/UserDefaults.h"

#include <QByteArray>
#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VtEditor {

// A colour of the swatches as the defaults keep it: its components in its colour space (a grey has
// two, white and alpha; an RGB colour four), archived as text. No components: a colour that has
// none (a pattern).
struct SwatchColor {
    std::vector<float> components;

    static SwatchColor gray(float white, float alpha = 1.0f) { return {{white, alpha}}; }
    static SwatchColor rgb(float red, float green, float blue, float alpha = 1.0f) {
        return {{red, green, blue, alpha}};
    }
    QByteArray archive() const;
    // Empty components for data that is no archived colour.
    static SwatchColor unarchive(QByteArray const& data);
    bool operator==(SwatchColor const&) const = default;
};

class VeltranoZuPrefs {
public:
    // What the defaults are computed from at the time of registration.
    struct Environment {
        // Unique identifiers of the default sound and video input devices; empty when there is none.
        QString defaultSoundInputDevice;
        QString defaultVideoInputDevice;
        // The first screen's frame size; none without a screen.
        std::optional<QSizeF> firstScreenSize;
        // The application's bundle name and the user's home folder.
        QString bundleName = "Veltrano";
        QString homePath;
        // The recorder control's archives of the main screen's region descriptor and of an empty
        // region keeper; empty until the recorder control supplies its archiver.
        QByteArray mainScreenRegionArchive;
        QByteArray emptyRegionKeeperArchive;
        // The folder of the export preset resources; empty: no presets.
        QString resourcesPath;
        // The folder of the earlier edition's preferences file and its file name; the current
        // preferences file is the defaults' own file.
        QString earlierEditionPreferencesPath;

        // The running system: PortAudio's default input, Qt's first screen, $HOME, the resources
        // folder, the earlier edition's file under ~/.config.
        static Environment fromSystem();
    };

    // The recording-pane and recorder keys the recorder's own Parts keep in this domain.
    static QString const unfinishedRecordingsKey;
    static QString const debugAttachSleepSecondsKey;

    // Registers the defaults in the domain, migrates, synchronises.
    VeltranoZuPrefs(UserDefaults& defaults, Environment environment);
    // Writes what is not written yet.
    ~VeltranoZuPrefs();
    VeltranoZuPrefs(VeltranoZuPrefs const&) = delete;
    VeltranoZuPrefs& operator=(VeltranoZuPrefs const&) = delete;

    // The shared instance on the standard domain, made (and registering) on first use.
    static VeltranoZuPrefs& sharedPrefs();
    // Forgets the shared instance; the next sharedPrefs makes and registers anew.
    static void sharedPrefsRelease();

    UserDefaults& defaults() const { return m_defaults; }
    // The registered defaults, built as registration builds them (in the order of registration).
    static std::vector<std::pair<QString, QVariant>> registrationList(UserDefaults const& defaults,
                                                                      Environment const& environment);

    bool recordMicFlag() const;
    void setRecordMicFlag(bool flag);
    QString recordMicDevice() const;
    void setRecordMicDevice(QString const& device);
    bool recordSysAudioFlag() const;
    void setRecordSysAudioFlag(bool flag);
    bool recordScreenFlag() const;
    void setRecordScreenFlag(bool flag);
    int typeOfScreenRecording() const;
    void setTypeOfScreenRecording(int type);
    // The archived region descriptor; none without data.
    std::optional<QByteArray> lastRegion() const;
    void setLastRegion(QByteArray const& archive);
    // The archived region keeper; none (and a log line) without data.
    std::optional<QByteArray> recentRegions() const;
    // Throws std::logic_error "archiveData is nil" for an empty archive and stores nothing.
    void setRecentRegions(QByteArray const& archive);
    QString cameraDeviceID() const;
    void setCameraDeviceID(QString const& device);
    bool recordCameraFlag() const;
    void setRecordCameraFlag(bool flag);

    double imageDuration() const;
    double effectDuration() const;
    double transitionDuration() const;
    double calloutDuration() const;
    double captionDuration() const;
    double actionDuration() const;
    int selectionTypeAfterSplit() const;

    bool snappingEnabled() const;
    void setSnappingEnabled(bool enabled);
    bool displayThumbnails() const;
    void setDisplayThumbnails(bool display);
    bool displayWaveform() const;
    void setDisplayWaveform(bool display);
    bool displayNames() const;
    void setDisplayNames(bool display);

    double canvasPercent() const;
    double canvasPercentFlag() const;
    double canvasRegionFlag() const;
    // True exactly when the stored number is 1.0.
    bool recordingsAgingFlag() const;
    QString recordingsPathAsStoredInPrefs() const;
    double recordingsAgingNumDays() const;
    int recordingFrameRate() const;
    int recordingMaxKeyFrameRate() const;
    // Read as a 32-bit integer and widened with its sign.
    long long recordingMaxBytesBetweenKeyFrames() const;
    bool countdownEnabled() const;
    bool showMenuBarIcon() const;
    bool autoSaveEnabled() const;
    bool showWelcomeScreen() const;
    bool customRecordingPrefixFlag() const;
    double autoSaveIntervalInMinutes() const;
    double autoSaveIntervalInSeconds() const;
    // What a start without documents opens. The stored numbers keep their meaning; a user who never
    // chose gets a new project, so that the program always starts with a window that leads everywhere.
    static constexpr int startupShowsRecorder = 0;
    static constexpr int startupOpensNewProject = 1;
    static constexpr int startupOpensLastProject = 2;
    int onStartupOpenIndex() const;
    bool hideGlobalEditWarning() const;
    void setHideGlobalEditWarning(bool hide);
    QString recordingPrefix() const;
    int lastRecordingDateExtension() const;
    void setLastRecordingDateExtension(int extension);
    QString lastRecordingsDateString() const;
    QVariant lastAdvancedExportExtension() const;
    void setLastAdvancedExportExtension(long long extension);
    int exportQualitySliderValue() const;
    void setExportQualitySliderValue(int value);
    QString untitledWinSizePos() const;
    void setUntitledWinSizPos(QString const& frame);
    QVariantMap lastExportSettingsDict() const;
    bool doH264ColorCorrection() const;
    QVariantList colorSwatches() const;
    // Stores the colour at the index (0 to 7) unless it equals the stored one or either has no
    // components.
    void setColor(SwatchColor const& color, int index);

    // The recorder window's current kind of region (0 full screen) and region frame size (none
    // without a region). Until the recorder control is there, full screen without a region.
    struct RecorderRegion {
        int kind = 0;
        std::optional<QSizeF> frame;
    };
    void setRecorderRegionSource(std::function<RecorderRegion()> source);
    double canvasPrefsWidth() const;
    double canvasPrefsHeight() const;

    // The names of the two recordings sub-folders, slashes included.
    static QString recordingsVeltranoTempLastPathComponent();
    static QString recordingsVeltranoLastPathComponent();
    QString recordingsPathWithLastPathComponent() const;
    // The date part of a new recording's name at the given local time: the date in ISO 8601 and the
    // time of day with "-" between its fields ("2026-12-29 10-42-05": a file name holds no ":" or "/"),
    // with " n" for the n-th further recording at that same second.
    QString getRecordingsUniqueDateString();
    QString getRecordingsUniqueDateString(QDateTime const& time);

    QVariant exportSettingsForSubType(int subType) const;
    void setExportSettings(QVariant const& settings, int subType);

private:
    QString expandedTilde(QString const& path) const;
    double canvasPrefsSide(bool width) const;

    UserDefaults& m_defaults;
    Environment m_environment;
    std::function<RecorderRegion()> m_recorderRegion;
};

} // namespace VtEditor
