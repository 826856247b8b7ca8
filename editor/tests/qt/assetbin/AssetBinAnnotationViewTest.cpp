// The annotations row of a real project window's asset bin over the user's annotation library (seeded
// from the shipped defaults into the test's own data folder): the type tabs filter the thumbnails,
// newest file names first; the menu offers adding and deleting only with a selection and restoring
// only the shown type; the delete key removes the selected files and thumbnails at once; a new
// annotation switches the bin and the view to it; a thumbnail dragged by the real pointer onto the
// timeline or the canvas lands as a callout clip in one undo step.
#include "AssetBinWindow.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/qt/annotations/AnnotationDescriptor.h"
#include "editor/qt/annotations/SharedAnnotationProvider.h"
#include "editor/qt/assetBin/AssetBinAnnotationController.h"
#include "editor/qt/assetBin/AssetBinCursorController.h"
#include "editor/qt/assetBin/AssetBinPreviewController.h"
#include "editor/qt/widgets/CocoaWidget.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"
#include "medialib/vector/VectorNode.h"

#include <QAction>
#include <QDateTime>
#include <QFontMetrics>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTabBar>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

namespace fs = std::filesystem;
using VtEditor::AnnotationDescriptor;
using VtEditor::AssetPtr;

// How far apart two colours read, from 1 (the same) to 21 (black on white).
double contrast(QColor const& a, QColor const& b) {
    auto luminance = [](QColor const& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    double const first = luminance(a);
    double const second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

class AssetBinAnnotationViewTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    static constexpr int annotationsRow = 1;
    static constexpr int kIconSize = 48;
    // The tile's upper part, from its top to where its name begins.
    static constexpr int kTileTopHeight = 64;

    void SetUp() override {
        AssetBinWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        VtEditor::SharedAnnotationProvider::beeper() = [] {};
        // The library of the process follows this test's data folder.
        library().validateAnnotationsBinPath();
        library().refreshAnnotations();
        bin().categoryTable()->selectRow(annotationsRow);
        VtEditorCocoaTest::settle();
    }
    void TearDown() override {
        AssetBinWindow::TearDown();
        VtEditor::SharedAnnotationProvider::beeper() = [] {};
    }
    static VtEditor::SharedAnnotationProvider& library() {
        return VtEditor::SharedAnnotationProvider::sharedAnnotationProvider();
    }
    VtEditor::AssetBinAnnotationController& view() {
        return dynamic_cast<VtEditor::AssetBinAnnotationController&>(
            *bin().categoryController(std::size_t(annotationsRow)));
    }
    std::vector<AssetPtr> shown() { return view().assetsController().arrangedObjects(); }
    static std::string pathOf(AssetPtr const& asset) {
        return dynamic_cast<AnnotationDescriptor&>(*asset).filePath();
    }
    static std::size_t filesOfType(std::string const& type) {
        std::size_t count = 0;
        for (auto const& entry :
             fs::directory_iterator(VtEditor::SharedAnnotationProvider::pathForAnnotationsBinComponent(type)))
            count += entry.path().extension() == ".xml" ? 1 : 0;
        return count;
    }
    void clickTab(int index) {
        QTabBar* tabs = view().tabMatrix();
        QPoint const centre = tabs->tabRect(index).center();
        VtEditorCocoaTest::press(tabs, centre);
        VtEditorCocoaTest::release(tabs, centre);
        VtEditorCocoaTest::settle();
    }
    // Pixels of the tile that differ from the grid's dark background.
    int drawnPixelsOfTile(std::size_t index) {
        QWidget* tile = view().collectionView()->itemAtIndex(index)->view();
        QImage const picture = tile->grab().toImage();
        int drawn = 0;
        for (int y = 0; y < picture.height() - 26; ++y)
            for (int x = 0; x < picture.width(); ++x) {
                QColor const c = picture.pixelColor(x, y);
                drawn +=
                    std::abs(c.red() - 20) + std::abs(c.green() - 20) + std::abs(c.blue() - 20) > 24 ? 1 : 0;
            }
        return drawn;
    }
    // The top of the tile's place in the grid, above its name, as the screen shows it: the grid's ground
    // and on it the tile's icon.
    QImage shownTileTop(std::size_t index) {
        VtEditor::DragDroppableCollectionView* grid = view().collectionView();
        QRect const place = grid->itemAtIndex(index)->view()->geometry();
        return grid->grab(QRect(place.topLeft(), QSize(place.width(), kTileTopHeight))).toImage();
    }
    // What the tile's top is to show: the annotation's bin image fitted into the 48-point square
    // centred 8 points below the tile's top (scaled smoothly, at the screen's pixels), on the ground.
    static QImage expectedTileTop(VtEditor::AssetProtocol const& asset, QSize pixels, qreal ratio,
                                  QColor const& ground) {
        QImage expected(pixels, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(ratio);
        expected.fill(ground);
        int const side = qRound(kIconSize * ratio);
        QImage const fitted = asset.image().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Centred as the style centres: half the square less half the picture, each in whole points.
        QSize const points = fitted.size() / ratio;
        int const left = (qRound(pixels.width() / ratio) - kIconSize) / 2;
        QPainter painter(&expected);
        painter.drawImage(
            QPoint(left + kIconSize / 2 - points.width() / 2, 8 + kIconSize / 2 - points.height() / 2),
            fitted);
        return expected;
    }
    // The pixels where the two pictures of the same size differ by more than `tolerance` in a channel.
    static int differingPixels(QImage const& a, QImage const& b, int tolerance) {
        QImage const first = a.convertToFormat(QImage::Format_ARGB32);
        QImage const second = b.convertToFormat(QImage::Format_ARGB32);
        if (first.size() != second.size())
            return first.width() * first.height();
        int differing = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x) {
                QRgb const p = first.pixel(x, y);
                QRgb const q = second.pixel(x, y);
                differing += std::abs(qRed(p) - qRed(q)) > tolerance ||
                                     std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                                     std::abs(qBlue(p) - qBlue(q)) > tolerance
                                 ? 1
                                 : 0;
            }
        return differing;
    }
    int undoEntries() const { return static_cast<int>(project()->commandHistory()->numUndoCommands()); }
    // The callout clips on all tracks of the project's timeline.
    int calloutClips() const {
        int count = 0;
        auto const mixer = VtEditor::Veltrano::unifiedMixer(project());
        for (int i = 0; i < mixer->numTracks(); ++i)
            for (auto const& media : mixer->trackAtIndex(static_cast<unsigned>(i))->allMedias())
                count += std::dynamic_pointer_cast<VtMediaLib::Callout const>(media) ? 1 : 0;
        return count;
    }
    // Clicks the first tile of the annotations row as a user would.
    void clickFirstTile() {
        QPoint const global = tileOnScreen(annotationsRow, 0);
        QWidget* under = QApplication::widgetAt(global);
        ASSERT_TRUE(under);
        VtEditorCocoaTest::press(under, under->mapFromGlobal(global));
        VtEditorCocoaTest::release(under, under->mapFromGlobal(global));
        VtEditorCocoaTest::settle();
    }
    // How many pixels of the pane's picture differs tells apart from its top left corner.
    template <typename Differs> static int previewPixelsApartFromCorner(QWidget* pane, Differs differs) {
        QImage const picture = pane->grab().toImage();
        QColor const corner = picture.pixelColor(0, 0);
        int differing = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                differing += differs(picture.pixelColor(x, y), corner) ? 1 : 0;
        return differing;
    }
};

TEST_F(AssetBinAnnotationViewTest, TheTabsShowOneTypeNewestFileNamesFirstWithDrawnThumbnails) {
    EXPECT_EQ(view().annotationType(), 0);
    EXPECT_EQ(view().predicateString(), "(annotationType == 0) ");
    for (int type = 0; type < 6; ++type) {
        std::string const name = *AnnotationDescriptor::nameForType(type + 13);
        SCOPED_TRACE(name);
        clickTab(type);
        EXPECT_EQ(view().annotationType(), type);
        std::vector<AssetPtr> const assets = shown();
        ASSERT_GE(assets.size(), 2u);
        EXPECT_EQ(assets.size(), filesOfType(name));
        EXPECT_EQ(view().itemCount(), static_cast<int>(assets.size()));
        for (std::size_t i = 0; i < assets.size(); ++i) {
            EXPECT_EQ(assets[i]->type(), type + 13);
            if (i > 0)
                EXPECT_GT(pathOf(assets[i - 1]), pathOf(assets[i]));
        }
        // Each thumbnail is drawn on its tile, a text's dark letters included.
        for (std::size_t i = 0; i < assets.size(); ++i)
            EXPECT_GT(drawnPixelsOfTile(i), 20) << pathOf(assets[i]);
    }
}

// While another category shows, the library's annotations stay unread and undrawn: their thumbnails
// are drawn when the annotations row is first shown, those of the shown type only.
TEST_F(AssetBinAnnotationViewTest, ThumbnailsAreReadAndDrawnWhenTheirRowIsFirstShownNotBefore) {
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    ASSERT_FALSE(view().view()->isVisible());
    // Fresh descriptors for every file, made while the media show.
    library().refreshAnnotations();
    VtEditorCocoaTest::settle();
    auto const read = [](AnnotationDescriptor const& annotation) {
        auto const* drawing = dynamic_cast<VtEditor::VectorNodeAnnotationDescriptor const*>(&annotation);
        return drawing && drawing->vectorNode();
    };
    std::vector<VtEditor::AnnotationDescriptorPtr> const all = library().annotations();
    ASSERT_GE(all.size(), 12u);
    for (VtEditor::AnnotationDescriptorPtr const& annotation : all)
        EXPECT_FALSE(read(*annotation)) << annotation->filePath();

    bin().categoryTable()->selectRow(annotationsRow);
    VtEditorCocoaTest::settle();
    ASSERT_TRUE(view().view()->isVisible());
    std::vector<AssetPtr> const assets = shown();
    ASSERT_GE(assets.size(), 2u);
    // Read by the showing itself, before anything here draws a tile.
    for (AssetPtr const& asset : assets)
        EXPECT_TRUE(read(dynamic_cast<AnnotationDescriptor&>(*asset))) << pathOf(asset);
    for (std::size_t i = 0; i < assets.size(); ++i)
        EXPECT_GT(drawnPixelsOfTile(i), 20) << pathOf(assets[i]);
    // The other types' files wait for their tabs.
    for (VtEditor::AnnotationDescriptorPtr const& annotation : all)
        if (annotation->annotationType() != view().annotationType())
            EXPECT_FALSE(read(*annotation)) << annotation->filePath();
}

// The thumbnails drawn when the annotations are first shown are, pixel for pixel, each annotation's
// bin image fitted into the icon's square and centred on the grid's ground, for every type's tab; and
// each annotation's image is drawn once: showing its tab again brings the same picture back.
TEST_F(AssetBinAnnotationViewTest, ThumbnailsDrawnOnShowingAreTheAnnotationsPicturesFittedAndCentred) {
    bin().categoryTable()->selectRow(0);
    VtEditorCocoaTest::settle();
    library().refreshAnnotations();
    VtEditorCocoaTest::settle();
    bin().categoryTable()->selectRow(annotationsRow);
    VtEditorCocoaTest::settle();
    QColor const ground(20, 20, 20);
    std::map<VtEditor::AssetProtocol const*, qint64> drawn;
    for (int round = 0; round < 2; ++round)
        for (int type = 0; type < 6; ++type) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", tab " << type);
            clickTab(type);
            std::vector<AssetPtr> const assets = shown();
            ASSERT_GE(assets.size(), 2u);
            for (std::size_t i = 0; i < assets.size(); ++i) {
                QImage const top = shownTileTop(i);
                QImage const expected =
                    expectedTileTop(*assets[i], top.size(), top.devicePixelRatio(), ground);
                EXPECT_EQ(differingPixels(top, expected, 0), 0) << pathOf(assets[i]);
                // Not the ground alone: the picture is there.
                QImage plain(top.size(), QImage::Format_ARGB32_Premultiplied);
                plain.fill(ground);
                EXPECT_GT(differingPixels(top, plain, 24), 20) << pathOf(assets[i]);
                qint64 const key = assets[i]->image().cacheKey();
                auto const [known, first] = drawn.emplace(assets[i].get(), key);
                EXPECT_EQ(first, round == 0) << pathOf(assets[i]);
                EXPECT_EQ(known->second, key) << pathOf(assets[i]) << " was drawn again";
            }
        }
}

