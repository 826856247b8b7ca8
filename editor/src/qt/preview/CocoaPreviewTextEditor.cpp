/*
 * Edits the text of a clip through a plain QTextEdit, while the formatting is kept beside it in
 * `m_document`, as runs over the bytes of its UTF-8 text. Typing reaches `writeBack`, which finds
 * the stretch that changed, adjusts the document and sends it to the clip as RTF through a
 * command. A change made elsewhere comes back through the watcher to `textChanged`, which refills
 * the widget. `setup` binds the clip and must come before `beginEditing`; `endEditing` then
 * settles the project's command history. Clicks and drags arrive as canvas points and become
 * character positions by laying the text out.
 */
#include "editor/qt/preview/CocoaPreviewTextEditor.h"

#include "actionlib/ZuProject.h"
#include "editor/core/datatypes/Point.h"
#include "editor/core/datatypes/Size.h"
#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"
#include "editor/core/eventhandlers/MouseEvent.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/preview/PreviewMousePointTransformer.h"
#include "editor/core/preview/PreviewOverlayEventHandler.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/preview/CanvasTextAccess.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/Observable.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualMedia.h"
#include "rendering/callouts/POTextEditable.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/platform/AttributedString.h"
#include "rendering/platform/TextLayout.h"
#include "rendering/text/RtfWriter.h"
#include "rendering/text/TextRender.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace VtEditor {

// Calls the editor at every change of the clip's text parameter while it lives.
class TextParameterWatcher : public VtMediaLib::Observer {
public:
    // Attached from construction to destruction; a null observable makes a watcher that does
    // nothing. The editor is a plain pointer and must outlive the watcher, which it does by
    // holding it in `m_textObserver`.
    TextParameterWatcher(std::shared_ptr<VtMediaLib::Observable const> observable,
                         CocoaPreviewTextEditor* editor)
        : m_observable(std::move(observable)), m_editor(editor) {
        if (m_observable)
            m_observable->attach(this);
    }
    ~TextParameterWatcher() override {
        if (m_observable)
            m_observable->detach(this);
    }
    // Not copyable: a copy would never have been attached, yet its destructor would detach it.
    TextParameterWatcher(TextParameterWatcher const&) = delete;
    TextParameterWatcher& operator=(TextParameterWatcher const&) = delete;
    void observerUpdate() override { m_editor->textChanged(); }

private:
    std::shared_ptr<VtMediaLib::Observable const> m_observable;
    CocoaPreviewTextEditor* m_editor;
};

namespace {

// The inspector's text objects follow the editing through these, on the default notification centre
// with the editor (as its QObject) as object; the selection's range is the editor's selectedRange().
void postFromTextEditor(char const* name, CocoaPreviewTextEditor const* editor) {
    DefaultNotificationCenter::instance().post(name, static_cast<QObject const*>(editor));
}

// The byte offset of a UTF-16 position in UTF-8 text.
std::size_t byteOffset(QString const& text, int position) {
    // Qt counts UTF-16 units and the runs count UTF-8 bytes: in "aé" position 2 is byte 3.
    return static_cast<std::size_t>(text.left(position).toUtf8().size());
}

// The runs of a document after bytes [begin, end) were replaced by `inserted` bytes: inserted
// characters take the attributes of the run they are typed into (the one before them).
void replaceBytes(VtRenderLib::RtfDocument& document, std::size_t begin, std::size_t end,
                  std::size_t inserted) {
    std::ptrdiff_t const delta =
        static_cast<std::ptrdiff_t>(inserted) - static_cast<std::ptrdiff_t>(end - begin);
    std::vector<VtRenderLib::RtfRun> runs;
    bool grown = false;
    for (VtRenderLib::RtfRun run : document.runs) {
        auto map = [&](std::size_t offset, bool isEnd) -> std::size_t {
            if (offset < begin || (offset == begin && !isEnd))
                return offset;
            if (offset <= end)
                return begin;
            return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset) + delta);
        };
        std::size_t const newBegin = map(run.begin, false);
        std::size_t newEnd = map(run.end, true);
        if (!grown && run.begin <= begin && begin <= run.end &&
            (run.begin < begin || begin == 0 || run.end > begin)) {
            newEnd += inserted;
            grown = true;
        }
        run.begin = newBegin;
        run.end = newEnd;
        if (run.end > run.begin)
            runs.push_back(run);
    }
    // No run took the inserted bytes, as in a document without runs. They get a run of their own
    // with the attributes of the last run, or default ones: "é" typed into an empty document gives
    // the run [0, 2).
    if (!grown && inserted > 0) {
        VtRenderLib::RtfRun run = document.runs.empty() ? VtRenderLib::RtfRun{} : document.runs.back();
        run.begin = begin;
        run.end = begin + inserted;
        runs.push_back(run);
        std::sort(runs.begin(), runs.end(), [](auto const& a, auto const& b) { return a.begin < b.begin; });
    }
    document.runs = std::move(runs);
}

