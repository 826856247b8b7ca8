// The caption editor's text: a QTextEdit that holds the formatted text of the caption being edited.
// Pasted rich text is rebuilt as caption text in the project's caption font, typed text is white,
// Return, Tab and Shift-Tab end editing (the editor steps or plays) and Escape closes the editor.
// While it exists it adds the duration commands to the editor window's Edit menu (found by its object
// name) and to its own window, where their shortcuts work. Its delegate is the caption editor, which
// also gives it the undo manager that its own edits join. Main thread only.
#pragma once

#include <QPointer>
#include <QTextEdit>
#include <memory>
#include <string>

class QAction;
class QMenu;

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class UndoAdapterUndoManager;

// How editing ended, as the text system codes it.
enum CaptionTextMovement { ReturnTextMovement = 16, TabTextMovement = 17, BacktabTextMovement = 18 };

class CaptionEditorTextViewDelegate {
public:
    virtual ~CaptionEditorTextViewDelegate() = default;
    virtual void textDidChange() = 0;
    virtual void textDidEndEditing(int movement) = 0;
    virtual void textViewDidChangeSelection() = 0;
    virtual void closeEditor() = 0;
    virtual UndoAdapterUndoManager* undoManagerForTextView() = 0;
    virtual void extendDuration() = 0;
    virtual void shortenDuration() = 0;
    // Whether the Edit menu's duration item may run now.
    virtual bool validateDurationItem(bool extend) = 0;
};

class CaptionEditorTextView : public QTextEdit {
public:
    explicit CaptionEditorTextView(QWidget* parent = nullptr);
    ~CaptionEditorTextView() override;

    void setDelegate(CaptionEditorTextViewDelegate* delegate) { m_delegate = delegate; }
    CaptionEditorTextViewDelegate* delegate() const { return m_delegate; }

    // Sets the view up: the typing colour, and the duration items appended to the Edit menu (none
    // without one) and added to the view's window.
    void awakeFromNib(QMenu* editMenu);
    void setProject(std::shared_ptr<ZuMediaLib::ZuProject> project) { m_project = std::move(project); }
    // Arial at the size for an empty text; the size pasted text gets.
    void setFontSize(int size);
    int fontSize() const { return m_fontSize; }
    // Takes the duration items out of the Edit menu again; a second call changes nothing.
    void cleanupMenus();
    // Enables the duration items as the delegate says.
    void validateDurationItems();
    QAction* extendItem() const { return m_extendItem; }
    QAction* shortenItem() const { return m_shortenItem; }

    // Replaces the whole text without an undo entry and without telling the delegate.
    void loadDocument(QTextDocument const& text);

    // A font trait the text takes, as the font panel and a Format menu ask for it.
    enum class FontTrait { Bold, Italic };
    // Gives the selected characters the trait, as one step of the editor's Undo, and tells the
    // delegate; without a selection, what is typed next takes it.
    void addFontTrait(FontTrait trait);

    // Pastes RTF data over the range, rebuilt as caption text in the project's caption font.
    void pasteRTF(std::string const& rtf, int start, int length);
    // Replaces the range by the RTF text as one undo step of the view's undo manager, then selects
    // the given range when it is not empty.
    void replaceCharactersInRange(int start, int length, std::string const& rtf, int selectStart,
                                  int selectLength);
    // The context menu for a point of the view: the standard one without submenus and without a
    // separator at its end; undo and redo go through the editor's undo manager. The caller owns it.
    QMenu* menuForEvent(QPoint const& position);
    // Whether an action of that name may run while the text has the focus.
    static bool validateMenuItem(std::string const& action);
    // Escape.
    void cancelOperation();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(QMimeData const* source) const override;
    void insertFromMimeData(QMimeData const* source) override;

private:
    void endEditing(int movement);

    CaptionEditorTextViewDelegate* m_delegate = nullptr;
    QPointer<QMenu> m_editMenu;
    QPointer<QAction> m_separator;
    QPointer<QAction> m_shortenItem;
    QPointer<QAction> m_extendItem;
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    int m_fontSize = 18;
    bool m_loading = false;
};

} // namespace VtEditor
