#include "editor/qt/documents/EditorDocument.h"

#include "DocumentWindowsSupport.h"
#include "actionlib/ZuProject.h"
#include "editor/core/project/EditorDocPrefs.h"
#include "editor/core/project/MediaCopyStage.h"
#include "editor/core/project/PackageFiles.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/project/ProjectFileList.h"
#include "editor/core/project/TrackAutoSavedDocuments.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/viewdata/EditorViewData.h"
#include "editor/core/waveforms/WaveformReaderCollection.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/dialogs/CocoaFileDialogs.h"
#include "editor/qt/documents/SaveProgressSheet.h"
#include "editor/qt/documents/UndoAdapter.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/exporter/ExportSavePanel.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/scripting/AppleScriptBus.h"
#include "editor/qt/scripting/AppleScriptStandardSuite.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaChoiceDialog.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "qt/support/QtTestApplication.h"
// The editor window's header reads its marker title editor inline.
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/FileText.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"
#include "waveform/FileReader.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

using VtEditor::DocumentError;
using VtEditor::EditorDocument;
using VtEditor::VeltranoZuDocController;
using VtEditor::WaveformReaderCollection;
namespace fs = std::filesystem;

namespace {

using VtEditorTest::readFile;

// The project document as a package holds it: paths inside the package relative to it.
std::string documentOf(ZuMediaLib::ZuProject const& project, fs::path const& package) {
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(package.string());
    project.toXML(options, 0, std::string());
    std::string text = out.str();
    // A project window keeps its view state (track heights, a clip's effect drawer) in the metadata of
    // tracks and clips; the documents are compared without it.
    for (std::string::size_type at = text.find("<MetaData>"); at != std::string::npos;
         at = text.find("<MetaData>", at)) {
        std::string::size_type const end = text.find("</MetaData>", at);
        std::string::size_type const lineStart = text.rfind('\n', at) + 1;
        text.erase(lineStart, text.find('\n', end) + 1 - lineStart);
        at = lineStart;
    }
    return text;
}

// A package made as a save makes it: a movie copied into its media folder, laid on the one track
// of a new project's mixer, the document written beside it.
struct Package {
    explicit Package(fs::path const& folder, std::string const& name = "Demo.vlproj") : path(folder / name) {
        fs::path const media = path / "media" / "4743417761480000000";
        fs::create_directories(media);
        fs::create_directories(path / "recordings");
        VtMediaLibTest::writeMedia((media / "clip.mov").string(), {VtMediaLibTest::VideoShape{}}, {});
        project = ZuMediaLib::ZuProject::create(30, 1);
        project->execute(VtMediaLib::NewMixerCmd::create(VtEditor::Veltrano::unifiedMixerName()));
        auto track = std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1);
        project->execute(track);
        auto load = VtMediaLib::LoadSourceCmd::create((media / "clip.mov").string());
        project->execute(load);
        project->execute(VtMediaLib::AddMediaCmd::create(
            track->createdTrack(),
            VtMediaLib::TrackMediaOps::sharedCopy(*load->source()->mediaForTrackNumber(0)), 0));
        document = documentOf(*project, path);
        write("project.xml", document);
    }

    void write(std::string const& name, std::string const& text) const {
        std::ofstream out(path / name, std::ios::trunc | std::ios::binary);
        out << text;
    }

    fs::path path;
    std::shared_ptr<ZuMediaLib::ZuProject> project;
    std::string document;
};

// While it lives, answers each question of the editor's choice dialog with the button of that title,
// and notes what the last question said and how many were asked.
struct Answer {
    explicit Answer(QString button) : m_button(std::move(button)) {
        QObject::connect(&m_watch, &QTimer::timeout, [this] { click(); });
        m_watch.start(10);
    }

    void click() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++asked;
        title = box->text().toStdString();
        message = box->informativeText().toStdString();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == m_button)
                button->click();
        // A box without that button is closed unanswered.
        if (box->isVisible())
            box->close();
    }

    int asked = 0;
    std::string title;
    std::string message;

private:
    QString m_button;
    QTimer m_watch;
};

class EditorDocumentTest : public ::testing::Test {
protected:
    // The project window's preview draws with OpenGL and opens the sound output: the documents are
    // shown on a private X server with a private sound server.
    static void SetUpTestSuite() { DocumentWindowsSupport::setUpDocumentWindows(); }
    void SetUp() override { ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1); }
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    fs::path folder() const { return m_scratch.path(); }

    VtMediaLibTest::ScratchFolder m_scratch;
};

TEST_F(EditorDocumentTest, APackageOpensIntoADocumentHoldingItsProject) {
    Package const package(folder());
    // Inside the package the movie is named relative to it, so the package can move whole.
    EXPECT_NE(package.document.find("./media/4743417761480000000/clip.mov"), std::string::npos);

    DocumentError error;
    std::unique_ptr<EditorDocument> document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(document) << error.code;
    ASSERT_TRUE(document->project());
    EXPECT_EQ(documentOf(*document->project(), package.path), package.document);
    EXPECT_EQ(document->currentSavePath, package.path.string());
    EXPECT_EQ(document->getCurrentDocPath(), package.path.string());
    EXPECT_FALSE(document->isDocumentTemporary);
    EXPECT_FALSE(document->isDocumentReadOnly);
    EXPECT_EQ(document->displayName(), "Demo");
    // The write test leaves nothing behind in a writable package.
    EXPECT_FALSE(fs::exists(package.path / "testwritable"));
    auto const track = VtEditor::Veltrano::unifiedMixer(document->project())->trackAtIndex(0);
    EXPECT_EQ(track->numMedias(), 1);
}

TEST_F(EditorDocumentTest, OpeningFailsWithTheDocumentErrorsOfItsCause) {
    struct Case {
        char const* name;
        char const* projectXml; // null: no "project.xml"
        DocumentError opened;   // the document's own answer
        DocumentError read;     // what reading the project answers
        std::string reason;     // the words the alert shows
    };
    Case const cases[] = {
        {"no project document", nullptr, DocumentError::cocoa(-32000), DocumentError::osStatus(-19),
         "\u201cno project document.vlproj\u201d is not a Veltrano project: the folder holds no project "
         "document."},
        {"a document that does not parse", "<ZuProject><Project", DocumentError::cocoa(-32000),
         DocumentError::osStatus(-19), "Its project document cannot be read: not a number: \"\"."},
        {"a document with an unreadable number", "<Project editRateNum=\"x\" editRateDenom=\"1\"></Project>",
         DocumentError::cocoa(-32000), DocumentError::osStatus(-19),
         "Its project document cannot be read: not a number: \"\"."},
        {"a document with an attribute the reader does not know",
         "<Project version=\"2.0\" editRateNum=\"30\" editRateDenom=\"1\">\n  <Time",
         DocumentError::cocoa(-32000), DocumentError::osStatus(-19),
         "Its project document cannot be read: Unexpected Project attribute \"editRateNum\". at line 1, "
         "column 0."},
    };
    for (Case const& c : cases) {
        fs::path const package = folder() / (std::string(c.name) + ".vlproj");
        fs::create_directories(package);
        if (c.projectXml)
            std::ofstream(package / "project.xml") << c.projectXml;
        DocumentError error;
        EXPECT_FALSE(EditorDocument::initWithContentsOfURL(
            package.string(), EditorDocument::ourEditorDocumentTypeName(), &error))
            << c.name;
        EXPECT_EQ(error, c.opened) << c.name << ": " << error.code;

        // Through the document controller the failure is a read error.
        VeltranoZuDocController controller;
        controller.setPresentError(false);
        DocumentError opened;
        EXPECT_EQ(controller.openDocumentWithContentsOfURL(package.string(), true, &opened), nullptr)
            << c.name;
        EXPECT_EQ(opened, c.read) << c.name << ": " << opened.code;
        // The alert shows the reader's own words.
        EXPECT_EQ(opened.reason, c.reason) << c.name;
        EXPECT_EQ(error.reason, c.reason) << c.name;
        EXPECT_TRUE(controller.documents().empty()) << c.name;
    }
}

// A package's document is read on a thread of its own: while a large one reads, the event loop goes
// on (a timer keeps firing), and the package asked for again meanwhile opens once. The second open is
// put off until the first has ended, and then brings the opened window forward.
TEST_F(EditorDocumentTest, WhileALargeDocumentReadsTheEventLoopGoesOnAndTheSamePackageOpensOnce) {
    Package const package(folder());
    // 32 MiB in one attribute of the track.
    std::string const empty = "value=\"\" name=\"ident\"";
    std::string large = package.document;
    std::string::size_type const at = large.find(empty);
    ASSERT_NE(at, std::string::npos) << package.document;
    large.replace(at, empty.size(),
                  "value=\"" + std::string(std::size_t(32) << 20, 'x') + "\" name=\"ident\"");
    package.write("project.xml", large);

    VeltranoZuDocController controller;
    // Only the ticks while the document reads count: the window is made once the controller keeps
    // the document.
    int ticksWhileReading = 0;
    EditorDocument* second = nullptr;
    DocumentError secondError;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        if (!controller.isOpening() || !controller.documents().empty())
            return;
        if (++ticksWhileReading == 1)
            second = controller.openDocumentWithContentsOfURL(package.path.string(), true, &secondError);
    });
    ticks.start(0);
    DocumentError error;
    EditorDocument* const first =
        controller.openDocumentWithContentsOfURL(package.path.string(), false, &error);
    ticks.stop();
    ASSERT_TRUE(first) << error.reason;
    EXPECT_GT(ticksWhileReading, 0) << "the event loop did not turn while the document was read";
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondError, DocumentError::cocoa(0)) << secondError.code << " " << secondError.reason;
    EXPECT_FALSE(controller.isOpening());
    EXPECT_EQ(documentOf(*first->project(), package.path), large);
    // The put-off open shows the window the first open left hidden, and opens nothing more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->window() && first->window()->isVisible(); }, 10000))
        << "the second open did not bring the package's window forward";
    EXPECT_EQ(controller.documents(), std::vector<EditorDocument*>{first});
}

// The application told to exit while no event loop ran (no quit of the editor's: a test, or a quit
// asked before the main loop started) leaves every event loop after it to end at once. An open then
// waits for its reading without turning events and opens; only the editor's quit drops it.
TEST_F(EditorDocumentTest, AnExitAskedOutsideAnyEventLoopDropsNoOpen) {
    Package const package(folder());
    QCoreApplication::exit(0);
    VeltranoZuDocController controller;
    DocumentError error;
    EditorDocument* const opened =
        controller.openDocumentWithContentsOfURL(package.path.string(), false, &error);
    // The main loop, started and ended, forgets the exit for the tests after this one.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    ASSERT_TRUE(opened) << error.code << " " << error.reason;
    EXPECT_EQ(documentOf(*opened->project(), package.path), package.document);
}