TEST_F(AssetBinAnnotationViewTest, AClickedThumbnailIsSelectedAndItsPictureShownInThePreview) {
    clickTab(2);
    ASSERT_FALSE(shown().empty());
    AssetPtr const first = shown().front();
    ASSERT_NO_FATAL_FAILURE(clickFirstTile());
    EXPECT_EQ(view().selectedAssets(), std::vector<AssetPtr>{first});
    EXPECT_EQ(bin().selectedPreviewIdentifier(), "image");
    ASSERT_TRUE(bin().selectedPreviewController());
    EXPECT_EQ(bin().selectedPreviewController()->asset(), first);
    // The preview pane shows a drawing, not one flat colour.
    QWidget* pane = bin().selectedPreviewController()->view();
    ASSERT_TRUE(pane);
    EXPECT_GT(previewPixelsApartFromCorner(pane, [](QColor const& a, QColor const& b) { return a != b; }),
              50);
}

TEST_F(AssetBinAnnotationViewTest, AClickedTextAnnotationShowsItsLettersInThePreview) {
    clickTab(0);
    ASSERT_FALSE(shown().empty());
    ASSERT_NO_FATAL_FAILURE(clickFirstTile());
    ASSERT_EQ(view().selectedAssets(), std::vector<AssetPtr>{shown().front()});
    ASSERT_TRUE(bin().selectedPreviewController());
    QWidget* pane = bin().selectedPreviewController()->view();
    ASSERT_TRUE(pane);
    EXPECT_GT(previewPixelsApartFromCorner(
                  pane, [](QColor const& a, QColor const& b) { return contrast(a, b) > 3; }),
              50);
}

