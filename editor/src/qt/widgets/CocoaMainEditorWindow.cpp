/*
 * Ties the editor's platform-neutral main window to its Qt window: the edited mark, imports,
 * caption dialogs, saved frames, exports and marker titles. Changes to the project run as commands
 * on its history, and the edited mark is worked out by comparing that history with the state noted
 * at the last save. An export passes through runExporter, beginExport and exportEnded, which share
 * the held exporter and the progress widget, so one runs at a time. Objects that may still be on
 * the call stack when they finish are let go later, from the event loop.
 */
#include "editor/qt/widgets/CocoaMainEditorWindow.h"

#include "actionlib/ZuProject.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "editor/core/project/EditedHistory.h"
#include "editor/core/project/StepNames.h"
#include "editor/core/timeline/TimelineController.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/DecoratedWidget.h"
#include "editor/core/widgets/SplitterWidget.h"
#include "editor/core/widgets/TimelineWidget.h"
#include "editor/qt/application/CocoaCaptionLanguageWrapper.h"
#include "editor/qt/application/CocoaSamiToRtfHandler.h"
#include "editor/qt/application/RecordingProtocol.h"
#include "editor/qt/application/UserDefaults.h"
#include "editor/qt/application/VeltranoZuApp.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/CaptionLanguageImportController.h"
#include "editor/qt/dialogs/CaptionSettingsController.h"
#include "editor/qt/exporter/AdvancedExporter.h"
#include "editor/qt/exporter/AudioForCaptioningExporter.h"
#include "editor/qt/exporter/CaptionExporter.h"
#include "editor/qt/exporter/CocoaProducer.h"
#include "editor/qt/exporter/ITunesExporter.h"
#include "editor/qt/exporter/PelluxExporter.h"
#include "editor/qt/exporter/SharevaleExporter.h"
#include "editor/qt/exporter/SimpleExporter.h"
#include "editor/qt/exporter/YouTubeExporter.h"
#include "editor/qt/mediabin/ImportMediaDialogDelegate.h"
#include "editor/qt/recorder/RecorderApplication.h"
#include "editor/qt/sentries/DRMSentry.h"
#include "editor/qt/sentries/FileExtensionSentry.h"
#include "editor/qt/sentries/TrashSentry.h"
#include "editor/qt/sentries/UnsupportedSentry.h"
#include "editor/qt/userassistance/CocoaUserAssistanceManager.h"
#include "editor/qt/widgets/CocoaProgressWidget.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "engine/playback/Preview.h"
#include "engine/playback/SharedPlayState.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/commands/ChangeParameterKeyFrameCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/SetAttributeValueCmd.h"
#include "medialib/datatypes/RationalUtil.h"
#include "medialib/parameters/Parameter.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/Timeline.h"
#include "rendering/core/CPBitmap.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>

