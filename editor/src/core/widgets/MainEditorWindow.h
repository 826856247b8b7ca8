// The root of the editor of one open project: a widget of the editor's tree (the window's content)
// that owns everything the project window shows and controls. It builds the widget tree through the
// widget factory, owns the controllers of the timeline and the canvas, the selection, the shared
// playhead and play state and the view flags through which controllers and widgets stay in step.
// Everything that needs the window system is a pure virtual operation of the platform's subclass.
// One per open project document; the document constructs the platform subclass, then calls
// configure once. Main thread only, except observerUpdate, which re-posts itself to the main thread.
#pragma once

#include "editor/core/project/SharedProjectViewState.h"
#include "editor/core/widgets/MainEditorWindowInterfaces.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/SegmentedButtonWidget.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/datatypes/Observer.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VtMediaLib {
class Action;
class CommandHistory;
class SubObserverBase;
} // namespace VtMediaLib

namespace VtRenderLib {
class Preview;
class RenderQueue;
class SharedPlayheadData;
class SharedPlayState;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AbstractEditorObjectFactory;
class AbstractWidgetFactory;
class ButtonWidget;
class EditDelegate;
class EditorViewData;
class ExecutionGuard;
class ExportHandler;
class FrameBackgroundEnforcer;
class ImageButtonWidget;
class PlaybackStopper;
class PopUpButtonWidget;
class PreviewWidget;
class PropertiesWidget;
class RTFHandler;
class SliderWidget;
class SplitterWidget;
class TimelineController;
class TimelineWidget;
class ViewDelegate;
class ZuSelectedObjects;

class MainEditorWindow : public virtual Widget,
                         public SegmentedButtonListener,
                         public ResizeEventHandler,
                         public SourceImporter,
                         public RecorderActivator,
                         public KeyHandler,
                         public ProjectViewController,
                         public TOCEntryController,
                         public VtMediaLib::Observer,
                         public DragObserver,
                         public CaptionEditorOpener,
                         public TOCEditorOpener,
                         public CaptionEditorPositioner,
                         public CaptionSettingsPresenter,
                         public CaptionLanguageSelector {
public:
    explicit MainEditorWindow(AbstractEditorObjectFactory* factory);
    ~MainEditorWindow() override;
    MainEditorWindow(MainEditorWindow const&) = delete;
    MainEditorWindow& operator=(MainEditorWindow const&) = delete;

    // ===== Construction, configuration, model watching =============================================
    // Builds the window for the project; called once by the document.
    virtual void configure(std::shared_ptr<ZuMediaLib::ZuProject> project);
    virtual AbstractEditorObjectFactory* objectFactory() const { return m_factory; }
    std::string widgetType() const override;
    void observerUpdate() override;
    void commandExecuted(std::shared_ptr<VtMediaLib::CommandHistory const> history);
    void setIsSnappingEnabled(bool enabled);
    bool isSnappingEnabled() const { return m_snappingEnabled; }
    std::shared_ptr<ZuMediaLib::ZuProject> project() const { return m_project; }
    int undoStackBase() const { return m_undoStackBase; }
    // True when the timeline had an end time after the last command.
    bool timelineHasContent() const { return m_timelineHasContent; }

    // ===== Platform operations (the native window implements them) ===================================
    virtual void addSourceBinSentries() = 0;
    virtual void saveFrameAs() = 0;
    virtual void shareToSharevale() = 0;
    virtual void shareToPellux() = 0;
    virtual void shareToYouTube() = 0;
    virtual void shareToITunes() = 0;
    virtual bool exportCaptions() = 0;
    virtual bool exportAudioForCaptioning() = 0;
    virtual bool exportWithSimpleDialog() = 0;
    virtual bool exportWithAdvancedDialog() = 0;
    // A converter of a caption file the platform can read, owned by the caller; null for other files.
    virtual RTFHandler* createRTFHandlerForCaptionFile(std::string const& path) = 0;
    virtual void postConfigure() = 0;
    virtual bool presentImportSourcesDialog(std::vector<std::string>& paths) = 0;
    virtual void reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) = 0;
    virtual bool showRecorderUI() = 0;
    virtual std::string defaultMediaPath() = 0;
    virtual void addDefaultExtensions(std::vector<std::string>& extensions) = 0;
    virtual double canvasWidthPreference() = 0;
    virtual double canvasHeightPreference() = 0;
    virtual bool snappingEnabledPreference() = 0;
    virtual void setDocumentEdited(bool edited) = 0;
    virtual void exportEnded(bool succeeded) = 0;

    // ===== Toolbar and layout =========================================================================
    // (declarations of the layout and toolbar operations)

    // ===== Transport, keyboard and navigation =========================================================
    // (declarations of the transport operations)

    // ===== Importing and placing media ================================================================
    // (declarations of the import operations)

    // ===== Operations on the selection ================================================================
    // (declarations of the selection operations)

    // ===== Markers, captions, panels and view state ===================================================
    // (declarations of the marker, caption, panel and view-state operations)

protected:
    AbstractEditorObjectFactory* m_factory;
    std::shared_ptr<ExecutionGuard> m_guard;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<ZuSelectedObjects> m_selection;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::shared_ptr<VtRenderLib::SharedPlayState> m_playState;

    // ----- members of the construction and configuration ---------------------------------------------
    bool m_snappingEnabled = false;
    bool m_timelineHasContent = false;
    int m_undoStackBase = 0;

    // ----- members of the toolbar and layout ---------------------------------------------------------

    // ----- members of the transport, keyboard and navigation ----------------------------------------

    // ----- members of importing and placing media -----------------------------------------------------

    // ----- members of the operations on the selection ------------------------------------------------

    // ----- members of markers, captions, panels and view state ----------------------------------------
};

} // namespace VtEditor