TEST_F(AssetBinAnnotationViewTest, EachTileShowsTheAnnotationsNameAndSoDoesItsToolTip) {
    // One the inspector saved, named by the moment it was saved.
    fs::path const shapes = VtEditor::SharedAnnotationProvider::pathForAnnotationsBinComponent("Shape");
    fs::copy_file(shapes / "Ellipse.xml", shapes / "2026-12-29_110502.xml");
    library().refreshAnnotations();
    VtEditorCocoaTest::settle();
    QString const savedName = "Shape " + QLocale().toString(QDate(2026, 12, 29), QLocale::ShortFormat) + " " +
                              QLocale().toString(QTime(11, 5, 2), QLocale::ShortFormat);
    struct Case {
        int tab;
        QStringList names; // newest file names first
    };
    Case const cases[] = {
        {0, {"Title", "Plain Text"}},
        {1, {"Thought", "Speech Bubble", "Note", "Blue Bubble"}},
        {2, {"Text Arrow", "Red Line", "Blue Line", "Block Arrow"}},
        {3, {"Red Outline", "Green Rounded", "Ellipse", savedName}},
        {4, {"Yellow", "Green"}},
        {5, {"Wide Blur", "Blur"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tab);
        clickTab(c.tab);
        QStringList labels;
        for (std::size_t i = 0; i < shown().size(); ++i) {
            QWidget* tile = view().collectionView()->itemAtIndex(i)->view();
            QStringList texts;
            for (QLabel* part : tile->findChildren<QLabel*>())
                if (!part->text().isEmpty())
                    texts << part->text();
            ASSERT_EQ(texts.size(), 1) << texts.join(", ").toStdString();
            labels << texts.front();
            EXPECT_EQ(tile->toolTip(), texts.front());
        }
        EXPECT_EQ(labels.join(" | ").toStdString(), c.names.join(" | ").toStdString());
    }
}

TEST_F(AssetBinAnnotationViewTest,
       TheKindTabsOfAnnotationsAndCursorFxShowWholeTitlesThatStandOutFromTheirGround) {
    QTabBar* cursorTabs = nullptr;
    int cursorRow = -1;
    for (std::size_t row = 0; row < bin().categoryList().size(); ++row)
        if (auto* cursors =
                dynamic_cast<VtEditor::AssetBinCursorController*>(bin().categoryController(row))) {
            cursorTabs = cursors->tabMatrix();
            cursorRow = static_cast<int>(row);
        }
    ASSERT_TRUE(cursorTabs);
    struct Case {
        int row;
        QTabBar* tabs;
        QStringList titles;
    };
    Case const cases[] = {
        {annotationsRow, view().tabMatrix(), {"Text", "Callout", "Arrow", "Shape", "Highlighter", "Blur"}},
        {cursorRow, cursorTabs, {"Cursor", "Left Click", "Right Click"}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.titles.join(", ").toStdString());
        bin().categoryTable()->selectRow(c.row);
        VtEditorCocoaTest::settle();
        QTabBar* tabs = c.tabs;
        ASSERT_TRUE(tabs->isVisible());
        ASSERT_EQ(tabs->count(), c.titles.size());
        // The row of whole titles fits the bar as the bin is laid out: no title is cut short.
        EXPECT_LE(tabs->sizeHint().width(), tabs->width());
        QImage const picture = tabs->grab().toImage();
        for (int i = 0; i < tabs->count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tabs->tabText(i), c.titles[i]);
            QRect const tab = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(tab));
            // The title's letters against the tab's face: the face is the colour most of the tab
            // has, the letters the pixels farthest from it.
            std::map<QRgb, int> counts;
            for (int y = tab.top() + 1; y < tab.bottom(); ++y)
                for (int x = tab.left() + 1; x < tab.right(); ++x)
                    ++counts[picture.pixel(x, y)];
            auto const face =
                std::max_element(counts.begin(), counts.end(), [](auto const& a, auto const& b) {
                    return a.second < b.second;
                })->first;
            double best = 1;
            for (auto const& [colour, count] : counts)
                if (count >= 3)
                    best = std::max(best, contrast(QColor(colour), QColor(face)));
            EXPECT_GE(best, 4.5) << "face " << QColor(face).name().toStdString();
            // The letters drawn span the whole title in the bar's font, not a title cut short ("Call…").
            int left = tab.right();
            int right = tab.left();
            for (int y = tab.top() + 1; y < tab.bottom(); ++y)
                for (int x = tab.left() + 1; x < tab.right(); ++x)
                    if (contrast(QColor(picture.pixel(x, y)), QColor(face)) > 3) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            int const whole = QFontMetrics(tabs->font()).horizontalAdvance(c.titles[i]);
            EXPECT_GE(right - left + 1, whole * 0.85) << "the title's letters span " << right - left + 1
                                                      << " pixels of the " << whole << " it takes whole";
        }
    }
}

