/*
 * Keeps preferences as named values in a UserDefaults domain and hands them out with types. The
 * machine is first probed into an Environment, registrationList turns that into pairs of key and
 * default, and the constructor registers these before it looks for an older file to copy and
 * synchronises. From then on getters read the domain afresh on each call, so this object holds no
 * copy of a preference that could go stale. Some setters synchronise at once; the others leave it
 * to a later synchronisation, at the latest the destructor's. Results built from several keys are
 * worked out when asked for.
 */
#include "editor/qt/application/VeltranoZuPrefs.h"

#include "editor/core/project/OpenedRecording.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/exporter/PlistVariant.h"
#include "editor/qt/util/LocalizedText.h"
#include "export/QTExporterSettings.h"
#include "export/platform/PlistFile.h"
#include "vtbase/platform/PortAudioSession.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <cstdint>
#include <portaudio.h>
#include <stdexcept>

namespace VtEditor {

// The text, not the constant's name, is what identifies a stored value: changing a letter of it
// would lose sight of values stored before.
QString const VeltranoZuPrefs::unfinishedRecordingsKey = "UnifinishedRecordings";
QString const VeltranoZuPrefs::debugAttachSleepSecondsKey = "debugAttachSleepSeconds";

namespace {

// The slot is made on the first call and shared by sharedPrefs and sharedPrefsRelease. An instance
// still in it at program exit is destroyed with the other statics, and its destructor synchronises
// then.
std::unique_ptr<VeltranoZuPrefs>& sharedSlot() {
    static std::unique_ptr<VeltranoZuPrefs> shared;
    return shared;
}

// The advanced export settings per component sub-type, from the preset resources that read.
QVariantMap exportSettingsFromPresets(QString const& resourcesPath) {
    QVariantMap settings;
    // Without a folder the map stays empty, and UserExportSettings is registered as an empty map.
    if (resourcesPath.isEmpty())
        return settings;
    // The order matters only if two presets name the same sub-type: insert replaces, so the later
    // one in this list wins.
    for (char const* name :
         {"Default_Export_Settings_3g", "Default_Export_Settings_aiff", "Default_Export_Settings_au",
          "Default_Export_Settings_avi", "Default_Export_Settings_dv", "Default_Export_Settings_mov",
          "Default_Export_Settings_mpeg4", "Default_Export_Settings_wav"}) {
        QString const path = resourcesPath + "/" + name + ".plist";
        // A preset that is absent, cannot be read or lacks one of the two entries is skipped
        // alone; the others still count.
        if (!QFileInfo::exists(path))
            continue;
        VtRenderLib::PlistDictionaryRef const component =
            VtRenderLib::QTExporterSettings::componentDictionaryFromExportSessionFile(path.toStdString());
        if (!component)
            continue;
        std::optional<std::int64_t> const subType = component->integerValue("subType");
        VtRenderLib::PlistValue const* exportSettings = component->find("exportSettings");
        if (!subType || !exportSettings)
            continue;
        // The key is the sub-type as decimal text, for example 7 becomes "7".
        // exportSettingsForSubType and setExportSettings build their keys the same way, so the
        // three must change together.
        settings.insert(QString::number(static_cast<int>(*subType)), variantFromPlist(*exportSettings));
    }
    // The H.264 exporter's factory settings under "mc  " wait for the advanced export methods.
    return settings;
}

// Gives the name of PortAudio's default input device, or an empty string if PortAudio does not
// start, has no default input or reports no usable one. registrationList reads an empty name as
// "no microphone".
QString defaultSoundInput() {
    // Pa_Initialize and Pa_Terminate are counted by PortAudio, so other users in the process stay safe.
    if (VtBase::platform::initialisePortAudio() != paNoError)
        return {};
    QString device;
    PaDeviceIndex const index = Pa_GetDefaultInputDevice();
    // The index must be tested first: paNoDevice is no valid argument for a device's description.
    if (index != paNoDevice) {
        PaDeviceInfo const* info = Pa_GetDeviceInfo(index);
        if (info && info->name && info->maxInputChannels > 0)
            device = QString::fromUtf8(info->name);
    }
    // The device's description belongs to PortAudio and may go away here, so its name has been
    // copied into a QString before. This call balances the successful initialisation above; the
    // early return after a failed one has nothing to balance.
    Pa_Terminate();
    return device;
}

} // namespace

// Writes the word "color" and then each component after a space: gray(1) gives "color 1 1" and
// rgb(1, 0.5f, 0) gives "color 1 0.5 0 1". A colour without components gives just "color".
QByteArray SwatchColor::archive() const {
    QByteArray text = "color";
    // Nine significant digits are enough for a float to come back from text unchanged, and
    // setColor relies on that when it compares components exactly.
    for (float component : components)
        text += " " + QByteArray::number(static_cast<double>(component), 'g', 9);
    return text;
}

// Reverses archive by splitting at single spaces. The result is all or nothing: one part that is
// no number, including the empty part between two adjacent spaces, gives a colour without
// components. The number of components is not checked here.
SwatchColor SwatchColor::unarchive(QByteArray const& data) {
    QList<QByteArray> const parts = data.split(' ');
    if (parts.isEmpty() || parts.front() != "color")
        return {};
    SwatchColor color;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        bool ok = false;
        float const component = parts[i].toFloat(&ok);
        if (!ok)
            return {};
        color.components.push_back(component);
    }
    return color;
}

