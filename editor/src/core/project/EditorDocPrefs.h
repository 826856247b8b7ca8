// The view settings of one project package, kept in its file "docPrefs" as a property-list
// dictionary: the window frame, zoom, preview scale, splitter, playhead, scroll position, the open
// side panels, the track heights and the project's standalone choice. The document owns one, fills
// it from its editor's view data and turns it back into view data when a window is set up. The file
// is replaced whole on each write. Main thread only.
#pragma once

#include "editor/core/project/PackageFiles.h"

#include <memory>
#include <optional>
#include <string>

namespace VtEditor {

class EditorViewData;

class EditorDocPrefs {
public:
    // The keys of the file.
    static char const* const saveAsStandaloneProjectKey;  // "SaveAsStandaloneProject"
    static char const* const windowSizePosKey;            // "DocPrefWindowSizePos"
    static char const* const zoomValueKey;                // "DocPrefZoomValue"
    static char const* const previewScaleValueKey;        // "DocPrefPreviewScaleValue"
    static char const* const mainSplitterValueKey;        // "DocPrefMainSplitterValue"
    static char const* const playheadTimeKey;             // "DocPrefPlayheadTime"
    static char const* const horizontalScrollBarValueKey; // "DocPrefHorizontalScrollBarValue"
    static char const* const isTocOpenKey;                // "DocPrefIsTocOpen"
    static char const* const isCaptionEditorOpenKey;      // "DocPrefIsCaptionEditorOpen"
    static char const* const isPropertiesOpenKey;         // "DocPrefIsPropertiesOpen"
    static char const* const trackHeightsKey;             // "DocPrefTrackHeights"

    // The defaults: a standalone project, nothing else stored, no changes.
    EditorDocPrefs();
    // The settings of the package, read from its file when there is one (a file that does not read
    // leaves the object without a dictionary); null for an empty path.
    static std::unique_ptr<EditorDocPrefs> initWithDocPath(std::string const& packagePath);

    // True when the package's "docPrefs" was read.
    bool readDocPrefsFromPath(std::string const& packagePath);
    // True when written or when nothing changed since the last write; a failure keeps the change
    // mark so that the next write tries again.
    bool writeDocPrefsToPath(std::string const& packagePath);

    // None after a failed read of the file: nothing is read from or stored into it then.
    std::optional<PackageFiles::PlistDictionary> const& docPrefsDictionary() const {
        return m_docPrefsDictionary;
    }
    PackageFiles::PlistValue const* docPrefObjectForKey(std::string const& key) const;
    void setDocPrefObject(PackageFiles::PlistValue value, std::string const& key);
    bool changesMade() const { return m_changesMade; }

    // The standalone choice: 1 when the file has no value.
    double standaloneChoice() const;
    // The editor's view settings into the dictionary (not to disk): the window's saved-frame string
    // when there is one, then the view data's values.
    void storeViewData(std::string const& windowFrame, EditorViewData const* viewData);
    // New view data with the stored values; absent keys leave its defaults. A stored open table of
    // contents keeps the caption editor closed.
    std::shared_ptr<EditorViewData> editorViewData() const;
    // The stored window frame; empty when none.
    std::string windowFrame() const;

    // The "%20.20lf" form in which zoom, preview scale and splitter are stored.
    static std::string formatDouble(double value);

private:
    std::optional<PackageFiles::PlistDictionary> m_docPrefsDictionary;
    bool m_changesMade = false;
};

} // namespace VtEditor
