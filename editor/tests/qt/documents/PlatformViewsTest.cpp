// What the platform views reach of a project: the project object (one per project, its notifications,
// a still at the playhead), the thumbnail file of project frames rendered by a real preview, promised
// files waited for and dropped or pasted images given a home in the project, on real documents and
// windows on a private X server.
#include "DocumentWindowsSupport.h"
#include "editor/core/project/ProjectDocumentFile.h"
#include "editor/core/widgets/TrackWidget.h"
#include "editor/qt/application/DocumentMenuActions.h"
#include "editor/qt/application/EditorMenuValidator.h"
#include "editor/qt/application/VeltranoZuDocController.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/documents/CocoaThumbnailHandler.h"
#include "editor/qt/documents/EditorDocument.h"
#include "editor/qt/documents/FileNameAccViewController.h"
#include "editor/qt/documents/PromisedFileHandler.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/factories/CocoaEditorObjectFactory.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/util/FrameImages.h"
#include "editor/qt/widgets/CocoaMainEditorWindow.h"
#include "editor/qt/widgets/CocoaWidgetView.h"
// The editor window's header reads its marker title editor inline.
#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ActionDescription.h"
#include "actionlib/ZuProject.h"
#include "core/preview/RealCanvas.h"
#include "editor/core/application/Veltrano.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/preview/RenderQueueFrameGenerator.h"
#include "editor/core/project/VeltranoZuUndoManager.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/qt/widgets/TOCEntryEditor.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/Source.h"
#include "medialib/clipbin/SourceBin.h"
#include "medialib/datatypes/Color.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/Mixer.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/Track.h"
#include "qt/support/QtTestApplication.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/text/RtfReader.h"
#include "support/EditorProject.h"
#include "support/FileText.h"
#include "support/XvfbServer.h"

#include <QAction>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace VtEditor;
namespace fs = std::filesystem;

namespace {

using VtEditorTest::readFile;

// The application's defaults of this test program live in a folder of its own: closing an untitled
// window stores its frame there, and the next untitled window opens at it.
class OwnDefaults : public ::testing::Environment {
public:
    // The last argument replaces any value the shell already set. GoogleTest runs the set-up of
    // its global environments before the first test, so the variable is in place before a window
    // or controller exists.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1); }

private:
    // GoogleTest takes ownership of the registered environment, so this folder object outlives
    // every test and the variable never points at a folder whose owner is gone while tests run.
    VtMediaLibTest::ScratchFolder m_config;
};
::testing::Environment* const ownDefaults = ::testing::AddGlobalTestEnvironment(new OwnDefaults);

// Gives each test a scratch folder and a document controller of its own. The controller is
// declared after the folder and is therefore destroyed before it, so documents still open at the
// end of a test go while the folder object exists.
class PlatformViewsTest : public ::testing::Test {
protected:
    // Project windows draw their preview with OpenGL and open the sound output.
    static void SetUpTestSuite() { DocumentWindowsSupport::setUpDocumentWindows(); }
    // The data folder is a child of this test's own scratch folder, so files a test leaves there,
    // even one put in the way on purpose, do not carry over to the next test.
    void SetUp() override {
        VT_REQUIRE_XVFB();
        ::setenv("XDG_DATA_HOME", (m_scratch.path() / "data").c_str(), 1);
    }
    // GoogleTest calls this before it destroys the fixture's members, so the controller is torn
    // down with the variable already removed.
    void TearDown() override { ::unsetenv("XDG_DATA_HOME"); }

    // An untitled document with its window, not shown.
    EditorDocument* untitled(bool shown = false) {
        EditorDocument* document = m_controller.openUntitledDocumentAndDisplay(shown, nullptr);
        // A document whose editor could not be configured is reported as null, the same as no
        // document at all. Callers then have one check to make and skip the test instead of
        // failing it.
        if (document && !document->isEditorConfigured())
            return nullptr;
        return document;
    }

    // Encodes a plain image in memory. The format is named explicitly because a buffer has no file
    // name to take it from, and the returned string may hold zero bytes, so its length matters and
    // not a terminator.
    static std::string pngBytes(int width, int height, QColor colour) {
        // A new QImage of a given size has undefined pixels, so it must be filled before it is
        // saved.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes.toStdString();
    }

    // Reports the format found in the file's bytes, not the one its extension claims: PNG data
    // stored as image.tiff would give "png". Content no reader recognises gives an empty string.
    static std::string formatOf(fs::path const& file) {
        QImageReader reader(QString::fromStdString(file.string()));
        reader.setDecideFormatFromContent(true);
        return reader.format().toStdString();
    }

