// The asset bin of a real project window: the seven categories in their rows, shown by name through
// the core; one row always selected; the preview pane that follows the selection (one asset, several,
// none); presses elsewhere in the window clearing the selection; the timeline's selection making a
// category check its own; and assets handed to the timeline or to a drag.
#include "AssetBinWindow.h"
#include "TileAssets.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/widgets/EditDelegate.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/application/VeltranoZuMainEditorWindow.h"
#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"
#include "editor/qt/assetBin/GenericAssetDescriptor.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/widgets/CocoaDragAdaptor.h"

#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using VtEditor::AssetBinController;
using VtEditor::AssetPtr;
using VtEditorCocoaTest::TileAsset;

namespace {

// Fixture for tests that drive the bin the way a user does: clicks are sent at screen positions,
// and the results are read back from the category table, the collections' selections and the
// preview pane. It keeps no state of its own, so each helper reports what the bin holds at the
// moment of the call.
class AssetBinControllerTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    int selectedRow() const { return bin().categoryTable()->selectedRow(); }
    // A pixel of the row near its right end, at the height within it (0 its top, 19 its bottom).
    QColor tablePixel(int row, int within = 10) {
        VtEditor::AssetTableView* table = bin().categoryTable();
        // Rows are taken to be 20 pixels high, so row 6 at height 18 is read at y = 6 * 20 + 18 =
        // 138. Grabbing the viewport rather than the table keeps y = 0 at the first row.
        return table->viewport()->grab().toImage().pixelColor(table->viewport()->width() - 4,
                                                              row * 20 + within);
    }
    // The widget is looked up at the moment of the click, so whatever is on top at that point
    // receives it, as with a real pointer. The failed assertion for an empty spot leaves only this
    // helper; the calling test goes on.
    void clickOnScreen(QPoint const& global, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* under = QApplication::widgetAt(global);
        ASSERT_TRUE(under) << global.x() << "," << global.y();
        QPoint const local = under->mapFromGlobal(global);
        VtEditorCocoaTest::press(under, local, Qt::LeftButton, modifiers);
        VtEditorCocoaTest::release(under, local);
        VtEditorCocoaTest::settle();
    }
    std::vector<AssetPtr> selectedIn(int row) { return collection(row)->selectedAssets(); }
};

