#include "editor/qt/application/VeltranoZuDocController.h"

#include "editor/core/project/ProjectPackagePath.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/documents/DocumentReadThread.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/ProjectConverter.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace VtEditor {

namespace fs = std::filesystem;

VeltranoZuDocController* VeltranoZuDocController::s_shared = nullptr;

namespace {

std::string canonicalPackagePath(std::string const& path) {
    std::error_code error;
    fs::path const canonical = fs::weakly_canonical(fs::absolute(path), error);
    std::string text = (error ? fs::absolute(path).lexically_normal() : canonical).string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

} // namespace

VeltranoZuDocController::VeltranoZuDocController() {
    if (!s_shared)
        s_shared = this;
}

VeltranoZuDocController::~VeltranoZuDocController() {
    m_documents.clear();
    if (s_shared == this)
        s_shared = nullptr;
}

VeltranoZuDocController* VeltranoZuDocController::sharedDocumentController() {
    return s_shared;
}

std::vector<EditorDocument*> VeltranoZuDocController::documents() const {
    std::vector<EditorDocument*> result;
    for (auto const& document : m_documents)
        result.push_back(document.get());
    return result;
}

EditorDocument* VeltranoZuDocController::documentForWindow(QWidget const* window) const {
    for (auto const& document : m_documents)
        if (window && static_cast<QWidget const*>(document->window()) == window)
            return document.get();
    return nullptr;
}

std::string VeltranoZuDocController::defaultType() const {
    return EditorDocument::ourEditorDocumentTypeName();
}

EditorDocument* VeltranoZuDocController::keep(std::unique_ptr<EditorDocument> document, bool display) {
    EditorDocument* kept = document.get();
    m_documents.push_back(std::move(document));
    kept->onWindowClosed = [this](EditorDocument* closed) {
        // Told from inside the document's own call: the document goes in a later turn.
        QMetaObject::invokeMethod(
            this, [this, closed] { closeDocumentOnceItsDialogsEnd(closed); }, Qt::QueuedConnection);
    };
    kept->onCloseAsked = [this](EditorDocument* closing) {
        return !askToCloseDocument || askToCloseDocument(closing);
    };
    if (documentWindowMade)
        kept->onWindowMade = [this](EditorDocument* made) {
            if (documentWindowMade)
                documentWindowMade(made);
        };
    kept->onSaveEnded = [this, before = std::move(kept->onSaveEnded)](EditorDocument* saved, bool done) {
        if (before)
            before(saved, done);
        if (done && documentPlaced)
            documentPlaced(saved);
    };
    kept->setUpWindow(display);
    if (display)
        kept->showWindows();
    // The recent projects list is written a turn later: its two files are synced to the disk, a wait
    // that would otherwise lengthen the stretch in which the window is built and shown.
    QTimer::singleShot(0, this, [this, placed = QPointer<EditorDocument>(kept)] {
        if (placed && documentPlaced && !placed->filePath().empty())
            documentPlaced(placed);
    });
    return kept;
}

EditorDocument* VeltranoZuDocController::openUntitledDocumentAndDisplay(bool display, DocumentError* error) {
    std::unique_ptr<EditorDocument> document = EditorDocument::initWithType(defaultType(), error);
    return document ? keep(std::move(document), display) : nullptr;
}

EditorDocument* VeltranoZuDocController::openDocumentWithContentsOfURL(std::string const& given, bool display,
                                                                       DocumentError* error) {
    // However the package's path was written (relative, with a trailing separator as a shell completes
    // it, or its project document), it is the same package.
    std::string const path = ProjectPackagePath::normalised(given);
    std::string const package = canonicalPackagePath(path);
    if (fs::path(package).extension() == ".vlrec") {
        // A recording opened by name lands as a finished one does: in the project in front.
        EditorDocument* current =
            addRecordingToCurrentProject ? addRecordingToCurrentProject(package) : nullptr;
        if (!current && error)
            *error = DocumentError::osStatus(kProjectReadErrorCode);
        return current;
    }
    for (auto const& open : m_documents)
        if (!open->filePath().empty() && canonicalPackagePath(open->filePath()) == package) {
            // A closing document is no longer the package's: shown again, its window would stay with
            // a close that never ends. The package opens anew once the document has gone and has
            // written what it writes on its way (its view settings, its autosave cleared).
            if (open->isCloseAnswered()) {
                m_opensAfterClose.push_back({open.get(), path, display});
                if (error)
                    *error = DocumentError::cocoa(0);
                return nullptr;
            }
            if (display)
                open->showWindows();
            return open.get();
        }
    if (std::find(m_opening.begin(), m_opening.end(), package) != m_opening.end()) {
        // Asked while its own reading turns the event loop: the package opens once, and this open
        // brings it forward after the first has ended.
        m_afterOpening.push_back([this, path, display] {
            DocumentError again;
            if (!openDocumentWithContentsOfURL(path, display, &again))
                presentError(again, path);
        });
        if (error)
            *error = DocumentError::cocoa(0);
        return nullptr;
    }
    m_opening.push_back(package);
    struct Opening {
        VeltranoZuDocController& controller;
        ~Opening() { controller.endOpening(); }
    } const opening{*this};
    std::unique_ptr<EditorDocument> document;
    DocumentError made;
    try {
        document = makeDocumentWithContentsOfURL(path, defaultType(), &made);
    } catch (std::exception const& exception) {
        VtLog::error(
            "[super openDocumentWithContentsOfURL:absoluteURL display:displayDocument error:outError] threw ",
            exception.what());
        made.reason = exception.what();
    }
    if (!document) {
        if (error) {
            // An open put off, declined or already answered by its own message stays one.
            *error = made == DocumentError::cocoa(0) ? made : DocumentError::osStatus(kProjectReadErrorCode);
            error->reason = made.reason;
        }
        return nullptr;
    }
    return keep(std::move(document), display);
}

void VeltranoZuDocController::whenNotOpening(std::function<void()> run) {
    if (m_opening.empty()) {
        run();
        return;
    }
    m_afterOpening.push_back(std::move(run));
}

void VeltranoZuDocController::endOpening() {
    m_opening.pop_back();
    if (!m_opening.empty() || m_afterOpening.empty())
        return;
    // They run from the event loop, not from inside the call that opened: one of them may open again.
    std::vector<std::function<void()>> waiting = std::exchange(m_afterOpening, {});
    QMetaObject::invokeMethod(
        this,
        [this, waiting = std::move(waiting)] {
            for (std::function<void()> const& run : waiting)
                whenNotOpening(run);
        },
        Qt::QueuedConnection);
}

void VeltranoZuDocController::showConverterBusyAlert() {
    auto const text = [](char const* key) {
        return QString::fromStdString(Localizer::localizeString(key, "converter error"));
    };
    QMessageBox box(QMessageBox::Warning, QString(), text("Currently unable to convert"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setObjectName("ConverterBusyAlert");
    box.setInformativeText(text("We are only able to convert one project at a time, please open the project "
                                "when converting is completed."));
    box.setDefaultButton(box.addButton(text("Ok"), QMessageBox::AcceptRole));
    prepareAlert(box);
    box.exec();
}

EditorDocument* VeltranoZuDocController::openDocumentInPlaceOfUntouchedUntitled(std::string const& path,
                                                                                DocumentError* error) {
    // The reading turns the event loop: the untouched project may have been closed meanwhile.
    QPointer<EditorDocument> const untouched = untouchedUntitledDocument();
    EditorDocument* const opened = openDocumentWithContentsOfURL(path, true, error);
    // The empty project stood there only to have somewhere to start: the opened one replaces it.
    if (opened && untouched && opened != untouched && untouched->window())
        untouched->window()->close();
    return opened;
}

EditorDocument* VeltranoZuDocController::untouchedUntitledDocument() const {
    if (m_documents.size() != 1)
        return nullptr;
    EditorDocument* const only = m_documents.front().get();
    if (!only->isDocumentTemporary || !only->filePath().empty() || only->isDocumentEdited() ||
        !only->isTimelineEmpty())
        return nullptr;
    return only;
}

std::unique_ptr<EditorDocument>
VeltranoZuDocController::makeDocumentWithContentsOfURL(std::string const& path, std::string const& type,
                                                       DocumentError* error) {
    if (isAutoSaveRecoveryRunning && isAutoSaveRecoveryRunning()) {
        m_delayOpeningProjectsURLsArray.push_back(path);
        if (error)
            *error = DocumentError::cocoa(0);
        return nullptr;
    }
    // A project of the older format opens as the converted copy the user agrees to, or not at all.
    // Its format is asked of the converter's test program on a thread of its own, as the document is
    // read: the windows and the bus go on meanwhile.
    ProjectConverter::Verdict verdict = ProjectConverter::Verdict::Current;
    bool const abandoned = DocumentReadThread::run([&] { verdict = ProjectConverter::examine(path); },
                                                   [] { return AppleScriptBus::isQuitting(); }) ==
                           DocumentReadThread::Outcome::Abandoned;
    // A quit decided meanwhile opens nothing.
    if (abandoned || AppleScriptBus::isQuitting()) {
        VtLog::info("The opening of ", path, " ended with the editor");
        if (error)
            *error = DocumentError::cocoa(0);
        return nullptr;
    }
    std::unique_ptr<ProjectConverter> const converter = ProjectConverter::defaultConverter(nullptr);
    if (verdict == ProjectConverter::Verdict::Older && ProjectConverter::numConversions() > 0) {
        showConverterBusyAlert();
        if (error)
            *error = DocumentError::cocoa(0);
        return nullptr;
    }
    std::string const opened = converter->convert(path, verdict);
    // Declined, or already told why not: nothing more to say.
    if (opened.empty()) {
        if (error)
            *error = DocumentError::cocoa(0);
        return nullptr;
    }
    DocumentError made;
    std::unique_ptr<EditorDocument> document = EditorDocument::initWithContentsOfURL(opened, type, &made);
    // The user is told in a dialog of their own words; the details are for the diagnostics channel.
    if (!document)
        VtLog::debug("error - makeDocumentWithContentsOfURL fileName = ", opened, ", ofType = ", type,
                     ", error = ", made.code);
    if (error)
        *error = made;
    return document;
}

void VeltranoZuDocController::closeDocument(EditorDocument* document) {
    auto const found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](auto const& held) { return held.get() == document; });
    if (found == m_documents.end())
        return;
    std::unique_ptr<EditorDocument> closing = std::move(*found);
    m_documents.erase(found);
    closing->onWindowClosed = nullptr;
    if (m_docToCloseAndReopen == document)
        m_docToCloseAndReopen = nullptr;
    closing.reset();
    std::vector<OpenAfterClose> opens;
    for (auto open = m_opensAfterClose.begin(); open != m_opensAfterClose.end();)
        if (open->closing == document) {
            opens.push_back(std::move(*open));
            open = m_opensAfterClose.erase(open);
        } else {
            ++open;
        }
    for (OpenAfterClose const& open : opens) {
        DocumentError error;
        if (!openDocumentWithContentsOfURL(open.path, open.display, &error))
            presentError(error, open.path);
    }
    if (documentClosed)
        documentClosed();
}

void VeltranoZuDocController::closeDocumentOnceItsDialogsEnd(EditorDocument* document) {
    auto const found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](auto const& held) { return held.get() == document; });
    if (found == m_documents.end()) {
        m_dialogsOnClosingWindows.erase(document);
        return;
    }
    // A dialog on the window (File > Open, a question) may still run its own loop, often from an
    // object on the stack of the call that showed it: the window, and the dialog with it, may only
    // go once that call is done with it. Its answer hides the dialog before its loop has returned, and
    // the call goes on with it after that: so the document waits, once it has seen a dialog up, until
    // that dialog is gone too (the ones shown without a loop of their own delete themselves on close).
    std::vector<QPointer<QWidget const>>& seen =
        m_dialogsOnClosingWindows.try_emplace(document, document->dialogsUpAtClose()).first->second;
    QObject const* const window = document->window();
    QWidget const* const modal = QApplication::activeModalWidget();
    for (QObject const* held = modal; window && held; held = held->parent())
        if (held == window) {
            if (std::find(seen.begin(), seen.end(), modal) == seen.end())
                seen.emplace_back(modal);
            break;
        }
    seen.erase(std::remove_if(seen.begin(), seen.end(), [](auto const& dialog) { return dialog.isNull(); }),
               seen.end());
    // A call of the document that runs a loop of its own (a save and its questions) is still on the
    // stack, whichever window its dialogs went on: the document lives until it has returned.
    if (!seen.empty() || document->isBusy()) {
        QTimer::singleShot(100, this, [this, document] { closeDocumentOnceItsDialogsEnd(document); });
        return;
    }
    m_dialogsOnClosingWindows.erase(document);
    closeDocument(document);
}

