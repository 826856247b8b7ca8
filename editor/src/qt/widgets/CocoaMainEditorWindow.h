// The Qt half of one project's editor window: at once the core's `MainEditorWindow` and the
// `CocoaWidget` whose view fills the central area of the document's Qt window. It answers every
// operation the core leaves to the platform: the import dialog and its error report, Save Frame,
// the entry points of the export and sharing flows, the marker title prompt, the caption settings
// and caption language choice, the document's edited mark, the recorder window and the preferences
// the core asks for. The document makes one for its window, then calls configure; it gives it up
// through the widget use count. Main thread only.
#pragma once

#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/datatypes/SafeRational.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMessageBox;

namespace VtEditor {

class CocoaProducer;
class CocoaProgressWidget;
class Exporter;
class TOCEntryEditor;
class VeltranoZuMainEditorWindow;

class CocoaMainEditorWindow : public MainEditorWindow, public virtual CocoaWidget {
public:
    // The start of one export or sharing flow: it reports its progress to the widget and calls the
    // end function with its result when it is over (at once when it cannot start).
    using ExportFlow = std::function<void(CocoaProgressWidget* progress, std::function<void(bool)> onEnd)>;

    // Puts the new widget's view into the window as its content and hands the window this editor's
    // keys.
    explicit CocoaMainEditorWindow(VeltranoZuMainEditorWindow* window);
    ~CocoaMainEditorWindow() override;

    // Null once the Qt window is gone.
    VeltranoZuMainEditorWindow* window() const { return m_window.data(); }
    static CocoaWidgetView* viewForWidget(Widget* widget);
    double heightOfStatusBar() const;

    // The document saved the project: from now on the document is clean exactly while the
    // project's history stands where it stands now.
    void documentSaved();
    bool isAtSavedHistoryState() const;
    // The project shown is not the saved document (recovered autosaved changes): the document counts
    // as changed, whatever is undone, until it is saved.
    void markOpenedWithUnsavedChanges();

    // Export: stops playback, disables drags in the window and starts the flow with a progress
    // window; the flow's end function ends the export. A flow that throws ends the export at once
    // (drags back, progress window gone) and the exception goes on to the caller.
    void beginExport(ExportFlow const& flow);
    // An export flow runs, from its first dialog until its end function (a second waits for its end).
    bool hasExportFlow() const { return m_progressWidget != nullptr; }
    // A flow runs and its work is not over: the outcome it shows once its file is written is no export.
    bool isExporting() const;
    CocoaProgressWidget* progressWidget() const { return m_progressWidget; }
    // The window's one producer, made on first use, and the exporter of the running flow.
    CocoaProducer* producer();
    Exporter* currentExporter() const { return m_exporter.get(); }

    // The marker title prompt's handler: true after every change of the text, false when it closes.
    void tocDialogChanged(VtMediaLib::SafeRational const& time,
                          std::shared_ptr<VtMediaLib::Parametric const> owner,
                          std::shared_ptr<VtMediaLib::Parameter<std::string>> marker, bool changed);
    TOCEntryEditor* tocEntryEditor() const { return m_tocEntryEditor.data(); }

    // The text of the import error report for these paths (the first 20 names, then "    ...").
    static std::string unsupportedImportReport(std::vector<std::string> const& paths);
    // Writes an upright frame (rows top first, B, G, R, A bytes) as an opaque PNG: into a temporary
    // file beside the target that replaces it only once complete, so a failure leaves nothing new
    // there. False when it could not be written.
    static bool writeFramePNG(unsigned char const* pixels, int width, int height, std::string const& path);

    // Widget
    std::string widgetType() override;

    // Platform operations of the core.
    void addSourceBinSentries() override;
    void saveFrameAs() override;
    void shareToSharevale() override;
    void shareToPellux() override;
    void shareToYouTube() override;
    void shareToITunes() override;
    bool exportCaptions() override;
    bool exportAudioForCaptioning() override;
    bool exportWithSimpleDialog() override;
    bool exportWithAdvancedDialog() override;
    RTFHandler* createRTFHandlerForCaptionFile(std::string const& path) override;
    void postConfigure() override;
    bool presentImportSourcesDialog(std::vector<std::string>& paths) override;
    void reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) override;
    void reportPartlyReadCaptionFile(std::string const& path, int skipped,
                                     std::string const& firstSkipped) override;
    bool showRecorderUI() override;
    std::string defaultMediaPath() override;
    void addDefaultExtensions(std::vector<std::string>& extensions) override;
    double canvasWidthPreference() override;
    double canvasHeightPreference() override;
    bool snappingEnabledPreference() override;
    void setDocumentEdited(bool edited) override;
    void exportEnded(bool succeeded) override;
    void promptForTOCEntryTitleAtTime(std::string const& title, VtMediaLib::SafeRational const& time,
                                      std::shared_ptr<VtMediaLib::Parametric const> owner,
                                      std::shared_ptr<VtMediaLib::Parameter<std::string>> marker) override;
    void closeTOCEntryEditor() override;
    void presentCaptionSettings() override;
    int selectLanguage(std::vector<std::string> const& languages) override;

private:
    // The frame under the playhead at the canvas size, upright; empty when there is none to take.
    bool renderFrameAtPlayhead(std::vector<unsigned char>& pixels, int& width, int& height);
    void alertFrameNotSaved(std::string const& path);

    QPointer<VeltranoZuMainEditorWindow> m_window;
    CocoaProgressWidget* m_progressWidget = nullptr;
    QPointer<TOCEntryEditor> m_tocEntryEditor;
    // The next title change of the open prompt joins the undo step of the one before.
    bool m_shouldCombineTitleEdits = false;
    // Where the project's history stood at the last save (or when the window was configured).
    VtMediaLib::CommandHistoryState m_savedHistoryState;
    bool m_openedWithUnsavedChanges = false;
    // --- export flows ---
    // Starts the flow of the exporter as the window's export.
    bool runExporter(std::shared_ptr<Exporter> exporter);
    std::unique_ptr<CocoaProducer> m_producer;
    std::shared_ptr<Exporter> m_exporter;
    // --- end export flows ---
};

} // namespace VtEditor