TEST_F(AssetBinControllerTest, TheSevenCategoriesStandInTheirRowsAndAreShownByName) {
    struct Row {
        char const* tag;
        char const* name;
    };
    // The order matters: the index in this array is the row number expected in the table and the
    // page expected in the tab view.
    Row const rows[] = {
        {"media", "Media"},        {"annotations", "Annotations"}, {"transitions", "Transitions"},
        {"actions", "Animations"}, {"videoFX", "Video FX"},        {"audioFX", "Audio FX"},
        {"cursorFX", "Cursor FX"}};
    auto const& list = bin().categoryList();
    // This has to stop the test on a mismatch, because the loop below indexes both lists up to 6.
    ASSERT_EQ(list.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(list[i].tag.toStdString(), rows[i].tag) << i;
        EXPECT_EQ(list[i].category.toStdString(), rows[i].name) << i;
        EXPECT_EQ(bin().objectValueForTableColumn("category", static_cast<int>(i)).toString().toStdString(),
                  rows[i].name);
    }
    EXPECT_EQ(selectedRow(), 0);

    // Through the core, as a menu asks for a category.
    root->showAssetCategory("cursorFX");
    // Asking by name has to move the table row, the tab page and the active controller together;
    // the next checks take each of them in turn.
    EXPECT_EQ(selectedRow(), 6);
    EXPECT_EQ(bin().categoryTabView()->currentIndex(), 6);
    EXPECT_EQ(bin().activeCategoryController(), list[6].view.get());
    EXPECT_EQ(bin().categoryTabView()->currentWidget(), list[6].view->view());
    // The selected row is filled with the blue gradient, light at its top and dark at its bottom
    // (inside its one-point outline); the others are not.
    QColor const top = tablePixel(6, 1);
    // The two samples lie at y = 121 and y = 138, just inside the outline of a row that covers 120
    // to 139. The tolerance of 8 per channel allows for the gradient's steps, so red at the top
    // may be 15 to 31.
    QColor const bottom = tablePixel(6, 18);
    EXPECT_NEAR(top.red(), 23, 8);
    EXPECT_NEAR(top.green(), 131, 8);
    EXPECT_NEAR(top.blue(), 251, 8);
    EXPECT_NEAR(bottom.red(), 1, 8);
    EXPECT_NEAR(bottom.green(), 56, 8);
    EXPECT_NEAR(bottom.blue(), 200, 8);
    // The outline is one flat colour, so unlike the gradient it is compared exactly.
    EXPECT_EQ(tablePixel(6, 0), QColor(37, 37, 37));
    EXPECT_LT(tablePixel(0).blue(), 100);

    // Each category's view, made when its row is first shown, takes its row's place in the view.
    for (int row = 6; row >= 0; --row) {
        // Selecting a row must leave the page count at 7: a view that was appended instead of
        // taking its row's place would raise the count and shift the later indexes.
        bin().categoryTable()->selectRow(row);
        ASSERT_TRUE(list[std::size_t(row)].view) << row;
        EXPECT_EQ(bin().categoryTabView()->count(), 7) << row;
        EXPECT_EQ(bin().categoryTabView()->currentIndex(), row);
        EXPECT_EQ(bin().categoryTabView()->currentWidget(), list[std::size_t(row)].view->view()) << row;
        EXPECT_EQ(bin().activeCategoryController(), list[std::size_t(row)].view.get()) << row;
    }
    // The loop ended on row 0. Going back to row 6 first lets the unknown name below show that it
    // leaves the selection alone, rather than falling back to the first row.
    root->showAssetCategory("cursorFX");

    root->showAssetCategory("notACategory");
    EXPECT_EQ(selectedRow(), 6);
    root->showAudioEffects();
    EXPECT_EQ(selectedRow(), 5);
    root->showMedia();
    EXPECT_EQ(selectedRow(), 0);
    // The annotations row shows the library's text annotations first.
    auto const& annotations = VtEditor::SharedAnnotationProvider::sharedAnnotationProvider().annotations();
    // The expected number is counted from the shared provider itself, so the check holds however
    // many annotations the library has. It is asked while the media row is selected, so the count
    // does not depend on the annotations row being shown.
    EXPECT_EQ(root->annotationItemCount(), std::count_if(annotations.begin(), annotations.end(),
                                                         [](auto const& a) { return a->type() == 13; }));
}

TEST_F(AssetBinControllerTest, TheCategoryListAlwaysKeepsOneRowSelected) {
    VtEditor::AssetTableView* table = bin().categoryTable();
    QWidget* rows = table->viewport();
    // The middle of row 3: y = 3 * 20 + 10 = 70.
    clickOnScreen(rows->mapToGlobal(QPoint(40, 3 * 20 + 10)));
    EXPECT_EQ(selectedRow(), 3);
    // Beside the rows, and a Ctrl-click on the selected row.
    VtEditorCocoaTest::press(rows, QPoint(40, rows->height() - 1));
    VtEditorCocoaTest::release(rows, QPoint(40, rows->height() - 1));
    EXPECT_EQ(selectedRow(), 3);
    // A Ctrl-click would normally toggle a selected row off, which would leave the bin without a
    // category to show.
    VtEditorCocoaTest::press(rows, QPoint(40, 3 * 20 + 10), Qt::LeftButton, Qt::ControlModifier);
    VtEditorCocoaTest::release(rows, QPoint(40, 3 * 20 + 10));
    EXPECT_EQ(selectedRow(), 3);
    EXPECT_FALSE(table->selectionModel()->selectedRows().isEmpty());
    // The selection model and the drawing are checked separately. The selected gradient's blue
    // runs from about 251 down to 200, while an unselected row stays below 100, so 150 tells them
    // apart.
    EXPECT_GT(tablePixel(3).blue(), 150);
}