// Bytes [begin, end) of the document take the attributes: the runs over them are cut out and one run
// of those attributes takes their place.
void giveTypingAttributes(VtRenderLib::RtfDocument& document, std::size_t begin, std::size_t end,
                          VtRenderLib::RtfRun attributes) {
    std::vector<VtRenderLib::RtfRun> runs;
    // A run that reaches past both ends is split: cutting [4, 6) out of [0, 10) leaves [0, 4) and
    // [6, 10), and the new run fills the gap. A run wholly inside the stretch disappears.
    for (VtRenderLib::RtfRun const& run : document.runs) {
        if (run.end <= begin || run.begin >= end) {
            runs.push_back(run);
            continue;
        }
        if (run.begin < begin) {
            VtRenderLib::RtfRun before = run;
            before.end = begin;
            runs.push_back(before);
        }
        if (run.end > end) {
            VtRenderLib::RtfRun after = run;
            after.begin = end;
            runs.push_back(after);
        }
    }
    attributes.begin = begin;
    attributes.end = end;
    runs.push_back(attributes);
    // The new run was appended last, so the order by begin has to be made again.
    std::sort(runs.begin(), runs.end(), [](auto const& a, auto const& b) { return a.begin < b.begin; });
    document.runs = std::move(runs);
}

} // namespace

CocoaPreviewTextEditor::CocoaPreviewTextEditor(QWidget* parent) : QTextEdit(parent) {
    setObjectName("CocoaPreviewTextEditor");
    // Only characters are read back from the widget, so pasted formatting would be shown but never
    // reach the clip.
    setAcceptRichText(false);
    // Undo goes through the project's command history; a second stack in the widget would run
    // beside it and disagree with it.
    setUndoRedoEnabled(false);
    setFrameStyle(0);
    setFocusPolicy(Qt::StrongFocus);
    // These signals also come when the code itself fills the widget, so both handlers return early
    // while `m_updating` is set.
    QObject::connect(document(), &QTextDocument::contentsChanged, this, [this] { writeBack(); });
    QObject::connect(this, &QTextEdit::cursorPositionChanged, this, [this] { announceSelection(); });
    QObject::connect(this, &QTextEdit::selectionChanged, this, [this] { announceSelection(); });
    m_dragStartedRegistration = DefaultNotificationCenter::instance().addObserver(
        AssetBinController::dragStartedNotification, nullptr, [this](void const*) { dragStarted(); });
}

CocoaPreviewTextEditor::~CocoaPreviewTextEditor() {
    // The registered callback captures `this`, so it has to go with the editor.
    DefaultNotificationCenter::instance().removeObserver(m_dragStartedRegistration);
}

// An asset dragged out of the bin is bound for the timeline or the canvas: the text is kept and the
// editing ends first, as Ctrl+Return ends it, through the window's key handling.
void CocoaPreviewTextEditor::dragStarted() {
    if (!isEditing())
        return;
    // `keyPressEvent` ignores this combination, and Qt then offers an ignored key to the parent
    // widgets, so the editing ends on the same path as with a real key press.
    QKeyEvent commit(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier, QStringLiteral("\r"));
    QApplication::sendEvent(this, &commit);
}

// Binds the editor to one clip without beginning to edit. `media` must not be null, as it is used
// at once. A null `preview` leaves no rendered text to show the selection in, a null `playhead`
// counts as time 0, and `handler` and `transformer` are tested before they are used.
void CocoaPreviewTextEditor::setup(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                   std::shared_ptr<VtRenderLib::Preview> preview,
                                   std::shared_ptr<PreviewMedia const> media,
                                   std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                   PreviewOverlayEventHandler* handler,
                                   PreviewMousePointTransformer* transformer) {
    m_shutdownInProgress = false;
    m_project = std::move(project);
    m_preview = std::move(preview);
    m_textPreviewMedia = std::move(media);
    m_playheadData = std::move(playhead);
    // The former watcher detaches here, so that a change of the clip edited before no longer
    // reaches `textChanged`.
    m_textObserver.reset();
    ObservableTextGetter observable;
    m_textPreviewMedia->media()->receiveDispatcher(&observable);
    m_textObserver = std::make_unique<TextParameterWatcher>(observable.m_observable, this);
    // Cleared first, so that a clip the preview does not render leaves it null instead of keeping
    // the former clip's text object.
    m_poTextEditable.reset();
    if (m_preview)
        if (auto const rendered = m_preview->findVisualMediaforMedia(m_textPreviewMedia->media()))
            m_poTextEditable = rendered->editableText();
    m_overlayEventHandler = handler;
    m_previewMousePointTransformer = transformer;
    setUndoRedoEnabled(false);
}

