// The asset bin's grid on real widgets: tiles drawn where the grid puts them, selection by real
// presses (Shift adds, empty space and refused items clear), double clicks, the drag threshold,
// the context menu, delete, keys and drops, each checked in the delegate's calls and in pixels.
#include "editor/qt/assetBin/DragDroppableCollectionView.h"

#include "AssetBinDisplay.h"
#include "TileAssets.h"
#include "editor/qt/assetBin/AssetArrayController.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/assetBin/DragDroppableItemView.h"
#include "qt/support/CocoaTestWidgets.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <gtest/gtest.h>

using VtEditor::AssetPtr;
using VtEditor::DragDroppableCollectionView;
using VtEditorCocoaTest::RecordingDelegate;
using VtEditorCocoaTest::TileAsset;
using Optional = VtEditor::DragDroppableCollectionViewDelegate::Optional;

namespace {

// Builds a three-column grid of five solid-colour tiles over a real controller and a recording
// delegate, in a fresh window for each test. Tests act on it with synthetic mouse, key and drop
// events, then compare the controller's selection, the delegate's recorded calls and the painted
// pixels. Slots 0 to 4 hold the assets; slot 5, the third in the second row, starts empty and
// serves as the empty space to click.
class DragDroppableCollectionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        VT_REQUIRE_ASSET_BIN_DISPLAY();
        for (QColor colour : {QColor(200, 0, 0), QColor(0, 160, 0), QColor(0, 0, 200), QColor(0, 150, 150),
                              QColor(150, 0, 150)})
            assets.push_back(std::make_shared<TileAsset>(colour.name(), colour));
        // Without a sort ordering the controller keeps the order of insertion, so asset i stands
        // in slot i until a test sorts, adds or removes.
        controller.setContent(assets);
        window = std::make_unique<QWidget>();
        // 288 is three tiles of 96, which fixes the column count that on() and textBar() assume;
        // 240 leaves room for both rows, 192 high.
        window->resize(288, 240);
        view = new DragDroppableCollectionView(window.get());
        view->setGeometry(0, 0, 288, 240);
        view->setItemSize(QSize(96, 96));
        view->setDragDelegate(&delegate);
        view->setContentController(&controller);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    // Also runs when SetUp stops early; the window is then null and resetting it does nothing.
    // Destroying the window deletes the grid, its child, while the controller and delegate it was
    // given still exist.
    void TearDown() override {
        window.reset();
        VtEditorCocoaTest::settle();
    }

    // A point on the tile of the arranged asset, above its text bar.
    static QPoint on(int index) { return QPoint(index % 3 * 96 + 48, index / 3 * 96 + 30); }
    // Paints the grid afresh at each call, so it sees the current state without waiting for the
    // screen. The point is used as an image pixel, which holds at a device pixel ratio of 1. Slot
    // 4, for example, is sampled at (144, 126).
    QColor pixel(int index) { return view->grab().toImage().pixelColor(on(index)); }
    // Samples 90 pixels down the 96-pixel tile, inside the text bar, where on() stays above it at
    // 30.
    QColor textBar(int index) {
        return view->grab().toImage().pixelColor(QPoint(index % 3 * 96 + 48, index / 3 * 96 + 90));
    }
    // The modifiers go with the press alone; the release carries none, so Shift has to take effect
    // at the press.
    void click(QPoint const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        VtEditorCocoaTest::press(view, at, Qt::LeftButton, modifiers);
        VtEditorCocoaTest::release(view, at);
    }
    std::vector<AssetPtr> selected() const { return controller.selectedObjects(); }

    // Keeps the insertion order even after the controller rearranges, so an index here names an
    // asset and an index passed to pixel() names a slot.
    std::vector<AssetPtr> assets;
    VtEditor::AssetArrayController controller;
    RecordingDelegate delegate;
    // Declared after the controller and the delegate, so it would be destroyed before them even
    // without the reset in TearDown.
    std::unique_ptr<QWidget> window;
    // Owned by the window through the Qt parent link; it must not be deleted here and is not valid
    // after TearDown.
    DragDroppableCollectionView* view = nullptr;
};

