// The application's document controller: it owns the open project documents, opens packages and new
// untitled projects into their windows, defers the projects the system asks to open while the
// start-up recovery offer runs, adds a recording bundle (".vlrec") to the current project instead of
// opening it, closes and reopens a document on request, and can switch the presentation of errors
// off. The one made first is the shared one until it is destroyed. Main thread only.
#pragma once

#include "editor/qt/documents/DocumentError.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace VtEditor {

class EditorDocument;

class VeltranoZuDocController : public QObject {
public:
    VeltranoZuDocController();
    ~VeltranoZuDocController() override;
    VeltranoZuDocController(VeltranoZuDocController const&) = delete;
    VeltranoZuDocController& operator=(VeltranoZuDocController const&) = delete;

    // The controller of the process; null before one is made.
    static VeltranoZuDocController* sharedDocumentController();

    std::vector<EditorDocument*> documents() const;
    // The document whose project window is the window; null for any other window.
    EditorDocument* documentForWindow(QWidget const* window) const;
    std::string defaultType() const;

    // A new untitled project with its window, shown when asked.
    EditorDocument* openUntitledDocumentAndDisplay(bool display, DocumentError* error);
    // Opens the package (or brings its open document forward) and shows its window when asked. A
    // recording bundle is added to the current project, which is the result. Null when nothing opened,
    // with the OSStatus-domain error -19, or the Cocoa-domain error 0 when the package was deferred or
    // its conversion gave no project to open (its messages have been shown). A package whose document
    // is closing opens again once that document has gone (its files as the close leaves them): null
    // meanwhile, with the Cocoa-domain error 0 of an open put off, which presentError does not show.
    EditorDocument* openDocumentWithContentsOfURL(std::string const& path, bool display,
                                                  DocumentError* error);
    // A package's document is read on a thread of its own while the event loop goes on, so that
    // anything may ask for another open meanwhile. Asked again for a package that is being read, the
    // controller puts the second open off (null, with the Cocoa-domain error 0 of an open put off)
    // and makes it once the first has ended: it then finds the project open and brings it forward.
    // Whether an open is under way (its package being read, or its window being made).
    bool isOpening() const { return !m_opening.empty(); }
    // Runs the function once no open is under way: at once when none is, otherwise in a later turn
    // of the event loop after the last one has ended, in the order asked.
    void whenNotOpening(std::function<void()> run);
    // Opens the package as the user asks it (File > Open, a recent project): a new project the user
    // has not touched, when it is the only one, gives way to it.
    EditorDocument* openDocumentInPlaceOfUntouchedUntitled(std::string const& path, DocumentError* error);
    // The document of a package, not yet kept by the controller; null with the error of the failure.
    // A package of the older format is converted first, with the user's agreement, and the converted
    // copy is the document; while another conversion runs it is refused with a message. Declined,
    // refused or failed conversions give the Cocoa-domain error 0, whose message has been shown.
    std::unique_ptr<EditorDocument>
    makeDocumentWithContentsOfURL(std::string const& path, std::string const& type, DocumentError* error);
    // Closes the document and its window.
    void closeDocument(EditorDocument* document);

    // Opens the projects deferred during the recovery offer, in order, and turns errors back on.
    void openDelayedProjects();
    std::vector<std::string> const& delayedProjects() const { return m_delayOpeningProjectsURLsArray; }

    void setPresentError(bool present) { m_presentError = present; }
    bool presentsErrors() const { return m_presentError; }
    // Shows the error to the user while presentation is on; false without showing anything otherwise.
    bool presentError(DocumentError const& error, std::string const& path);

    // Closes the document and opens the path again half a second later (a revert).
    void closeAndReopenDelayedThisDoc(EditorDocument* document, std::string const& path);
    void closeAndReopenThisDoc();
    void reopenThisDocAfterAutoReleasePoolIsReleased();
    bool isDocumentBeingReopened() const { return m_reopeningDoc; }
    // From a revert's close until its package has opened again (or failed to), and while a package
    // waits for its closing document to go: the editor has a project window on its way even while none
    // shows.
    bool isReopenPending() const { return m_reopenPending || !m_opensAfterClose.empty(); }
    // Told once a revert's package opened again or failed to. Unset: nothing is told.
    std::function<void()> reopenEnded;

    // What the application delegate answers: whether the start-up recovery offer runs, and the
    // project a recording bundle goes into, the bundle added to it (the project is made when none is
    // open; null when the bundle could not be added). Unset: no offer runs, and a recording bundle
    // opens nothing.
    std::function<bool()> isAutoSaveRecoveryRunning;
    std::function<EditorDocument*(std::string const&)> addRecordingToCurrentProject;
    // Told when a document's window is made, before the editor is laid out in it (the application
    // gives the window its menus there). Unset: nothing is told.
    std::function<void(EditorDocument*)> documentWindowMade;
    // Asked before a document's window closes: whether it may (the application asks about unsaved
    // changes there). Unset: every window closes.
    std::function<bool(EditorDocument*)> askToCloseDocument;
    // Told when a document was opened from its package (in the event loop's next turn, once its window
    // shows) or saved to one (the application keeps its recent projects there). Unset: nothing is told.
    std::function<void(EditorDocument*)> documentPlaced;
    // Told after a document was closed and let go by the controller. Unset: nothing is told.
    std::function<void()> documentClosed;

private:
    EditorDocument* keep(std::unique_ptr<EditorDocument> document, bool display);
    // Tells the user that a conversion runs and another must wait, and waits for the answer.
    void showConverterBusyAlert();
    // Closes the document whose window was closed, later while a dialog on that window still runs.
    void closeDocumentOnceItsDialogsEnd(EditorDocument* document);
    // The only document when it is a new project the user has not touched (nothing added, nothing
    // changed): a project opened next takes its place. Null otherwise.
    EditorDocument* untouchedUntitledDocument() const;

    static VeltranoZuDocController* s_shared;

    std::vector<std::unique_ptr<EditorDocument>> m_documents;
    // The documents whose window closed under a dialog, each with the dialogs seen up on it: it goes
    // once they are gone.
    std::map<EditorDocument*, std::vector<QPointer<QWidget const>>> m_dialogsOnClosingWindows;
    EditorDocument* m_docToCloseAndReopen = nullptr;
    std::string m_docPathToCloseAndReopen;
    std::vector<std::string> m_delayOpeningProjectsURLsArray;
    // The packages asked to open while their documents were closing, each with that document and
    // whether its window shows.
    struct OpenAfterClose {
        EditorDocument const* closing;
        std::string path;
        bool display;
    };
    std::vector<OpenAfterClose> m_opensAfterClose;
    // The packages whose opens are under way, the innermost last, and what waits for them all to end.
    std::vector<std::string> m_opening;
    std::vector<std::function<void()>> m_afterOpening;
    // Ends the innermost open; the last one to end lets what waited for it run.
    void endOpening();
    bool m_presentError = true;
    bool m_reopeningDoc = false;
    bool m_reopenPending = false;
};

} // namespace VtEditor