TEST_F(AssetBinAnnotationViewTest, TheMenuOffersAddAndDeleteOnlyWithASelectionAndRestoresOnlyTheShownType) {
    clickTab(2);
    view().deselectAll();
    view().validateMenu();
    EXPECT_FALSE(view().addToTimelineItem()->isVisible());
    EXPECT_FALSE(view().deleteItem()->isEnabled());
    for (int type = 0; type < 6; ++type) {
        EXPECT_EQ(view().restoreDefaultsItem(type)->isVisible(), type == 2) << type;
        EXPECT_EQ(view().restoreDefaultsItem(type)->isEnabled(), type == 2) << type;
    }
    view().assetsController().setSelectionIndexes({0});
    view().validateMenu();
    EXPECT_TRUE(view().addToTimelineItem()->isVisible());
    EXPECT_TRUE(view().deleteItem()->isEnabled());
}

TEST_F(AssetBinAnnotationViewTest,
       ForwardDeleteRemovesTheSelectedFilesAndThumbnailsAndRestoringBringsThemBack) {
    clickTab(3);
    std::vector<AssetPtr> const before = shown();
    ASSERT_GE(before.size(), 3u);
    view().assetsController().setSelectionIndexes({0, 1});
    std::string const first = pathOf(before[0]);
    std::string const second = pathOf(before[1]);
    VtEditor::DragDroppableCollectionView* grid = view().collectionView();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Delete);
    VtEditorCocoaTest::settle();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(shown().size(), before.size() - 2);
    EXPECT_EQ(grid->itemAtIndex(before.size() - 2), nullptr);
    // Another key without a selection deletes nothing.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(shown().size(), before.size() - 2);

    view().restoreDefaultsForCurrentCategory();
    VtEditorCocoaTest::settle();
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
    EXPECT_EQ(shown().size(), before.size());
    EXPECT_EQ(view().annotationType(), 3);
}