TEST_F(DragDroppableCollectionViewTest, TilesStandInRowsOfTheItemSizeAndTheSelectedOneShowsItsSelectedTile) {
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pixel(i), static_cast<TileAsset&>(*assets[i]).binBackgroundTile().pixelColor(0, 0)) << i;
    // Nothing stands where a sixth would.
    EXPECT_NE(pixel(5), QColor(200, 0, 0));
    click(on(4));
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[4]});
    EXPECT_EQ(pixel(4), TileAsset::selectedTile());
    EXPECT_EQ(pixel(3), QColor(0, 150, 150));
    EXPECT_EQ(view->firstSelectedView(), view->itemAtIndex(4)->view());
}

TEST_F(DragDroppableCollectionViewTest, ASelectedItemsTextTurnsDarkGreyAndBackToWhite) {
    EXPECT_EQ(textBar(1), QColor(255, 255, 255));
    click(on(1));
    EXPECT_EQ(view->itemAtIndex(1)->textColor(), QColor(33, 33, 33));
    EXPECT_EQ(textBar(1), QColor(33, 33, 33));
    click(on(2));
    EXPECT_EQ(textBar(1), QColor(255, 255, 255));
    EXPECT_EQ(textBar(2), QColor(33, 33, 33));
}

TEST_F(DragDroppableCollectionViewTest, ShiftClickAddsAndNeverTakesAway) {
    click(on(0));
    // A second click with Shift on a selected tile leaves it selected; it does not toggle.
    click(on(0), Qt::ShiftModifier);
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[0]});
    click(on(2), Qt::ShiftModifier);
    EXPECT_EQ(selected(), (std::vector<AssetPtr>{assets[0], assets[2]}));
    EXPECT_EQ(pixel(0), TileAsset::selectedTile());
    EXPECT_EQ(pixel(2), TileAsset::selectedTile());
    // A plain click makes the selection that item alone.
    click(on(3));
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[3]});
    // Four clicks give four reports: asset 0 appears twice because the Shift click that changed
    // nothing is reported too.
    EXPECT_EQ(delegate.clicked, (std::vector<AssetPtr>{assets[0], assets[0], assets[2], assets[3]}));
}

TEST_F(DragDroppableCollectionViewTest, EmptySpaceOrARefusedItemEmptiesTheSelectionAndReportsNoItem) {
    delegate.answered.insert(Optional::ShouldSelectItem);
    // Refuses asset 1 alone, so the click on asset 0 that opens each round below still selects
    // something to be cleared.
    delegate.refused.insert(assets[1].get());
    struct Case {
        char const* what;
        QPoint at;
    };
    for (Case const& c : {Case{"empty space", on(5)}, Case{"refused item", on(1)}}) {
        click(on(0));
        ASSERT_EQ(selected().size(), 1u) << c.what;
        click(c.at);
        EXPECT_TRUE(selected().empty()) << c.what;
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(delegate.clicked.empty());
        // The click is still reported, with a null asset standing for "no item".
        EXPECT_EQ(delegate.clicked.back(), nullptr) << c.what;
        EXPECT_EQ(pixel(0), QColor(200, 0, 0)) << c.what;
    }
    // Without the optional answer the grid does not ask.
    delegate.answered.erase(Optional::ShouldSelectItem);
    // Asset 1 is still in the refused set; it can be selected now because the delegate no longer
    // answers the question.
    click(on(1));
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[1]});
}

TEST_F(DragDroppableCollectionViewTest, ADoubleClickOnlyReportsTheDoubleClick) {
    click(on(0));
    // Forgets the calls of the first click, so the exact comparison below covers the double click
    // alone.
    delegate.calls.clear();
    VtEditorCocoaTest::doubleClick(view, on(2));
    // The first press of the pair selects; the second only reports the double click.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"itemClicked", "itemDoubleClicked"}));
    EXPECT_EQ(delegate.doubleClicked, std::vector<AssetPtr>{assets[2]});
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[2]});
}