    VtMediaLibTest::ScratchFolder m_scratch;
    VeltranoZuDocController m_controller;
};

// --- the project object ---------------------------------------------------------------------------

TEST_F(PlatformViewsTest, OneObjectPerProjectWhileItsWindowLives) {
    // Shown: a window closes once its preview has stopped rendering.
    EditorDocument* document = untitled(true);
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    // Holding this reference to the end of the test keeps the first object's address in use, so
    // the later comparison with the second object cannot be fooled by a new object allocated at
    // the same place.
    std::shared_ptr<VeltranoProject> const first = document->veltranoProject();
    ASSERT_TRUE(first);
    EXPECT_EQ(VeltranoProject::veltranoProjectForProject(document->project()), first);
    EXPECT_EQ(first->editorDocument(), document);
    EXPECT_EQ(first->window(), document->window());
    // An untitled project keeps its media nowhere of its own yet.
    EXPECT_EQ(first->mediaDirectory(), "");
    // A view of the window finds the object, a window of no project does not.
    EXPECT_EQ(VeltranoProject::projectContainingView(document->window()->centralWidget()), first);
    // A widget without a parent belongs to no project window, so the search upwards has nothing to
    // find.
    QWidget stranger;
    EXPECT_EQ(VeltranoProject::projectContainingView(&stranger), nullptr);

    // Once the window closed the project has a new object.
    std::shared_ptr<ZuMediaLib::ZuProject> const kept = document->project();
    // The project is held by its own reference across the close, so it can still be looked up
    // after the document has let go of it.
    document->window()->close();
    // The controller may drop the document only after the close call has returned, so the event
    // loop runs until the list is empty, for five seconds at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_controller.documents().empty(); }, 5000));
    std::shared_ptr<VeltranoProject> const second = VeltranoProject::veltranoProjectForProject(kept);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->editorDocument(), nullptr);
}

TEST_F(PlatformViewsTest, APastedImageLandsAtThePlayheadAndTheViewsHearOfTheSelectionAndTheBin) {
    EditorDocument* document = untitled();
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    std::shared_ptr<VeltranoProject> const object = document->veltranoProject();
    // Both counters are filled by lambdas that capture them by reference, so the observers must be
    // removed while these locals still exist.
    int binChanges = 0;
    std::vector<int> selected;
    auto& centre = DefaultNotificationCenter::instance();
    // The observer is registered with this project object as the sender, so the count is about
    // this project's bin.
    int const binWatch = centre.addObserver(VeltranoProject::sourceBinChangedNotification, object.get(),
                                            [&](void const*) { ++binChanges; });
    int const selectionWatch =
        centre.addObserver(VeltranoProject::selectedObjectsChangedNotification, object.get(),
                           [&](void const*) { selected.push_back(object->numSelectedObjects()); });

    std::string const first = DocumentMenuActions::pasteImage(*document, pngBytes(64, 48, Qt::red));
    std::string const second = DocumentMenuActions::pasteImage(*document, pngBytes(64, 48, Qt::blue));
    centre.removeObserver(binWatch);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // Each in a new folder of the temporary media, under a name its format gives.
    fs::path const media = PromisedFileHandler::temporaryMediaDirectory();
    EXPECT_EQ(fs::path(first).filename(), "PastedImage.png");
    // A pasted file lies two levels down, as media folder, own folder, PastedImage.png. The parent
    // of its parent is therefore the media folder, and two pastes can share one file name without
    // colliding.
    EXPECT_EQ(fs::path(first).parent_path().parent_path(), media);
    EXPECT_NE(fs::path(first).parent_path(), fs::path(second).parent_path());
    EXPECT_EQ(formatOf(first), "png");
    // Two pastes must give at least two notifications. More are accepted, because one import may
    // announce the bin more than once.
    EXPECT_GE(binChanges, 2);
    EXPECT_TRUE(object->containsFile(first));

    // Both stills last the preferred image length, 5 s at 30/1.
    auto const mixer = Veltrano::unifiedMixer(document->project());
    // The clips are counted over all tracks, since the second still need not lie on the same track
    // as the first.
    int stills = 0;
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias()) {
            ++stills;
            EXPECT_EQ(clip->trackRange().duration(), 150);
        }
    EXPECT_EQ(stills, 2);

    // Selecting both tells the views that two objects are selected.
    selected.clear();
    std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
    for (int i = 0; i < mixer->numTracks(); ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            clips.push_back(clip);
    // Starts from an empty selection, so that selecting the clips is a real change. The list is
    // cleared again afterwards to leave out what the deselection itself announced.
    object->deselectAll();
    selected.clear();
    document->mainEditorWindow()->selection()->setSelectedMedia(clips);
    centre.removeObserver(selectionWatch);
    ASSERT_FALSE(selected.empty());
    // Only the last notification is compared. Selecting two clips may announce an intermediate
    // count first, but the views must end up with two.
    EXPECT_EQ(selected.back(), 2);
}

TEST_F(PlatformViewsTest, APastedImageThatCannotBeStoredEndsThePasteWithAMessage) {
    EditorDocument* document = untitled();
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    // A plain file where the temporary media folder belongs.
    fs::path const media = PromisedFileHandler::temporaryMediaDirectory();
    // Only the parent is created, which leaves the folder's own name free for the plain file. With
    // a file of that name in place, no folder can be made at or below it.
    fs::create_directories(media.parent_path());
    VtMediaLibTest::writeText(media.string(), "in the way");
    std::string told;
    QTimer watch;
    // The message is shown as a modal box, which keeps pasteImage from returning until it is
    // closed. The timer still fires in the box's own event loop, where it records the text and
    // closes the box. Without it the test would hang.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told = box->text().toStdString();
            box->close();
        }
    });
    watch.start(10);
    EXPECT_EQ(DocumentMenuActions::pasteImage(*document, pngBytes(8, 8, Qt::green)), "");
    EXPECT_EQ(told, "Error Pasting");
    auto const bin = document->project()->sourceBin();
    // A paste that failed must leave no source behind, so the bin is counted from begin to end and
    // has to be empty.
    EXPECT_EQ(std::distance(bin->begin(), bin->end()), 0);
    // Bytes no image reader knows are refused the same way.
    told.clear();
    EXPECT_EQ(DocumentMenuActions::pasteImage(*document, "not an image"), "");
    EXPECT_EQ(told, "Error Pasting");
}