// Gathers what the defaults depend on. The camera and the two region archives are not set here and
// stay empty, so their keys are registered with empty values.
VeltranoZuPrefs::Environment VeltranoZuPrefs::Environment::fromSystem() {
    Environment environment;
    environment.defaultSoundInputDevice = defaultSoundInput();
    // Cameras wait for the recorder control's device lists.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Screens exist only under a QGuiApplication. With a plain QCoreApplication, or with no
        // application object yet, the size stays unset and the canvas defaults become 0 by 0.
        QList<QScreen*> const screens = QGuiApplication::screens();
        if (!screens.isEmpty())
            // In the screen's own pixels, which a recording of it has, not in the desktop's points.
            environment.firstScreenSize =
                QSizeF(screens.front()->geometry().size()) * screens.front()->devicePixelRatio();
    }
    environment.homePath = QDir::homePath();
    environment.resourcesPath = QString::fromStdString(VtBase::platform::resourcesDirectory().string());
    // The older file is looked for in the same folder as the standard preferences file, so both
    // follow if that folder moves.
    environment.earlierEditionPreferencesPath =
        QFileInfo(UserDefaults::standardFilePath()).absolutePath() + "/com.ardenwick.Veltrano.plist";
    return environment;
}

// Only reads the given defaults and stores nothing, so the list can be built without registering
// it. The result depends on the environment, on the preset files and on the CanvasPercent already
// present.
std::vector<std::pair<QString, QVariant>> VeltranoZuPrefs::registrationList(UserDefaults const& defaults,
                                                                            Environment const& environment) {
    bool const hasMic = !environment.defaultSoundInputDevice.isEmpty();
    // Half the first screen in pixels: a screen of 1440 by 900 points at ratio 2 counts as 2880 by
    // 1800, so the default canvas is 1440 by 900.
    QSizeF const half = environment.firstScreenSize ? *environment.firstScreenSize / 2.0 : QSizeF(0, 0);
    // A percentage that is already there becomes the registered default as well; 50 is used only
    // when there is none.
    QVariant const storedPercent = defaults.object("CanvasPercent");
    QVariantList swatches;
    // The position in this list is the index that setColor takes: 0 is white, 1 yellow, and so on
    // to 7, red. Reordering would change which swatch an index means for users on the defaults.
    for (SwatchColor const& color :
         {SwatchColor::gray(1), SwatchColor::rgb(1, 1, 0), SwatchColor::rgb(0, 1, 1),
          SwatchColor::rgb(0, 0, 1), SwatchColor::gray(0), SwatchColor::rgb(1, 0.5f, 0),
          SwatchColor::rgb(0, 1, 0), SwatchColor::rgb(1, 0, 0)})
        swatches.push_back(color.archive());
    // cleanPath removes doubled slashes, so a home path ending in "/" does no harm: "/home/u/"
    // gives "/home/u/Videos/Veltrano".
    QString const recordingsPath =
        QDir::cleanPath(environment.homePath + "/Videos/" + environment.bundleName);
    return {
        {"ImageDuration", 5.0f},
        {"RecordScreenFlag", true},
        {"ScreenRecordType", 0},
        {"LastRegion", environment.mainScreenRegionArchive},
        {"RecentRegions", environment.emptyRegionKeeperArchive},
        {"RecordSysAudioFlag", false},
        {"RecordMicFlag", hasMic},
        {"RecordMicDevice", hasMic ? environment.defaultSoundInputDevice : QString("")},
        {"RecordCamFlag", false},
        {"RecordCamDevice", environment.defaultVideoInputDevice},
        {"CanvasPercent", storedPercent.isValid() ? storedPercent : QVariant(50.0f)},
        {"CanvasWidth", half.width()},
        {"CanvasHeight", half.height()},
        {"CanvasPercentFlag", false},
        {"CanvasRegionWidth", half.width()},
        {"CanvasRegionHeight", half.height()},
        {"CanvasRegionFlag", false},
        {"TransitionDuration", 1.0},
        {"CalloutDuration", 5.0},
        {"CaptionDuration", 4.0},
        {"ActionDuration", 1.0},
        {"SelectionTypeAfterSplit", 2},
        {"EnableSnapping", true},
        {"DisplayThumbnail", true},
        {"DisplayWaveform", true},
        {"DisplayNames", true},
        {"RecordingsPath", recordingsPath},
        {"RecordingsAgingFlag", 1.0},
        {"RecordingsAgingDays", 14.0},
        {"CountdownEnabled", 1},
        {"ShowMenuBarIcon", 1},
        {"AutoSaveFlag", 1},
        {"AutoSaveMinutes", 1.0},
        {"OnStartupOpenIndex", startupOpensNewProject},
        {"welcomeFlag", 1},
        {"HideGlobalEditWarningFlag", false},
        {"CustomRecordingPrefixFlag", 0},
        {"CustomRecordingPrefix", QString("")},
        {"RecordingFrameRate", 30},
        {"RecordingMaxKeyFrameRate", 300},
        {"RecordingMaxBytesBetweenKeyFrames", static_cast<qlonglong>(2097152)},
        {"LastRecordingDate", QString("")},
        {"LastRecordingDateExtension", 0},
        {"UntitledWinSizePos", QString("")},
        {"UserExportSettings", exportSettingsFromPresets(environment.resourcesPath)},
        {"ExportQualitySliderValue", 50},
        {"ColorSwatchesFlag", swatches},
        {"DoH264ColorCorrection", true},
    };
}