TEST_F(AssetBinAnnotationViewTest, ANewAnnotationSwitchesTheBinAndTheViewToItUnselected) {
    bin().showCategoryWithName("transitions");
    VtEditorCocoaTest::settle();
    clickTab(0);
    std::size_t const shapes = filesOfType("Shape");
    // A drawing unlike any shape of the library: the shipped ellipse with a thinner outline.
    VtEditor::VectorNodeAnnotationDescriptor original(
        16, VtEditor::SharedAnnotationProvider::pathForAnnotationsBinInBundle() + "/Shape/Ellipse.xml");
    ASSERT_TRUE(original.loadMedia());
    VtMediaLib::refcount_ptr<VtMediaLib::VectorNode> const drawing(original.vectorNode()->clone());
    auto const outline = drawing->children().front()->parameter<double>("stroke-width");
    ASSERT_TRUE(outline);
    outline->changeKeyFrame(VtMediaLib::RationalTime(0), 3.0);
    auto const added = std::make_shared<VtEditor::VectorNodeAnnotationDescriptor>(
        VtEditor::VectorNodeAnnotationDescriptor::ConstNodePtr(drawing), 16,
        VtEditor::SharedAnnotationProvider::pathForAnnotationsBinComponent("Shape") +
            "/9999-12-31_235959.xml",
        0);
    library().addAnnotation(added);
    VtEditorCocoaTest::settle();
    EXPECT_EQ(bin().categoryTable()->selectedRow(), annotationsRow);
    EXPECT_EQ(view().annotationType(), 3);
    EXPECT_EQ(view().tabMatrix()->currentIndex(), 3);
    EXPECT_EQ(filesOfType("Shape"), shapes + 1);
    ASSERT_EQ(shown().size(), shapes + 1);
    // Shown among the shapes in descending order of file paths, and not selected.
    std::vector<AssetPtr> const now = shown();
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [](AssetPtr const& asset) {
        return fs::path(pathOf(asset)).filename() == "9999-12-31_235959.xml";
    }));
    for (std::size_t i = 1; i < now.size(); ++i)
        EXPECT_GT(pathOf(now[i - 1]), pathOf(now[i]));
    EXPECT_TRUE(view().selectedAssets().empty());
}