TEST(PastedTextTest, PlainTextBecomesWhiteRichTextAtFifteenPoints) {
    // Braces and backslashes are control characters in RTF and must be escaped by the writer, and
    // the umlaut and sharp s lie outside ASCII. Reading each text back must give exactly the
    // characters that went in.
    for (std::string const text : {"Hello", "{braces} and \\ back", "Grüße"}) {
        std::optional<VtRenderLib::RtfDocument> const read =
            VtRenderLib::RtfReader::read(DocumentMenuActions::plainTextAsRichText(text, "DejaVu Sans"));
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->text, text);
        ASSERT_FALSE(read->runs.empty()) << text;
        // Every run is checked, because escaping could split the text into several runs and one of
        // them might lose the font, size or colour.
        for (VtRenderLib::RtfRun const& run : read->runs) {
            EXPECT_EQ(run.fontFamily, "DejaVu Sans");
            EXPECT_EQ(run.pointSize, 15.0f);
            // The colour is optional, so its presence is asserted before it is dereferenced in the
            // next comparison.
            ASSERT_TRUE(run.foreground);
            EXPECT_EQ(*run.foreground, (VtRenderLib::RtfColor{255, 255, 255}));
        }
    }
}

// --- promised files and dropped images ------------------------------------------------------------

TEST(PromisedFileHandlerTest, NamesAndTypes) {
    VtMediaLibTest::ScratchFolder scratch;
    VtMediaLibTest::writeText((scratch.path() / "clip.mov").string(), "");
    VtMediaLibTest::writeText((scratch.path() / "clip 2.mov").string(), "");
    // Both clip.mov and clip 2.mov exist, so counting goes on to 3. A name that is still free,
    // like other.mov below, comes back unchanged.
    EXPECT_EQ(PromisedFileHandler::uniqueNameForFile("clip.mov", scratch.path().string()), "clip 3.mov");
    EXPECT_EQ(PromisedFileHandler::uniqueNameForFile("other.mov", scratch.path().string()), "other.mov");
    struct Case {
        char const* type;
        bool supported;
    };
    // Extensions match in either case, as MOV and mp4 show. For m4v only the quoted four-character
    // form with its trailing space counts, and the bare extension is refused.
    for (Case const c : {Case{"MOV", true}, Case{"mp4", true}, Case{"'m4v '", true}, Case{"JPG", true},
                         Case{"doc", false}, Case{"docx", false}, Case{"m4v", false}})
        EXPECT_EQ(PromisedFileHandler::isSupportedPromisedType(c.type), c.supported) << c.type;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QString::fromStdString((scratch.path() / "clip.mov").string()))});
    // The file exists and is named by an ordinary URL, which is not a promise: there is nothing
    // left to wait for.
    EXPECT_FALSE(PromisedFileHandler::validPromisedFilesOnPasteboard(&files));
}

TEST_F(PlatformViewsTest, APromisedFileWrittenAfterTheDropIsImportedOnTheThirdAttempt) {
    VtEditorTest::EditorProject model;
    std::shared_ptr<VeltranoProject> const object = VeltranoProject::veltranoProjectForProject(model.zu);
    fs::path const movie = m_scratch.path() / "made.mov";
    // The movie is made in full before the clock starts, so only the copy, and not the encoding,
    // falls within the measured time.
    VtMediaLibTest::writeMedia(movie.string(), {VtMediaLibTest::VideoShape{}}, {});
    std::string const folder = PromisedFileHandler::tempMediaDirectoryForProject(*object);
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(fs::path(folder).filename().string().size(), 8u);
    // Each call gives a new folder, so two drops whose files have the same name cannot overwrite
    // each other.
    EXPECT_NE(PromisedFileHandler::tempMediaDirectoryForProject(*object), folder);

    // The drag source writes its file a quarter of a second after the drop.
    auto const dropped = std::chrono::steady_clock::now();
    // 250 ms falls between the second attempt at 100 ms and the third at 300 ms, so the first two
    // must miss the file and the third must find it.
    QTimer::singleShot(250, [&] { fs::copy_file(movie, fs::path(folder) / "promised.mov"); });
    // The outer optional tells whether the callback has run at all, the inner one whether it
    // brought any paths. An outer value holding an empty inner one means the wait was given up.
    std::optional<std::optional<std::vector<std::string>>> told;
    std::chrono::steady_clock::duration after{};
    PromisedFileHandler::testFiles({{"promised.mov"}, object, folder, [&](auto const& paths) {
                                        told = paths;
                                        after = std::chrono::steady_clock::now() - dropped;
                                    }});
    // This wait runs the event loop, which both the delayed copy and the handler's later attempts
    // depend on. Blocking the thread here would stop both.
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, 10000));
    ASSERT_TRUE(told->has_value());
    EXPECT_EQ(**told, std::vector<std::string>{(fs::path(folder) / "promised.mov").string()});
    EXPECT_TRUE(model.zu->sourceBin()->isFileLoaded((fs::path(folder) / "promised.mov").string()));
    // Attempts at 0, 0.1 and 0.3 s: the third finds it.
    EXPECT_GE(after, std::chrono::milliseconds(300));
    // The upper bound leaves 400 ms of slack after the third attempt for copying and importing on
    // a slow machine.
    EXPECT_LT(after, std::chrono::milliseconds(700));

    // A file that never comes is given up after the tenth retry, with nothing.
    told.reset();
    PromisedFileHandler::Waiting last{
        {"never.mov"}, object, folder, [&](auto const& paths) { told = paths; }};
    // Starting with the count already at the limit makes the very next miss the final one. The
    // callback has to run inside testFiles, since no event loop turns before the result is
    // checked.
    last.count = PromisedFileHandler::maximumRetries;
    PromisedFileHandler::testFiles(last);
    ASSERT_TRUE(told.has_value());
    EXPECT_FALSE(told->has_value());
}