// What the user reads when something chosen to open is no project: the alert names it and says
// what it is, with none of the program's error codes.
TEST_F(EditorDocumentTest, TheAlertForWhatOpensNoProjectSaysWhatItIsInPlainWords) {
    fs::create_directories(folder() / "Documents");
    std::ofstream(folder() / "notes.txt") << "shopping list\n";
    fs::create_directories(folder() / "Broken.vlproj");
    std::ofstream(folder() / "Broken.vlproj" / "project.xml") << "<ZuProject><Project";
    struct Case {
        fs::path path;
        std::string title;
        std::string message;
    };
    Case const cases[] = {
        {folder() / "notes.txt", "\u201cnotes.txt\u201d could not be opened.",
         "\u201cnotes.txt\u201d is not a Veltrano project. A project is a package whose name ends in "
         ".vlproj."},
        {folder() / "Documents", "\u201cDocuments\u201d could not be opened.",
         "\u201cDocuments\u201d is not a Veltrano project: the folder holds no project document."},
        {folder() / "Documents" / "", "\u201cDocuments\u201d could not be opened.",
         "\u201cDocuments\u201d is not a Veltrano project: the folder holds no project document."},
        {folder() / "Gone.vlproj", "\u201cGone.vlproj\u201d could not be opened.",
         "There is no \u201cGone.vlproj\u201d: it may have been moved, renamed or deleted."},
        {folder() / "Broken.vlproj", "\u201cBroken.vlproj\u201d could not be opened.",
         "Its project document cannot be read: not a number: \"\"."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.path.string());
        VeltranoZuDocController controller;
        DocumentError error;
        ASSERT_EQ(controller.openDocumentWithContentsOfURL(c.path.string(), true, &error), nullptr);
        Answer const answer("OK");
        controller.presentError(error, c.path.string());
        EXPECT_EQ(answer.asked, 1);
        EXPECT_EQ(answer.title, c.title);
        EXPECT_EQ(answer.message, c.message);
        EXPECT_EQ(answer.message.find("-19"), std::string::npos);
        EXPECT_EQ(answer.message.find("-32000"), std::string::npos);
        EXPECT_TRUE(controller.documents().empty());
    }
}

// The saved document opens; the changes that cannot be read stay in the package, the user's all the
// same, for a later reader.
TEST_F(EditorDocumentTest, AnAutosaveThatDoesNotReadBackIsKeptAsideWithoutAQuestion) {
    Package const package(folder());
    package.write("~project.xml", "<ZuProject><Project broken");
    // Any question is noted and closed unanswered.
    Answer none("");
    DocumentError error;
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(document);
    EXPECT_EQ(none.asked, 0);
    EXPECT_EQ(readFile(package.path / "~project.xml"), "<ZuProject><Project broken");
    EXPECT_EQ(readFile(package.path / "ErrorProject.xml"), "<ZuProject><Project broken");
    EXPECT_EQ(documentOf(*document->project(), package.path), package.document);
}

// "Yes" opens the autosaved changes as unsaved ones: the saved document and the autosave both stay
// until the user saves, and then the saved document holds the changes. "No" drops the autosave.
TEST_F(EditorDocumentTest, TheAnswerToTheAutosaveQuestionDecidesWhichProjectOpens) {
    for (QString const& button : {QString("Yes"), QString("No")}) {
        VtMediaLibTest::ScratchFolder scratch;
        Package const package(scratch.path());
        // The autosave holds the project with a second track.
        package.project->execute(
            std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(package.project), -1));
        std::string const autosaved = documentOf(*package.project, package.path);
        package.write("~project.xml", autosaved);

        Answer answer(button);
        VeltranoZuDocController controller;
        EditorDocument* document =
            controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
        ASSERT_TRUE(document && document->mainEditorWindow()) << button.toStdString();
        EXPECT_EQ(answer.title, "Demo.vlproj - Autosave Changes");
        EXPECT_EQ(answer.message,
                  "Veltrano found unsaved changes to Demo.vlproj.  Do you want to open the changes?");
        bool const yes = button == "Yes";
        EXPECT_EQ(documentOf(*document->project(), package.path), yes ? autosaved : package.document)
            << button.toStdString();
        EXPECT_EQ(readFile(package.path / "project.xml"), package.document) << button.toStdString();
        EXPECT_EQ(fs::exists(package.path / "~project.xml"), yes) << button.toStdString();
        EXPECT_EQ(document->isDocumentEdited(), yes) << button.toStdString();
        EXPECT_EQ(document->window()->isWindowModified(), yes) << button.toStdString();
        if (!yes)
            continue;
        // Undoing what came after the opening does not make the recovered changes saved ones.
        document->project()->execute(
            std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(document->project()), -1));
        document->undoManager()->undo();
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_EQ(documentOf(*document->project(), package.path), autosaved);
        ASSERT_TRUE(document->saveDocument());
        EXPECT_FALSE(document->isDocumentEdited());
        EXPECT_FALSE(document->window()->isWindowModified());
        EXPECT_EQ(readFile(package.path / "project.xml"),
                  VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
        EXPECT_NE(readFile(package.path / "project.xml"), package.document);
        EXPECT_FALSE(fs::exists(package.path / "~project.xml"));
    }
}

TEST_F(EditorDocumentTest, AReopenedDocumentIsNotAskedAboutItsAutosave) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* first = controller.openDocumentWithContentsOfURL(package.path.string(), false, nullptr);
    ASSERT_TRUE(first);
    // Closing a document drops its package's autosave; one made after the close is there when the
    // package opens again.
    QObject::connect(first, &QObject::destroyed, [&] { package.write("~project.xml", package.document); });

    Answer none("");
    controller.closeAndReopenDelayedThisDoc(first, package.path.string());
    // Half a second later the document closes; a turn of the event loop after that it opens again.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller.documents().size() == 1 && controller.documents().front() != first; }, 5000));
    EXPECT_EQ(none.asked, 0);
    EXPECT_FALSE(controller.isDocumentBeingReopened());
    EXPECT_TRUE(fs::exists(package.path / "~project.xml"));
    EXPECT_EQ(documentOf(*controller.documents().front()->project(), package.path), package.document);
}

TEST_F(EditorDocumentTest, NewUntitledProjectsLiveInNumberedTemporaryPackages) {
    VeltranoZuDocController controller;
    unsigned const before = EditorDocument::docCount();
    EditorDocument* first = controller.openUntitledDocumentAndDisplay(false, nullptr);
    EditorDocument* second = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(first && second);
    auto nameFor = [](unsigned number) {
        return number < 2 ? std::string("Untitled.vlproj") : "Untitled " + std::to_string(number) + ".vlproj";
    };
    EXPECT_EQ(fs::path(first->projectTempPath).filename().string(), nameFor(before + 1));
    EXPECT_EQ(fs::path(second->projectTempPath).filename().string(), nameFor(before + 2));
    EXPECT_TRUE(first->isDocumentTemporary);
    EXPECT_TRUE(fs::is_directory(fs::path(first->projectTempPath) / "media"));

    // Closing does not give a number back; the temporary package goes with its time-number folder.
    fs::path const firstPackage = first->projectTempPath;
    controller.closeDocument(first);
    EXPECT_FALSE(fs::exists(firstPackage));
    EXPECT_FALSE(fs::exists(firstPackage.parent_path()));
    EditorDocument* third = controller.openUntitledDocumentAndDisplay(false, nullptr);
    EXPECT_EQ(fs::path(third->projectTempPath).filename().string(), nameFor(before + 3));
}

TEST_F(EditorDocumentTest, ANewProjectHasOneTrackAtThirtyFramesAndABlackCaptionBackground) {
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(document && document->project());
    auto const project = document->project();
    EXPECT_EQ(project->editRate(), VtMediaLib::ProjectEditRate::EditRate(30, 1));
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    ASSERT_TRUE(mixer);
    EXPECT_EQ(mixer->numTracks(), 1);
    auto const captions = project->timeline()->captionAttributes();
    ASSERT_TRUE(captions && captions->backgroundColorAttr());
    VtMediaLib::Color const background = captions->backgroundColorAttr()->value();
    EXPECT_EQ(background, VtMediaLib::Color(0, 0, 0, 204));
    EXPECT_GT(project->timeline()->attributeWidth()->value(), 0.0f);
    EXPECT_GT(project->timeline()->attributeHeight()->value(), 0.0f);
}

// A document's project is known to the process's waveform caches from the moment the document holds
// it until the document goes; the caches its sound made go with it, those of another open project stay.
TEST_F(EditorDocumentTest, TheWaveformCachesOfAProjectGoWithItsDocument) {
    WaveformReaderCollection& collection = WaveformReaderCollection::instance();
    auto const registered = [&collection](std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
        return std::count(collection.projects().begin(), collection.projects().end(),
                          std::shared_ptr<VtMediaLib::Project const>(project));
    };
    fs::path const sound = folder() / "tone.mov";
    VtMediaLibTest::writeMedia(sound.string(), {}, {VtMediaLibTest::AudioShape{4410, 44100, 1, "pcm_s16le"}});
    // The sound of a project, and a cache for it as the timeline's waveform makes one.
    auto const cacheSound = [&](std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
        auto const load = VtMediaLib::LoadSourceCmd::create(sound.string());
        project->execute(load);
        EXPECT_TRUE(load->source());
        return collection.createFileReader(load->source(), sound.string(), 0);
    };

    Package const first(folder(), "First.vlproj");
    Package const second(folder(), "Second.vlproj");
    DocumentError error;
    std::unique_ptr<EditorDocument> kept = EditorDocument::initWithContentsOfURL(
        second.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(kept && kept->project()) << error.code;
    std::unique_ptr<EditorDocument> closed = EditorDocument::initWithContentsOfURL(
        first.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(closed && closed->project()) << error.code;
    std::shared_ptr<ZuMediaLib::ZuProject> const project = closed->project();
    EXPECT_EQ(registered(project), 1);
    EXPECT_EQ(registered(kept->project()), 1);

    auto const readerOfClosed = cacheSound(project);
    auto const readerOfKept = cacheSound(kept->project());
    ASSERT_EQ(collection.caches().size(), 1u) << "both projects' readers of the file share one cache";
    EXPECT_EQ(collection.caches().front().projects.size(), 2u);

    closed.reset();
    EXPECT_EQ(registered(project), 0);
    ASSERT_EQ(collection.caches().size(), 1u) << "the cache the other project uses stays";
    EXPECT_EQ(collection.caches().front().projects.size(), 1u);

    std::shared_ptr<ZuMediaLib::ZuProject> const last = kept->project();
    kept.reset();
    EXPECT_EQ(registered(last), 0);
    EXPECT_TRUE(collection.caches().empty()) << "no open project uses the cache any more";
}

TEST_F(EditorDocumentTest, TheDocumentOfAProjectIsFoundWhileItsWindowLives) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    // "[*]" is where the window shows unsaved changes.
    EXPECT_EQ(document->window()->windowTitle().toStdString(), "Demo[*]");
    std::weak_ptr<ZuMediaLib::ZuProject> const project = document->project();
    EXPECT_EQ(EditorDocument::editorDocumentForProject(project), document);
    EXPECT_EQ(EditorDocument::editorDocumentForProject(package.project), nullptr);

    // Opening the same package again brings the open document forward.
    EXPECT_EQ(controller.openDocumentWithContentsOfURL((package.path / ".").string(), true, nullptr),
              document);
    EXPECT_EQ(controller.documents().size(), 1u);

    // Closing the window closes the document; the table no longer answers for its project.
    document->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 2000));
    EXPECT_TRUE(project.expired());
}