TEST_F(AssetBinControllerTest, ThePreviewFollowsOneSeveralOrNoSelectedAssets) {
    int const transitions = 2;
    auto const& arranged = collection(transitions)->assetsController().arrangedObjects();
    // Tiles 0, 1 and 2 are all clicked below, so fewer than three would make the indexes invalid.
    ASSERT_GE(arranged.size(), 3u);
    clickOnScreen(tileOnScreen(transitions, 0));
    EXPECT_EQ(selectedIn(transitions), std::vector<AssetPtr>{arranged[0]});
    EXPECT_EQ(bin().selectedPreviewIdentifier(), arranged[0]->previewType());
    EXPECT_EQ(bin().selectedPreviewController()->asset(), arranged[0]);

    // The two Shift-clicks grow the selection from tile 0 to tiles 0 and 1, then to all three.
    // From the second asset on, the pane for several assets replaces the one for a single asset.
    clickOnScreen(tileOnScreen(transitions, 1), Qt::ShiftModifier);
    clickOnScreen(tileOnScreen(transitions, 2), Qt::ShiftModifier);
    EXPECT_EQ(bin().selectedPreviewIdentifier(), "multipleSelection");
    auto* multiple = dynamic_cast<VtEditor::AssetBinMultipleSelectionPreviewController*>(
        bin().selectedPreviewController());
    ASSERT_TRUE(multiple);
    EXPECT_EQ(multiple->numberOfItemsSelected(), 3);
    // The pane is expected to hold the assets in the order of the tiles.
    EXPECT_EQ(multiple->assets(), (std::vector<AssetPtr>{arranged[0], arranged[1], arranged[2]}));

    // Empty space in the grid: nothing selected, the empty picture pane.
    auto* grid = collection(transitions)->collectionView();
    // Three pixels in from the bottom right corner, which counts as empty space only as long as
    // the tiles do not fill the grid to that corner.
    clickOnScreen(grid->mapToGlobal(QPoint(grid->width() - 3, grid->height() - 3)));
    EXPECT_TRUE(selectedIn(transitions).empty());
    EXPECT_EQ(bin().selectedPreviewIdentifier(), "image");
    EXPECT_EQ(bin().selectedPreviewController()->asset(), nullptr);
}

TEST_F(AssetBinControllerTest, APressElsewhereInTheWindowClearsTheSelectionButNotInsideTheBinOrTheStatusBar) {
    addClip();
    int const videoFX = 4;
    QMainWindow* window = document->window();
    QWidget* content = window->centralWidget() ? window->centralWidget() : window;
    // The status bar runs along the bottom of the window's content.
    ASSERT_GT(root->heightOfStatusBar(), 0.0);
    auto other = std::make_unique<QWidget>();
    other->resize(120, 80);
    other->move(1700, 900);
    other->show();
    // The lookup of the widget under a point finds this window only once it is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.get()));

    struct Case {
        char const* where;
        // A function rather than a fixed point, because the position is worked out only after the
        // tile has been clicked. The preview pane to press is the one which that selection brings
        // up.
        std::function<QPoint()> point;
        bool clears;
    };
    Case const cases[] = {
        {"the preview pane",
         [&] { return bin().selectedPreviewController()->view()->mapToGlobal(QPoint(5, 5)); }, false},
        {"the status bar",
         [&] { return content->mapToGlobal(QPoint(content->width() / 2, content->height() - 1)); }, false},
        {"another window", [&] { return other->mapToGlobal(QPoint(60, 40)); }, false},
        {"the timeline", [&] { return timelineOnScreen(45, 0); }, true},
    };
    for (Case const& c : cases) {
        // Each case selects the tile afresh, so a case that clears the selection does not affect
        // the one after it.
        clickOnScreen(tileOnScreen(videoFX, 0));
        ASSERT_EQ(selectedIn(videoFX).size(), 1u) << c.where;
        ASSERT_NE(bin().selectedPreviewController()->asset(), nullptr);
        clickOnScreen(c.point());
        EXPECT_EQ(selectedIn(videoFX).empty(), c.clears) << c.where;
        // The pane has to agree with the grid: it loses its asset exactly when the selection is
        // cleared.
        EXPECT_EQ(bin().selectedPreviewController()->asset() == nullptr, c.clears) << c.where;
        if (c.clears)
            EXPECT_EQ(bin().selectedPreviewIdentifier(), "image") << c.where;
    }
}