// The domain is held by reference and must outlive this object, whose destructor still uses it.
// The environment is kept because expandedTilde needs the home path later.
VeltranoZuPrefs::VeltranoZuPrefs(UserDefaults& defaults, Environment environment)
    : m_defaults(defaults), m_environment(std::move(environment)) {
    QVariantMap registration;
    for (auto const& [key, value] : registrationList(m_defaults, m_environment))
        registration.insert(key, value);
    // Registration supplies fallback values, while the copy below uses setObject, so a copied
    // value takes precedence over the default of the same key.
    m_defaults.registerDefaults(registration);

    // The earlier edition's preferences are copied once: the next synchronisation writes the
    // current file, which stops any later copy.
    QString const earlier = m_environment.earlierEditionPreferencesPath;
    // The test for the current file has to come before the synchronisation below, which creates
    // it. Tested afterwards, the file would be found and nothing copied.
    if (!QFileInfo::exists(m_defaults.filePath()) && !earlier.isEmpty() && QFileInfo::exists(earlier)) {
        if (VtRenderLib::PlistDictionaryRef const old =
                VtRenderLib::platform::readPlistFile(earlier.toStdString())) {
            // Entries are taken over under their own names without a filter, so keys that
            // registrationList does not know come along too.
            for (auto const& [key, value] : old->entries())
                m_defaults.setObject(QString::fromStdString(key), variantFromPlist(value));
        }
    }
    m_defaults.synchronize();
}

