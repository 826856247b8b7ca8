// The model side of in-place text editing on the canvas: reading the rich text of a callout or a
// text box at a clip time, finding the parameter to watch, writing a changed text back as an
// undoable keyframe change, running those changes so that a typing run is one undo step, and
// counting changes of the text while editing lasts. A callout's text is the string parameter
// "text" of its drawing (with an optional "vertical-alignment"), a text box's its text parameter;
// both hold RTF. Other clip kinds are left alone. Main thread only.
#pragma once

#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/qt/documents/UndoAdapter.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/Observer.h"
#include "rendering/text/RtfReader.h"

#include <memory>
#include <optional>
#include <string>

namespace VtMediaLib {
class Command;
class Media;
class Observable;
template <class T> class Parameter;
} // namespace VtMediaLib

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class PreviewMedia;
class TextEditCommandObserver;

// The clip's text parameter: a callout drawing's "text", a text box's text; null for other clips and
// a callout without one.
std::shared_ptr<VtMediaLib::Parameter<std::string> const>
editableTextParameter(std::shared_ptr<VtMediaLib::Media const> const& clip);

// Counts the changes of the text parameter it is attached to while it lives.
class TextParameterChangeObserver : public VtMediaLib::Observer {
public:
    TextParameterChangeObserver() = default;
    ~TextParameterChangeObserver() override;
    TextParameterChangeObserver(TextParameterChangeObserver const&) = delete;
    TextParameterChangeObserver& operator=(TextParameterChangeObserver const&) = delete;

    void observerUpdate() override { ++m_changeCount; }
    void attachTo(std::shared_ptr<VtMediaLib::Observable const> observable);

    int m_changeCount = 0;

private:
    std::shared_ptr<VtMediaLib::Observable const> m_observable;
};

// Reads the text at a clip-relative time (playhead minus the clip's start on its track).
class TextGetter : public NullConstMediaDispatcher {
public:
    TextGetter(std::shared_ptr<PreviewMedia const> media, long long time,
               TextParameterChangeObserver* changeObserver);

    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) override;

    // The RTF text read into characters and runs; an empty text is an empty document. A text that
    // holds no RTF throws std::runtime_error.
    static VtRenderLib::RtfDocument createAttributedStringFromRtfString(std::string const& rtf);

    std::optional<VtRenderLib::RtfDocument> m_outString;
    std::string m_rtf;
    std::string m_verticalAlignment = "top";

private:
    std::shared_ptr<PreviewMedia const> m_previewMedia;
    long long m_time;
    TextParameterChangeObserver* m_changeObserver;
};

// Finds the parameter whose changes the editor follows.
class ObservableTextGetter : public NullConstMediaDispatcher {
public:
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) override;

    std::shared_ptr<VtMediaLib::Observable const> m_observable;
};

// Writes a new RTF text into the keyframe in force at the clip time, through the command observer;
// nothing when that keyframe already holds the text.
class TextSetter : public NullConstMediaDispatcher {
public:
    TextSetter(std::shared_ptr<TextEditCommandObserver> commandObserver, std::string const* newRtf,
               long long time);

    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> callout) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> box) override;

private:
    void write(std::shared_ptr<VtMediaLib::Media const> const& clip);

    std::shared_ptr<TextEditCommandObserver> m_commandObserver;
    std::string const* m_newRtf;
    long long m_time;
};

// Runs the editor's text changes through the project and merges consecutive ones (and any command
// that follows an empty one) into one undo step; anything else, or `m_previousCommandWasOwn`
// cleared by the editor, starts a new step. Attached to the project's command observers while it
// lives, with an undo adapter whose notifications go to the editor.
class TextEditCommandObserver : public VtMediaLib::CommandObserver, public UndoAdapterObserver {
public:
    TextEditCommandObserver(std::shared_ptr<ZuMediaLib::ZuProject> project, UndoAdapterObserver* editor);
    ~TextEditCommandObserver() override;
    TextEditCommandObserver(TextEditCommandObserver const&) = delete;
    TextEditCommandObserver& operator=(TextEditCommandObserver const&) = delete;

    void preCommandNotify(std::shared_ptr<VtMediaLib::Command> command) override;
    void postCommandNotify() override;
    void undoItemAdded() override;
    void undoItemCombined() override;

    void executeCommand(std::shared_ptr<VtMediaLib::Command> command);
    UndoAdapter* undoAdapter() const { return m_undoAdapter.get(); }
    // No command but the editor's own was executed while it watched (undo and redo aside).
    bool ownCommandsOnly() const { return m_foreignCommands == 0; }

    bool m_previousCommandWasOwn = false;

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    UndoAdapterObserver* m_editor;
    std::shared_ptr<VtMediaLib::Command> m_lastCommand;
    std::unique_ptr<UndoAdapter> m_undoAdapter;
    bool m_executingOwnCommand = false;
    bool m_lastCommandWasNull = false;
    int m_foreignCommands = 0;
};

} // namespace VtEditor