TEST_F(AssetBinControllerTest, SelectedTimelineObjectsMakeTheCategoryCheckItsSelection) {
    addClip();
    VtEditor::EditDelegate* edits = root->editDelegate();
    struct Case {
        int row;
        bool kept;
    };
    // A transition goes onto one clip at a time; an effect onto several.
    for (Case const& c : {Case{2, false}, Case{4, true}}) {
        // The second round starts with the clips still selected by the first. Clearing them before
        // the click keeps the timeline's selection out of the way until it is changed on purpose
        // below.
        edits->deselectAllMedia();
        VtEditorCocoaTest::settle();
        clickOnScreen(tileOnScreen(c.row, 0));
        ASSERT_EQ(selectedIn(c.row).size(), 1u);
        // With nothing selected on the timeline a selection change checks nothing.
        edits->deselectAllMedia();
        EXPECT_EQ(selectedIn(c.row).size(), 1u);
        edits->selectAllMedia();
        VtEditorCocoaTest::settle();
        // Makes sure the timeline really has a selection. Otherwise the effect in row 4 would
        // count as kept although nothing had been checked.
        ASSERT_GT(bin().project()->numSelectedObjects(), 0);
        EXPECT_EQ(selectedIn(c.row).size(), c.kept ? 1u : 0u) << c.row;
    }
}

TEST_F(AssetBinControllerTest, ADraggedAssetDeclaresOneTypeBeforeTheCallersAndPostsTheDragFirst) {
    auto const& effects = collection(4)->assetsController().arrangedObjects();
    ASSERT_GE(effects.size(), 4u);
    VtEditor::DragController* drags = VtEditor::EditorObjectFactory::instance()->dragController();
    // Records one entry per notification, so comparing with a single false proves two things at
    // once: it was posted exactly once, and before the drag controller counted as dragging.
    std::vector<bool> draggingWhenPosted;
    int const registration = VtEditor::DefaultNotificationCenter::instance().addObserver(
        AssetBinController::dragStartedNotification, nullptr, [&](void const* sender) {
            EXPECT_EQ(sender, &bin());
            draggingWhenPosted.push_back(drags->isDragging());
        });
    QMimeData pasteboard;
    // Old content that the declared types must replace; the exact list of formats below would show
    // it if it survived.
    pasteboard.setText("left over");
    bin().copyDraggableAsset(effects[0], pasteboard, {"text/uri-list"});
    // The observer writes to locals of this test, so it must not outlive them. Taking it off here
    // also keeps the second drag below out of the record.
    VtEditor::DefaultNotificationCenter::instance().removeObserver(registration);
    EXPECT_EQ(draggingWhenPosted, std::vector<bool>{false});
    EXPECT_TRUE(drags->isDragging());
    EXPECT_EQ(pasteboard.formats(), (QStringList{"VtEditorDragObject", "text/uri-list"}));
    // The type is only a marker: its data is empty, and its presence alone makes the adaptor
    // recognise the drag.
    EXPECT_TRUE(pasteboard.data("VtEditorDragObject").isEmpty());
    EXPECT_TRUE(VtEditor::CocoaDragAdaptor::isVtEditorDragObjectContained(pasteboard));
    // The first drag has to end before the rows are written, or the later check for a running drag
    // would prove nothing.
    bin().endDrag();
    EXPECT_FALSE(drags->isDragging());

    // Rows dragged out of a table of the same assets: they become the selection, the first one drags.
    QMimeData rows;
    EXPECT_TRUE(collection(4)->assetsController().writeRowsToPasteboard({2, 3}, rows));
    EXPECT_EQ(collection(4)->selectedAssets(), (std::vector<AssetPtr>{effects[2], effects[3]}));
    // No further types are passed along here, so the marker stands alone.
    EXPECT_EQ(rows.formats(), QStringList{"VtEditorDragObject"});
    EXPECT_TRUE(drags->isDragging());
    // The drag controller comes from the factory's instance and not from this fixture, so a drag
    // left open could reach beyond this test.
    bin().endDrag();
}