VeltranoZuPrefs::~VeltranoZuPrefs() {
    m_defaults.synchronize();
}

// The first call does the costly work: it starts PortAudio, reads the presets and may copy the
// older file. There is no lock around the test and the creation, which is why calls must stay on
// the main thread.
VeltranoZuPrefs& VeltranoZuPrefs::sharedPrefs() {
    std::unique_ptr<VeltranoZuPrefs>& shared = sharedSlot();
    if (!shared)
        shared = std::make_unique<VeltranoZuPrefs>(UserDefaults::standard(), Environment::fromSystem());
    return *shared;
}

// Destroying the instance synchronises the domain. References obtained from sharedPrefs earlier
// are invalid afterwards and must be fetched again.
void VeltranoZuPrefs::sharedPrefsRelease() {
    sharedSlot().reset();
}

bool VeltranoZuPrefs::recordMicFlag() const {
    return m_defaults.boolValue("RecordMicFlag");
}
// Like the other recorder setters down to setRecordCameraFlag, this one changes the domain without
// synchronising.
void VeltranoZuPrefs::setRecordMicFlag(bool flag) {
    m_defaults.setObject("RecordMicFlag", flag);
}
QString VeltranoZuPrefs::recordMicDevice() const {
    return m_defaults.stringValue("RecordMicDevice");
}
void VeltranoZuPrefs::setRecordMicDevice(QString const& device) {
    m_defaults.setObject("RecordMicDevice", device);
}
bool VeltranoZuPrefs::recordSysAudioFlag() const {
    return m_defaults.boolValue("RecordSysAudioFlag");
}
void VeltranoZuPrefs::setRecordSysAudioFlag(bool flag) {
    m_defaults.setObject("RecordSysAudioFlag", flag);
}
bool VeltranoZuPrefs::recordScreenFlag() const {
    return m_defaults.boolValue("RecordScreenFlag");
}
void VeltranoZuPrefs::setRecordScreenFlag(bool flag) {
    m_defaults.setObject("RecordScreenFlag", flag);
}
int VeltranoZuPrefs::typeOfScreenRecording() const {
    return m_defaults.intValue("ScreenRecordType");
}
void VeltranoZuPrefs::setTypeOfScreenRecording(int type) {
    m_defaults.setObject("ScreenRecordType", type);
}

std::optional<QByteArray> VeltranoZuPrefs::lastRegion() const {
    QByteArray const data = m_defaults.dataValue("LastRegion");
    // A key that holds an empty archive, as the registered default may, counts the same as no
    // data. Callers therefore never receive an empty archive.
    if (data.isEmpty())
        return std::nullopt;
    return data;
}
void VeltranoZuPrefs::setLastRegion(QByteArray const& archive) {
    m_defaults.setObject("LastRegion", archive);
}
std::optional<QByteArray> VeltranoZuPrefs::recentRegions() const {
    QByteArray const data = m_defaults.dataValue("RecentRegions");
    if (data.isEmpty()) {
        VtLog::warn("VeltranoZuPrefs - recentRegions not found");
        return std::nullopt;
    }
    return data;
}
void VeltranoZuPrefs::setRecentRegions(QByteArray const& archive) {
    // Tested before the write, so the regions stored earlier survive a refused call.
    if (archive.isEmpty())
        throw std::logic_error("archiveData is nil");
    m_defaults.setObject("RecentRegions", archive);
}
QString VeltranoZuPrefs::cameraDeviceID() const {
    return m_defaults.stringValue("RecordCamDevice");
}
void VeltranoZuPrefs::setCameraDeviceID(QString const& device) {
    m_defaults.setObject("RecordCamDevice", device);
}
bool VeltranoZuPrefs::recordCameraFlag() const {
    return m_defaults.boolValue("RecordCamFlag");
}
void VeltranoZuPrefs::setRecordCameraFlag(bool flag) {
    m_defaults.setObject("RecordCamFlag", flag);
}