// The playhead relative to the clip's start on the track: playhead 500 and start 200 give 300. It
// is not held to the clip's range, so it is negative while the playhead stands before the clip.
long long CocoaPreviewTextEditor::mediaTime() const {
    long long const playhead = m_playheadData ? m_playheadData->playheadTime() : 0;
    return playhead - m_textPreviewMedia->trackStartTime();
}

std::string CocoaPreviewTextEditor::clipText() const {
    TextGetter getter(m_textPreviewMedia, mediaTime(), nullptr);
    m_textPreviewMedia->media()->receiveDispatcher(&getter);
    return getter.m_rtf;
}

void CocoaPreviewTextEditor::beginEditing(bool selectAll) {
    if (!m_project || !m_textPreviewMedia)
        return;
    // Read first: a text that does not read begins no editing at all.
    auto changes = std::make_unique<TextParameterChangeObserver>();
    TextGetter getter(m_textPreviewMedia, mediaTime(), changes.get());
    m_textPreviewMedia->media()->receiveDispatcher(&getter);
    m_numberOfUndoCommands = m_project->commandHistory()->numUndoCommands();
    m_numberOfCommandsExecuted = 0;
    m_textParameterChangeObserver = std::move(changes);
    // The history as it was before the first keystroke, to which a cancelled `endEditing` returns.
    m_preEditCommandHistoryState =
        std::make_shared<VtMediaLib::CommandHistoryState>(m_project->commandState());
    m_undoRangeStack.clear();
    m_redoRangeStack.clear();
    m_commandObserver = std::make_shared<TextEditCommandObserver>(m_project, this);
    // A clip that yields no document is edited as an empty text with no runs.
    m_document = getter.m_outString.value_or(VtRenderLib::RtfDocument{});
    updateTextStorage();
    // Counted in UTF-16 units, as the text cursor counts, not in the bytes of the document's runs.
    auto const length = static_cast<std::size_t>(toPlainText().size());
    // Without `selectAll` the last selection is taken up again if it still fits the text. It has
    // survived the refill above because `announceSelection` returns while `m_updating` is set.
    if (selectAll)
        setSelectedRange({0, length});
    else if (m_selectedRange.end() <= length)
        setSelectedRange(m_selectedRange);
    if (m_poTextEditable)
        m_poTextEditable->setDrawSelection(true);
    postFromTextEditor("KryTextEditingModeBeginNotification", this);
    // Called once more by hand: when the selection set above equals the one already there, Qt
    // sends no signal and nobody would be told.
    announceSelection();
}

void CocoaPreviewTextEditor::updateTextStorage() {
    // setPlainText fires the same signals as typing. Without the flag `writeBack` would take the
    // refill for an edit and send it back to the clip as a command.
    m_updating = true;
    setPlainText(QString::fromStdString(m_document.text));
    m_updating = false;
}

VtRenderLib::TextRange CocoaPreviewTextEditor::selectedRange() const {
    // The location is the smaller end, whichever end the caret is at, so the direction of a
    // selection is lost here.
    QTextCursor const cursor = textCursor();
    auto const start = static_cast<std::size_t>(cursor.selectionStart());
    return {start, static_cast<std::size_t>(cursor.selectionEnd()) - start};
}