TEST_F(PlatformViewsTest, DroppedImageDataIsWrittenInTheFormatItsNameSays) {
    VtEditorTest::EditorProject model;
    std::shared_ptr<VeltranoProject> const object = VeltranoProject::veltranoProjectForProject(model.zu);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // Each row gives the text and URL that come with the image data, then the file name and real
    // format expected of the written file.
    struct Case {
        QString text;
        QString url;
        char const* name;
        char const* format;
    };
    std::vector<std::string> folders;
    // A picture name in the text wins and loses only its folder, keeping the capitals of PNG.
    // Otherwise the URL's file name is used if it names a picture, as shot.jpg does. With
    // notes.txt, or with neither text nor URL, the name falls back to image.tiff.
    for (Case const& c :
         {Case{"/somewhere/picture.PNG", "", "picture.PNG", "png"},
          Case{"no picture name", "file:///a/b/shot.jpg", "shot.jpg", "jpeg"},
          Case{"", "file:///a/b/notes.txt", "image.tiff", "tiff"}, Case{"", "", "image.tiff", "tiff"}}) {
        QMimeData data;
        data.setImageData(picture);
        // An empty string is not set at all, so in these cases the clipboard data really lacks
        // that type instead of carrying an empty one.
        if (!c.text.isEmpty())
            data.setText(c.text);
        if (!c.url.isEmpty())
            data.setUrls({QUrl(c.url)});
        std::string const path = PromisedFileHandler::writeToFileImageOnPasteboard(data, *object);
        ASSERT_FALSE(path.empty()) << c.name;
        EXPECT_EQ(fs::path(path).filename(), c.name);
        EXPECT_EQ(formatOf(path), c.format) << c.name;
        EXPECT_EQ(QImage(QString::fromStdString(path)).size(), QSize(20, 10)) << c.name;
        folders.push_back(fs::path(path).parent_path().string());
    }
    // Every drop has a folder of its own.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(std::unique(folders.begin(), folders.end()), folders.end());
    QMimeData nothing;
    nothing.setText("just text");
    EXPECT_EQ(PromisedFileHandler::writeToFileImageOnPasteboard(nothing, *object), "");
}

// A picture dragged from another program (image data, no file name) onto the project window's
// timeline is written into the project's media folder and lands there as a clip of that file.
TEST_F(PlatformViewsTest, APictureDroppedOnTheTimelineBecomesAFileOfTheProjectAndAClip) {
    EditorDocument* document = untitled(true);
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    // Handles the pending show and layout events first, because the search below looks for a
    // visible track and uses its height.
    QApplication::processEvents();
    QWidget* timeline = nullptr;
    // The timeline is found by its accessible name among the widget views, so renaming it for
    // screen readers also breaks this lookup.
    for (QWidget* view : document->window()->findChildren<QWidget*>())
        if (dynamic_cast<VtEditor::CocoaWidgetView*>(view) &&
            view->accessibleName() == QStringLiteral("Timeline"))
            timeline = view;
    ASSERT_NE(timeline, nullptr);
    QWidget* track = nullptr;
    // Takes the first visible view whose core widget is a track. The views are found through Qt's
    // child tree, the track type through the widget each view carries.
    for (QWidget* child : timeline->findChildren<QWidget*>()) {
        auto* view = dynamic_cast<VtEditor::CocoaWidgetView*>(child);
        if (!track && view && view->isVisible() && dynamic_cast<VtEditor::TrackWidget*>(view->widget()))
            track = view;
    }
    ASSERT_NE(track, nullptr);
    // The point is 100 pixels from the track's left edge at half its height, converted to the
    // timeline's coordinates because the drag events are sent to the timeline and not to the
    // track.
    QPoint const point = track->mapTo(timeline, QPoint(100, track->height() / 2));

    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // The drag events only point at this data, so it is declared before them and must outlive all
    // three.
    QMimeData data;
    data.setImageData(picture);
    // The order enter, move, drop matters: QApplication delivers a move or a drop to the widget
    // that accepted the enter event, so without an accepted enter the other two reach nobody.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(timeline, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(timeline, &move);
    EXPECT_TRUE(move.isAccepted());
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(timeline, &drop);
    EXPECT_TRUE(drop.isAccepted());

    // Counts afresh at each call, since the wait below polls it. A project without a mixer counts
    // as having no clips.
    auto const clips = [&] {
        std::size_t count = 0;
        if (auto const mixer = VtEditor::Veltrano::unifiedMixer(document->project()))
            for (int i = 0; i < mixer->numTracks(); ++i)
                count += mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias().size();
        return count;
    };
    // The drop may be accepted before the clip exists, so the count is polled while the event loop
    // runs.
    EXPECT_TRUE(QTest::qWaitFor([&] { return clips() > 0; }, 10000));
    // The wait is satisfied by any clip. This check makes sure the one picture was not placed
    // twice.
    EXPECT_EQ(clips(), 1u);
    // The project names the written picture as its source's file.
    std::string const xml = VtEditor::ProjectDocumentFile::projectXML(*document->project(), "");
    std::smatch found;
    // Matches a quoted absolute path that ends in /image.tiff, the name given to image data that
    // comes with neither text nor URL. Excluding quotes from the middle part keeps a match from
    // running across two values.
    ASSERT_TRUE(std::regex_search(xml, found, std::regex("\"(/[^\"]*/image\\.tiff)\""))) << xml;
    EXPECT_EQ(QImage(QString::fromStdString(found[1].str())).size(), QSize(64, 48));
}