double VeltranoZuPrefs::imageDuration() const {
    return m_defaults.doubleValue("ImageDuration");
}
double VeltranoZuPrefs::effectDuration() const {
    return m_defaults.doubleValue("EffectDuration");
}
double VeltranoZuPrefs::transitionDuration() const {
    return m_defaults.doubleValue("TransitionDuration");
}
double VeltranoZuPrefs::calloutDuration() const {
    return m_defaults.doubleValue("CalloutDuration");
}
double VeltranoZuPrefs::captionDuration() const {
    return m_defaults.doubleValue("CaptionDuration");
}
double VeltranoZuPrefs::actionDuration() const {
    return m_defaults.doubleValue("ActionDuration");
}
int VeltranoZuPrefs::selectionTypeAfterSplit() const {
    return m_defaults.intValue("SelectionTypeAfterSplit");
}

bool VeltranoZuPrefs::snappingEnabled() const {
    return m_defaults.boolValue("EnableSnapping");
}
void VeltranoZuPrefs::setSnappingEnabled(bool enabled) {
    m_defaults.setObject("EnableSnapping", enabled);
    // Synchronised at once, unlike the recorder setters, so the choice does not wait for the
    // destructor. This call covers the whole domain, including changes other setters left pending.
    m_defaults.synchronize();
}
bool VeltranoZuPrefs::displayThumbnails() const {
    return m_defaults.boolValue("DisplayThumbnail");
}
void VeltranoZuPrefs::setDisplayThumbnails(bool display) {
    m_defaults.setObject("DisplayThumbnail", display);
    m_defaults.synchronize();
}
bool VeltranoZuPrefs::displayWaveform() const {
    return m_defaults.boolValue("DisplayWaveform");
}
void VeltranoZuPrefs::setDisplayWaveform(bool display) {
    m_defaults.setObject("DisplayWaveform", display);
    m_defaults.synchronize();
}
bool VeltranoZuPrefs::displayNames() const {
    return m_defaults.boolValue("DisplayNames");
}
void VeltranoZuPrefs::setDisplayNames(bool display) {
    m_defaults.setObject("DisplayNames", display);
    m_defaults.synchronize();
}