void VeltranoZuDocController::openDelayedProjects() {
    m_presentError = true;
    std::vector<std::string> const delayed = std::move(m_delayOpeningProjectsURLsArray);
    m_delayOpeningProjectsURLsArray.clear();
    for (std::string const& path : delayed) {
        DocumentError error;
        if (!openDocumentWithContentsOfURL(path, true, &error)) {
            VtLog::debug("openDelayedProjects - error - makeDocumentWithContentsOfURL fileName = ", path,
                         ", ofType = ", defaultType());
            presentError(error, path);
        }
    }
}

bool VeltranoZuDocController::presentError(DocumentError const& error, std::string const& path) {
    // An open put off until a closing document has gone is no failure.
    if (!m_presentError || error == DocumentError::cocoa(0))
        return false;
    fs::path const named = fs::path(path).lexically_normal();
    std::string const name = (named.has_filename() ? named : named.parent_path()).filename().string();
    QString const title =
        QString::fromStdString(Localizer::localizeString("\u201c%@\u201d could not be opened.", ""))
            .replace("%@", QString::fromStdString(name));
    QMessageBox box(QMessageBox::Warning, QString(), title);
    box.setObjectName("DocumentErrorAlert");
    box.setTextFormat(Qt::PlainText);
    // The error's code is for the program; the user reads what was wrong, in the words of whatever
    // refused the document.
    VtLog::info("The document ", path, " could not be opened, code ", error.code);
    box.setInformativeText(QString::fromStdString(error.reason));
    box.exec();
    return false;
}