// --- the missing-file panel ---------------------------------------------------------------------------

TEST(FileNameAccViewControllerTest, ARecordingBundleIsListedButNotWhatItHolds) {
    struct Case {
        char const* path;
        bool shown;
    };
    // Hiding applies at any depth below a .vlrec folder, while the bundle itself stays listed so
    // that it can be chosen. A name without an extension, like README, is listed too.
    for (Case const c : {Case{"/Users/a/Demo.vlrec", true}, Case{"/Users/a/Demo.vlrec/screen.mov", false},
                         Case{"/Users/a/Demo.vlrec/inner/notes", false}, Case{"/Users/a/README", true},
                         Case{"/Users/a/clip.mov", true}})
        EXPECT_EQ(FileNameAccViewController::panelShouldShowFilename(c.path), c.shown) << c.path;
}

TEST_F(PlatformViewsTest, TheMissingFilePanelShowsItsMessageAndHidesTheInsideOfBundles) {
    fs::path const bundle = m_scratch.path() / "Take.vlrec";
    fs::create_directories(bundle);
    VtMediaLibTest::writeText((bundle / "screen.mov").string(), "");
    VtMediaLibTest::writeText((m_scratch.path() / "clip.mov").string(), "");
    QFileDialog panel;
    // The accessory works as a proxy over the model of Qt's own dialog. A native dialog would not
    // go through that model.
    panel.setOption(QFileDialog::DontUseNativeDialog);
    auto* accessory = new FileNameAccViewController(panel);
    accessory->setFileMissingMsg("Please select the file named - clip.mov");
    EXPECT_EQ(accessory->fileMissingMsg()->text(), "Please select the file named - clip.mov");
    auto* files = qobject_cast<QFileSystemModel*>(accessory->sourceModel());
    ASSERT_TRUE(files);
    // Lists a folder as the user would see it: the folder's index is looked up in the file system
    // model, mapped into the accessory, and the rows are read from there. Sorting makes the result
    // independent of the order in which entries load.
    auto const rowsShown = [&](fs::path const& folder) {
        QModelIndex const parent =
            accessory->mapFromSource(files->index(QString::fromStdString(folder.string())));
        std::vector<std::string> names;
        for (int row = 0; row < accessory->rowCount(parent); ++row)
            names.push_back(accessory->index(row, 0, parent).data().toString().toStdString());
        std::sort(names.begin(), names.end());
        return names;
    };
    panel.setDirectory(QString::fromStdString(m_scratch.path().string()));
    // QFileSystemModel reads folders in the background, so the rows appear some time after the
    // directory is set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowsShown(m_scratch.path()).size() >= 2; }, 5000));
    std::vector<std::string> const top = rowsShown(m_scratch.path());
    EXPECT_NE(std::find(top.begin(), top.end(), "Take.vlrec"), top.end());
    EXPECT_NE(std::find(top.begin(), top.end(), "clip.mov"), top.end());
    panel.setDirectory(QString::fromStdString(bundle.string()));
    // The bundle's movie is known to the panel's model but not listed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return files->index(QString::fromStdString((bundle / "screen.mov").string())).isValid(); },
        5000));
    // An empty list right away could just mean that the rows have not arrived. The extra 50 ms
    // give a row that slipped past the filter time to show up.
    QTest::qWait(50);
    EXPECT_TRUE(rowsShown(bundle).empty());
}

// --- the thumbnail file -----------------------------------------------------------------------------