// A window closed while a dialog on it still runs (File > Open pressed as the window went) keeps its
// document, and the dialog, until that dialog has ended; then both go. Also when the dialog's loop
// turns on after its answer has hidden it (a loaded machine, the rest of that pass's events), since
// the call that showed the dialog has not had it back yet, and when the answer comes in the same
// turn as the close, before the document has been told of it.
TEST_F(EditorDocumentTest, AWindowClosedUnderItsOwnDialogGoesOnceTheDialogEnds) {
    struct Case {
        char const* name;
        int msBeforeTheAnswer;
        int msAfterTheAnswer;
    };
    Case const cases[] = {
        {"the answer ends the loop", 300, 0},
        {"the loop turns after the answer", 300, 300},
        {"the answer in the close's turn", 0, 300},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VeltranoZuDocController controller;
        EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
        ASSERT_TRUE(document && document->window());
        bool keptWhileAsked = true;
        bool keptAfterTheAnswer = true;
        {
            QMessageBox question(QMessageBox::Question, "Open Project", "Which project?", QMessageBox::Cancel,
                                 document->window());
            QTimer::singleShot(0, &question, [&] {
                document->window()->close();
                if (c.msBeforeTheAnswer > 0) {
                    QTest::qWait(c.msBeforeTheAnswer);
                    keptWhileAsked = controller.documents().size() == 1 && question.isVisible();
                }
                question.reject();
                if (c.msAfterTheAnswer > 0) {
                    QTest::qWait(c.msAfterTheAnswer);
                    keptAfterTheAnswer = controller.documents().size() == 1;
                }
            });
            question.exec();
        }
        EXPECT_TRUE(keptWhileAsked);
        EXPECT_TRUE(keptAfterTheAnswer);
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
    }
}

// The export panel an export flow shows, once it shows (within 5 s); null if none does.
VtEditor::ExportSavePanel* shownExportPanel() {
    VtEditor::ExportSavePanel* panel = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = dynamic_cast<VtEditor::ExportSavePanel*>(widget);
                    found && found->isVisible())
                    panel = found;
            return panel != nullptr;
        },
        5000);
    return panel;
}

TEST_F(EditorDocumentTest, TheExportPanelsProposeASavedProjectsNameAndUntitledForANewOne) {
    Package const package(folder(), "Talk Demo.vlproj");
    VeltranoZuDocController controller;
    EditorDocument* saved = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    EditorDocument* untitled = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(saved && untitled);
    using Editor = VtEditor::CocoaMainEditorWindow;
    struct Case {
        char const* flow;
        bool (Editor::*begin)();
        char const* savedName;
        char const* untitledName;
    };
    Case const cases[] = {
        {"File > Export", &Editor::exportWithSimpleDialog, "Talk Demo.mp4", "Untitled.mp4"},
        {"the advanced export", &Editor::exportWithAdvancedDialog, "Talk Demo.mp4", "Untitled.mp4"},
        {"the sound for captioning", &Editor::exportAudioForCaptioning, "Talk Demo.mov", "Untitled.mov"},
    };
    for (Case const& c : cases)
        for (EditorDocument* document : {saved, untitled}) {
            SCOPED_TRACE(std::string(c.flow) + (document == saved ? ", saved" : ", untitled"));
            Editor* editor = document->mainEditorWindow();
            ASSERT_TRUE(editor);
            ASSERT_TRUE((editor->*c.begin)());
            VtEditor::ExportSavePanel* panel = shownExportPanel();
            ASSERT_TRUE(panel);
            auto* field = panel->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_TRUE(field);
            EXPECT_EQ(field->text().toStdString(), document == saved ? c.savedName : c.untitledName);
            // A saved project's exports go beside its package at first; one not saved yet has no
            // folder of its own.
            EXPECT_EQ(panel->directory().absolutePath().toStdString(),
                      document == saved ? folder().string() : QDir::homePath().toStdString());
            panel->reject();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isExporting(); }, 5000));
        }
}

// Once a project's export was confirmed in a folder, its next export panel opens there, in every
// export flow; another project's panel still opens beside its own package.
TEST_F(EditorDocumentTest, TheExportPanelOpensWhereTheProjectsLastExportWent) {
    Package const package(folder(), "Talk Demo.vlproj");
    fs::path const other = folder() / "other";
    fs::create_directories(other);
    Package const neighbour(other, "Neighbour.vlproj");
    fs::path const exports = folder() / "exports";
    fs::create_directories(exports);
    VeltranoZuDocController controller;
    EditorDocument* saved = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    EditorDocument* second = controller.openDocumentWithContentsOfURL(neighbour.path.string(), true, nullptr);
    ASSERT_TRUE(saved && second);
    using Editor = VtEditor::CocoaMainEditorWindow;
    // The captions exported into the exports folder (written at once, with no production); the
    // outcome sheet is closed.
    Editor* editor = saved->mainEditorWindow();
    ASSERT_TRUE(editor && editor->exportCaptions());
    VtEditor::ExportSavePanel* panel = shownExportPanel();
    ASSERT_TRUE(panel);
    panel->setDirectory(QString::fromStdString(exports.string()));
    auto* field = panel->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_TRUE(field);
    field->setText("first");
    QMetaObject::invokeMethod(panel, "accept", Qt::DirectConnection);
    // Closing the sheet ends the flow, which deletes its widgets: one at a time, looked for afresh.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    box->close();
                    break;
                }
            return !editor->isExporting();
        },
        10000));

    struct Case {
        char const* flow;
        EditorDocument* document;
        bool (Editor::*begin)();
        fs::path folder;
    };
    Case const cases[] = {
        {"File > Export", saved, &Editor::exportWithSimpleDialog, exports},
        {"the advanced export", saved, &Editor::exportWithAdvancedDialog, exports},
        {"the sound for captioning", saved, &Editor::exportAudioForCaptioning, exports},
        {"the captions again", saved, &Editor::exportCaptions, exports},
        {"another project's export", second, &Editor::exportWithSimpleDialog, other},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.flow);
        Editor* shownEditor = c.document->mainEditorWindow();
        ASSERT_TRUE(shownEditor && (shownEditor->*c.begin)());
        VtEditor::ExportSavePanel* next = shownExportPanel();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->directory().absolutePath().toStdString(), c.folder.string());
        next->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shownEditor->isExporting(); }, 5000));
    }
}

TEST_F(EditorDocumentTest, AReadOnlyPackageOpensWithANoticeAndATitleThatSaysSo) {
    Package const package(folder());
    // The superuser writes into any folder: for it the write test's file cannot be made because a
    // folder stands in its place.
    if (::geteuid() == 0)
        fs::create_directory(package.path / "testwritable");
    else
        fs::permissions(package.path,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    Answer answer("Continue");
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
    fs::permissions(package.path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(document);
    EXPECT_TRUE(document->isDocumentReadOnly);
    EXPECT_EQ(answer.title, "'Demo.vlproj' is read-only.");
    EXPECT_EQ(answer.message,
              "To save changes, save the project to a new location or save as a different project "
              "name.\n\nNote: Autosave is disabled for read-only projects.\n");
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(document->windowTitleForDocumentDisplayName(), "Demo  (Read-Only)");
    // The project is there all the same.
    EXPECT_EQ(documentOf(*document->project(), package.path), package.document);
}

// The project's editor fills the document's window, configured with the document's project; while
// the canvas is being resized nothing stays selected.
TEST_F(EditorDocumentTest, TheWindowHoldsTheProjectsEditorAndTheCanvasResizingModeClearsTheSelection) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document =
        controller.openDocumentWithContentsOfURL(package.path.string(), false, nullptr);
    ASSERT_TRUE(document);
    VtEditor::CocoaMainEditorWindow* editor = document->mainEditorWindow();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->window(), document->window());
    if (!document->isEditorConfigured())
        GTEST_SKIP() << "a widget kind of the editor's layout has no Qt half yet";
    EXPECT_EQ(editor->project(), document->project());

    std::shared_ptr<VtMediaLib::Media const> const clip =
        VtEditor::Veltrano::unifiedMixer(document->project())->trackAtIndex(0)->mediaAtTime(0).second;
    ASSERT_TRUE(clip);
    editor->selection()->selectMedia(clip);
    ASSERT_EQ(editor->selection()->numSelectedObjects(), 1);
    // No Undo right after opening; one edit makes it available.
    ASSERT_TRUE(document->undoManager());
    EXPECT_FALSE(document->undoManager()->canUndo());
    document->project()->execute(
        std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(document->project()), -1));
    EXPECT_TRUE(document->undoManager()->canUndo());
    editor->canvasResizingMode()->value = true;
    editor->canvasResizingMode()->notify();
    EXPECT_EQ(editor->selection()->numSelectedObjects(), 0);
    EXPECT_FALSE(document->undoManager()->canUndo());
    editor->canvasResizingMode()->value = false;
    editor->canvasResizingMode()->notify();
    EXPECT_TRUE(document->undoManager()->canUndo());
    editor->selection()->selectMedia(clip);
    EXPECT_EQ(editor->selection()->numSelectedObjects(), 1);
}

TEST_F(EditorDocumentTest, AShownPackagesWindowIsOnTheScreenAsItPaintsItselfFromItsFirstExposure) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    QWidget* const window = document->window();
    // Its native window and screen memory were made while it was built, before it showed.
    ASSERT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000)) << "the window was not exposed";
    // What the X server shows of the window right after its first exposure is what the window paints:
    // the status bar along its bottom (the canvas above draws its frames in turns of its own).
    QImage const painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage const shown =
        window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), painted.size());
    int const rows = int(VtEditor::MainEditorWindow::StatusBarHeight) - 4;
    ASSERT_GT(painted.height(), rows);
    int same = 0;
    for (int y = painted.height() - rows; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            same += painted.pixel(x, y) == shown.pixel(x, y);
    EXPECT_GE(same, rows * painted.width() * 99 / 100);
    // The status bar is painted, not the black of memory nobody drew into.
    EXPECT_NE(QColor(shown.pixel(shown.width() / 2, shown.height() - rows / 2)), QColor(Qt::black));
    controller.closeDocument(document);
}

// ----- saving -----

// Lists the autosaved packages in a file of the test's own while it lives.
struct AutoSaveList {
    explicit AutoSaveList(fs::path const& file) : list(file.string()) {
        VtEditor::TrackAutoSavedDocuments::setShared(&list);
    }
    ~AutoSaveList() { VtEditor::TrackAutoSavedDocuments::setShared(nullptr); }
    std::vector<std::string> paths() const {
        std::vector<std::string> listed;
        for (std::size_t i = 0; i < list.autoSavedPathCount(); ++i)
            listed.push_back(list.autoSavedPathAtIndex(i));
        return listed;
    }
    VtEditor::TrackAutoSavedDocuments list;
};

// Files a save may leave behind by mistake: the backup, an autosave, a temporary write.
std::vector<std::string> leftovers(fs::path const& package) {
    std::vector<std::string> names;
    for (auto const& entry : fs::directory_iterator(package)) {
        std::string const name = entry.path().filename().string();
        if (name == "old-project.xml" || name == "~project.xml" || name.find(".saving-") != std::string::npos)
            names.push_back(name);
    }
    return names;
}

// Runs `call` with writes past `bytes` failing as on a full disk (with SIGXFSZ ignored a write past
// the limit answers "File too large"); the limit before is back once it returns. False, and nothing
// run, when the limit could not be set.
template <typename Call> bool withFileSizeLimit(rlim_t bytes, Call&& call) {
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &small) != 0)
        return false;
    call();
    setrlimit(RLIMIT_FSIZE, &previous);
    return true;
}

void addTrack(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    project->execute(std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(project), -1));
}