namespace VtEditor {

namespace {

// The report names at most this many files; more end in a line of dots.
constexpr std::size_t reportedFileLimit = 20;
// The help book's page about the files an import takes.
constexpr char const* supportedFilesHelpPage = "pgs/supported-files.html";

// Qt does not expand a tilde itself. Only a leading "~" alone or before a slash is replaced:
// "~/Clips" becomes the home folder followed by "/Clips", while "~other/Clips" stays as it is.
QString expandHome(QString path) {
    if (path == "~" || path.startsWith("~/"))
        path.replace(0, 1, QDir::homePath());
    return path;
}

QString localized(std::string const& key) {
    return QString::fromStdString(Localizer::localizeString(key, ""));
}

// A warning on the window, modal to it alone, that goes when closed, with a Close button. Its texts
// (file names among them) are shown as they are, never as markup.
QMessageBox* makeSheetAlert(QWidget* window, char const* name, QString const& message,
                            QString const& details) {
    auto* alert = new QMessageBox(window);
    alert->setObjectName(name);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(message);
    alert->setInformativeText(details);
    // Qt creates this label only when an informative text is set, so the lookup has to follow
    // setInformativeText; earlier it would find nothing and the details could be read as markup.
    if (auto* informative = alert->findChild<QLabel*>("qt_msgbox_informativelabel"))
        informative->setTextFormat(Qt::PlainText);
    alert->addButton(localized("Close"), QMessageBox::AcceptRole);
    return alert;
}

// Decoding turns malformed bytes into replacement characters, so such a text comes back different
// from the round trip, while well-formed text comes back byte for byte.
bool isValidUtf8(std::string const& text) {
    return QString::fromUtf8(text).toUtf8().toStdString() == text;
}

// The height the window leaves its content below its menu bar.
int contentHeight(QMainWindow const& window) {
    // The menu bar's size hint is used, not its present height, so the result does not wait for a
    // layout: a window 800 high with a hint of 22 leaves 778. Without a menu bar the whole height
    // counts.
    QWidget const* menus = window.menuWidget();
    return window.height() - (menus ? menus->sizeHint().height() : 0);
}

} // namespace

CocoaMainEditorWindow::CocoaMainEditorWindow(VeltranoZuMainEditorWindow* window)
    : CocoaWidget(Rect(0, 0, window->width(), contentHeight(*window)), nullptr),
      MainEditorWindow(EditorObjectFactory::instance()), m_window(window) {
    // The view fills the window's content and grows with it both ways. The key handler set below
    // is a bare pointer to this object, which the destructor takes back.
    view()->setAutoresizingMask(WidthSizable | HeightSizable);
    becomeContentViewOf(*window);
    window->setKeyHandler(this);
}

CocoaMainEditorWindow::~CocoaMainEditorWindow() {
    // The window may already be gone; if it stands, it must stop sending keys here before anything
    // else is torn down.
    if (m_window)
        m_window->setKeyHandler(nullptr);
    closeTOCEntryEditor();
    if (m_progressWidget) {
        m_progressWidget->release();
        m_progressWidget = nullptr;
    }
    // The window's widgets go while this widget's view still stands beneath them.
    shutDown();
}

std::string CocoaMainEditorWindow::widgetType() {
    return MainEditorWindow::widgetType();
}

CocoaWidgetView* CocoaMainEditorWindow::viewForWidget(Widget* widget) {
    // A cross-cast from the core interface to the Qt half: a null widget, or one with no Qt half,
    // gives null, so callers test the result instead of the widget.
    auto* cocoaWidget = dynamic_cast<CocoaWidget*>(widget);
    return cocoaWidget ? cocoaWidget->view() : nullptr;
}

// --- the document's edited mark

void CocoaMainEditorWindow::documentSaved() {
    // Both parts of the edited mark are reset together: the flag for changes brought in at
    // opening, and the history state that later edits are compared with.
    m_openedWithUnsavedChanges = false;
    if (m_project)
        m_savedHistoryState = m_project->commandHistory()->state();
    if (m_window)
        m_window->setWindowModified(false);
}

void CocoaMainEditorWindow::markOpenedWithUnsavedChanges() {
    // This flag outranks the history: no undo can make the document clean again, only
    // documentSaved() clears it.
    m_openedWithUnsavedChanges = true;
    if (m_window)
        m_window->setWindowModified(true);
}

bool CocoaMainEditorWindow::isAtSavedHistoryState() const {
    if (m_openedWithUnsavedChanges)
        return false;
    if (!m_project)
        return true;
    // Selecting is recorded in the history for undo, and an import may record a step that loaded
    // nothing: neither changes what the document holds.
    return EditedHistory::sameEditsAsState(*m_project->commandHistory(), m_savedHistoryState);
}

// The argument is ignored and the mark is worked out afresh. After a save, one edit marks the
// window as modified, and undoing that edit clears the mark again.
void CocoaMainEditorWindow::setDocumentEdited(bool) {
    // Clean exactly where the history stood at the save: undoing past it and editing anew is a
    // change even when the undo list has the saved length again.
    // Qt hands the title to the window system on every call, changed or not: only a change is set.
    bool const modified = !isAtSavedHistoryState();
    if (m_window && m_window->isWindowModified() != modified)
        m_window->setWindowModified(modified);
}

// --- configuration

void CocoaMainEditorWindow::postConfigure() {
    // The splitter follows the window's size; the toolbar its width; the top container and the
    // timeline take what height they are given.
    if (CocoaWidgetView* view = viewForWidget(splitter()))
        view->setAutoresizingMask(WidthSizable | MaxXMargin | MinYMargin | HeightSizable | MaxYMargin);
    if (CocoaWidgetView* view = viewForWidget(toolBar()))
        view->setAutoresizingMask(WidthSizable | MinYMargin);
    // The other flags these two views already carry are kept; only the growing height is added.
    for (Widget* widget : {static_cast<Widget*>(topContainer()), static_cast<Widget*>(timelineWidget())}) {
        if (CocoaWidgetView* view = viewForWidget(widget))
            view->setAutoresizingMask(view->autoresizingMask() | HeightSizable);
    }
    // The history as it stands when the window opens is the saved one.
    if (m_project)
        m_savedHistoryState = m_project->commandHistory()->state();
}

void CocoaMainEditorWindow::addSourceBinSentries() {
    std::shared_ptr<ZuMediaLib::ZuProject> const zu = project();
    if (!zu)
        return;
    zu->addSourceBinSentry(std::make_shared<FileExtensionSentry>());
    zu->addSourceBinSentry(std::make_shared<TrashSentry>());
    zu->addSourceBinSentry(std::make_shared<DRMSentry>());
    zu->addSourceBinSentry(std::make_shared<UnsupportedSentry>());
}

// --- preferences

std::string CocoaMainEditorWindow::defaultMediaPath() {
    return QDir::homePath().toStdString() + "/Movies";
}

void CocoaMainEditorWindow::addDefaultExtensions(std::vector<std::string>& extensions) {
    for (char const* extension : {".mov", ".png", ".m4a", ".mp3", ".wav", ".jpg", ".JPG"})
        extensions.emplace_back(extension);
}

double CocoaMainEditorWindow::canvasWidthPreference() {
    return VeltranoZuPrefs::sharedPrefs().canvasPrefsWidth();
}

double CocoaMainEditorWindow::canvasHeightPreference() {
    return VeltranoZuPrefs::sharedPrefs().canvasPrefsHeight();
}

bool CocoaMainEditorWindow::snappingEnabledPreference() {
    return VeltranoZuPrefs::sharedPrefs().snappingEnabled();
}

// --- importing

bool CocoaMainEditorWindow::presentImportSourcesDialog(std::vector<std::string>& paths) {
    // A folder kept in the preferences wins, with its tilde expanded; an empty setting falls back
    // to the system's movies folder.
    QString folder = UserDefaults::standard().stringValue("ImportDialogPath");
    folder = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)
                              : expandHome(folder);
    ImportMediaDialogDelegate delegate;
    ImportMediaDialogDelegate::Panel dialog(delegate, m_window, localized("Import Media"), folder);
    dialog.setObjectName("importMediaDialog");
    dialog.setLabelText(QFileDialog::Accept, localized("Import"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The chosen files are added behind whatever the list already holds; a cancelled dialog leaves
    // the list untouched.
    for (QString const& chosen : dialog.selectedFiles())
        paths.push_back(QDir::toNativeSeparators(chosen).toStdString());
    return true;
}

std::string CocoaMainEditorWindow::unsupportedImportReport(std::vector<std::string> const& paths) {
    std::string text = Localizer::localizeString("The following files are unsupported or damaged:", "");
    std::size_t const named = std::min(paths.size(), reportedFileLimit);
    // Names that are not valid UTF-8 are left out but still use up a place. With 25 paths the
    // first 20 are looked at and the line of dots follows; with exactly 20 there are no dots.
    for (std::size_t index = 0; index < named; ++index) {
        if (!isValidUtf8(paths[index]))
            continue;
        text += "\n    " + std::filesystem::path(paths[index]).filename().string();
    }
    if (paths.size() > reportedFileLimit)
        text += "\n    ...";
    return text;
}

void CocoaMainEditorWindow::reportUnsupportedOrDamagedImport(std::vector<std::string> const& paths) {
    QMessageBox* alert =
        makeSheetAlert(m_window, "unsupportedImportAlert", localized("Error importing files"),
                       QString::fromStdString(unsupportedImportReport(paths)));
    // Help opens the page about the files the editor takes; without the help book there is no Help.
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    // The cast gives null both when there is no factory or manager and when the manager is of
    // another kind, and then the alert simply has no Help button.
    auto* const book =
        dynamic_cast<CocoaUserAssistanceManager*>(factory ? factory->userAssistanceManager() : nullptr);
    if (book && book->hasHelpBookPage(supportedFilesHelpPage)) {
        QAbstractButton* const help = alert->addButton(QMessageBox::Help);
        // The alert is also the connection's context, so the handler and the button pointer it
        // holds go when the alert goes.
        QObject::connect(alert, &QMessageBox::buttonClicked, alert, [help, book](QAbstractButton* clicked) {
            if (clicked == help)
                book->showHelpBookPage(supportedFilesHelpPage);
        });
    }
    alert->setProperty("helpAnchor", "unsupported");
    // Opened without blocking: the import goes on while the sheet is up, and the alert deletes
    // itself when closed.
    alert->open();
}

void CocoaMainEditorWindow::reportPartlyReadCaptionFile(std::string const& path, int skipped,
                                                        std::string const& firstSkipped) {
    QMessageBox* alert =
        makeSheetAlert(m_window, "partlyReadCaptionsAlert", localized("Some captions were left out"),
                       QString::fromStdString(partlyReadCaptionsText(path, skipped, firstSkipped)));
    alert->open();
}

// --- the recorder and the caption dialogs

bool CocoaMainEditorWindow::showRecorderUI() {
    // The application's recording controller shows the recorder window.
    VeltranoZuApp* app = VeltranoZuApp::mainApp();
    // The application's own recorder is asked first; the recorder application's is tried only when
    // there is none, and counts only if it speaks the recording protocol. With neither the answer
    // is false.
    RecordingProtocol* recorder = app ? app->recorder() : nullptr;
    if (!recorder)
        recorder = dynamic_cast<RecordingProtocol*>(RecorderApplication::recorder());
    return recorder && recorder->showRecorderUI();
}

void CocoaMainEditorWindow::presentCaptionSettings() {
    if (m_project)
        CaptionSettingsController::displaySheetForProject(m_project, m_window);
}

// Returns the index of the chosen language, -1 when the sheet is cancelled or vanishes, and 0 for
// an empty list, which shows no sheet at all.
int CocoaMainEditorWindow::selectLanguage(std::vector<std::string> const& languages) {
    if (languages.empty())
        return 0;
    QStringList names;
    for (std::string const& language : languages)
        names << QString::fromStdString(language);
    QPointer<CaptionLanguageImportController> const sheet =
        CaptionLanguageImportController::displaySheetForLangArray(names, m_window);
    // The caller needs an answer before it can go on, so events are handled here while the sheet
    // is up. Any of them may destroy the sheet, which is why it is held by a guarded pointer and
    // tested on each round and once more after the loop.
    while (sheet && !sheet->isDone())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 250);
    if (!sheet || sheet->isCancelled())
        return -1;
    // The row is read before the sheet is closed. One outside the list, such as -1 for no
    // selection, becomes the first language.
    int row = sheet->selectedRow();
    if (row < 0 || row >= static_cast<int>(languages.size()))
        row = 0;
    sheet->close();
    CocoaCaptionLanguageWrapper wrapper;
    std::vector<std::string> const& known = wrapper.systemLanguageList();
    std::string const& chosen = languages[static_cast<std::size_t>(row)];
    // The project's caption language changes only for a name the system list knows; for others the
    // row is still returned and the project stays as it was. The change runs as a command, so it
    // enters the project's history.
    if (m_project && std::find(known.begin(), known.end(), chosen) != known.end()) {
        auto const attribute = m_project->timeline()->captionAttributes()->languageAttr();
        m_project->execute(VtMediaLib::SetAttributeValueCmd<VtMediaLib::Language>::create(
            attribute, wrapper.LanguageCodeForName(chosen)));
    }
    return row;
}

RTFHandler* CocoaMainEditorWindow::createRTFHandlerForCaptionFile(std::string const& path) {
    // A SAMI file is named by its ".smi" extension, as the caption export names the files it
    // writes; other caption files keep their texts as they are.
    constexpr std::string_view kSami = ".smi";
    // The comparison is exact: "talk.smi" matches, "talk.SMI" does not, and neither does a path
    // that is nothing but ".smi". Testing the length first also keeps the subtraction from
    // wrapping below zero.
    if (path.size() <= kSami.size() || path.compare(path.size() - kSami.size(), kSami.size(), kSami) != 0)
        return nullptr;
    // Nothing here keeps the handler: ownership leaves with the raw pointer.
    return std::make_unique<CocoaSamiToRtfHandler>().release();
}

// --- Save Frame

bool CocoaMainEditorWindow::writeFramePNG(unsigned char const* pixels, int width, int height,
                                          std::string const& path) {
    // The pixels must be tightly packed, four bytes each and top row first, as
    // renderFrameAtPlayhead() leaves them. Null pixels or an empty size write nothing.
    if (!pixels || width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int row = 0; row < height; ++row) {
        auto const* source = pixels + static_cast<std::size_t>(row) * width * 4;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
        // The bytes come as blue, green, red and a fourth that is dropped: 10, 20, 30, 0 becomes
        // red 30, green 20, blue 10, fully opaque.
        for (int column = 0; column < width; ++column, source += 4)
            target[column] = qRgb(source[2], source[1], source[0]);
    }
    // The data goes to a temporary file that replaces the target only on commit, so a failed write
    // leaves an existing picture as it was.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        // After cancelling, commit discards the temporary file instead of putting it in place.
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

bool CocoaMainEditorWindow::renderFrameAtPlayhead(std::vector<unsigned char>& pixels, int& width,
                                                  int& height) {
    // Fills the pixels top row first and returns true, or returns false without touching them. The
    // width and height may have been set by then, so they mean something only on success.
    std::shared_ptr<VtRenderLib::Preview> const renderer = preview();
    if (!renderer || !m_project)
        return false;
    auto const timeline = m_project->timeline();
    // The timeline keeps its size as fractional numbers; rounding to the nearest makes 1279.6 into
    // 1280 where a plain cast would give 1279.
    width = static_cast<int>(std::lround(timeline->attributeWidth()->value()));
    height = static_cast<int>(std::lround(timeline->attributeHeight()->value()));
    if (width <= 0 || height <= 0)
        return false;
    // Asked of the renderer's own thread through its queue, as every single frame is.
    std::unique_ptr<RenderQueueFrameGenerator> const generator(
        RenderQueueFrameGenerator::create(m_project, renderer->renderQueue()));
    auto const frame = generator->generateFrame(m_playheadData->playheadTime(), Size(width, height), true);
    // The copy below trusts these sizes, so a frame of any other size is turned down; it would be
    // read past its end or with shifted rows.
    if (!frame || frame->width() != width || frame->height() != height)
        return false;
    // The renderer reads its frames back bottom row first.
    std::size_t const rowBytes = static_cast<std::size_t>(width) * 4;
    pixels.resize(rowBytes * height);
    // Turns the picture upright: with a height of 3, row 0 is copied from row 2, row 1 from itself
    // and row 2 from row 0.
    for (int row = 0; row < height; ++row)
        std::copy_n(frame->pixels() + (height - 1 - row) * rowBytes, rowBytes,
                    pixels.data() + row * rowBytes);
    return true;
}

void CocoaMainEditorWindow::saveFrameAs() {
    QFileDialog dialog(m_window, localized("Save Frame As"));
    dialog.setObjectName("saveFrameDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter("PNG (*.png)");
    // A name typed without an extension gets one: "shot" is saved as "shot.png".
    dialog.setDefaultSuffix("png");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    std::string const path = dialog.selectedFiles().front().toStdString();
    std::vector<unsigned char> pixels;
    int width = 0;
    int height = 0;
    // The frame is rendered only after a path is chosen, at the playhead's time at that moment.
    // Writing is skipped if rendering fails, and both failures end in the same alert.
    if (!renderFrameAtPlayhead(pixels, width, height) || !writeFramePNG(pixels.data(), width, height, path))
        alertFrameNotSaved(path);
}

void CocoaMainEditorWindow::alertFrameNotSaved(std::string const& path) {
    VtLog::error("CocoaMainEditorWindow: the frame could not be saved to ", path);
    makeSheetAlert(m_window, "saveFrameFailedAlert", localized("The frame could not be saved."),
                   QString::fromStdString(path))
        ->open();
}

// --- export and sharing

void CocoaMainEditorWindow::beginExport(ExportFlow const& flow) {
    // Playback stops and drags are turned off for the whole export; exportEnded() turns the drags
    // on again, so every way out of the flow has to reach it.
    m_playState->setIsPlaying(false);
    disableDrags();
    m_progressWidget = new CocoaProgressWidget(Rect(0, 0, 200, 200), "ProgressWindow", nullptr);
    try {
        // The flow may return long before the export is over; the end is told through the
        // callback, not by this call returning.
        flow(m_progressWidget, [this](bool succeeded) { exportEnded(succeeded); });
    } catch (...) {
        // A flow that throws while starting is ended here, so the drags come back and the progress
        // widget goes before the exception travels on.
        exportEnded(false);
        throw;
    }
}

bool CocoaMainEditorWindow::isExporting() const {
    // An exporter that has done its work no longer counts as exporting, even while it is still
    // held and its end has not been reported.
    return hasExportFlow() && !(m_exporter && m_exporter->hasDoneItsWork());
}

void CocoaMainEditorWindow::exportEnded(bool) {
    // The flow that ends is still on the stack: it goes once the event loop comes back.
    if (m_exporter)
        QTimer::singleShot(0, QCoreApplication::instance(), [exporter = std::move(m_exporter)] {});
    m_exporter.reset();
    enableDrags();
    if (m_progressWidget) {
        // The member is cleared before the widget is hidden and released, so a second call finds
        // nothing to release again.
        CocoaProgressWidget* progress = m_progressWidget;
        m_progressWidget = nullptr;
        progress->hide();
        progress->release();
    }
}

void CocoaMainEditorWindow::shareToSharevale() {
    std::shared_ptr<VtRenderLib::Preview> const renderer = preview();
    // Without a preview the generator is made with an empty render queue.
    std::shared_ptr<FrameGenerator const> const generator(RenderQueueFrameGenerator::create(
        m_project, renderer ? renderer->renderQueue() : std::shared_ptr<VtRenderLib::RenderQueue>()));
    runExporter(std::make_shared<SharevaleExporter>(generator, producer(), m_window));
}
void CocoaMainEditorWindow::shareToPellux() {
    runExporter(std::make_shared<PelluxExporter>(m_project, producer(), m_window));
}
void CocoaMainEditorWindow::shareToYouTube() {
    runExporter(std::make_shared<YouTubeExporter>(m_project, producer(), m_window));
}
void CocoaMainEditorWindow::shareToITunes() {
    runExporter(std::make_shared<ITunesExporter>(m_project, producer(), m_window));
}

CocoaProducer* CocoaMainEditorWindow::producer() {
    // Made on first use and then shared by all exporters, which get a bare pointer while the
    // window keeps ownership.
    if (!m_producer)
        m_producer = std::make_unique<CocoaProducer>();
    return m_producer.get();
}

bool CocoaMainEditorWindow::runExporter(std::shared_ptr<Exporter> exporter) {
    // A second export is refused while one is held. True means only that the export was started;
    // how it ended reaches exportEnded().
    if (!exporter || hasExportFlow())
        return false;
    // Stored before the flow starts, so an exporter that ends at once is already there for
    // exportEnded() to let go.
    m_exporter = exporter;
    beginExport([exporter](CocoaProgressWidget* progress, std::function<void(bool)> onEnd) {
        exporter->beginExport(progress, std::move(onEnd));
    });
    return true;
}

bool CocoaMainEditorWindow::exportCaptions() {
    return runExporter(std::make_shared<CaptionExporter>(m_project, producer(), m_window));
}

bool CocoaMainEditorWindow::exportAudioForCaptioning() {
    return runExporter(std::make_shared<AudioForCaptioningExporter>(m_project, producer(), m_window));
}

bool CocoaMainEditorWindow::exportWithSimpleDialog() {
    std::shared_ptr<VtRenderLib::Preview> const renderer = preview();
    std::shared_ptr<FrameGenerator const> const generator(RenderQueueFrameGenerator::create(
        m_project, renderer ? renderer->renderQueue() : std::shared_ptr<VtRenderLib::RenderQueue>()));
    return runExporter(std::make_shared<SimpleExporter>(generator, producer(), m_window));
}

bool CocoaMainEditorWindow::exportWithAdvancedDialog() {
    return runExporter(std::make_shared<AdvancedExporter>(m_project, producer(), m_window));
}

// --- the marker title prompt

void CocoaMainEditorWindow::promptForTOCEntryTitleAtTime(
    std::string const& title, VtMediaLib::SafeRational const& time,
    std::shared_ptr<VtMediaLib::Parametric const> owner,
    std::shared_ptr<VtMediaLib::Parameter<std::string>> marker) {
    // One editor at a time: an earlier prompt is closed before its pointer is replaced.
    closeTOCEntryEditor();
    // The time is given in the owner's own terms, so it goes to the global timeline, then to
    // ticks, then to an x position. With y at 0 the editor points at the timeline's top edge.
    long long const ticks = VtMediaLib::RationalUtil::toVtTime(owner->fromParametricToGlobalTime(time));
    Point const global =
        timelineWidget()->mapToGlobal(Point(timelineController()->positionForTime(ticks), 0));
    m_tocEntryEditor = new TOCEntryEditor(m_window);
    // Cleared for each prompt, so the first change of this title starts an undo step of its own
    // and is not merged into whatever was done before.
    m_shouldCombineTitleEdits = false;
    m_tocEntryEditor->setHandler(
        [this, time, owner, marker](bool changed) { tocDialogChanged(time, owner, marker, changed); });
    m_tocEntryEditor->setPoint(QPoint(static_cast<int>(global.x()), static_cast<int>(global.y())));
    m_tocEntryEditor->promptForTitle(title);
}

void CocoaMainEditorWindow::tocDialogChanged(VtMediaLib::SafeRational const& time,
                                             std::shared_ptr<VtMediaLib::Parametric const> owner,
                                             std::shared_ptr<VtMediaLib::Parameter<std::string>> marker,
                                             bool changed) {
    // An unchanged title is the editor's sign that it is finished; titles already applied stay.
    if (!changed) {
        closeTOCEntryEditor();
        return;
    }
    if (!m_tocEntryEditor || !m_project)
        return;
    using TitleCommand = VtMediaLib::ChangeParameterKeyFrameCmd<VtMediaLib::Parameter<std::string>>;
    m_project->execute(
        TitleCommand::create(VtMediaLib::ParametricHolder(owner), marker, time, m_tocEntryEditor->title()));
    // Each change runs as a command, and from the second on it is merged with the one before:
    // three changes in one prompt leave a single undo step.
    if (m_shouldCombineTitleEdits)
        m_project->combineLastCommands();
    else
        m_shouldCombineTitleEdits = true;
    // The title is a keyframe's value; the user renamed the marker.
    StepNames::nameNewestStep(*m_project->commandHistory(),
                              Localizer::localizeString("Rename Marker", "Undo"));
}

void CocoaMainEditorWindow::closeTOCEntryEditor() {
    if (!m_tocEntryEditor)
        return;
    TOCEntryEditor* editor = m_tocEntryEditor;
    // Cleared before hiding, so a call that comes back here while the editor hides returns at the
    // test above.
    m_tocEntryEditor = nullptr;
    editor->hide();
    // The editor may be the one calling: it goes once control is back in the event loop.
    editor->deleteLater();
}

// --- layout

double CocoaMainEditorWindow::heightOfStatusBar() const {
    // Without a status bar the height is 0, so the result can be used in layout sums as it is.
    return statusBar() ? statusBar()->height() : 0.0;
}

} // namespace VtEditor
