// In-place text editing on the canvas: a hidden, focusable text view (1 x 1 at (0, -10000), its own
// undo off) that takes the keystrokes while the text of a callout or a text box is edited, keeps the
// text, the selection and the layout of the text as the canvas draws it, and writes every change of
// its text straight back to the model as a keyframe change of the clip's "text" parameter (the
// keyframe in force at the playhead). A typing run is one undo step; once the typing is all undone,
// Undo ends the editing and takes back the step before it (a new callout itself). Escape and
// Ctrl+Return (through the canvas controller) keep the text; a cancel puts the project's history back
// as it was when editing began, unless someone else changed the project meanwhile. The render object
// of the clip draws the selection and the caret. Lives in the canvas's overlay view; main thread only.
#pragma once

#include "editor/qt/documents/UndoAdapter.h"
#include "medialib/commands/CommandHistory.h"
#include "rendering/text/RtfReader.h"
#include "rendering/text/TextGeometry.h"

#include <QMenu>
#include <QTextEdit>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib {
class POTextEditable;
class Preview;
class SharedPlayheadData;
class TextLayout;
} // namespace VtRenderLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class MouseEvent;
class Point;
class PreviewMedia;
class PreviewMousePointTransformer;
class PreviewOverlayEventHandler;
class TextEditCommandObserver;
class TextParameterChangeObserver;
class TextParameterWatcher;

class CocoaPreviewTextEditor : public QTextEdit, public UndoAdapterObserver {
public:
    struct UndoRange {
        VtRenderLib::TextRange undoSelection;
        VtRenderLib::TextRange redoSelection;
    };

    explicit CocoaPreviewTextEditor(QWidget* parent);
    ~CocoaPreviewTextEditor() override;

    void setup(std::shared_ptr<ZuMediaLib::ZuProject> project, std::shared_ptr<VtRenderLib::Preview> preview,
               std::shared_ptr<PreviewMedia const> media,
               std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead, PreviewOverlayEventHandler* handler,
               PreviewMousePointTransformer* transformer);
    // Reads the clip's text; an unreadable RTF text throws std::runtime_error and editing does not
    // begin.
    void beginEditing(bool selectAll);
    void endEditing(bool cancelled);
    void informTextEditingOfShutdown() { m_shutdownInProgress = true; }
    bool isEditing() const { return m_commandObserver != nullptr; }

    // Points in the text area's coordinates (the canvas controller's text points).
    void textMousePressEvent(Point const& point, MouseEvent* event);
    void textMouseDragEvent(Point const& point);
    void textMouseUpEvent(Point const& point);

    // The text position under a point of the text area (y down from its top).
    std::size_t textPositionAt(double x, double y) const;
    VtRenderLib::TextRange selectedRange() const;
    void setSelectedRange(VtRenderLib::TextRange range);
    // The clip's text at the playhead as the model holds it (RTF).
    std::string clipText() const;
    // Ends the typing run: the next change is a new undo step.
    void endTypingRun();
    // What the next typed characters look like: the attributes set last, until the selection moves;
    // else those of the character before the caret (or the selection's first). Setting them ends
    // the typing run. The alignment is the text's own (one for all its paragraphs).
    VtRenderLib::RtfRun typingAttributes() const;
    void setTypingAttributes(VtRenderLib::RtfRun const& attributes);
    VtRenderLib::RtfAlignment typingAlignment() const;
    // The menu of a right-click at a window point (origin lower left) while editing: the text view's
    // own inside the clip's text area, the canvas menu outside it (none unless one is set).
    QMenu* menuForWindowPoint(Point const& windowPoint);
    void setCanvasContextMenu(QMenu* menu) { m_canvasContextMenu = menu; }
    // Undoes or redoes one step through the project, with the selection it had. With none of the
    // editing's own steps left to undo, Undo ends the editing and is the window's.
    void undoStep();
    void redoStep();

    // From the command observer.
    void undoItemAdded() override;
    void undoItemCombined() override;
    // The model's text changed (undo, redo, the inspector).
    void textChanged();
    // A drag began in the asset bin: while editing, the editing is committed and ends.
    void dragStarted();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void undoBeforeEditing();
    long long mediaTime() const;
    void updateTextStorage();
    void writeBack();
    void announceSelection();
    std::unique_ptr<VtRenderLib::TextLayout> fittedLayout() const;
    VtRenderLib::TextRange rangeFor(std::size_t from, std::size_t to) const;

    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    std::shared_ptr<PreviewMedia const> m_textPreviewMedia;
    std::shared_ptr<VtRenderLib::POTextEditable> m_poTextEditable;
    std::shared_ptr<VtRenderLib::Preview> m_preview;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> m_playheadData;
    std::size_t m_mousePressGlyphIndex = 0;
    int m_granularity = 0;
    bool m_unionSelection = false;
    VtRenderLib::TextRange m_pressSelection{0, 0};
    PreviewOverlayEventHandler* m_overlayEventHandler = nullptr;
    QMenu* m_canvasContextMenu = nullptr;
    std::unique_ptr<QMenu> m_textMenu;
    PreviewMousePointTransformer* m_previewMousePointTransformer = nullptr;
    std::unique_ptr<TextParameterWatcher> m_textObserver;
    VtRenderLib::TextRange m_selectedRange{0, 0};
    // The rich text shown, kept in step with the plain characters of the view.
    VtRenderLib::RtfDocument m_document;
    std::optional<VtRenderLib::RtfRun> m_typingAttributes;
    bool m_changingText = false;
    // While the editor writes a change: where, in the text before it, the characters it replaced end.
    std::optional<std::size_t> m_replacedEnd;
    bool m_shutdownInProgress = false;
    bool m_updating = false;
    std::size_t m_numberOfUndoCommands = 0;
    int m_numberOfCommandsExecuted = 0;
    std::unique_ptr<TextParameterChangeObserver> m_textParameterChangeObserver;
    std::shared_ptr<VtMediaLib::CommandHistoryState> m_preEditCommandHistoryState;
    std::shared_ptr<TextEditCommandObserver> m_commandObserver;
    std::vector<UndoRange> m_undoRangeStack;
    std::vector<UndoRange> m_redoRangeStack;
    int m_dragStartedRegistration = 0;
};

} // namespace VtEditor
