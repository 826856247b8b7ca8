/*
 * Keeps a document's view settings in one dictionary that is read from and written to a file
 * inside the project package. Values pass between that dictionary and an EditorViewData in both
 * directions, and a setting that is missing or unusable leaves the view's own default standing.
 * The dictionary may be absent after a failed read; lookups then answer defaults and stores are
 * dropped. Storing only changes memory and marks the object changed, so a write must follow for
 * anything to reach the disk.
 */
#include "editor/core/project/EditorDocPrefs.h"

#include "editor/core/project/AppPackage.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "vtlog/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace VtEditor {

namespace fs = std::filesystem;

namespace {

// A number of the settings as the integer a view setting takes; none when it lies beyond that
// integer's range, so that a damaged value leaves the setting at its default.
template <class Integer> std::optional<Integer> integerSetting(std::optional<double> value) {
    // The least integer is a power of two, and the first past the greatest is its negation.
    double const least = double(std::numeric_limits<Integer>::min());
    // The negated form also refuses NaN, for which both comparisons are false. With a 32-bit int,
    // 2147483647.5 passes and is cut to 2147483647, while 2147483648 is refused; casting a value
    // outside the range would be undefined behaviour.
    if (!value || !(*value >= least && *value < -least))
        return std::nullopt;
    return static_cast<Integer>(*value);
}

} // namespace

// These strings are the names used in the stored file: after a change to one, values already saved
// under the old name read as missing.
char const* const EditorDocPrefs::saveAsStandaloneProjectKey = "SaveAsStandaloneProject";
char const* const EditorDocPrefs::windowSizePosKey = "DocPrefWindowSizePos";
char const* const EditorDocPrefs::zoomValueKey = "DocPrefZoomValue";
char const* const EditorDocPrefs::previewScaleValueKey = "DocPrefPreviewScaleValue";
char const* const EditorDocPrefs::mainSplitterValueKey = "DocPrefMainSplitterValue";
char const* const EditorDocPrefs::playheadTimeKey = "DocPrefPlayheadTime";
char const* const EditorDocPrefs::horizontalScrollBarValueKey = "DocPrefHorizontalScrollBarValue";
char const* const EditorDocPrefs::isTocOpenKey = "DocPrefIsTocOpen";
char const* const EditorDocPrefs::isCaptionEditorOpenKey = "DocPrefIsCaptionEditorOpen";
char const* const EditorDocPrefs::isPropertiesOpenKey = "DocPrefIsPropertiesOpen";
char const* const EditorDocPrefs::trackHeightsKey = "DocPrefTrackHeights";

EditorDocPrefs::EditorDocPrefs()
    : m_docPrefsDictionary(PackageFiles::PlistDictionary{{saveAsStandaloneProjectKey, 1.0}}) {}

std::unique_ptr<EditorDocPrefs> EditorDocPrefs::initWithDocPath(std::string const& packagePath) {
    if (packagePath.empty()) {
        VtLog::error("initWithDocPath - passed in path is NULL");
        return nullptr;
    }
    auto prefs = std::make_unique<EditorDocPrefs>();
    // The result is not passed on: a package without the file yields an object holding the
    // constructor's default, and an unreadable file yields one without a dictionary. Only an empty
    // path gives null.
    prefs->readDocPrefsFromPath(packagePath);
    return prefs;
}

bool EditorDocPrefs::readDocPrefsFromPath(std::string const& packagePath) {
    if (packagePath.empty()) {
        VtLog::error("readDocPrefsFromPath - passed in path is NULL");
        return false;
    }
    fs::path const file = fs::path(packagePath) / AppPackage::docPrefsFileName;
    std::error_code error;
    // With the error code the check does not throw; a failed check counts as an absent file. The
    // dictionary held so far stays as it is, and nothing is logged.
    if (!fs::exists(file, error))
        return false;
    // This replaces the dictionary even when reading fails. Later stores are then ignored and
    // writeDocPrefsToPath stops before touching the file that could not be read.
    m_docPrefsDictionary = PackageFiles::readDictionary(file.string());
    if (!m_docPrefsDictionary) {
        VtLog::error("readDocPrefsFromPath - error reading prefs");
        return false;
    }
    return true;
}

bool EditorDocPrefs::writeDocPrefsToPath(std::string const& packagePath) {
    // Tested before the path, so with nothing changed even an empty path counts as success.
    if (!m_changesMade)
        return true;
    if (packagePath.empty()) {
        VtLog::error("writeDocPrefsToPath - passed in path is NULL");
        return false;
    }
    if (!m_docPrefsDictionary)
        return false;
    if (!PackageFiles::writeDictionary((fs::path(packagePath) / AppPackage::docPrefsFileName).string(),
                                       *m_docPrefsDictionary))
        return false;
    // Cleared only after a successful write, so that a failed one is tried again by the next call.
    m_changesMade = false;
    return true;
}

// The pointer leads into the dictionary itself, so it must not be kept across another read of the
// file.
PackageFiles::PlistValue const* EditorDocPrefs::docPrefObjectForKey(std::string const& key) const {
    if (!m_docPrefsDictionary)
        return nullptr;
    auto const found = m_docPrefsDictionary->find(key);
    return found == m_docPrefsDictionary->end() ? nullptr : &found->second;
}