TEST(ThumbnailHandlerTest, ThumbnailsFitTheCanvasWithinTheLargestSize) {
    struct Case {
        double width, height;
        double thumbWidth, thumbHeight;
    };
    // The longer side takes the limit and the other follows the same scale: 640 by 480 is scaled
    // by 100/640, which gives 100 by 75. A square fills both sides.
    for (Case const c : {Case{640, 480, 100, 75}, Case{480, 640, 75, 100}, Case{500, 500, 100, 100}}) {
        auto const [w, h] = CocoaThumbnailHandler::fittedSize(c.width, c.height, 100, 100);
        EXPECT_DOUBLE_EQ(w, c.thumbWidth) << c.width << " x " << c.height;
        EXPECT_DOUBLE_EQ(h, c.thumbHeight) << c.width << " x " << c.height;
    }
    CocoaThumbnailHandler handler(nullptr, nullptr);
    // Both sides must lie between 5 and 1000, the limits included. One side out of range is enough
    // for a refusal, as 4 and 1001 show.
    EXPECT_FALSE(handler.setThumbnailSize(4, 100));
    EXPECT_FALSE(handler.setThumbnailSize(100, 1001));
    EXPECT_TRUE(handler.setThumbnailSize(5, 1000));
    // An empty name is refused, so the handler still has no file name when it is asked to
    // generate.
    EXPECT_FALSE(handler.setFilename(""));
    EXPECT_FALSE(handler.generateThumbnailFile({0})) << "no file name";
}