TEST_F(EditorDocumentTest, ASavedProjectReopensWithTheDocumentItWasSavedWith) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->mainEditorWindow());
    EXPECT_FALSE(document->isDocumentEdited());
    addTrack(document->project());
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->window()->isWindowModified());

    bool ended = false;
    document->onSaveEnded = [&](EditorDocument*, bool saved) { ended = saved; };
    ASSERT_TRUE(document->saveDocument());
    EXPECT_TRUE(ended);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_FALSE(document->window()->isWindowModified());
    EXPECT_EQ(document->saveProgressSheet(), nullptr);
    std::string const saved = readFile(package.path / "project.xml");
    EXPECT_EQ(saved, VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    EXPECT_NE(saved, package.document);
    EXPECT_TRUE(leftovers(package.path).empty());
    EXPECT_TRUE(fs::exists(package.path / "docPrefs"));
    // The package's movie keeps its one relative name, however often the project is saved.
    EXPECT_NE(saved.find("\"./media/4743417761480000000/clip.mov\""), std::string::npos);
    EXPECT_EQ(saved.find("././"), std::string::npos);

    // Reopened and saved again: the same document, and the view the settings kept.
    double const previewScale = document->mainEditorWindow()->editorViewData()->previewScaleValue();
    std::string const frame = document->docPrefs()->windowFrame();
    EXPECT_FALSE(frame.empty());
    controller.closeDocument(document);
    EditorDocument* reopened = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->docPrefs()->windowFrame(), frame);
    EXPECT_EQ(reopened->mainEditorWindow()->editorViewData()->previewScaleValue(), previewScale);
    QRect const geometry = reopened->window()->geometry();
    EXPECT_EQ(QString("%1 %2 ").arg(geometry.width()).arg(geometry.height()).toStdString(),
              frame.substr(frame.find(' ', frame.find(' ') + 1) + 1));
    EXPECT_EQ(VtEditor::ProjectDocumentFile::projectXML(*reopened->project(), package.path.string()), saved);
    addTrack(reopened->project());
    reopened->project()->undo();
    ASSERT_TRUE(reopened->saveDocument());
    EXPECT_EQ(readFile(package.path / "project.xml"), saved);
    // Media the project holds stay in the package.
    EXPECT_TRUE(fs::exists(package.path / "media" / "4743417761480000000" / "clip.mov"));
}

TEST_F(EditorDocumentTest, SaveAsIntoANewPackageCopiesItsMediaAndKeepsTheOldPackage) {
    Package const package(folder());
    fs::path const outside = folder() / "Desktop" / "clip.mov";
    fs::create_directories(outside.parent_path());
    VtMediaLibTest::writeMedia(outside.string(), {VtMediaLibTest::VideoShape{}}, {});
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    document->project()->execute(VtMediaLib::LoadSourceCmd::create(outside.string()));

    struct Case {
        char const* name;
        bool standalone;
        bool desktopCopied;
    };
    Case const cases[] = {{"Referencing.vlproj", false, false}, {"Standalone.vlproj", true, true}};
    for (auto const& row : cases) {
        SCOPED_TRACE(row.name);
        fs::path const target = folder() / "Saved" / row.name;
        fs::create_directories(target.parent_path());
        document->runSavePanel = [&](VtEditor::CocoaSaveDialog& panel) {
            // A saved project's Save As panel offers the standalone choice.
            EXPECT_FALSE(panel.accessoryCheckBoxTitle.empty());
            panel.accessoryChecked = row.standalone;
            return std::optional<std::string>(target.string());
        };
        ASSERT_TRUE(document->saveDocumentAs());
        EXPECT_EQ(document->currentSavePath, target.string());
        EXPECT_EQ(document->standaloneProject, row.standalone ? 1.0 : 0.0);
        std::string const written = readFile(target / "project.xml");
        // The movie of the other package always comes along, into a time-number folder of its own.
        int copies = 0;
        for (auto const& folderEntry : fs::directory_iterator(target / "media"))
            if (fs::is_directory(folderEntry))
                for (auto const& item : fs::directory_iterator(folderEntry))
                    copies += item.path().filename() == "clip.mov";
        EXPECT_EQ(copies, row.desktopCopied ? 2 : 1);
        EXPECT_EQ(written.find(package.path.string()), std::string::npos);
        EXPECT_EQ(written.find(outside.string()) != std::string::npos, !row.desktopCopied);
        EXPECT_TRUE(leftovers(target).empty());
        // The new package reads back into the same project.
        auto reopened = EditorDocument::initWithContentsOfURL(
            target.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
        ASSERT_TRUE(reopened);
        // The window's look-ups of the timeline's meta data make its map, which is written as an empty
        // element even with nothing in it; reading an empty element makes none.
        auto const withoutEmptyMetaData = [](std::string text) {
            return std::regex_replace(text, std::regex("\n *<MetaData>\n *</MetaData>"), "");
        };
        EXPECT_EQ(withoutEmptyMetaData(
                      VtEditor::ProjectDocumentFile::projectXML(*reopened->project(), target.string())),
                  withoutEmptyMetaData(written));
    }
    // The package the project came from is as it was.
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_TRUE(fs::exists(package.path / "media" / "4743417761480000000" / "clip.mov"));
}

// The package opened, with a movie written outside it at `outside` loaded into its project and known
// to its media list, as it is once the file was checked; null (a failure noted) when it did not open.
EditorDocument* openWithOutsideMovie(VeltranoZuDocController& controller, Package const& package,
                                     fs::path const& outside) {
    fs::create_directories(outside.parent_path());
    VtMediaLibTest::writeMedia(outside.string(), {VtMediaLibTest::VideoShape{}}, {});
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    EXPECT_TRUE(document && document->projectFileList());
    if (!document || !document->projectFileList())
        return nullptr;
    document->project()->execute(VtMediaLib::LoadSourceCmd::create(outside.string()));
    EXPECT_TRUE(document->projectFileList()->addFileWithSourcePath(outside.string()));
    return document;
}

TEST_F(EditorDocumentTest, AMovieCopiedIntoThePackageIsListedAtItsCopy) {
    Package const package(folder());
    fs::path const outside = folder() / "Desktop" / "outside.mov";
    VeltranoZuDocController controller;
    EditorDocument* document = openWithOutsideMovie(controller, package, outside);
    ASSERT_TRUE(document);
    fs::path const list = package.path / "media" / "ProjFileList.xml";
    ASSERT_NE(readFile(list).find("<string>" + outside.string() + "</string>"), std::string::npos);

    {
        // A save that keeps referring to the outside file copies nothing; the list stays as it was.
        document->standaloneProject = 0.0;
        ASSERT_TRUE(document->saveDocument());
        EXPECT_EQ(document->saveProgressSheet(), nullptr);
        EXPECT_NE(readFile(list).find("<string>" + outside.string() + "</string>"), std::string::npos);
    }

    // A standalone save copies the outside file into the package and switches the source to the copy.
    document->standaloneProject = 1.0;
    addTrack(document->project());
    ASSERT_TRUE(document->saveDocument());
    EXPECT_EQ(document->saveProgressSheet(), nullptr);
    fs::path copy;
    for (auto const& entry : fs::recursive_directory_iterator(package.path / "media"))
        if (entry.path().filename() == "outside.mov")
            copy = entry.path();
    ASSERT_FALSE(copy.empty());
    EXPECT_NE(readFile(package.path / "project.xml")
                  .find("\"./media/" + copy.parent_path().filename().string() + "/outside.mov\""),
              std::string::npos);

    // The written list names the copy and no longer the file it was copied from; the package reads
    // it back so.
    std::string const written = readFile(list);
    EXPECT_NE(written.find("<string>" + copy.string() + "</string>"), std::string::npos) << written;
    EXPECT_EQ(written.find(outside.string()), std::string::npos) << written;
    controller.closeDocument(document);
    EditorDocument* reopened = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(reopened && reopened->projectFileList());
    EXPECT_EQ(reopened->projectFileList()->sourcePaths(), std::vector<std::string>{copy.string()});
}

// A package saved to for the first time gets the project's list of outside media, so that a file
// moved later is found again from it; every save that got as far as writing is announced once.
TEST_F(EditorDocumentTest, ASaveAsListsTheOutsideMediaInTheNewPackageAndIsAnnounced) {
    Package const package(folder());
    fs::path const outside = folder() / "Desktop" / "outside.mov";
    VeltranoZuDocController controller;
    EditorDocument* document = openWithOutsideMovie(controller, package, outside);
    ASSERT_TRUE(document);
    std::vector<void const*> announced;
    int const observer = VtEditor::DefaultNotificationCenter::instance().addObserver(
        "KRY_DID_SAVE_EDITORDOC", nullptr, [&](void const* object) { announced.push_back(object); });

    fs::path const target = folder() / "Saved" / "Referencing.vlproj";
    fs::create_directories(target.parent_path());
    document->standaloneProject = 0.0;
    VtEditor::DocumentError error;
    bool const saved = document->saveDocumentAs(target.string(), false, &error);
    VtEditor::DefaultNotificationCenter::instance().removeObserver(observer);
    ASSERT_TRUE(saved) << error.reason;
    EXPECT_EQ(announced, std::vector<void const*>{document});
    std::string const list = readFile(target / "media" / "ProjFileList.xml");
    EXPECT_NE(list.find("<string>" + outside.string() + "</string>"), std::string::npos) << list;
    controller.closeDocument(document);
    EditorDocument* reopened = controller.openDocumentWithContentsOfURL(target.string(), true, nullptr);
    ASSERT_TRUE(reopened && reopened->projectFileList());
    std::vector<std::string> const listed = reopened->projectFileList()->sourcePaths();
    EXPECT_NE(std::find(listed.begin(), listed.end(), outside.string()), listed.end());
}

// Types the shortcut as the user does: on the window that has the keyboard focus.
void typeOnFocusedWindow(QKeySequence::StandardKey key) {
    QWindow* focused = QGuiApplication::focusWindow();
    ASSERT_NE(focused, nullptr);
    QKeyCombination const combination = QKeySequence(key)[0];
    QTest::keyClick(focused, combination.key(), combination.keyboardModifiers());
}

// A save that went through shows its sheet emptied, "0.0" seconds left, for a moment after it and
// holds nothing meanwhile: the keys typed right after the save reach the project window, another
// save among them, and the sheet goes on its own.
TEST_F(EditorDocumentTest, TheSheetOfASaveEndsEmptiedWhileTheKeysTypedAfterItReachTheWindow) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    QMainWindow* window = document->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    addTrack(document->project());

    typeOnFocusedWindow(QKeySequence::Save);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->saveProgressSheet(), nullptr);
    VtEditor::SaveProgressSheet const* sheet = document->endingSaveProgressSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->dialog()->isVisible());
    EXPECT_EQ(sheet->progressBar()->maximum(), 1000);
    EXPECT_EQ(sheet->progressBar()->value(), 0);
    EXPECT_TRUE(sheet->estimatedTimeLabel()->isVisible());
    EXPECT_EQ(sheet->estimatedTimeLabel()->text(), "0.0");

    // The undo typed at once reaches the window while the sheet still shows.
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), window->windowHandle());
    typeOnFocusedWindow(QKeySequence::Undo);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(window->isWindowModified());
    // So does the next save, which writes the project as the undo left it.
    typeOnFocusedWindow(QKeySequence::Save);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(readFile(package.path / "project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    ASSERT_NE(document->endingSaveProgressSheet(), nullptr);
    EXPECT_EQ(document->endingSaveProgressSheet()->estimatedTimeLabel()->text(), "0.0");

    QDialog const* shown = document->endingSaveProgressSheet()->dialog();
    ASSERT_TRUE(QTest::qWaitFor([&] { return document->endingSaveProgressSheet() == nullptr; }, 10000));
    EXPECT_FALSE(shown->isVisible());

    // The window closed right after a save closes with its sheet.
    addTrack(document->project());
    typeOnFocusedWindow(QKeySequence::Save);
    ASSERT_NE(document->endingSaveProgressSheet(), nullptr);
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName() == VtEditor::SaveProgressSheet::objectName && top->isVisible());
}