void CocoaPreviewTextEditor::setSelectedRange(VtRenderLib::TextRange range) {
    // Both ends are held to the text: location 3 and length 10 in a text of five characters select
    // 3 to 5. The caret ends up at the end of the range.
    QTextCursor cursor = textCursor();
    int const length = static_cast<int>(toPlainText().size());
    cursor.setPosition(std::min(static_cast<int>(range.location), length));
    cursor.setPosition(std::min(static_cast<int>(range.end()), length), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void CocoaPreviewTextEditor::announceSelection() {
    if (m_updating)
        return;
    VtRenderLib::TextRange const range = selectedRange();
    // A selection moved over the same text types with the attributes of the text it lies in again;
    // typing keeps the attributes it types with.
    if (range != m_selectedRange && toPlainText() == QString::fromStdString(m_document.text))
        m_typingAttributes.reset();
    // Stored outside of editing too, and only after the comparison above, which needs the former
    // range.
    m_selectedRange = range;
    if (m_poTextEditable && isEditing())
        m_poTextEditable->setSelectedRange(m_selectedRange);
    if (isEditing())
        postFromTextEditor("KryTextSelectionChangedNotification", this);
    if (parentWidget())
        parentWidget()->update();
}

// Every change of the characters becomes a change of the clip's text, at once.
void CocoaPreviewTextEditor::writeBack() {
    if (m_updating || !isEditing())
        return;
    // The document still holds the text before the edit, so comparing it with the widget gives the
    // changed stretch. From "hello" to "help" the common prefix is 3 and the common suffix 0:
    // bytes 3 to 5, "lo", give way to "p".
    QString const before = QString::fromStdString(m_document.text);
    QString const after = toPlainText();
    int prefix = 0;
    int const shortest = static_cast<int>(std::min(before.size(), after.size()));
    while (prefix < shortest && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    // The suffix must not run into the prefix. From "aa" to "aaa" the prefix already takes both
    // letters, which leaves a suffix of 0 and one inserted "a"; without the bound the same letters
    // would be counted twice.
    while (suffix < shortest - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // Measured in the old text, because the runs still describe that one.
    std::size_t const begin = byteOffset(before, prefix);
    std::size_t const end = byteOffset(before, static_cast<int>(before.size()) - suffix);
    QByteArray const inserted = after.mid(prefix, after.size() - suffix - prefix).toUtf8();
    replaceBytes(m_document, begin, end, static_cast<std::size_t>(inserted.size()));
    m_document.text = after.toStdString();
    // Attributes chosen for typing replace those the inserted characters would inherit. A pure
    // deletion inserts nothing and leaves the runs without them.
    if (m_typingAttributes && !inserted.isEmpty())
        giveTypingAttributes(m_document, begin, begin + static_cast<std::size_t>(inserted.size()),
                             *m_typingAttributes);
    std::string const rtf = VtRenderLib::RtfWriter::write(m_document);
    // The command changes the parameter the watcher observes. With the flag set `textChanged`
    // returns, so the widget is not refilled in the middle of a keystroke.
    m_changingText = true;
    // Where the replaced text ended, in UTF-16 units, for `undoItemAdded`. Typing over "cd" in
    // "abcdef" leaves the suffix "ef", and 6 - 2 = 4 is the place right after "cd".
    m_replacedEnd = static_cast<std::size_t>(before.size() - suffix);
    // A failure is logged and goes no further, since this runs inside a Qt signal and the two
    // members set above must be cleared in either case.
    try {
        TextSetter setter(m_commandObserver, &rtf, mediaTime());
        m_textPreviewMedia->media()->receiveDispatcher(&setter);
    } catch (std::exception const& error) {
        VtLog::error("CocoaPreviewTextEditor: the text change failed: ", error.what());
    }
    m_replacedEnd.reset();
    m_changingText = false;
    ++m_numberOfCommandsExecuted;
}

void CocoaPreviewTextEditor::textChanged() {
    // Takes in changes that did not come from the keyboard here. Undo and redo belong to them:
    // `undoStep` and `redoStep` only change the project, and the widget gets its text through this
    // method.
    if (!isEditing() || m_changingText)
        return;
    // Read before the refill, which moves the cursor.
    VtRenderLib::TextRange const selection = selectedRange();
    TextGetter getter(m_textPreviewMedia, mediaTime(), nullptr);
    try {
        m_textPreviewMedia->media()->receiveDispatcher(&getter);
    } catch (std::runtime_error const& error) {
        // The widget and the document keep the text they had when the clip's text does not read.
        VtLog::error(error.what());
        return;
    }
    m_document = getter.m_outString.value_or(VtRenderLib::RtfDocument{});
    updateTextStorage();
    // A selection that reaches past the new text is dropped, not shortened; the caret then stays
    // where the refill left it.
    if (selection.end() <= static_cast<std::size_t>(toPlainText().size()))
        setSelectedRange(selection);
}

VtRenderLib::RtfRun CocoaPreviewTextEditor::typingAttributes() const {
    if (m_typingAttributes)
        return *m_typingAttributes;
    // Those of the character before the caret or the selection's first, else of the text's first.
    VtRenderLib::TextRange const range = selectedRange();
    QString const text = QString::fromStdString(m_document.text);
    int const position = static_cast<int>(range.location);
    std::size_t const at = byteOffset(text, range.length == 0 && position > 0 ? position - 1 : position);
    VtRenderLib::RtfRun const* found = nullptr;
    for (VtRenderLib::RtfRun const& run : m_document.runs) {
        if (run.begin <= at && at < run.end) {
            found = &run;
            break;
        }
    }
    // No run covers the byte. At the end of the text the last run serves, elsewhere the first, and
    // a document without runs gives default attributes.
    if (!found && !m_document.runs.empty())
        found = at >= m_document.text.size() ? &m_document.runs.back() : &m_document.runs.front();
    VtRenderLib::RtfRun attributes = found ? *found : VtRenderLib::RtfRun{};
    // Only the attributes matter to the caller; `giveTypingAttributes` sets the range when they
    // are applied.
    attributes.begin = 0;
    attributes.end = 0;
    return attributes;
}

void CocoaPreviewTextEditor::setTypingAttributes(VtRenderLib::RtfRun const& attributes) {
    // Held until the selection moves over unchanged text, where `announceSelection` drops them.
    m_typingAttributes = attributes;
    // New attributes start a new undo step with the next character.
    endTypingRun();
}

VtRenderLib::RtfAlignment CocoaPreviewTextEditor::typingAlignment() const {
    return m_document.alignment;
}

void CocoaPreviewTextEditor::endTypingRun() {
    // With the flag cleared the next change begins an undo step of its own. Outside of editing
    // there is no observer and nothing to end.
    if (m_commandObserver)
        m_commandObserver->m_previousCommandWasOwn = false;
}

// --- keys -----------------------------------------------------------------------------------------------

void CocoaPreviewTextEditor::keyPressEvent(QKeyEvent* event) {
    bool const command = (event->modifiers() & Qt::ControlModifier) != 0;
    // Escape and Ctrl+Return end editing: they go on to the canvas controller.
    if (event->key() == Qt::Key_Escape ||
        (command && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter))) {
        event->ignore();
        return;
    }
    if (!isEditing()) {
        event->ignore();
        return;
    }
    // Caught before QTextEdit sees the key, as the widget's own undo is switched off and the steps
    // lie in the project's history.
    if (event->matches(QKeySequence::Undo)) {
        undoStep();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoStep();
        return;
    }
    VtRenderLib::TextRange const selection = selectedRange();
    // A copy, because `writeBack` runs within the base class's key handling and has replaced the
    // document's text by the time the two are compared.
    std::string const text = m_document.text;
    QTextEdit::keyPressEvent(event);
    // Accepted even when the text edit had no use for the key, so that it does not go on to the
    // parent widgets while text is being edited.
    event->accept();
    // A key that only moved the caret ends the typing run.
    if (selectedRange() != selection && m_document.text == text)
        endTypingRun();
}

void CocoaPreviewTextEditor::inputMethodEvent(QInputMethodEvent* event) {
    QTextEdit::inputMethodEvent(event);
}

void CocoaPreviewTextEditor::mousePressEvent(QMouseEvent* event) {
    // Ignored, so that Qt hands the press to the parent widget. The editor gets its clicks through
    // `textMousePressEvent` instead, as canvas points.
    event->ignore();
}

void CocoaPreviewTextEditor::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

void CocoaPreviewTextEditor::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // The handler is told and nothing is ended here; without a handler the loss of focus leaves
    // the editing as it is.
    if (isEditing() && m_overlayEventHandler)
        m_overlayEventHandler->textEditingEnded();
}

// --- the mouse on the canvas -------------------------------------------------------------------------

std::unique_ptr<VtRenderLib::TextLayout> CocoaPreviewTextEditor::fittedLayout() const {
    // Lays out the text as it stands in the document, in the clip's size at the playhead, so that
    // a point can be matched to a character. The result is null when the clip is not a visual one
    // or its RTF gives no string.
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia const>(m_textPreviewMedia->media());
    if (!clip)
        return nullptr;
    long long const playhead = m_playheadData ? m_playheadData->playheadTime() : 0;
    // The size is measured at parametric time, so the playhead goes through the clip's own mapping
    // and not through the plain subtraction of `mediaTime`.
    long long const parametric = VtMediaLib::RationalUtil::toVtTime(
        clip->fromGlobalToParametricTime(VtMediaLib::SafeRational(playhead)));
    Size size;
    MediaTextSizeDispatcher measure(VtMediaLib::SafeRational(parametric), &size);
    clip->receiveDispatcher(&measure);
    auto const width = static_cast<float>(measure.size().width());
    auto const height = static_cast<float>(measure.size().height());
    auto const string =
        VtRenderLib::AttributedString::createWithRTF(VtRenderLib::RtfWriter::write(m_document));
    if (!string)
        return nullptr;
    // Points have to be matched against the fitted string, whose characters may lie elsewhere than
    // those of the string as written. Without a fitted one the string is laid out as it is.
    auto const fitted = VtRenderLib::TextRender::instance().createStringToFitInSize(string, width, height);
    return VtRenderLib::TextLayout::create(fitted ? fitted : string, width, height);
}

std::size_t CocoaPreviewTextEditor::textPositionAt(double x, double y) const {
    std::unique_ptr<VtRenderLib::TextLayout> const layout = fittedLayout();
    auto const length = static_cast<std::size_t>(toPlainText().size());
    // With no layout to ask, the position is the end of the text.
    if (!layout)
        return length;
    float fraction = 0.0f;
    std::size_t index =
        layout->characterIndexAtPoint(static_cast<float>(x), static_cast<float>(y), &fraction);
    // A point in the second half of a character means the place behind it: index 4 with fraction
    // 0.7 gives 5.
    if (fraction > 0.5f)
        ++index;
    return std::min(index, length);
}

VtRenderLib::TextRange CocoaPreviewTextEditor::rangeFor(std::size_t from, std::size_t to) const {
    // The ends may come in either order, as a drag can run backwards. By words, 8 and 2 in "hello
    // world" become 0 to 11: the smaller end goes back to the start of its word, the larger one on
    // to the end of its own.
    std::size_t const begin = std::min(from, to);
    std::size_t end = std::max(from, to);
    // A cursor of its own, so that looking for word and paragraph borders does not move the
    // visible selection.
    QTextCursor cursor(document());
    cursor.setPosition(static_cast<int>(begin));
    std::size_t location = begin;
    if (m_granularity == 1) {
        cursor.movePosition(QTextCursor::StartOfWord);
        location = static_cast<std::size_t>(cursor.position());
        cursor.setPosition(static_cast<int>(end));
        cursor.movePosition(QTextCursor::EndOfWord);
        end = static_cast<std::size_t>(cursor.position());
    } else if (m_granularity == 2) {
        cursor.movePosition(QTextCursor::StartOfBlock);
        location = static_cast<std::size_t>(cursor.position());
        cursor.setPosition(static_cast<int>(end));
        cursor.movePosition(QTextCursor::EndOfBlock);
        end = static_cast<std::size_t>(cursor.position());
    }
    VtRenderLib::TextRange range{location, end - location};
    // With Shift the range is joined to the selection there was at the press: 2 to 4 joined with a
    // click at 9 gives 2 to 9, and text between the two is selected as well.
    if (m_unionSelection) {
        std::size_t const unionBegin = std::min(range.location, m_pressSelection.location);
        std::size_t const unionEnd = std::max(range.end(), m_pressSelection.end());
        range = {unionBegin, unionEnd - unionBegin};
    }
    return range;
}

namespace {

// The text area's point of the canvas controller's: y down from the area's top edge.
void toLayout(std::shared_ptr<PreviewMedia const> const& media, long long time, Point const& point, double& x,
              double& y) {
    // The incoming point has its origin in the middle of the area and y pointing up. In an area of
    // 200 by 100 the point (-100, 50) becomes (0, 0), the upper left corner.
    double const width = media->widthAtTime(time, nullptr);
    double const height = media->heightAtTime(time, nullptr);
    x = point.x() + width / 2.0;
    y = height / 2.0 - point.y();
}

} // namespace

void CocoaPreviewTextEditor::textMousePressEvent(Point const& point, MouseEvent* event) {
    endTypingRun();
    double x = 0;
    double y = 0;
    toLayout(m_textPreviewMedia, mediaTime(), point, x, y);
    TextGetter getter(m_textPreviewMedia, mediaTime(), nullptr);
    m_textPreviewMedia->media()->receiveDispatcher(&getter);
    auto const area = fittedLayout();
    if (area) {
        VtRenderLib::TextRender& render = VtRenderLib::TextRender::instance();
        // The layout counts from its own top, while the text is shifted down by its vertical
        // alignment; that shift is taken off before the character is looked up.
        y -= render.calculateVerticalOffset(getter.m_rtf, static_cast<float>(area->usedRect().width),
                                            static_cast<float>(area->usedRect().height),
                                            getter.m_verticalAlignment);
    }
    m_mousePressGlyphIndex = textPositionAt(x, y);
    int const clicks = event ? event->clickCount() : 1;
    // One, two and three clicks select by characters, words and paragraphs (0, 1, 2). A higher
    // count keeps the last setting, and a missing event counts as one click.
    if (clicks >= 1 && clicks <= 3)
        m_granularity = clicks - 1;
    m_unionSelection = event && (event->modifiers() & ShiftModifier) != 0;
    // Saved before the next statement replaces the selection. `rangeFor` joins this range on a
    // press with Shift and throughout the drag that follows.
    m_pressSelection = selectedRange();
    setSelectedRange(rangeFor(m_mousePressGlyphIndex, m_mousePressGlyphIndex));
}

void CocoaPreviewTextEditor::textMouseDragEvent(Point const& point) {
    endTypingRun();
    double x = 0;
    double y = 0;
    toLayout(m_textPreviewMedia, mediaTime(), point, x, y);
    std::size_t const position = textPositionAt(x, y);
    // Measured from the character of the press each time, not from the last drag position, so that
    // the selection shrinks again when the mouse comes back.
    VtRenderLib::TextRange const range = rangeFor(m_mousePressGlyphIndex, position);
    QTextCursor cursor = textCursor();
    // Dragged backwards, the end of the range becomes the anchor and the caret goes to its start,
    // so that the caret follows the mouse; `setSelectedRange` would put it at the end.
    if (position < m_mousePressGlyphIndex && !m_unionSelection) {
        cursor.setPosition(static_cast<int>(range.end()));
        cursor.setPosition(static_cast<int>(range.location), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    } else {
        setSelectedRange(range);
    }
}

void CocoaPreviewTextEditor::textMouseUpEvent(Point const&) {
    endTypingRun();
}

QMenu* CocoaPreviewTextEditor::menuForWindowPoint(Point const& windowPoint) {
    if (!isEditing() || !m_previewMousePointTransformer)
        return m_canvasContextMenu;
    Point const onPlane = m_previewMousePointTransformer->transformerProjectOntoVMPlaneAtCurrentTime(
        windowPoint, m_textPreviewMedia);
    long long const time = mediaTime();
    double const w = m_textPreviewMedia->widthAtTime(time, nullptr);
    double const h = m_textPreviewMedia->heightAtTime(time, nullptr);
    VtMediaLib::Point const anchor = m_textPreviewMedia->anchorPtAtTime(time);
    // Moves the origin from the anchor to a corner of the clip and turns y to point down. For a
    // clip of 200 by 100 with its anchor at (0, 0), the plane's (0, 0) becomes (100, 50), the
    // middle. Points on the edge still count as inside.
    double const x = onPlane.x() + anchor.x() + w / 2;
    double const y = h - (onPlane.y() + anchor.y() + h / 2);
    if (x < 0 || y < 0 || x > w || y > h)
        return m_canvasContextMenu;
    // The menu stays owned by `m_textMenu`: the pointer handed out is good until the next call
    // that makes a text menu.
    m_textMenu.reset(createStandardContextMenu());
    return m_textMenu.get();
}

// --- undo -------------------------------------------------------------------------------------------

void CocoaPreviewTextEditor::undoItemAdded() {
    VtRenderLib::TextRange const selection = selectedRange();
    // The view has moved its caret past the typing by the time the change reaches the history. Undone,
    // a step of typing leaves the caret at the end of what it replaced (where the typing began, or after
    // the selection it was typed over), so that typing on goes on after the text that came back.
    VtRenderLib::TextRange const undone =
        m_replacedEnd ? VtRenderLib::TextRange{*m_replacedEnd, 0} : selection;
    m_undoRangeStack.push_back({undone, selection});
    // A new step makes the steps taken back impossible to redo, so their ranges go too.
    m_redoRangeStack.clear();
}

void CocoaPreviewTextEditor::undoItemCombined() {
    // The last two steps have become one. The newer entry goes, and the older keeps its selection
    // for undo and takes the present one for redo: 0 to 1 and 1 to 2 become 0 to 2. With fewer
    // than two entries nothing is popped and the mismatch is logged.
    if (m_undoRangeStack.size() >= 2) {
        VtRenderLib::TextRange const redo = m_undoRangeStack.back().redoSelection;
        m_undoRangeStack.pop_back();
        m_undoRangeStack.back().redoSelection = selectedRange();
        (void)redo;
        return;
    }
    VtLog::error("CocoaPreviewTextEditor::undoItemCombined called:");
    VtLog::error(m_undoRangeStack.empty() ? "   ***ERROR: undo stack empty (bailing)"
                                          : "   ***ERROR: undo stack hosed, not popping the stack");
}

void CocoaPreviewTextEditor::undoStep() {
    if (!m_project || m_project->commandHistory()->numUndoCommands() == 0)
        return;
    if (m_undoRangeStack.empty()) {
        undoBeforeEditing();
        return;
    }
    UndoRange const entry = m_undoRangeStack.back();
    // The entry moves to the other stack, so that `redoStep` finds it and the ranges keep pace
    // with the project's history.
    m_undoRangeStack.pop_back();
    m_redoRangeStack.push_back(entry);
    EditorDocument::takeMediaWithGoneFilesOfflineBeforeUndoRedo(m_project);
    m_project->undo();
    // Set after the undo, once the text that came back is in the widget; earlier the range would
    // be held to the length of the old text.
    setSelectedRange(entry.undoSelection);
    // Typing on is a step of its own, never joined to the one below the step taken back.
    endTypingRun();
}

// Nothing typed is left to take back: the next step back is the window's (the new callout itself, a
// move before the editing). The editing ends first, keeping the text, so that the window's Undo finds
// the history as the editing leaves it and its step can be made again with Redo.
void CocoaPreviewTextEditor::undoBeforeEditing() {
    EditorDocument* const document = EditorDocument::editorDocumentForProject(m_project);
    MainEditorWindow* const window = document ? document->mainEditorWindow() : nullptr;
    // Without a document or its window the editing goes on and nothing is taken back.
    if (!window)
        return;
    window->endCanvasTextEditing();
    DocumentMenuActions::undo(*document);
}

void CocoaPreviewTextEditor::redoStep() {
    if (!m_project || m_project->commandHistory()->numRedoCommands() == 0)
        return;
    // The history has a step to redo for which this editing holds no range. It is refused and
    // logged, and the project is left alone.
    if (m_redoRangeStack.empty()) {
        VtLog::error("ERROR: CocoaPreviewTextEditor::redo stacks inconsistent");
        return;
    }
    UndoRange const entry = m_redoRangeStack.back();
    m_redoRangeStack.pop_back();
    m_undoRangeStack.push_back(entry);
    EditorDocument::takeMediaWithGoneFilesOfflineBeforeUndoRedo(m_project);
    m_project->redo();
    // The selection as it stood after the step was first made, where `undoStep` uses the one from
    // before it.
    setSelectedRange(entry.redoSelection);
    endTypingRun();
}

// --- the end -----------------------------------------------------------------------------------------

void CocoaPreviewTextEditor::endEditing(bool cancelled) {
    if (!isEditing())
        return;
    if (m_textParameterChangeObserver) {
        // The observer's count of changes takes the place of the editor's own tally.
        m_numberOfCommandsExecuted = m_textParameterChangeObserver->m_changeCount;
        m_textParameterChangeObserver.reset();
    }
    postFromTextEditor("KryTextEditingModeEndNotification", this);
    if (m_poTextEditable)
        m_poTextEditable->setDrawSelection(false);
    // Asked before the observer is dropped in the next statement, as the answer decides below
    // between going back and keeping the text.
    bool const onlyOwn = m_commandObserver->ownCommandsOnly();
    m_commandObserver.reset();
    // During a shutdown the history is left as it is; `setup` clears the flag for the next clip.
    if (!m_shutdownInProgress && m_project) {
        // Escape takes back exactly the editor's own steps; a step of someone else's made meanwhile
        // keeps everything, as a commit does.
        if (cancelled && onlyOwn && m_preEditCommandHistoryState) {
            m_project->restoreCommandState(*m_preEditCommandHistoryState);
        } else {
            // Keeping the text leaves the undo side untouched and empties the redo side, so typing
            // that was taken back during the editing cannot be redone after it.
            VtMediaLib::CommandHistoryState const now = m_project->commandState();
            if (!now.redoStack().empty())
                m_project->restoreCommandState(VtMediaLib::CommandHistoryState(now.undoTop(), {}));
        }
    }
    m_preEditCommandHistoryState.reset();
    m_undoRangeStack.clear();
    m_redoRangeStack.clear();
    // Let go with the editing; `setup` looks up the rendered text again.
    m_poTextEditable.reset();
}

} // namespace VtEditor