TEST_F(DragDroppableCollectionViewTest, APressBecomesADragOnceThePointerTravelsBeyondTheThreshold) {
    struct Case {
        int threshold;
        bool answersThreshold;
        QPoint travel;
        bool drags;
    };
    // The threshold is compared per axis and must be exceeded: (5, 5) is about 7.1 long yet starts
    // no drag at a threshold of 5, while (6, 0) does. The last case sets 10 without the delegate
    // answering for it, so the grid's own default applies and 6 is enough.
    Case const cases[] = {
        {5, false, {5, 5}, false}, {5, false, {6, 0}, true},   {5, false, {0, 6}, true},
        {5, false, {-6, 0}, true}, {5, false, {5, -5}, false}, {10, true, {10, 10}, false},
        {10, true, {11, 0}, true}, {10, false, {6, 0}, true},
    };
    for (Case const& c : cases) {
        delegate.threshold = c.threshold;
        if (c.answersThreshold)
            delegate.answered.insert(Optional::DragThreshold);
        else
            delegate.answered.erase(Optional::DragThreshold);
        delegate.dragged.clear();
        QPoint const start = on(1);
        VtEditorCocoaTest::press(view, start);
        // The halfway move stays within the threshold, for example 3 of 6 or about half of 11
        // against 10, so a drag can begin no earlier than the second move. One recorded drag then
        // also shows that the moves did not start two.
        VtEditorCocoaTest::move(view, start + c.travel / 2);
        VtEditorCocoaTest::move(view, start + c.travel);
        VtEditorCocoaTest::release(view, start + c.travel);
        EXPECT_EQ(delegate.dragged.size(), c.drags ? 1u : 0u)
            << c.threshold << " " << c.travel.x() << "," << c.travel.y();
        // A failed EXPECT above does not end the test, so the list is checked again before its
        // first entry is read.
        if (c.drags && !delegate.dragged.empty())
            EXPECT_EQ(delegate.dragged[0], assets[1]);
        EXPECT_FALSE(view->isDragInProgress());
    }
}

TEST_F(DragDroppableCollectionViewTest, APressOnEmptySpaceOrAMoveWithoutAPressStartsNoDrag) {
    VtEditorCocoaTest::press(view, on(5));
    VtEditorCocoaTest::move(view, on(5) + QPoint(30, 0));
    VtEditorCocoaTest::release(view, on(5) + QPoint(30, 0));
    // After the release the next move is no drag either, even over an item.
    VtEditorCocoaTest::press(view, on(0));
    VtEditorCocoaTest::release(view, on(0));
    // Moves 30 pixels, far beyond the threshold, to show that the release made the grid forget
    // where the press was.
    VtEditorCocoaTest::move(view, on(0) + QPoint(30, 0));
    EXPECT_TRUE(delegate.dragged.empty());
}

TEST_F(DragDroppableCollectionViewTest, ARightClickSelectsTheItemAloneThenShowsTheMenu) {
    QMenu menu;
    menu.addAction("Reveal");
    view->setMenu(&menu);
    click(on(0));
    // Two tiles are selected first, so the right click on a third has a selection to replace.
    click(on(1), Qt::ShiftModifier);
    VtEditorCocoaTest::press(view, on(3), Qt::RightButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 2000));
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[3]});
    VtEditorCocoaTest::closeMenu(view);
    EXPECT_EQ(pixel(3), TileAsset::selectedTile());
    EXPECT_EQ(pixel(0), QColor(200, 0, 0));
}