double VeltranoZuPrefs::canvasPercent() const {
    return m_defaults.doubleValue("CanvasPercent");
}
// Returned as a number, not a truth value; canvasPrefsSide passes it on unchanged to the canvas
// calculation.
double VeltranoZuPrefs::canvasPercentFlag() const {
    return m_defaults.doubleValue("CanvasPercentFlag");
}
double VeltranoZuPrefs::canvasRegionFlag() const {
    return m_defaults.doubleValue("CanvasRegionFlag");
}
bool VeltranoZuPrefs::recordingsAgingFlag() const {
    return m_defaults.doubleValue("RecordingsAgingFlag") == 1.0;
}
// The path may still begin with "~"; recordingsPathWithLastPathComponent expands it.
QString VeltranoZuPrefs::recordingsPathAsStoredInPrefs() const {
    return m_defaults.stringValue("RecordingsPath");
}
double VeltranoZuPrefs::recordingsAgingNumDays() const {
    return m_defaults.doubleValue("RecordingsAgingDays");
}
int VeltranoZuPrefs::recordingFrameRate() const {
    return m_defaults.intValue("RecordingFrameRate");
}
int VeltranoZuPrefs::recordingMaxKeyFrameRate() const {
    return m_defaults.intValue("RecordingMaxKeyFrameRate");
}
long long VeltranoZuPrefs::recordingMaxBytesBetweenKeyFrames() const {
    return m_defaults.intValue("RecordingMaxBytesBetweenKeyFrames");
}
// This and the integer flags below count any non-zero number as on, so 2 is on here, whereas
// recordingsAgingFlag accepts 1.0 alone.
bool VeltranoZuPrefs::countdownEnabled() const {
    return m_defaults.intValue("CountdownEnabled") != 0;
}
bool VeltranoZuPrefs::showMenuBarIcon() const {
    return m_defaults.intValue("ShowMenuBarIcon") != 0;
}
bool VeltranoZuPrefs::autoSaveEnabled() const {
    return m_defaults.intValue("AutoSaveFlag") != 0;
}
bool VeltranoZuPrefs::showWelcomeScreen() const {
    return m_defaults.intValue("welcomeFlag") != 0;
}
bool VeltranoZuPrefs::customRecordingPrefixFlag() const {
    return m_defaults.intValue("CustomRecordingPrefixFlag") != 0;
}
double VeltranoZuPrefs::autoSaveIntervalInMinutes() const {
    return m_defaults.doubleValue("AutoSaveMinutes");
}
double VeltranoZuPrefs::autoSaveIntervalInSeconds() const {
    // The default of 1.0 minute gives 60.0 seconds.
    return autoSaveIntervalInMinutes() * 60.0;
}
int VeltranoZuPrefs::onStartupOpenIndex() const {
    // The number is read as a double and its fraction dropped towards zero: 1.9 gives 1 and -0.5
    // gives 0.
    return static_cast<int>(std::trunc(m_defaults.doubleValue("OnStartupOpenIndex")));
}
bool VeltranoZuPrefs::hideGlobalEditWarning() const {
    return m_defaults.boolValue("HideGlobalEditWarningFlag");
}
void VeltranoZuPrefs::setHideGlobalEditWarning(bool hide) {
    m_defaults.setObject("HideGlobalEditWarningFlag", hide);
    m_defaults.synchronize();
}
QString VeltranoZuPrefs::recordingPrefix() const {
    return m_defaults.stringValue("CustomRecordingPrefix");
}
int VeltranoZuPrefs::lastRecordingDateExtension() const {
    return m_defaults.intValue("LastRecordingDateExtension");
}
void VeltranoZuPrefs::setLastRecordingDateExtension(int extension) {
    m_defaults.setObject("LastRecordingDateExtension", extension);
    m_defaults.synchronize();
}
QString VeltranoZuPrefs::lastRecordingsDateString() const {
    return m_defaults.stringValue("LastRecordingDate");
}
// registrationList has no default for this key, so the raw QVariant is returned: an invalid one
// lets the caller tell "never stored" from a stored 0.
QVariant VeltranoZuPrefs::lastAdvancedExportExtension() const {
    return m_defaults.object("LastAdvancedExportExtension");
}
void VeltranoZuPrefs::setLastAdvancedExportExtension(long long extension) {
    m_defaults.setObject("LastAdvancedExportExtension", static_cast<qlonglong>(extension));
}
int VeltranoZuPrefs::exportQualitySliderValue() const {
    return m_defaults.intValue("ExportQualitySliderValue");
}
void VeltranoZuPrefs::setExportQualitySliderValue(int value) {
    m_defaults.setObject("ExportQualitySliderValue", value);
}
QString VeltranoZuPrefs::untitledWinSizePos() const {
    return m_defaults.stringValue("UntitledWinSizePos");
}
void VeltranoZuPrefs::setUntitledWinSizPos(QString const& frame) {
    m_defaults.setObject("UntitledWinSizePos", frame);
    m_defaults.synchronize();
}
QVariantMap VeltranoZuPrefs::lastExportSettingsDict() const {
    return m_defaults.dictionaryValue("UserExportSettings");
}
bool VeltranoZuPrefs::doH264ColorCorrection() const {
    return m_defaults.boolValue("DoH264ColorCorrection");
}
QVariantList VeltranoZuPrefs::colorSwatches() const {
    return m_defaults.arrayValue("ColorSwatchesFlag");
}

