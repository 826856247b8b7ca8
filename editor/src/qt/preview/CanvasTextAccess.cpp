/*
 * Reads and writes the text of a callout or text box through dispatchers that pick the parameter
 * by clip kind. TextGetter turns the stored RTF into a document, and TextSetter finds the keyframe
 * to change and hands a command to TextEditCommandObserver. That observer executes it on the
 * project and, from the notifications before and after each command, decides whether it joins the
 * previous undo step. The flag set around its own execution is what tells the editor's commands
 * from others.
 */
#include "editor/qt/preview/CanvasTextAccess.h"

#include "actionlib/ZuProject.h"
#include "editor/core/preview/PreviewMedia.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/util/Localizer.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/NullCmd.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/ParametricHolder.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"

#include <stdexcept>

namespace VtEditor {

using VtMediaLib::Parameter;
using VtMediaLib::RationalTime;
using VtMediaLib::SafeRational;
using TextParameter = Parameter<std::string>;

namespace {

// The first parameter of that name in the drawing, depth first from the root.
std::shared_ptr<TextParameter const> drawingParameter(VtMediaLib::Callout const& callout,
                                                      std::string const& name) {
    // The crawl is not stopped at a match; the test on found keeps later nodes from replacing the
    // first one. A callout without a drawing, or without such a parameter, gives null.
    std::shared_ptr<TextParameter const> found;
    auto const drawing = callout.vectorNode();
    if (!drawing)
        return nullptr;
    VtMediaLib::VectorNodeUtil::crawl(drawing->value(),
                                      [&](VtMediaLib::VectorNodeUtil::ConstNodePtr const& node) {
                                          if (!found && node)
                                              found = node->parameter<std::string>(name);
                                      });
    return found;
}

} // namespace

std::shared_ptr<TextParameter const>
editableTextParameter(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    if (auto const callout = std::dynamic_pointer_cast<VtMediaLib::Callout const>(clip))
        return drawingParameter(*callout, "text");
    if (auto const box = std::dynamic_pointer_cast<VtMediaLib::TextBox const>(clip))
        return box->text();
    return nullptr;
}

// --- counting ----------------------------------------------------------------------------------------------

TextParameterChangeObserver::~TextParameterChangeObserver() {
    // The observable was given a plain pointer to this object, so it must be detached before the
    // object is gone.
    if (m_observable)
        m_observable->detach(this);
}

// Follows one observable at a time: the old one is detached before the new one is attached, and
// null just stops the watching. The shared pointer keeps the observable alive until then. The
// count runs on across a switch.
void TextParameterChangeObserver::attachTo(std::shared_ptr<VtMediaLib::Observable const> observable) {
    if (m_observable)
        m_observable->detach(this);
    m_observable = std::move(observable);
    if (m_observable)
        m_observable->attach(this);
}

// --- reading -----------------------------------------------------------------------------------------------

TextGetter::TextGetter(std::shared_ptr<PreviewMedia const> media, long long time,
                       TextParameterChangeObserver* changeObserver)
    : m_previewMedia(std::move(media)), m_time(time), m_changeObserver(changeObserver) {}

VtRenderLib::RtfDocument TextGetter::createAttributedStringFromRtfString(std::string const& rtf) {
    // A text that holds no RTF is edited as it stands, as the canvas draws it.
    return VtRenderLib::RtfReader::readOrPlainText(rtf);
}

void TextGetter::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) {
    SafeRational const time(m_time);
    // Without a text parameter m_rtf stays empty and the document is made from an empty string, so
    // m_outString is set for a callout either way.
    if (auto const text = drawingParameter(*callout, "text")) {
        m_rtf = callout->parameterValueAtTime(text, time);
        if (m_changeObserver)
            m_changeObserver->attachTo(text);
    }
    m_outString = createAttributedStringFromRtfString(m_rtf);
    // The alignment is optional; a drawing without it keeps the default "top".
    if (auto const alignment = drawingParameter(*callout, "vertical-alignment"))
        m_verticalAlignment = callout->parameterValueAtTime(alignment, time);
}

void TextGetter::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) {
    std::shared_ptr<TextParameter const> const text = box->text();
    m_rtf = box->parameterValueAtTime(text, SafeRational(m_time));
    m_outString = createAttributedStringFromRtfString(m_rtf);
}

// Leaves m_observable null when the drawing has no text parameter, which attachTo accepts.
void ObservableTextGetter::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) {
    m_observable = drawingParameter(*callout, "text");
}

void ObservableTextGetter::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) {
    m_observable = box->text();
}

// --- writing -----------------------------------------------------------------------------------------------

TextSetter::TextSetter(std::shared_ptr<TextEditCommandObserver> commandObserver, std::string const* newRtf,
                       long long time)
    : m_commandObserver(std::move(commandObserver)), m_newRtf(newRtf), m_time(time) {}

// Both clip kinds share write, which looks the parameter up again by kind. The new text is held as
// a plain pointer and read only there, so the caller's string must live until the dispatch is
// over.
void TextSetter::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) {
    write(callout);
}