TEST_F(EditorDocumentTest, AFailingSaveLeavesTheOldPackageIntact) {
    Package const package(folder());
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    for (int i = 0; i < 5; ++i)
        addTrack(document->project());
    // A medium the project does not use: a save drops it, but only once the new document is in place.
    fs::path const unused = package.path / "media" / "4743417761480000001" / "unused.mov";
    fs::create_directories(unused.parent_path());
    std::ofstream(unused) << "unused";

    // Writes past the old document's size fail as on a full disk.
    Answer answer("Continue");
    bool saved = true;
    ASSERT_TRUE(withFileSizeLimit(package.document.size(), [&] { saved = document->saveDocument(); }));

    EXPECT_FALSE(saved);
    EXPECT_EQ(answer.title, "Error Saving");
    EXPECT_EQ(answer.message,
              "Unable to save and verify the project. Would you like to revert to previously saved version?"
              "\n\nthe project document could not be written: File too large");
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_TRUE(leftovers(package.path).empty());
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_FALSE(document->isSaving);
    EXPECT_EQ(document->currentSavePath, package.path.string());
    EXPECT_TRUE(fs::exists(unused));
    // With room again the same document saves.
    EXPECT_TRUE(document->saveDocument());
    EXPECT_FALSE(fs::exists(unused));
    EXPECT_TRUE(fs::exists(package.path / "media" / "4743417761480000000" / "clip.mov"));
    EXPECT_EQ(readFile(package.path / "project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
}

// A save that fails (here its document cannot be written whole, as on a full disk) keeps the work:
// the package keeps its saved document, the project stays edited, and the autosave goes on writing
// the changes and naming the package in the autosave list, so that a crash after it loses nothing.
TEST_F(EditorDocumentTest, ASaveThatFailsLeavesTheAutosaveGoing) {
    Package const package(folder());
    AutoSaveList list(folder() / "VeltranoAutoSavedFiles");
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    for (int i = 0; i < 5; ++i)
        addTrack(document->project());
    Answer answer("Continue");
    bool saved = true;
    ASSERT_TRUE(withFileSizeLimit(package.document.size(), [&] { saved = document->saveDocument(); }));
    EXPECT_FALSE(saved);
    EXPECT_EQ(answer.title, "Error Saving");
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_TRUE(document->isDocumentEdited());

    document->autoSaveZuProject();
    // Written on the autosave's own thread: the document waits for it here.
    document->finishAutosave();
    EXPECT_EQ(readFile(package.path / "~project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    EXPECT_EQ(list.paths(), std::vector<std::string>{package.path.string()});
}

// No room even for the copy of the previous document: the save stops at once and says why; the
// package keeps its document and nothing of the save.
TEST_F(EditorDocumentTest, ASaveWithoutRoomForTheBackupSaysWhyAndKeepsTheOldDocument) {
    Package const package(folder());
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    addTrack(document->project());

    Answer answer("Close");
    bool saved = true;
    ASSERT_TRUE(withFileSizeLimit(package.document.size() / 2, [&] { saved = document->saveDocument(); }));

    EXPECT_FALSE(saved);
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.title, "Error Saving");
    EXPECT_EQ(answer.message, "The project \u201cDemo\u201d could not be saved.\n\nthe previous project "
                              "document could not be kept while saving: File too large");
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_TRUE(leftovers(package.path).empty());
    EXPECT_FALSE(fs::exists(package.path / "old-project.xml"));
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_TRUE(document->window()->isWindowModified());
    EXPECT_FALSE(document->isSaving);
    EXPECT_TRUE(document->saveDocument());
}

// What another editor does to a package: writes its project document anew, as a save does (a new
// file renamed over the old one), with a track more than the package had.
void saveAsAnotherEditorWould(Package const& package) {
    auto const other = VtEditor::ProjectDocumentFile::projectXML(*package.project, package.path.string());
    std::string const marked = other + "\n";
    fs::path const written = package.path / "project.xml.other-editor";
    std::ofstream(written, std::ios::binary | std::ios::trunc) << marked;
    fs::rename(written, package.path / "project.xml");
}

// The visible modal message box, once one shows (within 10 s); null if none does.
QMessageBox* shownMessageBox() {
    QMessageBox* shown = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return shown && shown->isVisible();
        },
        10000);
    return shown;
}

// While it lives, counts the message boxes that show and closes each, so that none is left waiting.
struct NoBoxExpected {
    NoBoxExpected() {
        QObject::connect(&m_watch, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++shown;
                box->reject();
            }
        });
        m_watch.start(5);
    }
    int shown = 0;

private:
    QTimer m_watch;
};

// Past the time, ends every modal dialog still up, so that a dialog nobody answers fails the test
// rather than holding it; says whether it had to.
struct DialogDeadline {
    explicit DialogDeadline(std::chrono::milliseconds time) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(top);
                    dialog && dialog->isVisible() && dialog->isModal()) {
                    expired = true;
                    dialog->reject();
                }
        });
        m_timer.setSingleShot(false);
        m_timer.start(time);
    }
    bool expired = false;

private:
    QTimer m_timer;
};

// A window closed while a save of its project asks or fails (its error box, the question about a
// document changed on disk) or while its Save As panel shows: the box or the panel goes as its
// Cancel does, the save call returns, and only then does the window close and the document go,
// whether a script closed it or the window was closed. Before, the document was let go inside the
// box's own loop and the save went on with it gone.
TEST_F(EditorDocumentTest, AWindowClosedUnderItsSavesDialogsEndsThemAndGoesOnceTheSaveReturned) {
    enum class Under { ErrorBox, ChangedOnDiskQuestion, SaveAsPanel };
    enum class Road { Script, Window };
    struct Case {
        char const* name;
        Under under;
        Road road;
    };
    Case const cases[] = {
        {"error box, script", Under::ErrorBox, Road::Script},
        {"error box, window", Under::ErrorBox, Road::Window},
        {"changed on disk, script", Under::ChangedOnDiskQuestion, Road::Script},
        {"changed on disk, window", Under::ChangedOnDiskQuestion, Road::Window},
        {"Save As panel, script", Under::SaveAsPanel, Road::Script},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VtMediaLibTest::ScratchFolder scratch;
        Package const package(scratch.path());
        VeltranoZuDocController controller;
        controller.setPresentError(false);
        EditorDocument* document =
            controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
        ASSERT_TRUE(document && document->window());
        addTrack(document->project());
        if (c.under == Under::ChangedOnDiskQuestion)
            saveAsAnotherEditorWould(package);
        std::string const onDisk = readFile(package.path / "project.xml");

        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, SIG_IGN);
        bool dialogShown = false;
        bool keptWhileShown = false;
        bool answered = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = nullptr;
            if (c.under == Under::SaveAsPanel)
                (void)QTest::qWaitFor(
                    [&] { return (dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); },
                    10000);
            else
                dialog = shownMessageBox();
            setrlimit(RLIMIT_FSIZE, &previous);
            dialogShown = dialog != nullptr;
            if (!dialog)
                return;
            if (c.road == Road::Script) {
                document->whenClosed([&] { answered = true; });
                document->closeWindowWithChangesDealtWith();
            } else {
                document->window()->close();
            }
            QTest::qWait(200);
            keptWhileShown = controller.documents().size() == 1;
        });
        bool saved = true;
        DialogDeadline const deadline(std::chrono::seconds(20));
        if (c.under == Under::SaveAsPanel) {
            saved = document->saveDocumentAs();
        } else {
            rlimit small = previous;
            if (c.under == Under::ErrorBox)
                small.rlim_cur = package.document.size();
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
            saved = document->saveDocument();
        }
        setrlimit(RLIMIT_FSIZE, &previous);
        EXPECT_FALSE(deadline.expired) << "a dialog of the save stayed up after the close";
        EXPECT_TRUE(dialogShown);
        EXPECT_TRUE(keptWhileShown);
        EXPECT_FALSE(saved);
        // The save call has returned with its document alive; it goes in a later turn.
        ASSERT_EQ(controller.documents().size(), 1u);
        EXPECT_FALSE(document->isBusy());
        EXPECT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 10000));
        if (c.road == Road::Script)
            EXPECT_TRUE(answered);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(top->isVisible() &&
                         (qobject_cast<QMessageBox*>(top) || qobject_cast<QFileDialog*>(top)))
                << top->objectName().toStdString();
        EXPECT_EQ(readFile(package.path / "project.xml"), onDisk);
    }
}