// Compares with the archived colour first, so that choosing the same colour again causes no write
// and no synchronisation.
void VeltranoZuPrefs::setColor(SwatchColor const& color, int index) {
    QVariantList swatches = colorSwatches();
    // The limit is the length of the stored list, which is eight only while the list has the
    // default's length. An index outside it is ignored silently.
    if (index < 0 || index >= swatches.size())
        return;
    SwatchColor const stored = SwatchColor::unarchive(swatches[index].toByteArray());
    // A stored entry that does not decode to a colour is left as it is, and a colour without
    // components never replaces one that has some.
    if (stored.components.empty() || color.components.empty())
        return;
    // A different number of components always counts as a different colour: gray(1) has two and
    // rgb(1, 1, 1) four, so the second replaces the first although both are white.
    if (stored.components.size() == color.components.size()) {
        bool same = true;
        for (std::size_t i = 0; i < stored.components.size(); ++i)
            same = same && stored.components[i] == color.components[i];
        if (same)
            return;
    }
    // The list is stored as one value, so the changed entry goes back together with the others.
    swatches[index] = color.archive();
    m_defaults.setObject("ColorSwatchesFlag", swatches);
    m_defaults.synchronize();
}

// Replaces any earlier source. The function is called later, on each canvas query, so whatever it
// captures must live as long as it is set; an empty function brings back the default region.
void VeltranoZuPrefs::setRecorderRegionSource(std::function<RecorderRegion()> source) {
    m_recorderRegion = std::move(source);
}

// Collects the canvas preferences and the recorder's current region, lets OpenedRecording compute
// the whole canvas and returns one side. Width and height thus follow the same rule, but each
// query asks the region source again, so a region that changes between the two calls can give
// sides of different canvases.
double VeltranoZuPrefs::canvasPrefsSide(bool width) const {
    RecorderRegion const region = m_recorderRegion ? m_recorderRegion() : RecorderRegion{};
    OpenedRecording::CanvasPreferences preferences;
    preferences.percentFlag = canvasPercentFlag();
    preferences.percent = canvasPercent();
    preferences.width = m_defaults.doubleValue("CanvasWidth");
    preferences.height = m_defaults.doubleValue("CanvasHeight");
    preferences.regionFlag = canvasRegionFlag();
    preferences.regionWidth = m_defaults.doubleValue("CanvasRegionWidth");
    preferences.regionHeight = m_defaults.doubleValue("CanvasRegionHeight");
    OpenedRecording::RecordedArea area;
    area.wholeScreen = region.kind == 0;
    // Without a region frame the area keeps its own default frame.
    if (region.frame)
        area.frame = Size(region.frame->width(), region.frame->height());
    Size const canvas = OpenedRecording::preferredCanvas(preferences, area);
    return width ? canvas.width() : canvas.height();
}

double VeltranoZuPrefs::canvasPrefsWidth() const {
    return canvasPrefsSide(true);
}

double VeltranoZuPrefs::canvasPrefsHeight() const {
    return canvasPrefsSide(false);
}

// The text is localised, so the folder's name follows the translation. A translation must keep
// both slashes, because the name is appended directly to the path.
QString VeltranoZuPrefs::recordingsVeltranoTempLastPathComponent() {
    return localizedText("/Temporary Recordings/", "Preferences");
}

QString VeltranoZuPrefs::recordingsVeltranoLastPathComponent() {
    return localizedText("/Recordings/", "Preferences");
}

// Expands only the user's own home: "~" becomes the home path and "~/Videos" the home path plus
// "/Videos". Anything else, such as "~anna/x" or an absolute path, comes back unchanged.
QString VeltranoZuPrefs::expandedTilde(QString const& path) const {
    if (path == "~")
        return m_environment.homePath;
    // mid(1) drops the tilde but keeps the slash, which separates the home path from the rest.
    if (path.startsWith("~/"))
        return m_environment.homePath + path.mid(1);
    return path;
}