TEST_F(PlatformViewsTest, TheThumbnailFileHoldsEachRenderedFrameAfterItsLength) {
    VtEditorTest::EditorProject model;
    model.movie(0, 0, 90);
    // The project hands out its timeline as const. The test casts that away to set the canvas size
    // and background, and does so inside an edit of the model.
    model.kinds.edit([&](VtMediaLib::CommandHandler&) {
        auto const timeline = std::const_pointer_cast<VtMediaLib::Timeline>(model.kinds.project->timeline());
        timeline->attributeWidth()->setValue(640);
        timeline->attributeHeight()->setValue(480);
        std::const_pointer_cast<VtMediaLib::Attribute<VtMediaLib::Color>>(timeline->backgroundColor())
            ->setValue(VtMediaLib::Color(200, 30, 10, 255));
    });
    VtEditorTest::RealCanvas canvas{model.kinds.project, 640, 480};
    if (!canvas.renderer)
        GTEST_SKIP() << "no OpenGL context on this machine";
    std::shared_ptr<FrameGenerator const> const generator(RenderQueueFrameGenerator::create(
        model.zu, canvas.renderer->renderQueue(), std::chrono::seconds(20)));
    // The preview serves the frame requests from a thread of its own, as its display link does.
    std::atomic<bool> stop{false};
    std::thread render([&] {
        while (!stop) {
            canvas.renderer->renderVideo(nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    fs::path const file = m_scratch.path() / "thumbnails.jpg";
    std::string const name = file.string();
    CocoaThumbnailHandler handler(generator, &name);
    // The result is only stored here and asserted after the join. A failing ASSERT returns from
    // the test at once, and destroying a thread that has not been joined ends the whole program.
    bool const written = handler.generateThumbnailFile({0, 30, 60});
    // The frames themselves, upright (they are stored bottom row first), to compare with.
    std::vector<QImage> frames;
    // The comparison frames are asked for at 100 by 75, the size a 640 by 480 canvas is fitted to.
    // This must happen while the render thread is still running, because that thread serves the
    // requests.
    for (long long const time : {0LL, 30LL, 60LL}) {
        auto const frame = generator->generateFrame(time, Size(100, 75), false);
        // A frame that did not come is kept as a null image, so the size check further down
        // reports it after the thread has been joined.
        frames.push_back(frame ? imageFromBitmap(*frame).mirrored(false, true) : QImage());
    }
    stop = true;
    render.join();
    ASSERT_TRUE(written);

    std::string const bytes = readFile(file);
    std::vector<std::uint64_t> const offsets = handler.thumbnailByteOffsets();
    ASSERT_EQ(offsets.size(), 3u);
    // Length, JPEG, length, JPEG, ...: the offsets are those of the lengths.
    std::uint64_t at = 0;
    // Walks the file record by record and works out each offset independently. If the first JPEG
    // had 2000 bytes, the second record would have to start at 2004.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(offsets[i], at) << i;
        ASSERT_LE(at + 4, bytes.size());
        std::uint32_t length = 0;
        // The length is stored with its lowest byte first, so the bytes are read from the last to
        // the first. The bytes 10 02 00 00 in hexadecimal give 0x210, which is 528.
        for (int b = 3; b >= 0; --b)
            length = (length << 8) | std::uint8_t(bytes[at + std::size_t(b)]);
        QImage const thumbnail =
            QImage::fromData(reinterpret_cast<uchar const*>(bytes.data() + at + 4), int(length), "JPG");
        ASSERT_FALSE(thumbnail.isNull()) << i;
        EXPECT_EQ(thumbnail.size(), QSize(100, 75)) << i;
        // The frame of its time, the right way up, as closely as JPEG keeps it.
        ASSERT_EQ(frames[i].size(), QSize(100, 75)) << i;
        double difference = 0;
        for (int y = 0; y < 75; ++y)
            for (int x = 0; x < 100; ++x) {
                QColor const a = thumbnail.pixelColor(x, y);
                QColor const b = frames[i].pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue());
            }
        // This is the mean difference per colour channel over 100 x 75 x 3 = 22500 values, on a
        // scale of 0 to 255. The limit of 6 allows for JPEG loss, but a flipped or wrong frame of
        // a picture with enough contrast exceeds it.
        EXPECT_LT(difference / (100 * 75 * 3), 6.0) << i;
        at += 4 + length;
    }
    EXPECT_EQ(at, bytes.size()) << "nothing but the thumbnails";

    // No times: an empty file, and success.
    EXPECT_TRUE(handler.generateThumbnailFile({}));
    EXPECT_TRUE(handler.thumbnailByteOffsets().empty());
    // The same file held three thumbnails before, so a size of zero also shows that a new run
    // replaces the old content instead of adding to it.
    EXPECT_EQ(fs::file_size(file), 0u);
    // A file that cannot be written fails; the offsets of that run stay readable.
    std::string const unwritable = (m_scratch.path() / "missing" / "thumbnails.jpg").string();
    handler.setFilename(unwritable);
    // No times are given because the render thread has ended and could serve no frame. The failure
    // therefore comes from the file alone.
    EXPECT_FALSE(handler.generateThumbnailFile({}));
}

} // namespace

namespace {

// An animation added from the menus lasts the preferred length in whole ticks of the edit rate.
TEST(MenuAnimationLengthTest, ThePreferredLengthTruncatesToTicksOfTheEditRate) {
    struct Case {
        unsigned numerator, denominator;
        long long ticks;
    };
    // The expected ticks amount to one second. At 30000/1001 that is about 29.97 ticks, which
    // truncates to 29 where rounding would give 30.
    for (Case const c : {Case{30, 1, 30}, Case{30000, 1001, 29}, Case{25, 1, 25}})
        EXPECT_EQ(
            EditorMenuValidator::actionTicks(*ZuMediaLib::ZuProject::create(c.numerator, c.denominator)),
            c.ticks)
            << c.numerator << "/" << c.denominator;
}

} // namespace

namespace {

TEST_F(PlatformViewsTest, TheScriptingPlayheadAndTheTimelinesEmptinessAndRevert) {
    EditorDocument* document = untitled();
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    EXPECT_TRUE(document->isTimelineEmpty());
    EXPECT_FALSE(document->validateRevertToSaved()) << "an untitled project has nothing to go back to";
    ASSERT_FALSE(DocumentMenuActions::pasteImage(*document, pngBytes(32, 24, Qt::white)).empty());
    EXPECT_FALSE(document->isTimelineEmpty());
    EXPECT_FALSE(document->validateRevertToSaved()) << "not even after an edit";
    struct Case {
        float asked;
        float now;
    };
    // The still lasts 150 ticks: the timeline ends there.
    for (Case const c : {Case{12.9f, 12.0f}, Case{40.0f, 40.0f}, Case{-3.0f, 0.0f}, Case{1000.0f, 150.0f}}) {
        document->setPlayheadTime(c.asked);
        EXPECT_EQ(document->playheadTime(), c.now) << c.asked;
    }
}

TEST_F(PlatformViewsTest, WhileTheCanvasIsResizedTheWindowKeepsItsSize) {
    EditorDocument* document = untitled(true);
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    QMainWindow* window = document->window();
    window->resize(1100, 800);
    // The X server handles a resize asynchronously, so the test waits for the starting size before
    // it switches the mode on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(1100, 800); }, 2000));
    auto* editor = document->mainEditorWindow();
    editor->canvasResizingMode()->value = true;
    // Assigning the value does not tell anyone about it. The listeners hear of the new mode
    // through this call, so the two lines belong together.
    editor->canvasResizingMode()->notify();
    window->resize(900, 650);
    // Handles the events of the refused resize, so that a change of size that got through would be
    // visible to the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1100, 800));
    editor->canvasResizingMode()->value = false;
    editor->canvasResizingMode()->notify();
    window->resize(900, 650);
    // The same resize now succeeds, which shows that the mode held the size before and not, for
    // example, a minimum size of the window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(900, 650); }, 2000));
}

TEST_F(PlatformViewsTest, ExtendEndFrameHoldsEachSelectedClipsLastFrameAsAnUndoStepOfItsOwn) {
    EditorDocument* document = untitled();
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    fs::path const movie = m_scratch.path() / "clip.mov";
    VtMediaLibTest::writeMedia(movie.string(), {VtMediaLibTest::VideoShape{}}, {});
    std::vector<std::string> told;
    QTimer watch;
    // Closes any message box that appears, since a modal one would block the test, and keeps its
    // text so that an unexpected message is shown in the failure.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            told.push_back(box->text().toStdString() + ": " + box->informativeText().toStdString());
            box->close();
        }
    });
    watch.start(10);
    // Imported as the scripting layer imports, then laid at the playhead and selected.
    DocumentMenuActions::importSource(*document, movie.string());
    std::shared_ptr<VeltranoProject> const object = document->veltranoProject();
    ASSERT_TRUE(object->containsFile(movie.string()));
    // The bin's iterator holds the project's read lock while it lives.
    std::shared_ptr<VtMediaLib::Source const> const source = *document->project()->sourceBin()->begin();
    object->addSourceAtPlayhead(source);
    auto const mixer = Veltrano::unifiedMixer(document->project());
    // Reads the clips from the mixer at every call, so the same lambda serves before the command,
    // after it and after the undo.
    auto const clipsNow = [&] {
        std::vector<std::shared_ptr<VtMediaLib::Media const>> clips;
        for (int i = 0; i < mixer->numTracks(); ++i)
            for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
                clips.push_back(clip);
        return clips;
    };
    auto const placed = clipsNow();
    ASSERT_FALSE(placed.empty());
    long long const end = document->project()->timeline()->endTime();
    document->mainEditorWindow()->selection()->setSelectedMedia(placed);
    // Only clips with a picture can hold a last frame, so the expected number of new clips is
    // taken from the visual part of the selection and not from all placed clips.
    std::size_t const pictures =
        document->mainEditorWindow()->selection()->selectedVisualMediaList(false).size();
    ASSERT_GE(pictures, 1u);
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "extendEndFrame:"));
    // The message is built only if the check fails, and then the list is not empty, so front() is
    // valid there.
    EXPECT_TRUE(told.empty()) << told.front();
    EXPECT_EQ(clipsNow().size(), placed.size() + pictures);
    // The timeline grows by one extension, however many clips were extended, because they are
    // extended side by side.
    EXPECT_EQ(document->project()->timeline()->endTime(), end + DocumentMenuActions::kExtendEndFrameTicks);
    // One undo takes back one clip's extension.
    document->undoManager()->undo();
    // With a single picture clip this is the count from before the command. With more of them, the
    // other extensions must still be there.
    EXPECT_EQ(clipsNow().size(), placed.size() + pictures - 1);
}

} // namespace