// A script's saves show nothing: a name too long for the folder is refused at once, a package that
// cannot be written answers why, and a package whose document another editor saved meanwhile is
// refused by name until the script says to replace it.
TEST_F(EditorDocumentTest, AScriptsSavesShowNothingAndSayWhyTheyCannotWrite) {
    Package const package(folder());
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    addTrack(document->project());
    NoBoxExpected const boxes;
    using VtEditor::AppleScriptError;
    auto const refusal = [](auto const& call) -> std::pair<AppleScriptError::Kind, std::string> {
        try {
            call();
        } catch (AppleScriptError const& error) {
            return {error.kind(), error.what()};
        }
        return {AppleScriptError::Kind::UnknownObject, "no refusal"};
    };

    QString const tooLong = QString::fromStdString((folder() / std::string(300, 'y')).string());
    auto const [longKind, longWhy] =
        refusal([&] { VtEditor::AppleScriptStandardSuite::saveAs(*document, tooLong, false); });
    EXPECT_EQ(longKind, AppleScriptError::Kind::CannotWriteFile) << longWhy;
    EXPECT_NE(longWhy.find("bytes long"), std::string::npos) << longWhy;

    fs::create_directories(folder() / "Full");
    std::pair<AppleScriptError::Kind, std::string> full;
    ASSERT_TRUE(withFileSizeLimit(64, [&] {
        full = refusal([&] {
            VtEditor::AppleScriptStandardSuite::saveAs(
                *document, QString::fromStdString((folder() / "Full" / "Copy").string()), false);
        });
    }));
    auto const& [fullKind, fullWhy] = full;
    EXPECT_EQ(fullKind, AppleScriptError::Kind::CannotWriteFile) << fullWhy;
    EXPECT_NE(fullWhy.find("File too large"), std::string::npos) << fullWhy;
    EXPECT_EQ(document->currentSavePath, package.path.string());

    saveAsAnotherEditorWould(package);
    std::string const theirs = readFile(package.path / "project.xml");
    auto const [changedKind, changedWhy] =
        refusal([&] { VtEditor::AppleScriptStandardSuite::save(*document); });
    EXPECT_EQ(changedKind, AppleScriptError::Kind::CannotWriteFile) << changedWhy;
    EXPECT_NE(changedWhy.find("changed on disk"), std::string::npos) << changedWhy;
    EXPECT_EQ(readFile(package.path / "project.xml"), theirs);
    EXPECT_NO_THROW(VtEditor::AppleScriptStandardSuite::saveAs(
        *document, QString::fromStdString(package.path.string()), true));
    EXPECT_EQ(readFile(package.path / "project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    // The package is the document's own again: the next save needs no word.
    addTrack(document->project());
    EXPECT_NO_THROW(VtEditor::AppleScriptStandardSuite::save(*document));
    EXPECT_EQ(boxes.shown, 0);
}

// A save onto a package another window shows is refused, naming that window, however it is asked:
// a script's, the panel's choice (the panel says so and stays open) or a save that reached the
// writing without the panel. The other window's package is as it was.
TEST_F(EditorDocumentTest, NoSaveWritesOverAPackageAnotherWindowShows) {
    Package const shown(folder());
    Package const other(folder(), "Other.vlproj");
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* first = controller.openDocumentWithContentsOfURL(shown.path.string(), true, nullptr);
    EditorDocument* second = controller.openDocumentWithContentsOfURL(other.path.string(), true, nullptr);
    ASSERT_TRUE(first && second && first != second);
    addTrack(second->project());

    DocumentError error;
    EXPECT_FALSE(second->saveDocumentAs(shown.path.string() + "/", true, &error));
    EXPECT_EQ(error.code, VtEditor::kPackageInUseErrorCode);
    EXPECT_NE(error.reason.find("\u201cDemo\u201d is open in another window"), std::string::npos)
        << error.reason;

    {
        Answer answer("Close");
        second->runSavePanel = [&](VtEditor::CocoaSaveDialog&) { return std::optional(shown.path.string()); };
        EXPECT_FALSE(second->saveDocumentAs());
        EXPECT_EQ(answer.asked, 1);
        EXPECT_NE(answer.message.find("\u201cDemo\u201d is open in another window"), std::string::npos)
            << answer.message;
        second->runSavePanel = nullptr;
    }

    bool refusedInPanel = false;
    bool panelStayed = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* panel = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); }, 10000));
        // The panel ends whatever this finds.
        std::shared_ptr<void> const ends(nullptr, [panel](void*) { panel->reject(); });
        auto* field = panel->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(field);
        field->setText(QString::fromStdString(shown.path.string()));
        // The refusal's box runs its own loop inside the panel's Return.
        QTimer::singleShot(0, [&] {
            if (QMessageBox* box = shownMessageBox()) {
                EXPECT_EQ(box->objectName().toStdString(), "PackageOpenElsewhereAlert")
                    << box->text().toStdString();
                refusedInPanel = box->text() == "\u201cDemo\u201d is open in another window.";
                box->reject();
            }
        });
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(100);
        panelStayed = panel->isVisible();
    });
    DialogDeadline const deadline(std::chrono::seconds(30));
    EXPECT_FALSE(second->saveDocumentAs());
    EXPECT_FALSE(deadline.expired);
    EXPECT_TRUE(refusedInPanel);
    EXPECT_TRUE(panelStayed);
    EXPECT_EQ(readFile(shown.path / "project.xml"), shown.document);
    EXPECT_EQ(second->currentSavePath, other.path.string());
    EXPECT_EQ(first->currentSavePath, shown.path.string());
}

// Save As onto an existing package, its full path typed with or without the extension or only its
// name: the panel's button reads Save, not Open, and Return asks the file dialog's own question
// whether to replace it. No keeps the panel open and the package as it was; Yes saves into it.
TEST_F(EditorDocumentTest, SaveAsOntoAnExistingPackageAsksToReplaceItAndItsButtonSaysSave) {
    struct Case {
        char const* name;
        bool fullPath;
        bool withExtension;
    };
    Case const cases[] = {
        {"full path", true, true}, {"full path without .vlproj", true, false}, {"name only", false, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VtMediaLibTest::ScratchFolder scratch;
        Package const package(scratch.path());
        Package const taken(scratch.path(), "Taken.vlproj");
        VeltranoZuDocController controller;
        controller.setPresentError(false);
        EditorDocument* document =
            controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
        ASSERT_TRUE(document);
        addTrack(document->project());
        std::string typed = c.fullPath ? (scratch.path() / "Taken").string() : std::string("Taken");
        if (c.withExtension)
            typed += ".vlproj";

        QString buttonText;
        QString question;
        bool keptAfterNo = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* panel = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())); },
                10000));
            ASSERT_EQ(panel->directory().absolutePath().toStdString(), scratch.path().string());
            auto* field = panel->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = panel->findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_TRUE(field && buttons && buttons->button(QDialogButtonBox::Save));
            field->setText(QString::fromStdString(typed));
            // The dialog updates its button in a later turn too.
            QTest::qWait(100);
            buttonText = buttons->button(QDialogButtonBox::Save)->text();
            for (QMessageBox::StandardButton const reply : {QMessageBox::No, QMessageBox::Yes}) {
                // The question runs its own loop inside the panel's Return.
                QTimer::singleShot(0, [&, reply] {
                    if (QMessageBox* box = shownMessageBox()) {
                        question = box->text();
                        box->button(reply)->click();
                    }
                });
                QTest::keyClick(field, Qt::Key_Return);
                QTest::qWait(50);
                if (reply == QMessageBox::No)
                    keptAfterNo =
                        panel->isVisible() && readFile(taken.path / "project.xml") == taken.document;
            }
            if (panel->isVisible())
                panel->reject();
        });
        DialogDeadline const deadline(std::chrono::seconds(30));
        EXPECT_TRUE(document->saveDocumentAs());
        EXPECT_FALSE(deadline.expired);
        EXPECT_EQ(buttonText.remove('&'), "Save");
        EXPECT_EQ(question, "Taken.vlproj already exists.\nDo you want to replace it?");
        EXPECT_TRUE(keptAfterNo);
        EXPECT_EQ(document->currentSavePath, taken.path.string());
        EXPECT_EQ(readFile(taken.path / "project.xml"),
                  VtEditor::ProjectDocumentFile::projectXML(*document->project(), taken.path.string()));
        EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    }
}

// Another editor saved the package while this window had it open: a save asks before it replaces
// that document. Cancel leaves the other editor's document; Save Anyway writes this project and
// deletes none of the package's media (the other editor's project may use them); the save after it
// asks nothing.
TEST_F(EditorDocumentTest, ASaveOverADocumentAnotherEditorSavedAsksFirst) {
    struct Case {
        char const* name;
        char const* answer;
        bool saved;
    };
    Case const cases[] = {{"Cancel", "Cancel", false}, {"Save Anyway", "Save Anyway", true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VtMediaLibTest::ScratchFolder scratch;
        Package const package(scratch.path());
        VeltranoZuDocController controller;
        controller.setPresentError(false);
        EditorDocument* document =
            controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
        ASSERT_TRUE(document);
        addTrack(document->project());
        // The other editor's save copied in a medium this project does not know.
        fs::path const theirMedium = package.path / "media" / "4743417761480000002" / "theirs.mov";
        fs::create_directories(theirMedium.parent_path());
        std::ofstream(theirMedium) << "their movie";
        saveAsAnotherEditorWould(package);
        std::string const theirs = readFile(package.path / "project.xml");
        {
            Answer answer(c.answer);
            EXPECT_EQ(document->saveDocument(), c.saved);
            EXPECT_EQ(answer.asked, 1);
            EXPECT_EQ(answer.title, "\u201cDemo.vlproj\u201d was changed by another program.");
        }
        EXPECT_EQ(readFile(package.path / "project.xml") == theirs, !c.saved);
        EXPECT_TRUE(fs::exists(theirMedium));
        EXPECT_EQ(document->isDocumentEdited(), !c.saved);
        if (!c.saved)
            continue;
        Answer none("Cancel");
        addTrack(document->project());
        EXPECT_TRUE(document->saveDocument());
        EXPECT_EQ(none.asked, 0);
    }
}

// A medium inside a package that another open project uses stays when the package's own project
// stops using it and saves; it goes with the next save once no open project uses it.
TEST_F(EditorDocumentTest, NoSaveDeletesAMediumAnotherOpenProjectUses) {
    Package const package(folder());
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* owner = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    EditorDocument* user = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(owner && user);
    // A movie in the package that its own project does not use (a copy an earlier save made).
    fs::path const shared = package.path / "media" / "4743417761480000003" / "shared.mov";
    fs::create_directories(shared.parent_path());
    VtMediaLibTest::writeMedia(shared.string(), {VtMediaLibTest::VideoShape{}}, {});
    user->project()->execute(VtMediaLib::LoadSourceCmd::create(shared.string()));
    addTrack(owner->project());
    ASSERT_TRUE(owner->saveDocument());
    EXPECT_TRUE(fs::exists(shared));
    controller.closeDocument(user);
    addTrack(owner->project());
    ASSERT_TRUE(owner->saveDocument());
    EXPECT_FALSE(fs::exists(shared));
    EXPECT_TRUE(fs::exists(package.path / "media" / "4743417761480000000" / "clip.mov"));
}

// The temporary files of saves killed before they ended go when the package is opened or saved; one
// that a live writer still holds stays.
TEST_F(EditorDocumentTest, LeftoversOfKilledSavesGoWhenThePackageOpensOrSaves) {
    Package const package(folder());
    auto const leftover = [&](fs::path const& folder, std::string const& name) {
        fs::path const path = folder / name;
        std::ofstream(path) << package.document;
        return path;
    };
    fs::path const media = package.path / "media";
    std::vector<fs::path> const dead = {leftover(package.path, "project.xml.saving-Ab12Cd"),
                                        leftover(package.path, "~project.xml.saving-xY34zW"),
                                        leftover(package.path, "docPrefs.saving-000000"),
                                        leftover(media, "ProjFileList.xml.saving-q1w2e3")};
    // A partial copy of a movie that a killed save was copying into the package.
    fs::path const partial = media / "4743417761480000009" / "copying.mov";
    fs::create_directories(partial.parent_path());
    std::ofstream(partial) << "half a movie";
    // A file whose writer is alive holds its lock.
    std::string const live =
        VtEditor::PackageFiles::writeTemporaryBeside((package.path / "project.xml").string(), "live");
    ASSERT_FALSE(live.empty());
    EXPECT_TRUE(VtEditor::PackageFiles::isHeldByAWriter(live));
    // Not a temporary file: the marker without its six characters.
    fs::path const kept = leftover(package.path, "notes.saving-");

    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    for (fs::path const& path : dead)
        EXPECT_FALSE(fs::exists(path)) << path;
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(package.path / "media" / "4743417761480000000" / "clip.mov"));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(kept));

    // The live writer ends its file; a leftover of a save killed since goes at the next save.
    VtEditor::PackageFiles::replaceWithTemporary(live, (folder() / "elsewhere.xml").string());
    fs::path const later = leftover(package.path, "project.xml.saving-Zz99Yy");
    addTrack(document->project());
    ASSERT_TRUE(document->saveDocument());
    EXPECT_FALSE(fs::exists(later));
    EXPECT_EQ(leftovers(package.path), std::vector<std::string>{"notes.saving-"});
}