void EditorDocPrefs::setDocPrefObject(PackageFiles::PlistValue value, std::string const& key) {
    if (!m_docPrefsDictionary)
        return;
    (*m_docPrefsDictionary)[key] = std::move(value);
    // Set without comparing old and new, so storing an equal value also leads to a write.
    m_changesMade = true;
}

double EditorDocPrefs::standaloneChoice() const {
    if (!m_docPrefsDictionary)
        return 1.0;
    return PackageFiles::numberValue(*m_docPrefsDictionary, saveAsStandaloneProjectKey).value_or(1.0);
}

std::string EditorDocPrefs::formatDouble(double value) {
    char text[128];
    // Twenty decimals always exceed the minimum width for a finite number, so no padding appears:
    // 1.5 becomes "1.50000000000000000000".
    std::snprintf(text, sizeof text, "%20.20lf", value);
    return text;
}

void EditorDocPrefs::storeViewData(std::string const& windowFrame, EditorViewData const* viewData) {
    // An empty frame keeps the one stored earlier, and a frame is stored even when there is no
    // view data.
    if (!windowFrame.empty())
        setDocPrefObject(windowFrame, windowSizePosKey);
    if (!viewData)
        return;
    setDocPrefObject(formatDouble(viewData->zoomValue()), zoomValueKey);
    setDocPrefObject(formatDouble(viewData->previewScaleValue()), previewScaleValueKey);
    setDocPrefObject(formatDouble(viewData->splitterValue()), mainSplitterValueKey);
    // Written as whole decimal text, which editorViewData parses without passing through a double.
    setDocPrefObject(std::to_string(static_cast<long long>(viewData->playheadTime())), playheadTimeKey);
    setDocPrefObject(std::to_string(viewData->horizontalScrollBarValue()), horizontalScrollBarValueKey);
    setDocPrefObject(std::int64_t(viewData->isTOCOpen() ? 1 : 0), isTocOpenKey);
    setDocPrefObject(std::int64_t(viewData->isCaptionEditorOpen() ? 1 : 0), isCaptionEditorOpenKey);
    setDocPrefObject(std::int64_t(viewData->isPropertiesOpen() ? 1 : 0), isPropertiesOpenKey);
    // The list replaces the stored one as a whole, so heights of tracks that are gone do not
    // linger.
    std::vector<std::int64_t> heights;
    for (int i = 0; i < viewData->numTrackHeights(); ++i)
        heights.push_back(viewData->trackHeight(i));
    setDocPrefObject(std::move(heights), trackHeightsKey);
}

std::shared_ptr<EditorViewData> EditorDocPrefs::editorViewData() const {
    auto viewData = std::make_shared<EditorViewData>();
    if (!m_docPrefsDictionary)
        return viewData;
    PackageFiles::PlistDictionary const& prefs = *m_docPrefsDictionary;
    if (auto const value = PackageFiles::numberValue(prefs, zoomValueKey))
        viewData->setZoomValue(*value);
    if (auto const value = PackageFiles::numberValue(prefs, previewScaleValueKey))
        viewData->setPreviewScaleValue(*value);
    if (auto const value = PackageFiles::numberValue(prefs, mainSplitterValueKey))
        viewData->setSplitterValue(*value);
    // The playhead is read whole: a double would round times past 2^53 ticks.
    if (auto const* stored = docPrefObjectForKey(playheadTimeKey)) {
        // Text such as "9007199254740993" keeps its last digit here, where a double would give
        // 9007199254740992. Text without leading digits gives 0. Values of another kind take the
        // numeric branch with its range check.
        if (auto const* text = std::get_if<std::string>(stored))
            viewData->setPlayheadTime(std::strtoll(text->c_str(), nullptr, 10));
        else if (auto const value =
                     integerSetting<std::int64_t>(PackageFiles::numberValue(prefs, playheadTimeKey)))
            viewData->setPlayheadTime(*value);
    }
    if (auto const value = integerSetting<int>(PackageFiles::numberValue(prefs, horizontalScrollBarValueKey)))
        viewData->setHorizontalScrollBarValue(*value);
    if (auto const value = integerSetting<int>(PackageFiles::numberValue(prefs, isTocOpenKey)))
        viewData->setIsTOCOpen(*value != 0);
    // The TOC flag has to be applied before this line, because an open TOC makes the stored
    // caption editor flag be ignored: with both stored as 1, only the TOC is opened from the
    // settings.
    if (auto const value = integerSetting<int>(PackageFiles::numberValue(prefs, isCaptionEditorOpenKey));
        value && !viewData->isTOCOpen())
        viewData->setIsCaptionEditorOpen(*value != 0);
    if (auto const value = integerSetting<int>(PackageFiles::numberValue(prefs, isPropertiesOpenKey)))
        viewData->setIsPropertiesOpen(*value != 0);
    // Heights are appended in stored order, which is the track order storeViewData wrote; a value
    // of any other kind adds none.
    if (auto const* stored = docPrefObjectForKey(trackHeightsKey))
        if (auto const* heights = std::get_if<std::vector<std::int64_t>>(stored))
            for (std::int64_t const height : *heights)
                viewData->addTrackHeight(static_cast<std::uint32_t>(height));
    return viewData;
}

// Empty when there is no dictionary, no entry or an entry that is not text.
std::string EditorDocPrefs::windowFrame() const {
    PackageFiles::PlistValue const* stored = docPrefObjectForKey(windowSizePosKey);
    auto const* text = stored ? std::get_if<std::string>(stored) : nullptr;
    return text ? *text : std::string();
}

} // namespace VtEditor
