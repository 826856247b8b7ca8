/*
 * Edits one caption's rich text and turns keys, clipboard data and menu choices into calls on a
 * delegate, without which edits still work but go unreported. Text comes in by two routes: loading
 * swaps the document silently and empties its undo history, while pasting converts RTF to caption
 * text and replaces a range as one undoable step. The delegate must be set before keys or the
 * context menu can reach the shared undo manager. The duration commands are built once the view
 * sits in its window, and are taken down again with the view.
 */
#include "editor/qt/properties/Caption/CaptionEditorTextView.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/documents/UndoAdapter.h"
#include "editor/qt/util/AttributedStrings.h"
#include "editor/qt/util/LocalizedText.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/timeline/Timeline.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace VtEditor {

namespace {

// The RTF types a clipboard offers on this platform.
QString rtfFormatOf(QMimeData const* source) {
    // The order matters when both types are offered: text/rtf wins. An empty result means no RTF,
    // or no source at all.
    for (QString const& format : {QStringLiteral("text/rtf"), QStringLiteral("application/rtf")})
        if (source && source->hasFormat(format))
            return format;
    return QString();
}

} // namespace

CaptionEditorTextView::CaptionEditorTextView(QWidget* parent) : QTextEdit(parent) {
    setObjectName("CaptionEditorTextView");
    setAcceptRichText(true);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextEdit { background: transparent; color: white; }"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The signal also fires while a caption is being loaded; the flag keeps that from counting as
    // a user edit.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_loading && m_delegate)
            m_delegate->textDidChange();
    });
    connect(this, &QTextEdit::selectionChanged, this, [this] {
        if (m_delegate)
            m_delegate->textViewDidChangeSelection();
    });
    // The typing format can change while the cursor stays put, for example when bold is switched
    // on. It is reported as a selection change so that the delegate can refresh what depends on
    // the format at the cursor.
    connect(this, &QTextEdit::currentCharFormatChanged, this, [this](QTextCharFormat const&) {
        if (m_delegate)
            m_delegate->textViewDidChangeSelection();
    });
}

// The duration actions are children of the host window, not of this view, so they would outlive it
// if they were not deleted here.
CaptionEditorTextView::~CaptionEditorTextView() {
    cleanupMenus();
}

void CaptionEditorTextView::awakeFromNib(QMenu* editMenu) {
    // (No automatic spelling correction to turn off: the text edit has none.)
    m_editMenu = editMenu;
    // The view must already be inside its final window: the actions become children of that
    // window, and their shortcuts work there.
    QWidget* const host = window();
    auto const makeItem = [&](char const* title, char const* action, char const* shortcut, bool extend) {
        auto* item = new QAction(localizedText(title, "CaptionEditor"), host);
        item->setObjectName(QString::fromUtf8(action));
        item->setShortcut(QKeySequence(QString::fromUtf8(shortcut), QKeySequence::PortableText));
        item->setEnabled(true);
        // A shortcut can fire without the Edit menu having been opened, so the enabled state may
        // be out of date. The delegate is therefore asked again at the moment of triggering.
        connect(item, &QAction::triggered, this, [this, extend] {
            if (!m_delegate || !m_delegate->validateDurationItem(extend))
                return;
            if (extend)
                m_delegate->extendDuration();
            else
                m_delegate->shortenDuration();
        });
        host->addAction(item);
        return item;
    };
    m_extendItem = makeItem("Extend Duration", "extendDuration:", "Ctrl+]", true);
    m_shortenItem = makeItem("Shorten Duration", "shortenDuration:", "Ctrl+[", false);
    if (m_editMenu) {
        m_separator = m_editMenu->addSeparator();
        m_editMenu->addAction(m_extendItem);
        m_editMenu->addAction(m_shortenItem);
        // After the menu bar's own validation of the menu.
        connect(m_editMenu, &QMenu::aboutToShow, m_extendItem, [this] { validateDurationItems(); });
    }
    // Setting the current format replaces it whole, so the code starts from the existing one and
    // changes only the colour.
    QTextCharFormat typing = currentCharFormat();
    typing.setForeground(Qt::white);
    setCurrentCharFormat(typing);
}