TEST_F(EditorDocumentTest, AutosaveWritesItsCopyAndItsListAndASaveDropsThem) {
    Package const package(folder());
    AutoSaveList list(folder() / "VeltranoAutoSavedFiles");
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    // Nothing changed: nothing written.
    document->autoSaveZuProject();
    // Written on the autosave's own thread: the document waits for it here.
    document->finishAutosave();
    EXPECT_FALSE(fs::exists(package.path / "~project.xml"));
    EXPECT_TRUE(list.paths().empty());

    addTrack(document->project());
    document->autoSaveZuProject();
    // Written on the autosave's own thread: the document waits for it here.
    document->finishAutosave();
    EXPECT_EQ(readFile(package.path / "~project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    EXPECT_EQ(list.paths(), std::vector<std::string>{package.path.string()});
    EXPECT_EQ(VtEditor::PackageFiles::readStringArray((folder() / "VeltranoAutoSavedFiles").string()),
              std::vector<std::string>{package.path.string()});
    // The autosave is no save.
    EXPECT_TRUE(document->isDocumentEdited());

    // Importing a first medium autosaves at once.
    fs::remove(package.path / "~project.xml");
    fs::path const movie = folder() / "import.mov";
    VtMediaLibTest::writeMedia(movie.string(), {VtMediaLibTest::VideoShape{}}, {});
    document->project()->execute(VtMediaLib::LoadSourceCmd::create(movie.string()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(package.path / "~project.xml"); }, 10000));

    ASSERT_TRUE(document->saveDocument());
    EXPECT_FALSE(fs::exists(package.path / "~project.xml"));
    EXPECT_TRUE(list.paths().empty());
    EXPECT_FALSE(fs::exists(folder() / "VeltranoAutoSavedFiles"));
}

// The autosave is renamed into place on the writer's thread while the interface may be busy: by then
// the list already names its package, so that a process killed before the interface takes the
// writer's answer still has the autosave offered at the next start.
TEST_F(EditorDocumentTest, TheListNamesAnAutosavesPackageBeforeTheAutosaveIsInPlace) {
    AutoSaveList list(folder() / "VeltranoAutoSavedFiles");
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document && document->project());
    fs::path const temporary = document->projectTempPath;
    addTrack(document->project());
    document->autoSaveZuProject();
    // No event is processed here: the writer's answer cannot reach the document.
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(temporary / "~project.xml") && std::chrono::steady_clock::now() < end)
        std::this_thread::yield();
    ASSERT_TRUE(fs::exists(temporary / "~project.xml"));
    EXPECT_EQ(VtEditor::PackageFiles::readStringArray((folder() / "VeltranoAutoSavedFiles").string()),
              std::vector<std::string>{temporary.string()});
    document->finishAutosave();
    EXPECT_EQ(list.paths(), std::vector<std::string>{temporary.string()});
}

TEST_F(EditorDocumentTest, AnUntitledProjectMovesIntoItsFirstPlaceAndLeavesNothingBehind) {
    AutoSaveList list(folder() / "VeltranoAutoSavedFiles");
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document && document->project());
    fs::path const temporary = document->projectTempPath;
    fs::path const movie = folder() / "import.mov";
    VtMediaLibTest::writeMedia(movie.string(), {VtMediaLibTest::VideoShape{}}, {});
    document->project()->execute(VtMediaLib::LoadSourceCmd::create(movie.string()));
    document->autoSaveZuProject();
    // Written on the autosave's own thread: the document waits for it here.
    document->finishAutosave();
    EXPECT_EQ(list.paths(), std::vector<std::string>{temporary.string()});

    fs::path const target = folder() / "Mine.vlproj";
    document->runSavePanel = [&](VtEditor::CocoaSaveDialog& panel) {
        // The first save of an untitled project has no standalone choice.
        EXPECT_TRUE(panel.accessoryCheckBoxTitle.empty());
        return std::optional<std::string>(target.string());
    };
    ASSERT_TRUE(document->saveDocument());
    EXPECT_FALSE(fs::exists(temporary));
    EXPECT_FALSE(fs::exists(temporary.parent_path()));
    EXPECT_TRUE(list.paths().empty());
    EXPECT_FALSE(document->isDocumentTemporary);
    EXPECT_EQ(document->getCurrentDocPath(), target.string());
    EXPECT_TRUE(fs::is_directory(target / "recordings"));
    EXPECT_TRUE(leftovers(target).empty());
    // The standalone default copied the imported movie in.
    std::string const written = readFile(target / "project.xml");
    EXPECT_EQ(written.find(movie.string()), std::string::npos);
    EXPECT_NE(written.find("\"./media/"), std::string::npos);
}

TEST_F(EditorDocumentTest, AnUntitledProjectClosedUnsavedLeavesNoTraceInTheList) {
    AutoSaveList list(folder() / "VeltranoAutoSavedFiles");
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document);
    fs::path const temporary = document->projectTempPath;
    addTrack(document->project());
    document->autoSaveZuProject();
    // Written on the autosave's own thread: the document waits for it here.
    document->finishAutosave();
    ASSERT_TRUE(fs::exists(temporary / "~project.xml"));
    controller.closeDocument(document);
    EXPECT_FALSE(fs::exists(temporary.parent_path()));
    EXPECT_TRUE(list.paths().empty());
}

TEST_F(EditorDocumentTest, ASaveWithoutRoomForItsCopiesStopsBeforeCopyingAnything) {
    Package const package(folder());
    // 400,000 bytes to copy, and less than the 900,000 the save needs with its document.
    fs::path const outside = folder() / "Desktop" / "big.mov";
    fs::create_directories(outside.parent_path());
    VtMediaLibTest::writeMedia(outside.string(), {VtMediaLibTest::VideoShape{}}, {});
    fs::resize_file(outside, 400'000);
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    document->project()->execute(VtMediaLib::LoadSourceCmd::create(outside.string()));
    std::uint64_t freeBytes = 899'999;
    document->freeBytesAt = [&](std::string const&) { return std::optional<std::uint64_t>(freeBytes); };

    fs::path const target = folder() / "New.vlproj";
    document->runSavePanel = [&](VtEditor::CocoaSaveDialog& panel) {
        panel.accessoryChecked = true;
        return std::optional<std::string>(target.string());
    };
    Answer answer("Close");
    EXPECT_FALSE(document->saveDocumentAs());
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.title, "Error Saving");
    EXPECT_EQ(answer.message,
              "Not enough free disk space to save the project. Choose a different hard drive or "
              "delete some files and try saving again.");
    // Nothing is left at the new place; the document stays where it was.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(document->currentSavePath, package.path.string());
    EXPECT_FALSE(document->isSaving);

    // Saving in place, a package that holds a document is never deleted by the check.
    EXPECT_FALSE(document->saveDocument());
    EXPECT_EQ(readFile(package.path / "project.xml"), package.document);
    int mediaFolders = 0;
    for (auto const& entry : fs::directory_iterator(package.path / "media"))
        mediaFolders += entry.is_directory();
    EXPECT_EQ(mediaFolders, 1);

    // In place only the outside file is copied: 900,000 bytes are enough.
    freeBytes = 900'000;
    EXPECT_TRUE(document->saveDocument());
    EXPECT_EQ(answer.asked, 2);
    EXPECT_EQ(readFile(package.path / "project.xml").find(outside.string()), std::string::npos);
}

TEST_F(EditorDocumentTest, AnUntitledProjectWhoseMoveFailsStaysInItsTemporaryPackage) {
    VeltranoZuDocController controller;
    controller.setPresentError(false);
    EditorDocument* document = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(document && document->project());
    fs::path const temporary = document->projectTempPath;
    addTrack(document->project());
    // A plain file where the package's folder would go: the package cannot move there.
    std::ofstream(folder() / "file") << "x";
    document->runSavePanel = [&](VtEditor::CocoaSaveDialog&) {
        return std::optional<std::string>((folder() / "file" / "Mine.vlproj").string());
    };
    Answer answer("Close");
    EXPECT_FALSE(document->saveDocument());
    // The failure is shown with its cause.
    EXPECT_EQ(answer.asked, 1);
    EXPECT_EQ(answer.title, "Error Saving");
    EXPECT_EQ(answer.message, "The project \u201c" + document->displayName() +
                                  "\u201d could not be saved.\n\nthe project could not be moved to " +
                                  (folder() / "file" / "Mine.vlproj").string());
    EXPECT_TRUE(fs::is_directory(temporary / "media"));
    EXPECT_TRUE(document->isDocumentTemporary);
    EXPECT_EQ(document->getCurrentDocPath(), temporary.string());
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(readFile(folder() / "file"), "x");
}

TEST_F(EditorDocumentTest, RevertingNeedsTheProjectType) {
    Package const package(folder());
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
    ASSERT_TRUE(document);
    DocumentError error;
    EXPECT_FALSE(document->revertToContentsOfURL(package.path.string(), "Movie", &error));
    EXPECT_EQ(error, DocumentError::osStatus(-19));
}

TEST_F(EditorDocumentTest, TheProgressSheetShowsTheEstimateOnlyWhileItsBarMoves) {
    QWidget window;
    window.resize(400, 300);
    window.show();
    VtEditor::SaveProgressSheet sheet(&window);
    sheet.setProgressIndeterminate();
    sheet.showSheet();
    EXPECT_TRUE(sheet.isSheetShown());
    EXPECT_TRUE(sheet.dialog()->isVisible());
    EXPECT_EQ(sheet.dialog()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.progressBar()->maximum(), 0);
    EXPECT_FALSE(sheet.estimatedTimeLabel()->isVisible());

    // 4,000,000 of 16,000,000 bytes done, no throughput known yet.
    sheet.setProgress(25.0);
    sheet.setProgressEstimatedTimeText(VtEditor::MediaCopyStage::estimatedTimeText(16'000'000, 4'000'000, 0));
    EXPECT_EQ(sheet.progressBar()->maximum(), 1000);
    EXPECT_EQ(sheet.progressBar()->value(), 250);
    EXPECT_TRUE(sheet.estimatedTimeLabel()->isVisible());
    EXPECT_EQ(sheet.estimatedTimeLabel()->text(), "2.0");

    // The modal wait ends with the sheet.
    QTimer::singleShot(20, [&] { sheet.endSheet(); });
    sheet.runSheetModal();
    EXPECT_FALSE(sheet.isSheetShown());
    EXPECT_FALSE(sheet.isSheetModal());
    EXPECT_FALSE(sheet.dialog()->isVisible());
}

TEST(EditorDocumentSavePanelTest, UniqueNamesCountOnFromTwo) {
    VtMediaLibTest::ScratchFolder scratch;
    fs::path const demo = scratch.path() / "Demo.vlproj";
    EXPECT_EQ(EditorDocument::generateUniqueProjectNameFromProjectName(demo.string()),
              (scratch.path() / "Demo 2.vlproj").string());
    fs::create_directories(scratch.path() / "Demo 2.vlproj");
    EXPECT_EQ(EditorDocument::generateUniqueProjectNameFromProjectName(demo.string()),
              (scratch.path() / "Demo 3.vlproj").string());

    struct Case {
        char const* extension;
        char const* path;
        bool found;
    };
    Case const cases[] = {
        {"vlproj", "/home/u/A.vlproj/media/123", true},
        {"vlrec", "/home/u/r.vlrec", true},
        {"vlproj", "/home/u/Documents", false},
        {"vlrec", "~/Movies/x.vlrec/y", true},
        {"vlproj", "/", false},
        {"vlproj", "~", false},
    };
    for (auto const& row : cases)
        EXPECT_EQ(EditorDocument::containsExtension(row.extension, row.path), row.found) << row.path;
}