TEST_F(DragDroppableCollectionViewTest, DeleteNeedsADelegateThatRemovesItemsAndASelection) {
    click(on(2));
    EXPECT_FALSE(view->validateMenuItem("delete:"));
    // With no answer for removal the call must do nothing, even though an item is selected.
    view->deleteSelection();
    EXPECT_TRUE(delegate.removed.empty());
    // Only deletion depends on the delegate's answer here; another action stays enabled.
    EXPECT_TRUE(view->validateMenuItem("copy:"));

    delegate.answered.insert(Optional::RemoveItems);
    EXPECT_TRUE(view->validateMenuItem("delete:"));
    click(on(4), Qt::ShiftModifier);
    // Both assets arrive in a single call, which is why one entry is expected in the list of
    // removals.
    view->deleteSelection();
    ASSERT_EQ(delegate.removed.size(), 1u);
    EXPECT_EQ(delegate.removed[0], (std::vector<AssetPtr>{assets[2], assets[4]}));
    // Empties the selection while the delegate still answers for removal, so the selection alone
    // decides the last check.
    click(on(5));
    EXPECT_FALSE(view->validateMenuItem("delete:"));
}

TEST_F(DragDroppableCollectionViewTest, KeysGoToADelegateThatTakesThem) {
    click(on(0));
    // The same key is sent before and after the delegate answers; the single entry at the end
    // comes from the second press.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_TRUE(delegate.keys.empty());
    delegate.answered.insert(Optional::KeyDown);
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(delegate.keys, std::vector<int>{Qt::Key_Delete});
}

