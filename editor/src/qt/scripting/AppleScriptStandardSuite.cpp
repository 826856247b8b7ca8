#include "editor/qt/scripting/AppleScriptStandardSuite.h"

#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/VeltranoZuAppDelegate.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/DocumentError.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/scripting/AppleScriptProject.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>
#include <QTemporaryFile>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace VtEditor {

namespace AppleScriptStandardSuite {

namespace {

QString const packageExtension = ".vlproj";

AppleScriptError refused(AppleScriptError::Kind kind, QString const& message) {
    return AppleScriptError(kind, message.toStdString());
}

// A save in place needs a package the project came from or was saved to; a new or recovered project
// would ask for one with a panel, which a script cannot answer.
bool hasOwnPackage(EditorDocument const& document) {
    return !document.currentSavePath.empty() && !document.isRecoveredProject && !document.isDocumentReadOnly;
}

QString nameOf(EditorDocument const& document) {
    return QString::fromStdString(document.displayName());
}

// Changes the quit's question would ask about: what the window marks as unsaved.
bool hasUnsavedChanges(EditorDocument const& document) {
    QMainWindow const* window = document.window();
    return window ? window->isWindowModified() : document.isDocumentEdited();
}

void saveEdited(EditorDocument& document) {
    if (!hasUnsavedChanges(document))
        return;
    if (!hasOwnPackage(document))
        throw refused(AppleScriptError::Kind::InvalidArgument,
                      nameOf(document) + " has no package to save into yet: give it one with saveAs");
    save(document);
}

VeltranoZuAppDelegate& delegate() {
    VeltranoZuAppDelegate* shared = VeltranoZuAppDelegate::sharedAppDelegate();
    if (!shared)
        throw refused(AppleScriptError::Kind::ModelError, "the editor is not running its windows");
    return *shared;
}

// What a call that asks does once the bus let it go: `work` asks its questions through the function
// it is given and answers the call's value, or none when it answers the reply it is given itself. The
// call's answer waits for it; past the timeout the question that shows goes as its Cancel does, none
// more is asked, and the call answers NoAnswer.
using Asking = std::function<bool(EditorDocument&)>;
using AskingWork =
    std::function<std::optional<bool>(Asking const&, std::shared_ptr<AppleScriptDelayedReply> const&)>;
void answerAfterAsking(int timeoutMs, AskingWork work) {
    VeltranoZuAppDelegate& application = delegate();
    // One question at a time: the user answers the one that shows first.
    if (application.isAskingToSaveChanges())
        throw refused(AppleScriptError::Kind::Busy,
                      "a question about unsaved changes already waits for the user");
    std::shared_ptr<AppleScriptDelayedReply> const reply = AppleScriptBus::delayReply();
    QTimer::singleShot(0, &application, [&application, reply, timeoutMs, work = std::move(work)] {
        auto const timedOut = std::make_shared<bool>(false);
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [&application, timedOut] {
            if (application.withdrawSaveChangesQuestion())
                *timedOut = true;
        });
        deadline.start(timeoutMs);
        Asking const ask = [&application, timedOut](EditorDocument& document) {
            return !*timedOut && application.askToSaveChanges(document);
        };
        try {
            std::optional<bool> const answered = work(ask, reply);
            deadline.stop();
            if (*timedOut)
                reply->fail(refused(AppleScriptError::Kind::NoAnswer,
                                    QString("the question about unsaved changes had no answer within %1 s; "
                                            "it went and nothing closed")
                                        .arg(timeoutMs / 1000.0)));
            else if (answered)
                reply->answer(QVariant(*answered));
        } catch (AppleScriptError const& error) {
            reply->fail(error);
        } catch (std::exception const& error) {
            reply->fail(AppleScriptError(AppleScriptError::Kind::ModelError, error.what()));
        }
    });
}

VeltranoZuUndoManager& undoManagerOf(EditorDocument& document) {
    VeltranoZuUndoManager* undo = document.undoManager();
    if (!undo)
        throw refused(AppleScriptError::Kind::ModelError, nameOf(document) + " has no window to undo in");
    return *undo;
}

// Closes the window whose changes were dealt with and answers true once it has gone and its project
// has left Application.projects, so that a script may open the package again at once; a window that
// keeps itself open a while (its preview still rendering a large project's frame) has the answer wait
// for it.
void closeThenAnswer(EditorDocument& document, std::shared_ptr<AppleScriptDelayedReply> const& reply) {
    document.whenClosed([reply] { reply->answer(QVariant(true)); });
    document.closeWindowWithChangesDealtWith();
}

// The answer goes out before the windows close and the process ends; calls that come after it hear
// that the editor quits.
void quitAfterTheAnswer(VeltranoZuAppDelegate& application) {
    AppleScriptBus::setQuitting(true);
    QTimer::singleShot(0, &application, [&application] { application.terminateAfterAsking(); });
}

} // namespace

