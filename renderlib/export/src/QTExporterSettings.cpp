/*
 * Keeps the QuickTime export settings in memory and moves them to and from property-list files.
 * Atom containers are copied on the way in, so each settings object has bytes of its own, while
 * the post-process dictionary is shared because it does not change. Saving leaves out parts that
 * are null, and loading treats only the common settings as required. The loaders for single files
 * replace one part and leave the others alone.
 */
#include "export/QTExporterSettings.h"

#include "export/platform/PlistFile.h"
#include "moviewriter/QTAudioTrack.h"
#include "moviewriter/QTICMVideoTrack.h"

#include <fstream>
#include <iterator>

namespace VtRenderLib {

namespace {

// Null stays null, so an unset container is carried over as unset.
QTAtomContainerRef copyOf(QTAtomContainerRef const& container) {
    return container ? std::make_shared<QTAtomContainer>(*container) : nullptr;
}

// An empty file counts as read and gives empty bytes; false leaves the caller to keep its old
// container.
bool readWholeFile(std::string const& path, PlistData& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

QTExporterSettings::QTExporterSettings() {
    m_common.setExporterID("QT");
}

QTExporterSettings::QTExporterSettings(int width, int height, QTAtomContainerRef const& video,
                                       QTAtomContainerRef const& audio,
                                       PlistDictionaryRef postProcessDictionary)
    : m_videoAtomContainer(copyOf(video)), m_audioAtomContainer(copyOf(audio)),
      m_postProcessDictionary(std::move(postProcessDictionary)), m_common(width, height) {
    m_common.setExporterID("QT");
}

// Both containers are duplicated, so a change to one object's bytes does not show in the other.
// The exporter ID comes along with the common part.
QTExporterSettings::QTExporterSettings(QTExporterSettings const& other)
    : ExporterSettings(other), m_videoAtomContainer(copyOf(other.m_videoAtomContainer)),
      m_audioAtomContainer(copyOf(other.m_audioAtomContainer)),
      m_postProcessDictionary(other.m_postProcessDictionary),
      m_doH264ColorCorrectionHack(other.m_doH264ColorCorrectionHack), m_common(other.m_common) {}

std::shared_ptr<QTExporterSettings> QTExporterSettings::createFromUserDialogs(int width, int height) {
    auto video = QTICMVideoTrack::newSCVideoSettingsFromUserDialog();
    auto audio = QTAudioTrack::newSCAudioSettingsFromUserDialog();
    return std::make_shared<QTExporterSettings>(width, height, video, audio, nullptr);
}

void QTExporterSettings::setVideoAtomContainer(QTAtomContainerRef const& container) {
    m_videoAtomContainer = copyOf(container);
}

void QTExporterSettings::setAudioAtomContainer(QTAtomContainerRef const& container) {
    m_audioAtomContainer = copyOf(container);
}

void QTExporterSettings::setPostProcessDictionary(PlistDictionaryRef dictionary) {
    // Dictionaries are never changed once shared, so holding the same one is holding a copy.
    m_postProcessDictionary = std::move(dictionary);
}

// A null part gets no key at all, which loadFromFile reads as "leave as it is"; the colour
// correction switch is written in either state.
bool QTExporterSettings::saveToFile(std::string const& path) const {
    PlistDictionary root;
    root.set("commonSettings", m_common.dictionary());
    if (m_videoAtomContainer)
        root.set("videoSettingsData", m_videoAtomContainer->bytes);
    if (m_audioAtomContainer)
        root.set("audioSettingsData", m_audioAtomContainer->bytes);
    if (m_postProcessDictionary)
        root.set("postProcessDictionary", m_postProcessDictionary);
    root.set("doH264ColorCorrection", m_doH264ColorCorrectionHack);
    return platform::writePlistFileAtomically(path, root);
}

bool QTExporterSettings::loadFromFile(std::string const& path) {
    auto root = platform::readPlistFile(path);
    // A null root leaves common null too and returns here, so the uses of root below need no test
    // of their own.
    auto common = root ? root->dictionaryValue("commonSettings") : nullptr;
    if (!common || !m_common.loadFromDictionary(*common))
        return false;
    // From here on, a key that is absent or of another kind leaves the member with its present
    // value. Loading a file without video data into an object that has some keeps the old video
    // settings.
    if (auto const* data = root->dataValue("videoSettingsData"))
        loadAtomContainerFromNSData(*data, &m_videoAtomContainer);
    if (auto const* data = root->dataValue("audioSettingsData"))
        loadAtomContainerFromNSData(*data, &m_audioAtomContainer);
    if (auto dictionary = root->dictionaryValue("postProcessDictionary"))
        m_postProcessDictionary = dictionary;
    if (auto value = root->boolValue("doH264ColorCorrection"))
        m_doH264ColorCorrectionHack = *value;
    return true;
}

// The file holds the bare container bytes, not a property list. If it cannot be opened, the
// present container stays.
bool QTExporterSettings::loadVideoSettingsFromFile(std::string const& path) {
    PlistData bytes;
    if (!readWholeFile(path, bytes))
        return false;
    return loadAtomContainerFromNSData(bytes, &m_videoAtomContainer);
}

bool QTExporterSettings::loadAudioSettingsFromFile(std::string const& path) {
    PlistData bytes;
    if (!readWholeFile(path, bytes))
        return false;
    return loadAtomContainerFromNSData(bytes, &m_audioAtomContainer);
}

// Builds a new container instead of changing the one in the slot, so anyone still holding the
// earlier reference keeps the earlier bytes.
bool QTExporterSettings::loadAtomContainerFromNSData(PlistData const& data, QTAtomContainerRef* slot) {
    auto container = std::make_shared<QTAtomContainer>();
    container->bytes = data;
    *slot = std::move(container);
    return true;
}

// The session is a property list stored as data inside another, hence the two parses. An
// unreadable inner list gives an empty dictionary, whereas a missing entry gives null.
PlistDictionaryRef QTExporterSettings::componentDictionaryFromExportSessionFile(std::string const& path) {
    auto root = platform::readPlistFile(path);
    PlistData const* session = root ? root->dataValue("QTExportSession") : nullptr;
    if (!session)
        return nullptr;
    auto inner = platform::readPlistData(session->data(), session->size());
    auto dictionary = std::make_shared<PlistDictionary>();
    if (!inner)
        return dictionary;
    // The entries stop at the first one the session lacks.
    static char const* const kKeys[][2] = {{"ComponentSubType", "subType"},
                                           {"ComponentManufacturer", "manufacturer"},
                                           {"ComponentSettings", "exportSettings"}};
    // The order of the keys matters: a session with a subtype and settings but no manufacturer
    // yields only "subType".
    for (auto const& [from, to] : kKeys) {
        PlistValue const* value = inner->find(from);
        if (!value)
            break;
        dictionary->set(to, *value);
    }
    return dictionary;
}

// An earlier dictionary does not survive a file without a session: the null result overwrites it.
bool QTExporterSettings::loadPostProcessSettingsFromExportSessionFile(std::string const& path) {
    m_postProcessDictionary = componentDictionaryFromExportSessionFile(path);
    return true;
}

} // namespace VtRenderLib