void CaptionEditorTextView::cleanupMenus() {
    if (m_editMenu) {
        for (QAction* item : {m_separator.data(), m_extendItem.data(), m_shortenItem.data()})
            if (item)
                m_editMenu->removeAction(item);
    }
    // The guarded pointers turn null when the menu or the host window has already destroyed an
    // action, and also after these deletes, so nothing is deleted twice. Deleting the extend item
    // also ends the menu's aboutToShow connection, which uses it as context.
    delete m_separator.data();
    delete m_extendItem.data();
    delete m_shortenItem.data();
    m_editMenu = nullptr;
}

void CaptionEditorTextView::validateDurationItems() {
    if (!m_delegate)
        return;
    if (m_extendItem)
        m_extendItem->setEnabled(m_delegate->validateDurationItem(true));
    if (m_shortenItem)
        m_shortenItem->setEnabled(m_delegate->validateDurationItem(false));
}

void CaptionEditorTextView::setFontSize(int size) {
    QFont const arial(QStringLiteral("Arial"), size);
    // With a selection the text keeps its fonts, and only the size for later pastes changes.
    if (!textCursor().hasSelection()) {
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        // Merging a format that holds only font family and size leaves colour, bold and italic of
        // the existing characters alone.
        QTextCharFormat format;
        format.setFont(arial, QTextCharFormat::FontPropertiesSpecifiedOnly);
        format.setFontFamilies({QStringLiteral("Arial")});
        format.setFontPointSize(size);
        all.mergeCharFormat(format);
        QTextCharFormat typing = currentCharFormat();
        typing.setFontFamilies({QStringLiteral("Arial")});
        typing.setFontPointSize(size);
        // A merge can add or overwrite properties but not remove them, so underlining is cleared
        // on a copy of the typing format, which is then set whole.
        typing.clearProperty(QTextFormat::TextUnderlineStyle);
        typing.clearProperty(QTextFormat::FontUnderline);
        setCurrentCharFormat(typing);
    }
    m_fontSize = size;
}

void CaptionEditorTextView::loadDocument(QTextDocument const& text) {
    m_loading = true;
    QTextDocument* const own = document();
    // Switching undo off drops the document's recorded steps, so Undo cannot bring back the
    // previously loaded caption's text. It is switched on again only after the new text is in.
    own->setUndoRedoEnabled(false);
    QTextCursor cursor(own);
    cursor.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(&text));
    // An empty caption has no characters to take the colour from: what is typed into it is white.
    if (own->isEmpty()) {
        QTextCharFormat white;
        white.setForeground(Qt::white);
        cursor.setBlockCharFormat(white);
    }
    own->setUndoRedoEnabled(true);
    m_loading = false;
}

void CaptionEditorTextView::pasteRTF(std::string const& rtf, int start, int length) {
    QString const font =
        m_project
            ? QString::fromStdString(m_project->timeline()->captionAttributes()->fontNameAttr()->value())
            : QStringLiteral("Arial");
    // The size is the one last given to setFontSize, 18 until then. The result goes back to RTF
    // because the replacing step takes a string.
    std::unique_ptr<QTextDocument> const caption = captionTextFromStdString(rtf, m_fontSize, font);
    replaceCharactersInRange(start, length, stdStringWithRTF(*caption), 0, 0);
}

// The text document keeps the reverse step: its entry joins the editor's undo manager, so Undo gives
// the old text back and Redo the new one.
void CaptionEditorTextView::replaceCharactersInRange(int start, int length, std::string const& rtf,
                                                     int selectStart, int selectLength) {
    std::unique_ptr<QTextDocument> const text = attributedStringFromRTFString(rtf);
    QTextCursor cursor(document());
    // The range must lie within the document. Start 4 and length 5 select positions 4 to 9; length
    // 0 selects nothing, so the text is purely inserted.
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // The edit block joins the removal and the insertion, so a single Undo reverses both.
    cursor.beginEditBlock();
    // RTF that yields no document deletes the range instead of replacing it.
    if (text)
        cursor.insertFragment(QTextDocumentFragment(text.get()));
    else
        cursor.removeSelectedText();
    cursor.endEditBlock();
    setTextCursor(cursor);
    if (selectLength != 0) {
        // These positions count in the text as it stands after the replacement. Without a range to
        // select, the caret stays behind the inserted text.
        QTextCursor selection(document());
        selection.setPosition(selectStart);
        selection.setPosition(selectStart + selectLength, QTextCursor::KeepAnchor);
        setTextCursor(selection);
    }
    if (m_delegate)
        m_delegate->textDidChange();
}