SaveChanges saveChangesOf(AppleScriptArguments const& arguments) {
    QString const choice = arguments.text("saveChanges").value_or("ask");
    if (choice == "yes")
        return SaveChanges::Yes;
    if (choice == "no")
        return SaveChanges::No;
    if (choice == "ask")
        return SaveChanges::Ask;
    throw refused(AppleScriptError::Kind::InvalidArgument,
                  "\"saveChanges\" must be yes, no or ask, not " + choice);
}

AppleScriptKey saveChangesKey() {
    return {"saveChanges", "s",
            "what becomes of unsaved changes: yes saves them, no drops them, ask shows the window's question "
            "and answers once the user has answered it; default: ask"};
}

int answerTimeoutOf(AppleScriptArguments const& arguments) {
    double const seconds = arguments.number("timeout").value_or(20.0);
    if (!(seconds > 0.0) || seconds > 24.0 * 3600.0)
        throw refused(AppleScriptError::Kind::InvalidArgument,
                      "\"timeout\" is a number of seconds above 0 and at most 86400, not " +
                          QString::number(seconds));
    return int(seconds * 1000.0);
}

AppleScriptKey answerTimeoutKey() {
    return {
        "timeout", "d",
        "with ask: how long the call waits for the user's answer, in seconds; default: 20, within the 25 a "
        "bus client waits by default (give the client a longer wait with a longer timeout). Past it the "
        "question goes as its Cancel does and the call answers NoAnswer"};
}

bool questionWaiting() {
    VeltranoZuAppDelegate const* shared = VeltranoZuAppDelegate::sharedAppDelegate();
    return shared && shared->isAskingToSaveChanges();
}

void save(EditorDocument& document) {
    if (!hasOwnPackage(document))
        throw refused(AppleScriptError::Kind::InvalidArgument,
                      nameOf(document) + " has no package to save into yet: give it one with saveAs");
    QString const package = QString::fromStdString(document.currentSavePath);
    DocumentError error;
    if (document.saveDocumentQuietly(&error))
        return;
    QString const why = error.reason.empty() ? QString() : ": " + QString::fromStdString(error.reason);
    if (error.code == kPackageChangedErrorCode)
        throw refused(AppleScriptError::Kind::CannotWriteFile,
                      nameOf(document) + " was not saved to " + package + why +
                          "; saveAs with replacing true saves over it");
    throw refused(AppleScriptError::Kind::ModelError,
                  nameOf(document) + " could not be saved to " + package + why);
}