TEST_F(AssetBinControllerTest, ADragFromThePreviewIgnoresTheTimelinesSelectionUntilItEnds) {
    addClip();
    int const transitions = 2;
    clickOnScreen(tileOnScreen(transitions, 0));
    ASSERT_EQ(selectedIn(transitions).size(), 1u);
    QWidget* pane = bin().selectedPreviewController()->view();
    ASSERT_TRUE(pane && pane->isVisible());
    QPoint const from = pane->mapToGlobal(QPoint(pane->width() / 2, pane->height() / 2));
    // Onto the empty end of the timeline: nothing is dropped.
    QPoint const to = timelineOnScreen(2000, 0);
    bool draggingMidway = false;
    std::size_t selectedMidway = 0;
    // The callback runs while the asset is still being dragged. It only stores what it sees, and
    // the checks follow once the drag is over.
    dragOnScreen(from, to, [&] {
        draggingMidway = bin().isDragging();
        // The user's timeline selection changes while the asset is dragged.
        root->editDelegate()->selectAllMedia();
        // Read right after the timeline's selection changed: the transition must still be
        // selected, since dropping it now would take away the asset being dragged.
        selectedMidway = selectedIn(transitions).size();
    });
    EXPECT_TRUE(draggingMidway);
    EXPECT_EQ(selectedMidway, 1u);
    // At the end of the drag the transition, which goes onto one clip at a time, gives way.
    EXPECT_FALSE(bin().isDragging());
    EXPECT_GT(bin().project()->numSelectedObjects(), 0);
    // The check put off during the drag is made up for at its end, without a further change of the
    // timeline's selection.
    EXPECT_TRUE(selectedIn(transitions).empty());
}

// An asset behind which stands a model object.
class SourceAsset : public TileAsset {
public:
    // The source may be null. Such an asset still says that it answers for an object but then
    // hands out none, which is a different case from an effect.
    SourceAsset(std::shared_ptr<VtMediaLib::Source const> source)
        : TileAsset("source", QColor(0, 0, 200), VtEditor::AssetType::media), m_source(std::move(source)) {}
    bool answersObjectForProject() const override { return true; }
    std::shared_ptr<VtMediaLib::VtObject const> objectForProject(VtEditor::VeltranoProject*) override {
        return m_source;
    }

private:
    std::shared_ptr<VtMediaLib::Source const> m_source;
};

TEST_F(AssetBinControllerTest, AddingToTheTimelineTakesOnlyAssetsThatStandForAModelObject) {
    std::vector<std::shared_ptr<VtMediaLib::Source const>> sources;
    for (char const* name : {"one.png", "two.png"}) {
        VtMediaLibTest::writePng(folder.file(name), 64, 48);
        auto load = VtMediaLib::LoadSourceCmd::create(folder.file(name));
        project()->execute(load);
        // The source is read from the command after the project has executed it, since it is the
        // result of the load.
        sources.push_back(load->source());
    }
    auto const& effects = collection(4)->assetsController().arrangedObjects();
    ASSERT_FALSE(effects.empty());
    // Four assets cover the cases: a source, an effect, an asset whose object is null, and another
    // source. The last one also shows that the skipped ones do not end the loop early.
    bin().addAssetsToTimelineAtPlayhead({std::make_shared<SourceAsset>(sources[0]), effects[0],
                                         std::make_shared<SourceAsset>(nullptr),
                                         std::make_shared<SourceAsset>(sources[1])});
    VtEditorCocoaTest::settle();
    // The two sources became clips; the effect and the asset without an object were left out.
    int placed = 0;
    auto const mixer = VtEditor::Veltrano::unifiedMixer(project());
    // All tracks are summed, so the test does not depend on whether the two clips share a track.
    for (int i = 0; i < mixer->numTracks(); ++i)
        placed += mixer->trackAtIndex(static_cast<unsigned>(i))->numMedias();
    EXPECT_EQ(placed, 2);
}

