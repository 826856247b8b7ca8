// The small interfaces through which the timeline, the marker rail, the caption editor, the key
// handling of the platform window and the drag controller reach a project window. The main editor
// window implements every one of them; each caller holds a plain pointer that the window outlives.
// Main thread only.
#pragma once

#include "editor/core/dragndrop/DragObserver.h"

#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Media;
class Parametric;
class SafeRational;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace VtEditor {

class KeyEvent;
class Point;

// Converts a caption text between the model's rich text and a caption file's markup. The platform
// makes one for a caption file it can convert; whoever asked for it owns it.
class RTFHandler {
public:
    virtual ~RTFHandler() = default;
    virtual std::string modifyRTF(std::string const& text) = 0;
};

class CaptionLanguageSelector {
public:
    virtual ~CaptionLanguageSelector() = default;
    // The index of the chosen language, or -1 when the user cancels.
    virtual int selectLanguage(std::vector<std::string> const& languages) = 0;
};

class CaptionSettingsPresenter {
public:
    virtual ~CaptionSettingsPresenter() = default;
    virtual void presentCaptionSettings() = 0;
};

class CaptionEditorPositioner {
public:
    virtual ~CaptionEditorPositioner() = default;
    // Where the play button stands, in core global coordinates.
    virtual Point locationOfPlayButton() = 0;
};

class TOCEditorOpener {
public:
    virtual ~TOCEditorOpener() = default;
    virtual bool isTOCOpen() = 0;
    virtual void openTOC() = 0;
};

class CaptionEditorOpener {
public:
    virtual ~CaptionEditorOpener() = default;
    virtual bool isCaptionEditorOpen() = 0;
    virtual void openCaptionEditor() = 0;
    virtual void closeCaptionEditor() = 0;
};

class TOCEntryController {
public:
    virtual ~TOCEntryController() = default;
    virtual bool canAddTOCEntry() = 0;
    virtual void addTOCEntry() = 0;
    virtual bool canAddTOCEntryToMedia() = 0;
    virtual void addTOCEntryToMedia() = 0;
    virtual bool canAddTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) = 0;
    virtual void addTOCEntryToMedia(std::shared_ptr<VtMediaLib::Media> const& clip) = 0;
    // Opens an editor of the marker title at that time of the owner's marker parameter.
    virtual void promptForTOCEntryTitleAtTime(std::string const& title, VtMediaLib::SafeRational const& time,
                                              std::shared_ptr<VtMediaLib::Parametric const> owner,
                                              std::shared_ptr<VtMediaLib::Parameter<std::string>> marker) = 0;
    virtual void closeTOCEntryEditor() = 0;
};

class KeyHandler {
public:
    virtual ~KeyHandler() = default;
    // True when the key was used.
    virtual bool keyPressEvent(KeyEvent* event) = 0;
    virtual bool keyReleaseEvent(KeyEvent* event) = 0;
};

class RecorderActivator {
public:
    virtual ~RecorderActivator() = default;
    virtual void activateRecorder() = 0;
};

class SourceImporter {
public:
    virtual ~SourceImporter() = default;
    // False when the user chose no file or a file was left unimported.
    virtual bool importSourcesAskUser() = 0;
    // False when a file was left unimported; importedCount is the number of files imported.
    virtual bool importSources(std::vector<std::string> const& paths, int& importedCount) = 0;
};

// One export of a project window's project, run by the window with playback stopped and drags off.
class ExportHandler {
public:
    virtual ~ExportHandler() = default;
    // True when the export succeeded.
    virtual bool performExport() = 0;
};

} // namespace VtEditor