QString saveAs(EditorDocument& document, QString const& path, bool replacing) {
    // A package's name ends in its extension, which the name is given when it has none.
    QString const package = path.endsWith(packageExtension) ? path : path + packageExtension;
    QFileInfo const target(package);
    // A name that is the extension alone would make a hidden package no one finds by its name.
    if (target.fileName() == packageExtension)
        throw refused(AppleScriptError::Kind::InvalidArgument,
                      "the package's name " + packageExtension +
                          " is only an extension: give it a name before it, as Project" + packageExtension);
    QFileInfo const folder(target.path());
    if (!folder.isDir())
        throw refused(AppleScriptError::Kind::CannotWriteFile,
                      "there is no folder " + folder.filePath() + " to save the project into");
    if (target.exists() && !replacing)
        throw refused(AppleScriptError::Kind::CannotWriteFile,
                      "there is already " + QString(target.isDir() ? "a folder" : "a file") + " at " +
                          package + ": give replacing true to replace it");
    // A name the folder's file system cannot hold is refused before anything is made.
    QByteArray const name = QFile::encodeName(target.fileName());
    long const longest = ::pathconf(QFile::encodeName(folder.filePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && name.size() > longest)
        throw refused(AppleScriptError::Kind::CannotWriteFile,
                      QString("the name of %1 is %2 bytes long; names in %3 hold at most %4")
                          .arg(package)
                          .arg(name.size())
                          .arg(folder.filePath())
                          .arg(longest));
    {
        // Whether this user can make a package there, tried rather than read off the folder's modes.
        QTemporaryFile probe(QDir(folder.filePath()).filePath(".veltrano-save-XXXXXX"));
        if (!probe.open())
            throw refused(AppleScriptError::Kind::CannotWriteFile,
                          "the folder " + folder.filePath() + " cannot be written");
    }
    DocumentError error;
    if (document.saveDocumentAs(package.toStdString(), replacing, &error))
        return package;
    QString const why = error.reason.empty() ? QString() : ": " + QString::fromStdString(error.reason);
    // A document that was written but does not read back is the model's failure; every other one is
    // a package that could not be written.
    throw refused(error.code == kProjectVerifyErrorCode ? AppleScriptError::Kind::ModelError
                                                        : AppleScriptError::Kind::CannotWriteFile,
                  nameOf(document) + " could not be saved to " + package + why);
}

void revert(EditorDocument& document) {
    if (!document.validateRevertToSaved())
        throw refused(AppleScriptError::Kind::ModelError,
                      nameOf(document) + " has no saved package with other contents to go back to");
    VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
    DocumentError error;
    if (!controller ||
        !document.revertToContentsOfURL(document.currentSavePath, controller->defaultType(), &error))
        throw refused(AppleScriptError::Kind::ModelError,
                      nameOf(document) + " could not go back to its package");
}

QString undo(EditorDocument& document) {
    VeltranoZuUndoManager& manager = undoManagerOf(document);
    if (!manager.canUndo())
        throw refused(AppleScriptError::Kind::ModelError, "there is nothing to undo in " + nameOf(document));
    QString const title = QString::fromStdString(manager.undoTitle());
    DocumentMenuActions::undo(document);
    return title;
}

QString redo(EditorDocument& document) {
    VeltranoZuUndoManager& manager = undoManagerOf(document);
    if (!manager.canRedo())
        throw refused(AppleScriptError::Kind::ModelError, "there is nothing to redo in " + nameOf(document));
    QString const title = QString::fromStdString(manager.redoTitle());
    DocumentMenuActions::redo(document);
    return title;
}

bool close(EditorDocument& document, SaveChanges choice, bool cancelExport, int timeoutMs) {
    QMainWindow* window = document.window();
    if (!window)
        throw refused(AppleScriptError::Kind::NoSuchObject, nameOf(document) + " has no window to close");
    // A close never drops a running export unless the script said it may, as a quit does.
    if (!cancelExport && document.isExporting())
        throw refused(AppleScriptError::Kind::Busy,
                      nameOf(document) +
                          " is exporting: close with cancelExport true to stop the export and close");
    // The window refuses to close while its canvas is edited in place.
    if (document.mainEditorWindow() && document.mainEditorWindow()->canvasMode())
        throw refused(AppleScriptError::Kind::ModelError,
                      nameOf(document) + " cannot close while its canvas is being edited");
    if (choice == SaveChanges::Yes)
        saveEdited(document);
    if (choice == SaveChanges::Ask && hasUnsavedChanges(document)) {
        answerAfterAsking(timeoutMs,
                          [closing = QPointer<EditorDocument>(&document)](
                              Asking const& ask,
                              std::shared_ptr<AppleScriptDelayedReply> const& reply) -> std::optional<bool> {
                              if (!closing)
                                  throw refused(AppleScriptError::Kind::NoSuchObject,
                                                "the project went before it was asked about");
                              if (!ask(*closing))
                                  return false;
                              if (!closing)
                                  return true;
                              closeThenAnswer(*closing, reply);
                              return std::nullopt;
                          });
        // The answer goes once the user's has come.
        return false;
    }
    // The changes were dealt with as the script said: the window does not ask again.
    closeThenAnswer(document, AppleScriptBus::delayReply());
    return true;
}

QString newProject() {
    VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController();
    if (!controller)
        throw refused(AppleScriptError::Kind::ModelError, "the editor is not running its windows");
    DocumentError error;
    EditorDocument* made = controller->openUntitledDocumentAndDisplay(true, &error);
    if (!made || !made->scriptingProject())
        throw refused(AppleScriptError::Kind::ModelError, "a new project could not be made");
    return made->scriptingProject()->objectPath();
}

bool cancelExportOf(AppleScriptArguments const& arguments) {
    return arguments.boolean("cancelExport").value_or(false);
}

AppleScriptKey cancelExportKey() {
    return {"cancelExport", "b",
            "whether the call may stop an export that runs (its movie is left unfinished); default: false, "
            "and the call answers Busy while a project it closes exports"};
}

bool quit(SaveChanges choice, bool cancelExport, int timeoutMs) {
    VeltranoZuAppDelegate& application = delegate();
    // A window closed a moment ago leaves its document until the event loop lets it go.
    std::vector<EditorDocument*> documents;
    if (VeltranoZuDocController* controller = VeltranoZuDocController::sharedDocumentController())
        for (EditorDocument* document : controller->documents())
            if (!document->window() || document->window()->isVisible())
                documents.push_back(document);
    // A quit never drops a running export unless the script said it may.
    if (!cancelExport)
        for (EditorDocument* document : documents)
            if (document->isExporting())
                throw refused(AppleScriptError::Kind::Busy,
                              nameOf(*document) +
                                  " is exporting: quit with cancelExport true to stop the export and quit");
    if (choice == SaveChanges::Yes) {
        // Every project that cannot be saved is refused before any is saved.
        for (EditorDocument* document : documents)
            if (hasUnsavedChanges(*document) && !hasOwnPackage(*document))
                throw refused(AppleScriptError::Kind::InvalidArgument,
                              nameOf(*document) +
                                  " has no package to save into yet: give it one with saveAs");
        for (EditorDocument* document : documents)
            saveEdited(*document);
    } else if (choice == SaveChanges::Ask &&
               std::any_of(documents.begin(), documents.end(),
                           [](EditorDocument* document) { return hasUnsavedChanges(*document); })) {
        std::vector<QPointer<EditorDocument>> asked(documents.begin(), documents.end());
        answerAfterAsking(timeoutMs, [&application, asked = std::move(asked)](
                                         Asking const& ask, std::shared_ptr<AppleScriptDelayedReply> const&) {
            for (QPointer<EditorDocument> const& document : asked)
                if (document && !ask(*document))
                    return std::optional<bool>(false);
            quitAfterTheAnswer(application);
            return std::optional<bool>(true);
        });
        // The answer goes once the user's has come.
        return false;
    }
    quitAfterTheAnswer(application);
    return true;
}

} // namespace AppleScriptStandardSuite

} // namespace VtEditor
