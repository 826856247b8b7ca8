// The menu commands a project window answers, by action name ("selectAll:", "delete:", "undo:"):
// each forwards to the document's editor root, its edit or view delegate, or builds one of the editor
// core's selection visitors with the project and the playhead time read once, and has the editor root
// apply it to the selection. The caption commands run the editor core's caption operations on the
// selected clips as one undo step: adding puts blank captions on each captionable clip that has none
// and opens the caption editor to type them, removing takes every caption off each clip that has
// some. Failures inside a visitor are reported by the editor root. Main thread only.
#pragma once

#include <QMetaType>
#include <memory>
#include <string>
#include <vector>

class QAction;

namespace ZuMediaLib {
class ActionDescription;
}

namespace VtEditor {

class EditorDocument;

class DocumentMenuActions {
public:
    // The effect commands of the menus: the action and the effect identifier it adds.
    struct Effect {
        std::string action;
        std::string name;
    };
    static std::vector<Effect> const& effects();

    // Runs the named action on the document's window; false for a name that is no document action (or
    // a document without an editor).
    static bool perform(EditorDocument& document, std::string const& action, QAction* sender = nullptr);
    static bool isDocumentAction(std::string const& action);
    static std::vector<std::string> actionNames();

    // Copies the selection into the process-wide clipping and, when anything was copied, puts the
    // marker on the clipboard.
    static void copy(EditorDocument& document);
    // Pastes the held clipping, else the clipboard's rich text or plain text as a text callout, else
    // its TIFF image as a still at the playhead.
    static void paste(EditorDocument& document);
    // File > Revert to Saved: once the user agrees to lose the unsaved changes, the window closes and
    // the package opens again as it was saved. Nothing for a document that has no saved package or no
    // changes.
    static void revertToSaved(EditorDocument& document);
    // Plain text as rich text: white, 15 points, in the font family.
    static std::string plainTextAsRichText(std::string const& text, std::string const& fontFamily);
    // The extension for the image's format as its bytes show it ("png", "jpeg", "tiff"); empty for
    // bytes no image reader knows.
    static std::string pastedImageExtension(std::string const& imageBytes);
    // The image's bytes written unchanged as "PastedImage.<extension>" (made unique) into a new folder
    // of the project's media, and placed at the playhead for the preferred image length; the file's
    // path, empty (after telling the user) when it could not be written.
    static std::string pasteImage(EditorDocument& document, std::string const& imageBytes);
    // The description an Add Animation or Add Audio Action menu item carries as its data.
    using DescriptionRef = std::shared_ptr<ZuMediaLib::ActionDescription>;
    // An animation (or, with `audio`, a sound action) of the description, or a custom one without,
    // on each selected clip that can take it: it ends at the playhead and lasts the preferred length,
    // shortened to start where an earlier action of the clip ends. One undo step, which the Edit menu
    // names "Add Animation" (or "Add Audio Action").
    static void addAnimation(EditorDocument& document, DescriptionRef const& description, bool audio);
    // Imports the file into the project (the scripting layer's import).
    static void importSource(EditorDocument& document, std::string const& path);
    // Every selected picture clip extended at its end by a held last frame of 30 ticks, each clip an
    // undo step of its own; a failure is reported and ends the run.
    static constexpr long long kExtendEndFrameTicks = 30;
    static void extendEndFrame(EditorDocument& document);
    // Undo and redo through the window's undo manager: the project's command history, then the
    // selection drops the clips that left the timeline. Nothing is undone past the steps that built
    // the project as it was read.
    static void undo(EditorDocument& document);
    static void redo(EditorDocument& document);
};

} // namespace VtEditor

Q_DECLARE_METATYPE(VtEditor::DocumentMenuActions::DescriptionRef)