namespace {

// Animations added from the menus end at the playhead and last the preferred length, shortened to
// start where an earlier one of the clip ends.
TEST_F(PlatformViewsTest, ACustomAnimationEndsAtThePlayheadAfterTheClipsEarlierOne) {
    EditorDocument* document = untitled();
    if (!document)
        GTEST_SKIP() << "the project window cannot show its editor here";
    // A still of 150 ticks at the playhead, selected.
    ASSERT_FALSE(DocumentMenuActions::pasteImage(*document, pngBytes(32, 24, Qt::white)).empty());
    auto const project = document->project();
    auto const mixer = Veltrano::unifiedMixer(project);
    std::shared_ptr<VtMediaLib::Media const> still;
    for (int i = 0; i < mixer->numTracks() && !still; ++i)
        for (auto const& clip : mixer->trackAtIndex(unsigned(i))->allMedias())
            still = clip;
    ASSERT_TRUE(still);
    document->mainEditorWindow()->selection()->setSelectedMedia({still});
    // Collects the ranges of the clip's animations in project time. A clip without a list counts
    // as having none, so the size can be checked at any point.
    auto const actions = [&] {
        std::vector<VtMediaLib::Range<VtMediaLib::SafeRational>> ranges;
        if (auto const list = project->actionBin()->mediasActions(still))
            for (auto const& action : *list)
                ranges.push_back(action->globalTimeRange());
        return ranges;
    };

    // The preferred length is 30 ticks at this edit rate, so an animation ending at 60 starts at
    // 30.
    document->setPlayheadTime(60);
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addCustomAction:"));
    ASSERT_EQ(actions().size(), 1u);
    EXPECT_EQ(actions()[0].start(), 30);
    EXPECT_EQ(actions()[0].duration(), 30);
    // At the same playhead there is no room: the playhead lies at the end of the first one.
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addCustomAction:"));
    EXPECT_EQ(actions().size(), 1u);
    // Ten ticks later the second starts where the first ends.
    document->setPlayheadTime(70);
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addCustomAction:"));
    ASSERT_EQ(actions().size(), 2u);
    EXPECT_EQ(actions()[1].start(), 60);
    EXPECT_EQ(actions()[1].duration(), 10);
    // A sound action on a picture clip adds nothing.
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addCustomAudioAction:"));
    auto const audio = project->audioActionBin()->mediasActions(still);
    // A missing list and an empty one both mean that the clip has no sound actions.
    EXPECT_TRUE(!audio || audio->empty());

    // An Add Animation item carries its description; one without adds nothing.
    QAction broken("Broken");
    document->setPlayheadTime(120);
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addAnimation:", &broken));
    EXPECT_EQ(actions().size(), 2u);
    QAction animation("Zoom");
    // The description travels in the menu item's data, wrapped in the type the command looks for.
    // Any other type in the variant would not be recognised as a description.
    animation.setData(QVariant::fromValue(DocumentMenuActions::DescriptionRef(
        std::make_shared<ZuMediaLib::ActionDescription>(ZuMediaLib::ActionDescription::Center))));
    ASSERT_TRUE(DocumentMenuActions::perform(*document, "addAnimation:", &animation));
    ASSERT_EQ(actions().size(), 3u);
    // The previous animation ends at 70, well before 90, so this one keeps its full 30 ticks up to
    // the playhead at 120.
    EXPECT_EQ(actions()[2].start(), 90);
    EXPECT_EQ(actions()[2].duration(), 30);
    // One undo takes it back.
    document->undoManager()->undo();
    EXPECT_EQ(actions().size(), 2u);
}

} // namespace