TEST_F(EditorDocumentTest, TheSavePanelGuardsAReadOnlyPackageAndStartsOutsidePackages) {
    Package const package(folder());
    if (::geteuid() == 0)
        fs::create_directory(package.path / "testwritable");
    else
        fs::permissions(package.path, fs::perms::owner_write, fs::perm_options::remove);
    Answer answer("Continue");
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
    fs::permissions(package.path, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(document && document->isDocumentReadOnly);
    EXPECT_EQ(document->panelUserEnteredFilename("Demo"), "Demo 2");
    EXPECT_EQ(document->panelUserEnteredFilename("Other"), "Other");
    fs::create_directories(folder() / "Demo 2.vlproj");
    EXPECT_EQ(document->panelUserEnteredFilename("Demo"), "Demo 3");
    EXPECT_FALSE(document->panelIsValidFilename(package.path.string()));
    EXPECT_TRUE(document->panelIsValidFilename((folder() / "Demo 4.vlproj").string()));

    std::string const documents = std::string(std::getenv("HOME")) + "/Documents";
    EXPECT_EQ(document->savePanelStartFolder((package.path / "media").string()), documents);
    EXPECT_EQ(document->savePanelStartFolder("/home/u/r.vlrec"), documents);
    EXPECT_EQ(document->savePanelStartFolder(folder().string()), folder().string());
    document->isRecoveredProject = true;
    EXPECT_EQ(document->savePanelStartFolder(folder().string()), documents);

    // In the real panel, confirming the package's own name saves under the next free one.
    document->isRecoveredProject = false;
    VtEditor::CocoaSaveDialog panel;
    panel.directory = folder().string();
    panel.defaultSuffix = "vlproj";
    panel.accessoryCheckBoxTitle = "Standalone";
    panel.userEnteredFilename = [&](std::string const& name) {
        return document->panelUserEnteredFilename(name);
    };
    panel.isValidFilename = [&](std::string const& path) { return document->panelIsValidFilename(path); };
    bool sawBox = false;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        sawBox = dialog->findChild<QCheckBox*>(VtEditor::CocoaSaveDialog::accessoryCheckBoxName) != nullptr;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name)
            name->setText("Demo");
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        if (dialog->isVisible())
            dialog->reject();
    });
    ASSERT_TRUE(panel.run());
    EXPECT_TRUE(sawBox);
    EXPECT_EQ(panel.path(), (folder() / "Demo 3.vlproj").string());
}

// Save As shows the real panel: projects are the type it offers first, then every file.
TEST_F(EditorDocumentTest, SaveAsOffersVeltranoProjectsFirst) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document);
    QStringList offered;
    QString selected;
    QTimer::singleShot(300, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo")) {
            for (int i = 0; i < types->count(); ++i)
                offered << types->itemText(i);
            selected = types->currentText();
        }
        dialog->reject();
    });
    EXPECT_FALSE(document->saveDocumentAs());
    EXPECT_EQ(offered, (QStringList{"Veltrano projects (*.vlproj)", "All Files (*)"}));
    EXPECT_EQ(selected, "Veltrano projects (*.vlproj)");
}

TEST_F(EditorDocumentTest, TheWindowsUndoStartsAfterTheProjectAsItWasRead) {
    Package const package(folder());
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
    ASSERT_TRUE(document);
    // Opening is no edit: the history holds none of the commands that built the project.
    EXPECT_EQ(document->project()->commandHistory()->numUndoCommands(), 0u);
    int updates = 0;
    VtEditor::VeltranoZuUndoManager undo(document->project(), [&] { ++updates; });
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    undo.undo();
    EXPECT_EQ(updates, 0);
    std::string const read =
        VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string());

    addTrack(document->project());
    EXPECT_TRUE(undo.canUndo());
    undo.undo();
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()), read);
    EXPECT_TRUE(undo.canRedo());
    undo.disable();
    EXPECT_FALSE(undo.canUndo());
    EXPECT_FALSE(undo.canRedo());
    undo.redo();
    EXPECT_EQ(updates, 1);
    undo.enable();
    undo.redo();
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(undo.canUndo());
    EXPECT_EQ(VtEditor::VeltranoZuUndoManager::undoMenuItemTitle(), "Undo");
    EXPECT_EQ(VtEditor::VeltranoZuUndoManager::redoMenuItemTitle(), "Redo");
}

TEST_F(EditorDocumentTest, TextEditsAndModelCommandsShareOneUndoStackInOrder) {
    Package const package(folder());
    auto const project = package.project;
    VtEditor::UndoAdapter adapter(project);
    QTextDocument text;
    adapter.undoManager()->attachTextDocument(&text);
    auto* manager = adapter.undoManager();
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project);
    int const tracks = mixer->numTracks();

    for (int i = 0; i < 3; ++i)
        addTrack(project);
    EXPECT_EQ(manager->numberOfPendingCommands(), 3);
    EXPECT_TRUE(manager->canUndo());
    QTextCursor(&text).insertText("typed");
    EXPECT_EQ(manager->numberOfPendingCommands(), 0);
    EXPECT_EQ(manager->stack().count(), 4);

    manager->undo();
    EXPECT_EQ(text.toPlainText(), "");
    EXPECT_EQ(mixer->numTracks(), tracks + 3);
    for (int i = 2; i >= 0; --i) {
        manager->undo();
        EXPECT_EQ(mixer->numTracks(), tracks + i);
    }
    EXPECT_FALSE(manager->canUndo());
    manager->redo();
    EXPECT_EQ(mixer->numTracks(), tracks + 1);

    // A command combined into its pending predecessor leaves one entry.
    VtEditor::UndoAdapter second(project);
    addTrack(project);
    addTrack(project);
    project->combineLastCommands();
    EXPECT_EQ(second.undoManager()->numberOfPendingCommands(), 1);
    // A command after skipNextCommand gets no entry.
    second.skipNextCommand();
    addTrack(project);
    EXPECT_EQ(second.undoManager()->numberOfPendingCommands(), 1);
}

} // namespace

namespace {

// ----- the window's end -----

TEST_F(EditorDocumentTest, AClosingWindowKeepsItsViewInThePackageButNotWhileTheCanvasIsResized) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    if (!document->isEditorConfigured())
        GTEST_SKIP() << "a widget kind of the editor's layout has no Qt half yet";
    ASSERT_FALSE(fs::exists(package.path / "docPrefs"));
    VtEditor::CocoaMainEditorWindow* editor = document->mainEditorWindow();

    // While the canvas is being resized a close request is refused.
    editor->canvasResizingMode()->value = true;
    editor->canvasResizingMode()->notify();
    document->window()->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(document->window()->isVisible());
    EXPECT_EQ(controller.documents().size(), 1u);
    editor->canvasResizingMode()->value = false;
    editor->canvasResizingMode()->notify();

    QRect const frame = document->window()->geometry();
    document->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
    // The view settings went into the package, the window's frame among them.
    auto const settings = VtEditor::PackageFiles::readDictionary((package.path / "docPrefs").string());
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->count("DocPrefZoomValue"));
    auto const stored = settings->find("DocPrefWindowSizePos");
    ASSERT_NE(stored, settings->end());
    EXPECT_EQ(std::get<std::string>(stored->second), QString("%1 %2 %3 %4 ")
                                                         .arg(frame.x())
                                                         .arg(frame.y())
                                                         .arg(frame.width())
                                                         .arg(frame.height())
                                                         .toStdString());
}

TEST_F(EditorDocumentTest, TheNextUntitledWindowOpensWhereTheLastWasLeft) {
    VeltranoZuDocController controller;
    EditorDocument* first = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(first && first->window());
    first->window()->setGeometry(QRect(40, 60, 900, 640));
    QRect const left = first->window()->geometry();
    first->window()->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
    EXPECT_EQ(VtEditor::VeltranoZuPrefs::sharedPrefs().untitledWinSizePos().toStdString(),
              QString("%1 %2 %3 %4 ")
                  .arg(left.x())
                  .arg(left.y())
                  .arg(left.width())
                  .arg(left.height())
                  .toStdString());
    EditorDocument* second = controller.openUntitledDocumentAndDisplay(true, nullptr);
    ASSERT_TRUE(second && second->window());
    EXPECT_EQ(second->window()->size(), left.size());
    // Later untitled windows of this program open zoomed again.
    VtEditor::VeltranoZuPrefs::sharedPrefs().setUntitledWinSizPos(QString());
}

// A frame the package's settings kept on another screen opens inside this one: moved onto it when it
// fits, else the window fills the screen's free area; so does one as big as that area.
TEST_F(EditorDocumentTest, AWindowFrameKeptOnAnotherScreenOpensInsideThisOne) {
    struct Case {
        std::string stored;
        bool keepsItsSize;
    };
    QScreen const* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    QRect const area = screen->availableGeometry();
    std::vector<Case> const cases = {
        // Closed on a screen bigger than this one.
        {"0 0 2560 1440 ", false},
        {"-300 -200 2560 1440 ", false},
        // Left past this screen's lower right corner, and above and left of it.
        {"1700 900 900 640 ", true},
        {"-2000 -1500 900 640 ", true},
        // A maximised window's, on a screen like this one.
        {QString("%1 %2 %3 %4 ")
             .arg(area.x())
             .arg(area.y())
             .arg(area.width())
             .arg(area.height())
             .toStdString(),
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        Package const package(folder());
        ASSERT_TRUE(VtEditor::PackageFiles::writeDictionary(
            (package.path / "docPrefs").string(),
            VtEditor::PackageFiles::PlistDictionary{{VtEditor::EditorDocPrefs::windowSizePosKey, c.stored}}));
        VeltranoZuDocController controller;
        EditorDocument* document =
            controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
        ASSERT_TRUE(document && document->window());
        QWidget* const window = document->window();
        EXPECT_TRUE(area.contains(window->geometry()))
            << "the window opened at " << window->geometry().x() << "," << window->geometry().y() << " "
            << window->width() << "x" << window->height();
        if (c.keepsItsSize)
            EXPECT_EQ(window->size(), QSize(900, 640));
        else
            EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
        window->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
    }
}

// Below its minimum the transport bar's controls would run into one another.
TEST_F(EditorDocumentTest, TheProjectWindowHasAMinimumSizeAtWhichEveryControlShows) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    QWidget* const window = document->window();
    ASSERT_EQ(window->minimumSize(), QSize(800, 600));
    window->resize(500, 300);
    EXPECT_EQ(window->size(), QSize(800, 600));
    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.documents().empty(); }, 5000));
}

} // namespace

namespace {

TEST_F(EditorDocumentTest, ARelinkRewritesTheSavedDocumentOnlyWhereThereIsOne) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document =
        controller.openDocumentWithContentsOfURL(package.path.string(), false, nullptr);
    ASSERT_TRUE(document);
    addTrack(document->project());
    EXPECT_EQ(document->veltranoProject()->writeOutProjXMLForSourcePathChanges(), 0);
    EXPECT_EQ(readFile(package.path / "project.xml"),
              VtEditor::ProjectDocumentFile::projectXML(*document->project(), package.path.string()));
    EXPECT_TRUE(leftovers(package.path).empty());

    EditorDocument* untitled = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->writeOutProjXMLForSourcePathChanges(), 0);
    EXPECT_FALSE(fs::exists(fs::path(untitled->projectTempPath) / "project.xml"));
}

} // namespace