void VeltranoZuDocController::closeAndReopenDelayedThisDoc(EditorDocument* document,
                                                           std::string const& path) {
    m_docToCloseAndReopen = document;
    m_docPathToCloseAndReopen = path;
    m_reopenPending = true;
    QTimer::singleShot(500, this, [this] { closeAndReopenThisDoc(); });
}

void VeltranoZuDocController::closeAndReopenThisDoc() {
    // The revert was chosen in a dialog of a save that has not returned yet.
    if (m_docToCloseAndReopen && m_docToCloseAndReopen->isBusy()) {
        QTimer::singleShot(100, this, [this] { closeAndReopenThisDoc(); });
        return;
    }
    if (m_docToCloseAndReopen)
        closeDocument(m_docToCloseAndReopen);
    m_docToCloseAndReopen = nullptr;
    QMetaObject::invokeMethod(
        this, [this] { reopenThisDocAfterAutoReleasePoolIsReleased(); }, Qt::QueuedConnection);
}

void VeltranoZuDocController::reopenThisDocAfterAutoReleasePoolIsReleased() {
    m_reopeningDoc = true;
    DocumentError error;
    if (!openDocumentWithContentsOfURL(m_docPathToCloseAndReopen, true, &error))
        presentError(error, m_docPathToCloseAndReopen);
    m_reopeningDoc = false;
    m_reopenPending = false;
    if (reopenEnded)
        reopenEnded();
}

} // namespace VtEditor