// An asset whose picture changes.
class ChangingAsset : public TileAsset {
public:
    ChangingAsset() : TileAsset("changing", QColor(200, 0, 0)) {}
    // The picture is built from the current colour on each call, so the pane can show a change
    // only by asking again.
    QVariant previewObject() override { return VtEditorCocoaTest::filledImage(m_colour, QSize(40, 40)); }
    void change(QColor colour) {
        // The colour is set before the announcement, because a listener may fetch the picture
        // while it is being told.
        m_colour = colour;
        announceChange("image");
    }

private:
    QColor m_colour = QColor(200, 0, 0);
};

TEST_F(AssetBinControllerTest, AChangedPictureOfTheShownAssetIsShownAgain) {
    auto asset = std::make_shared<ChangingAsset>();
    // The asset is handed to the bin directly and belongs to no collection, so the pane is tested
    // apart from any grid.
    bin().assetsSelected({asset});
    VtEditor::AssetBinPreviewController* pane = bin().selectedPreviewController();
    ASSERT_EQ(bin().selectedPreviewIdentifier(), "image");
    QWidget* view = pane->view();
    // Grabs the view anew on each call, which lets the wait below poll it. The middle is sampled
    // to stay clear of any border around the picture.
    auto centre = [&] { return view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2); };
    EXPECT_EQ(centre(), QColor(200, 0, 0));
    asset->change(QColor(0, 180, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return centre() == QColor(0, 180, 0); }, 2000));
    EXPECT_EQ(bin().selectedPreviewController()->asset(), asset);
    // Once another asset shows, the first one's changes are not followed.
    bin().assetsSelected({});
    // The asset is still alive and still announces its change; a pane that went on listening would
    // take it up again. Settling first gives such a late update time to show.
    asset->change(QColor(0, 0, 180));
    VtEditorCocoaTest::settle();
    EXPECT_EQ(bin().selectedPreviewController()->asset(), nullptr);
}

TEST_F(AssetBinControllerTest, AMovieAssetPlaysInItsPaneAndStopsWhenAnotherAssetIsSelected) {
    std::string const movie = folder.file("green.mov");
    // Raw RGB frames keep the plain colour free of compression losses. 0x00c800 is red 0, green
    // 200, blue 0, which the thresholds below (green over 180, the others under 30) accept with
    // some room.
    VtMediaLibTest::runFfmpeg({"-f", "lavfi", "-i", "color=c=0x00c800:s=96x64:r=25:d=2", "-c:v", "rawvideo",
                               "-pix_fmt", "rgb24", movie});
    struct Case {
        char const* previewType;
        bool scrubbable;
    };
    // Both preview types are expected to lead to the same kind of pane and differ only in whether
    // it can be scrubbed.
    for (Case const c : {Case{"video", false}, Case{"scrubbableVideo", true}}) {
        auto asset = VtEditor::GenericAssetDescriptor::initWithName("Green", QImage(), QImage(), QImage(),
                                                                    nullptr, c.previewType, 4,
                                                                    QString::fromStdString(movie), false);
        bin().assetsSelected({asset});
        ASSERT_EQ(bin().selectedPreviewIdentifier(), c.previewType);
        auto* pane =
            dynamic_cast<VtEditor::AssetBinVideoPreviewController*>(bin().selectedPreviewController());
        ASSERT_TRUE(pane) << c.previewType;
        EXPECT_EQ(pane->scrubbable(), c.scrubbable);
        // Playback has to start with the selection itself, without a wait; only the first visible
        // frame may take a while.
        EXPECT_TRUE(pane->playing()) << c.previewType;
        QWidget* view = pane->imageView();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                QColor const middle =
                    view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2);
                return middle.green() > 180 && middle.red() < 30 && middle.blue() < 30;
            },
            5000))
            << c.previewType;
        bin().assetsSelected({});
        // The pane is asked after the selection has moved on, so this relies on the bin keeping
        // its preview controllers alive while another one shows.
        EXPECT_FALSE(pane->playing()) << c.previewType;
    }
}

} // namespace