// Traits are only added, never toggled: bold applied to bold text leaves it bold.
void CaptionEditorTextView::addFontTrait(FontTrait trait) {
    QTextCharFormat format;
    if (trait == FontTrait::Bold)
        format.setFontWeight(QFont::Bold);
    else
        format.setFontItalic(true);
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        mergeCurrentCharFormat(format);
        return;
    }
    cursor.beginEditBlock();
    cursor.mergeCharFormat(format);
    cursor.endEditBlock();
    if (m_delegate)
        m_delegate->textDidChange();
}

// RTF is accepted here in addition to what the base class takes; otherwise a clipboard holding
// nothing else could not be pasted.
bool CaptionEditorTextView::canInsertFromMimeData(QMimeData const* source) const {
    return !rtfFormatOf(source).isEmpty() || QTextEdit::canInsertFromMimeData(source);
}

void CaptionEditorTextView::insertFromMimeData(QMimeData const* source) {
    QString const rtf = rtfFormatOf(source);
    QTextCursor const cursor = textCursor();
    // RTF takes precedence over plain text. Other rich formats such as HTML are not inserted as
    // such: their plain text goes in with the current typing format.
    if (!rtf.isEmpty()) {
        QByteArray const data = source->data(rtf);
        pasteRTF(std::string(data.constData(), std::size_t(data.size())), cursor.selectionStart(),
                 cursor.selectionEnd() - cursor.selectionStart());
        return;
    }
    if (source && source->hasText())
        insertPlainText(source->text());
}

QMenu* CaptionEditorTextView::menuForEvent(QPoint const& position) {
    QMenu* const menu = createStandardContextMenu(position);
    // The loop runs over a copy of the action list, so removing items from the menu inside it does
    // not disturb it.
    for (QAction* item : menu->actions())
        if (item->menu()) {
            menu->removeAction(item);
        }
    // This follows the submenu removal, which can leave a separator last. Separators are
    // recognised by their empty text.
    while (!menu->actions().isEmpty() && menu->actions().last()->text().isEmpty())
        menu->removeAction(menu->actions().last());
    UndoAdapterUndoManager* const undo = m_delegate ? m_delegate->undoManagerForTextView() : nullptr;
    for (QAction* item : menu->actions()) {
        bool const isUndo = item->objectName() == QLatin1String("edit-undo");
        if (!isUndo && item->objectName() != QLatin1String("edit-redo"))
            continue;
        // The standard actions act on the text document's own undo stack; they are disconnected so
        // that one click does not undo in both places.
        item->disconnect();
        // Without a manager the item is disabled, so the handler below cannot be triggered with a
        // null pointer. The state is fixed when the menu is built.
        item->setEnabled(undo && (isUndo ? undo->canUndo() : undo->canRedo()));
        connect(item, &QAction::triggered, this, [undo, isUndo] {
            if (isUndo)
                undo->undo();
            else
                undo->redo();
        });
    }
    return menu;
}

void CaptionEditorTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* const menu = menuForEvent(event->pos());
    // The popup call returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool CaptionEditorTextView::validateMenuItem(std::string const& action) {
    // This is a list of exclusions: "outline:" is refused, while a name not listed here, even an
    // unknown one, is allowed.
    return action != "makeTextLarger:" && action != "outline:" && action != "copyFont:" &&
           action != "pasteFont:";
}

void CaptionEditorTextView::cancelOperation() {
    if (m_delegate)
        m_delegate->closeEditor();
}

void CaptionEditorTextView::endEditing(int movement) {
    if (m_delegate)
        m_delegate->textDidEndEditing(movement);
}

void CaptionEditorTextView::keyPressEvent(QKeyEvent* event) {
    UndoAdapterUndoManager* const undo = m_delegate ? m_delegate->undoManagerForTextView() : nullptr;
    // Undo and Redo are caught before the base class would apply them to the text document alone.
    // Without a manager they fall through to it.
    if (undo && event->matches(QKeySequence::Undo)) {
        undo->undo();
        return;
    }
    if (undo && event->matches(QKeySequence::Redo)) {
        undo->redo();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        cancelOperation();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        endEditing(ReturnTextMovement);
        return;
    case Qt::Key_Backtab:
        endEditing(BacktabTextMovement);
        return;
    case Qt::Key_Tab:
        // Shift-Tab may arrive as Backtab or as Tab with the Shift modifier; both give the same
        // movement.
        endEditing(event->modifiers() & Qt::ShiftModifier ? BacktabTextMovement : TabTextMovement);
        return;
    default:
        QTextEdit::keyPressEvent(event);
    }
}

} // namespace VtEditor
