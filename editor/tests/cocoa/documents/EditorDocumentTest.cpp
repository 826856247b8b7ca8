#include "editor/cocoa/documents/EditorDocument.h"

#include "actionlib/ZuProject.h"
#include "cocoa/support/QtTestApplication.h"
#include "editor/cocoa/application/VeltranoZuDocController.h"
#include "editor/cocoa/application/VeltranoZuMainEditorWindow.h"
#include "editor/cocoa/factories/CocoaEditorObjectFactory.h"
#include "editor/cocoa/widgets/CocoaChoiceDialog.h"
#include "editor/cocoa/widgets/CocoaMainEditorWindow.h"
// The editor window's header reads its marker title editor inline.
#include "editor/cocoa/widgets/TOCEntryEditor.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/commands/NewNamedTrackCmd.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/SharedValue.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/captions/CaptionAttributes.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/commands/NewMixerCmd.h"
#include "medialib/datatypes/ProjectEditRate.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "support/PulseServer.h"
#include "support/XvfbServer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using VtEditor::DocumentError;
using VtEditor::EditorDocument;
using VtEditor::VeltranoZuDocController;
namespace fs = std::filesystem;

namespace {

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The project document as a package holds it: paths inside the package relative to it. The model
// keeps a path it read as the package joined with the stored "./media/..." and writes it back as
// "././media/..."; both name the same file, so the documents are compared with that written as one.
std::string documentOf(ZuMediaLib::ZuProject const& project, fs::path const& package) {
    std::ostringstream out;
    VtMediaLib::XMLOptions options(out);
    options.setRelativePath(package.string());
    project.toXML(options, 0, std::string());
    std::string text = out.str();
    for (std::string::size_type at = text.find("\"././"); at != std::string::npos;
         at = text.find("\"././", at))
        text.erase(at + 1, 2);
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
    static void SetUpTestSuite() {
        if (!KryCaptureTest::XvfbServer::shared().running())
            return;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        KryCaptureTest::PulseServer::shared();
        VtEditorCocoaTest::qtApplication();
        if (!VtEditor::EditorObjectFactory::instance())
            VtEditor::EditorObjectFactory::setInstance(&VtEditor::CocoaEditorObjectFactory::instance());
    }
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
    };
    Case const cases[] = {
        {"no project document", nullptr, DocumentError::cocoa(-32000), DocumentError::osStatus(-19)},
        {"a document that does not parse", "<ZuProject><Project", DocumentError::cocoa(-32000),
         DocumentError::osStatus(-19)},
        {"a document with an unreadable number", "<Project editRateNum=\"x\" editRateDenom=\"1\"></Project>",
         DocumentError::cocoa(-32000), DocumentError::osStatus(-19)},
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
        EXPECT_TRUE(controller.documents().empty()) << c.name;
    }
}

TEST_F(EditorDocumentTest, AnAutosaveThatDoesNotReadBackIsSetAsideWithoutAQuestion) {
    Package const package(folder());
    package.write("~project.xml", "<ZuProject><Project broken");
    // Any question is noted and closed unanswered.
    Answer none("");
    DocumentError error;
    auto document = EditorDocument::initWithContentsOfURL(
        package.path.string(), EditorDocument::ourEditorDocumentTypeName(), &error);
    ASSERT_TRUE(document);
    EXPECT_EQ(none.asked, 0);
    EXPECT_FALSE(fs::exists(package.path / "~project.xml"));
    EXPECT_EQ(readFile(package.path / "ErrorProject.xml"), "<ZuProject><Project broken");
    EXPECT_EQ(documentOf(*document->project(), package.path), package.document);
}

TEST_F(EditorDocumentTest, TheAnswerToTheAutosaveQuestionDecidesWhichProjectOpens) {
    for (QString const button : {QString("Yes"), QString("No")}) {
        VtMediaLibTest::ScratchFolder scratch;
        Package const package(scratch.path());
        // The autosave holds the project with a second track.
        package.project->execute(
            std::make_shared<NewNamedTrackCmd>(VtEditor::Veltrano::unifiedMixer(package.project), -1));
        std::string const autosaved = documentOf(*package.project, package.path);
        package.write("~project.xml", autosaved);

        Answer answer(button);
        auto document = EditorDocument::initWithContentsOfURL(
            package.path.string(), EditorDocument::ourEditorDocumentTypeName(), nullptr);
        ASSERT_TRUE(document) << button.toStdString();
        EXPECT_EQ(answer.title, "Demo.vlproj - Autosave Changes");
        EXPECT_EQ(answer.message,
                  "Veltrano found unsaved changes to Demo.vlproj.  Do you want to open the changes?");
        EXPECT_FALSE(fs::exists(package.path / "~project.xml")) << button.toStdString();
        std::string const expected = button == "Yes" ? autosaved : package.document;
        EXPECT_EQ(documentOf(*document->project(), package.path), expected) << button.toStdString();
        EXPECT_EQ(readFile(package.path / "project.xml"), expected) << button.toStdString();
    }
}

TEST_F(EditorDocumentTest, AReopenedDocumentIsNotAskedAboutItsAutosave) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* first = controller.openDocumentWithContentsOfURL(package.path.string(), false, nullptr);
    ASSERT_TRUE(first);
    package.write("~project.xml", package.document);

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

TEST_F(EditorDocumentTest, TheDocumentOfAProjectIsFoundWhileItsWindowLives) {
    Package const package(folder());
    VeltranoZuDocController controller;
    EditorDocument* document = controller.openDocumentWithContentsOfURL(package.path.string(), true, nullptr);
    ASSERT_TRUE(document && document->window());
    EXPECT_EQ(document->window()->windowTitle().toStdString(), "Demo");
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
    editor->canvasResizingMode()->value = true;
    editor->canvasResizingMode()->notify();
    EXPECT_EQ(editor->selection()->numSelectedObjects(), 0);
    editor->canvasResizingMode()->value = false;
    editor->canvasResizingMode()->notify();
    editor->selection()->selectMedia(clip);
    EXPECT_EQ(editor->selection()->numSelectedObjects(), 1);
}

} // namespace