QString VeltranoZuPrefs::recordingsPathWithLastPathComponent() const {
    // The names carry their own slashes: they are appended as text.
    return expandedTilde(recordingsPathAsStoredInPrefs()) + (recordingsAgingFlag()
                                                                 ? recordingsVeltranoTempLastPathComponent()
                                                                 : recordingsVeltranoLastPathComponent());
}

QString VeltranoZuPrefs::getRecordingsUniqueDateString() {
    return getRecordingsUniqueDateString(QDateTime::currentDateTime());
}

// Expands the localised format by hand, then compares the text with the last one given out and
// adds a counter if they are equal. Each call changes the stored date or counter, so call it once
// per recording and keep the result.
QString VeltranoZuPrefs::getRecordingsUniqueDateString(QDateTime const& time) {
    // The format's fields: %Y the year in four digits, %y in two, %m the month in two digits, %d the
    // day in two digits, %e the day without padding, %H, %M and %S the hour (0 to 23), minute and
    // second in two digits; other characters stand as they are.
    QString const format = localizedText("%Y-%m-%d %H-%M-%S", "Recorder");
    QDate const date = time.date();
    QTime const clock = time.time();
    QString text;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" at the very end has no field after it and stands for itself; the test also keeps
        // the read of the next character within the text.
        if (format[i] != '%' || i + 1 == format.size()) {
            text += format[i];
            continue;
        }
        // Moves past the "%" so that the field character is not copied again by the next round. An
        // unknown field keeps its "%", so "%%" comes out as both characters. For the year 2005,
        // "%y" gives "05" and "%Y" gives "2005".
        QChar const field = format[++i];
        if (field == 'm')
            text += QString::asprintf("%02d", date.month());
        else if (field == 'e')
            text += QString::number(date.day());
        else if (field == 'd')
            text += QString::asprintf("%02d", date.day());
        else if (field == 'y')
            text += QString::asprintf("%02d", date.year() % 100);
        else if (field == 'Y')
            text += QString::number(date.year());
        else if (field == 'H')
            text += QString::asprintf("%02d", clock.hour());
        else if (field == 'M')
            text += QString::asprintf("%02d", clock.minute());
        else if (field == 'S')
            text += QString::asprintf("%02d", clock.second());
        else
            text += QString('%') + field;
    }
    // A translation must not put a folder separator into the file name.
    text.replace('/', '-');
    // Read only after the slashes are replaced, because the stored text is in that final form too;
    // comparing earlier would miss a repeat.
    QString const last = lastRecordingsDateString();
    if (last.isEmpty() || text != last) {
        // The date goes in first because the counter's setter synchronises, which writes both
        // together. A new text starts at 0 without a suffix; a second call in the same second
        // gives " 1" and a third " 2".
        m_defaults.setObject("LastRecordingDate", text);
        setLastRecordingDateExtension(0);
        return text;
    }
    // The counter is a 32-bit integer: past its largest value it turns negative and adds no suffix.
    int const next = static_cast<int>(
        static_cast<std::int32_t>(static_cast<std::uint32_t>(lastRecordingDateExtension()) + 1u));
    // The new count is stored whether or not it yields a suffix. The sum is formed unsigned
    // because signed overflow is undefined: 2147483647 plus 1 becomes -2147483648.
    setLastRecordingDateExtension(next);
    if (next > 0)
        text += QString::asprintf(" %d", next);
    return text;
}

// A sub-type with neither a preset nor stored settings gives an invalid QVariant.
QVariant VeltranoZuPrefs::exportSettingsForSubType(int subType) const {
    return lastExportSettingsDict().value(QString::number(subType));
}

// Changes one entry in a copy of the whole map and stores the map again. Storing only the new
// entry would hide the settings of the other sub-types, since the key holds a single value. It
// does not synchronise.
void VeltranoZuPrefs::setExportSettings(QVariant const& settings, int subType) {
    QVariantMap copy = lastExportSettingsDict();
    copy.insert(QString::number(subType), settings);
    m_defaults.setObject("UserExportSettings", copy);
}

} // namespace VtEditor