TEST_F(AssetBinAnnotationViewTest, FilesDraggedOverTheViewSwitchTheBinToItsMediaAndAreNotTaken) {
    QWidget* grid = view().collectionView();
    EXPECT_FALSE(fileDragEnterIsAccepted(grid));
    EXPECT_EQ(bin().categoryTable()->selectedRow(), 0);
}

TEST_F(AssetBinAnnotationViewTest, AThumbnailDraggedOntoTheTimelineLandsAsACalloutClipInOneUndoStep) {
    clickTab(2);
    ASSERT_FALSE(shown().empty());
    int const before = undoEntries();
    ASSERT_EQ(calloutClips(), 0);
    QPoint const from = tileOnScreen(annotationsRow, 0);
    QPoint const onTrack = timelineOnScreen(45, 0);
    QWidget* timeline = QApplication::widgetAt(onTrack);
    ASSERT_TRUE(timeline);
    QImage const timelineBefore = timeline->grab().toImage();
    dragOnScreen(from, onTrack);
    EXPECT_EQ(calloutClips(), 1);
    EXPECT_EQ(undoEntries(), before + 1);
    // The clip shows on the timeline.
    EXPECT_NE(timeline->grab().toImage(), timelineBefore);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(calloutClips(), 0);
    EXPECT_EQ(undoEntries(), before);
}

TEST_F(AssetBinAnnotationViewTest, AThumbnailDraggedOntoTheCanvasLandsAsACalloutClipInOneUndoStep) {
    clickTab(2);
    ASSERT_FALSE(shown().empty());
    int const before = undoEntries();
    ASSERT_EQ(calloutClips(), 0);
    auto* canvas = dynamic_cast<VtEditor::CocoaWidget*>(root->previewWidget());
    ASSERT_TRUE(canvas && canvas->view());
    QWidget* view = canvas->view();
    dragOnScreen(tileOnScreen(annotationsRow, 0), view->mapToGlobal(view->rect().center()));
    EXPECT_EQ(calloutClips(), 1);
    EXPECT_EQ(undoEntries(), before + 1);
    project()->undo();
    VtEditorCocoaTest::settle();
    EXPECT_EQ(calloutClips(), 0);
    EXPECT_EQ(undoEntries(), before);
}

} // namespace