void TextSetter::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) {
    write(box);
}

// The text shown at the playhead is the keyframe in force there (the last at or before it, else
// the first): that one takes the change, whichever keyframes the text has.
void TextSetter::write(std::shared_ptr<VtMediaLib::Media const> const& clip) {
    std::shared_ptr<TextParameter const> const text = editableTextParameter(clip);
    if (!text || !m_newRtf)
        return;
    auto const* const owner = dynamic_cast<VtMediaLib::Parametric const*>(clip.get());
    if (!owner)
        return;
    // Keyframes are kept in the parameter's own time, so the clip time is converted before any of
    // them is looked up.
    RationalTime const at = owner->toParameterTime(text, SafeRational(m_time));
    RationalTime keyframe = at;
    if (!text->hasKeyFrameAtTime(at)) {
        // With keyframes at 10 and 100, a time of 60 has none of its own and takes the one at 10.
        // At a time of 4 there is no earlier keyframe, the check on the returned time fails, and
        // the first one, at 10, is used.
        RationalTime const before = text->previousKeyFrameTime(at);
        keyframe = text->hasKeyFrameAtTime(before) ? before : text->firstKeyFrameTime();
    }
    // A parameter without keyframes is left alone, and an unchanged text executes no command, so
    // it adds nothing to the undo history.
    if (!text->hasKeyFrameAtTime(keyframe) || text->valueAtTime(keyframe) == *m_newRtf)
        return;
    // The command expects clip time, so the keyframe's time is converted back. Passing m_time
    // instead would name the playhead, which need not lie on a keyframe.
    SafeRational const clipTime = owner->fromParameterTime(text, keyframe);
    m_commandObserver->executeCommand(VtMediaLib::ChangeParameterKeyFrameCmd<TextParameter>::create(
        VtMediaLib::ParametricHolder(clip), text, clipTime, *m_newRtf));
}

// --- one undo step per typing run --------------------------------------------------------------------

TextEditCommandObserver::TextEditCommandObserver(std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                 UndoAdapterObserver* editor)
    : m_project(std::move(project)), m_editor(editor) {
    // The project and the undo adapter both get a plain pointer to this object. The destructor
    // therefore undoes the two registrations, in reverse order.
    m_project->attachCommandObserver(this);
    m_undoAdapter = std::make_unique<UndoAdapter>(m_project);
    m_undoAdapter->setUndoObserver(this);
}

TextEditCommandObserver::~TextEditCommandObserver() {
    m_undoAdapter.reset();
    m_project->detachCommandObserver(this);
}

// Remembers the command for postCommandNotify, and counts it as foreign when it does not come from
// executeCommand.
void TextEditCommandObserver::preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) {
    m_lastCommand = std::move(command);
    if (m_lastCommand && !m_executingOwnCommand)
        ++m_foreignCommands;
}

void TextEditCommandObserver::postCommandNotify() {
    if (!m_lastCommand)
        return;
    // Both flags still describe the command before this one, so they may only be updated below.
    // Two own commands in a row merge; own, foreign, own gives three steps, as the foreign one
    // clears m_previousCommandWasOwn. After a NullCmd the next command merges whoever issued it,
    // so the empty command does not remain a step by itself.
    if (m_lastCommandWasNull || (m_previousCommandWasOwn && m_executingOwnCommand))
        m_project->combineLastCommands();
    m_previousCommandWasOwn = m_executingOwnCommand;
    m_lastCommandWasNull = std::dynamic_pointer_cast<VtMediaLib::NullCmd>(m_lastCommand) != nullptr;
}

// Passes the adapter's news on to the editor, which may be null. The pointer is not owned, so an
// editor given here must outlive this observer.
void TextEditCommandObserver::undoItemAdded() {
    if (m_editor)
        m_editor->undoItemAdded();
}

void TextEditCommandObserver::undoItemCombined() {
    if (m_editor)
        m_editor->undoItemCombined();
}

void TextEditCommandObserver::executeCommand(std::shared_ptr<VtMediaLib::Command> command) {
    // Holds the flag for exactly the time of the execution and clears it in the destructor, so it
    // is also reset when execute throws. A flag left on would make later foreign commands count as
    // the editor's own.
    struct Flag {
        bool& flag;
        explicit Flag(bool& f) : flag(f) { flag = true; }
        ~Flag() { flag = false; }
    } const executing(m_executingOwnCommand);
    auto const history = m_project->commandHistory();
    // Taken before the command runs, because only the comparison with the top afterwards shows
    // whether there is a new step to name.
    auto const top = history->getCurrentUndoStackTop();
    m_project->execute(std::move(command));
    // A typing run is one step, named as a text editor names it.
    if (history->getCurrentUndoStackTop() != top)
        StepNames::nameNewestStep(*history, Localizer::localizeString("Typing", "Undo"));
}

} // namespace VtEditor