TEST_F(DragDroppableCollectionViewTest, DropsOfARegisteredTypeGoToTheDelegate) {
    delegate.answered.insert(Optional::DraggedTypesToRegister);
    delegate.types = {"text/uri-list"};
    // Set again because the delegate had no types to offer when SetUp first handed it over.
    view->setDragDelegate(&delegate);
    EXPECT_TRUE(view->acceptDrops());
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/clip.mov")});
    QMimeData text;
    text.setText("words");

    // Over an item view the drag reaches the grid behind it.
    QDragEnterEvent refusedEnter(on(0), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &refusedEnter);
    EXPECT_FALSE(refusedEnter.isAccepted());
    // The type is checked before the delegate is consulted, so plain text never reaches it.
    EXPECT_EQ(delegate.dropsAsked, 0);

    QDragEnterEvent enter(on(0), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(on(1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_TRUE(view->isDragInProgress());
    QDropEvent drop(on(1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(view->isDragInProgress());
    // One question for the enter and one for the move; the drop itself is recorded as a performed
    // operation, not as another question.
    EXPECT_EQ(delegate.dropsAsked, 2);
    EXPECT_EQ(delegate.calls.back(), "performDropOperation");

    // A delegate that refuses: no drop, no drag in progress.
    delegate.operation = Qt::IgnoreAction;
    QDragEnterEvent refused(on(0), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(view->isDragInProgress());
}

TEST_F(DragDroppableCollectionViewTest, AnArrangementChangeRedrawsTheGridAndKeepsTheSelectedAsset) {
    click(on(3));
    controller.setSortOrdering([](VtEditor::AssetProtocol const& a, VtEditor::AssetProtocol const& b) {
        return a.name() > b.name();
    });
    // Names are the colours' hex names: "#c80000" first, "#00a000" last.
    EXPECT_EQ(pixel(0), QColor(200, 0, 0));
    // Descending by name the order is #c80000, #960096, #00a000, #009696, #0000c8, so the blue
    // asset 2 has moved from slot 2 to slot 4.
    EXPECT_EQ(pixel(4), QColor(0, 0, 200));
    EXPECT_EQ(selected(), std::vector<AssetPtr>{assets[3]});
    long const index = controller.indexOfArrangedObject(assets[3]);
    EXPECT_EQ(pixel(static_cast<int>(index)), TileAsset::selectedTile());
    controller.removeObject(assets[3]);
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(view->items().size(), 4u);
    // Four tiles remain, so the blue one has moved up to slot 3 and slot 4 is bare.
    EXPECT_NE(pixel(4), QColor(0, 0, 200));
}

TEST_F(DragDroppableCollectionViewTest, AnAddedAssetGetsATileOfItsOwnAndTheOthersKeepTheirs) {
    // Remembers the views by address, to tell tiles that are kept from tiles that are rebuilt with
    // the same look.
    std::vector<VtEditor::DragDroppableItemView*> before;
    for (std::size_t i = 0; i < assets.size(); ++i)
        before.push_back(view->itemAtIndex(i)->view());
    auto const added = std::make_shared<TileAsset>("#646464", QColor(100, 100, 100));
    controller.addObject(added);
    VtEditorCocoaTest::settle();
    ASSERT_EQ(view->items().size(), 6u);
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(view->itemAtIndex(i)->view(), before[i]) << i;
        EXPECT_EQ(view->itemAtIndex(i)->representedObject(), assets[i]) << i;
    }
    EXPECT_EQ(view->itemAtIndex(5)->representedObject(), added);
    // The controller selects what it inserts.
    EXPECT_EQ(selected(), std::vector<AssetPtr>{added});
    EXPECT_EQ(pixel(5), TileAsset::selectedTile());
    EXPECT_EQ(pixel(4), QColor(150, 0, 150));

    // Kept tiles move with their assets; the first selected tile is the first in the arrangement.
    click(on(0));
    click(on(2), Qt::ShiftModifier);
    controller.setSortOrdering([](VtEditor::AssetProtocol const& a, VtEditor::AssetProtocol const& b) {
        return a.name() > b.name();
    });
    VtEditorCocoaTest::settle();
    // Descending, the six names put asset 0 in slot 0 and asset 2 in slot 5, so the smaller index
    // is 0.
    long const first =
        std::min(controller.indexOfArrangedObject(assets[0]), controller.indexOfArrangedObject(assets[2]));
    EXPECT_EQ(view->firstSelectedView(), view->itemAtIndex(static_cast<std::size_t>(first))->view());
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(view->itemAtIndex(i)->representedObject(), controller.arrangedObjects()[i]) << i;
    // "#c80000" first, then "#960096".
    EXPECT_EQ(pixel(0), TileAsset::selectedTile());
    EXPECT_EQ(pixel(1), QColor(150, 0, 150));
}

TEST(DragDroppableCollectionViewAutoscroll, ScrollsTowardsThePointerOnlyWithinTheViewsWidth) {
    VT_REQUIRE_ASSET_BIN_DISPLAY();
    std::vector<AssetPtr> many;
    // At most three 96-pixel tiles fit across 300, so thirty need at least ten rows, 960 high in a
    // 200-high area: there is always something to scroll.
    for (int i = 0; i < 30; ++i)
        many.push_back(std::make_shared<TileAsset>(QString::number(i), QColor(0, 0, 200)));
    VtEditor::AssetArrayController controller;
    controller.setContent(many);
    RecordingDelegate delegate;
    // Declared after the controller and the delegate, so the area, and the grid it takes over in
    // setWidget, are destroyed first.
    auto owned = std::make_unique<QScrollArea>();
    QScrollArea& area = *owned;
    area.resize(300, 200);
    area.setWidgetResizable(true);
    auto* view = new DragDroppableCollectionView();
    view->setItemSize(QSize(96, 96));
    view->setDragDelegate(&delegate);
    view->setContentController(&controller);
    area.setWidget(view);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
    // Below the viewport, which is at most 200 high, but 20 pixels left of it: the vertical
    // position alone would call for scrolling, and the horizontal one must prevent it.
    QPoint const belowLeftOfIt = area.viewport()->mapToGlobal(QPoint(-20, 260));
    QCursor::setPos(belowLeftOfIt);
    view->customAutoscroll();
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    QPoint const below = area.viewport()->mapToGlobal(QPoint(100, 260));
    QCursor::setPos(below);
    // Autoscroll depends on where the pointer is, so the check that it scrolls means something
    // only if the pointer really moved.
    if (QCursor::pos() != below)
        GTEST_SKIP() << "the platform does not move the pointer";
    view->customAutoscroll();
    EXPECT_GT(area.verticalScrollBar()->value(), 0);
    controller.setContent({});
}

} // namespace
