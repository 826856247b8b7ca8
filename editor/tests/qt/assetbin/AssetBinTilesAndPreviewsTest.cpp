// What the built-in assets look like in a real project window: every item of the collections stands on
// its kind's background (made at build time), a selected item on the selected one, and the kinds differ;
// every built-in preview is there (a two-second movie or a picture), and selected effects' movies
// play in the preview pane with the effect on the picture.
#include "AssetBinWindow.h"
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"
#include "rendering/movie/QuicktimeMovie.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

using AssetPtr = std::shared_ptr<VtEditor::AssetProtocol>;

namespace {

class AssetBinTilesAndPreviewsTest : public VtEditorCocoaTest::AssetBinWindow {
protected:
    // Inside the item's rim, beside its icon and above its name.
    static constexpr QPoint kBackgroundPoint{8, 40};

    void clickTile(QWidget* tile) {
        QPoint const at(tile->width() / 2, tile->height() / 3);
        VtEditorCocoaTest::press(tile, at);
        VtEditorCocoaTest::release(tile, at);
        VtEditorCocoaTest::settle();
    }
    static bool same(QColor const& a, QColor const& b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    }
};

TEST_F(AssetBinTilesAndPreviewsTest, EveryItemStandsOnItsKindsBackgroundAndASelectedOneOnTheSelectedOne) {
    // Transitions, animations, video effects, audio effects and cursor effects.
    // By row and type: the audio effects are effects too, on a background of their own.
    std::map<std::pair<int, std::int32_t>, QColor> kinds;
    for (int row : {2, 3, 4, 5, 6}) {
        tileOnScreen(row, 0);
        VtEditor::DragDroppableCollectionView* grid = collection(row)->collectionView();
        for (std::size_t i = 0; grid->itemAtIndex(i); ++i) {
            VtEditor::DragDroppableCollectionViewItem* item = grid->itemAtIndex(i);
            AssetPtr const asset = item->representedObject();
            std::string const what = asset->name().toStdString();
            QImage const background = asset->binBackgroundTile();
            ASSERT_FALSE(background.isNull()) << what;
            QColor const expected = background.pixelColor(kBackgroundPoint);
            // Not the grid's own dark grey.
            EXPECT_GT(std::max({expected.red(), expected.green(), expected.blue()}), 40) << what;
            QColor const shown = item->view()->grab().toImage().pixelColor(kBackgroundPoint);
            EXPECT_TRUE(same(shown, expected)) << what << ": " << shown.name().toStdString();
            auto const [known, added] = kinds.emplace(std::pair(row, asset->type()), shown);
            if (!added)
                EXPECT_TRUE(same(known->second, shown)) << what << " differs from its kind";
        }
    }
    // Transitions, animations, video effects, clip speed, sound actions, audio effects and cursor
    // effects each have their own.
    namespace type = VtEditor::AssetType;
    std::set<QRgb> distinct;
    for (auto const& kind :
         {std::pair(2, type::videoTransition), std::pair(3, type::videoAction), std::pair(4, type::effect),
          std::pair(4, type::clipSpeed), std::pair(5, type::audioAction), std::pair(5, type::effect),
          std::pair(6, type::cursorEffect)}) {
        auto const found = kinds.find(kind);
        ASSERT_NE(found, kinds.end()) << kind.first << " " << kind.second;
        distinct.insert(found->second.rgb());
    }
    EXPECT_EQ(distinct.size(), 7u);

    // A clicked item shows the selected background, and the one before it its own again.
    for (int row : {2, 4}) {
        tileOnScreen(row, 0);
        VtEditor::DragDroppableCollectionView* grid = collection(row)->collectionView();
        clickTile(grid->itemAtIndex(0)->view());
        VtEditor::DragDroppableCollectionViewItem* item = grid->itemAtIndex(0);
        ASSERT_TRUE(item->isSelected());
        QColor const selected =
            item->representedObject()->binBackgroundTileSelected().pixelColor(kBackgroundPoint);
        EXPECT_TRUE(same(item->view()->grab().toImage().pixelColor(kBackgroundPoint), selected)) << row;
        EXPECT_FALSE(
            same(selected, item->representedObject()->binBackgroundTile().pixelColor(kBackgroundPoint)));
    }
}

TEST_F(AssetBinTilesAndPreviewsTest,
       EveryBuiltInPreviewIsThereAndEffectsMoviesPlayWithTheEffectOnThePicture) {
    std::vector<AssetPtr> all;
    for (auto const* list :
         {&loader->transitionDescriptors(), &loader->actionDescriptors(), &loader->videoEffectDescriptors(),
          &loader->audioEffectDescriptors(), &loader->cursorEffectDescriptors()})
        all.insert(all.end(), list->begin(), list->end());
    ASSERT_GT(all.size(), 30u);
    for (AssetPtr const& asset : all) {
        std::string const what = asset->name().toStdString();
        QVariant const preview = asset->previewObject();
        if (asset->previewType() == VtEditor::kAssetBinPreviewImageType) {
            QImage const picture = qvariant_cast<QImage>(preview);
            EXPECT_EQ(picture.size(), QSize(320, 200)) << what;
            continue;
        }
        std::string const path = preview.toString().toStdString();
        ASSERT_TRUE(std::filesystem::exists(path)) << what << ": " << path;
        VtRenderLib::QuicktimeMovie movie(path);
        VtRenderLib::QTTime const duration = movie.duration();
        EXPECT_NEAR(double(duration.timeValue) / duration.timeScale, 2.0, 0.05) << what;
    }

    // Effects' movies play in the pane: the render library's own Sepia browns the desktop's white window
    // in the middle of the picture, its Glow brightens it.
    int const videoFX = 4;
    tileOnScreen(videoFX, 0);
    VtEditor::DragDroppableCollectionView* grid = collection(videoFX)->collectionView();
    auto* pane = dynamic_cast<VtEditor::AssetBinVideoPreviewController*>(
        bin().previewController(VtEditor::kAssetBinPreviewVideoType));
    ASSERT_TRUE(pane);
    QWidget* view = pane->imageView();
    auto middle = [view] { return view->grab().toImage().pixelColor(view->width() / 2, view->height() / 2); };
    struct Case {
        QString name;
        std::function<bool(QColor const&)> shown;
    };
    for (Case const& c :
         {Case{"Sepia", [](QColor const& m) { return m.red() - m.blue() > 40 && m.red() >= m.green(); }},
          Case{"Glow", [](QColor const& m) { return m.red() > 220 && m.green() > 220 && m.blue() > 220; }}}) {
        std::size_t index = 0;
        while (grid->itemAtIndex(index) && grid->itemAtIndex(index)->representedObject()->name() != c.name)
            ++index;
        ASSERT_TRUE(grid->itemAtIndex(index)) << c.name.toStdString();
        clickTile(grid->itemAtIndex(index)->view());
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.shown(middle()); }, 10000))
            << c.name.toStdString() << ": " << middle().name().toStdString();
    }
}

} // namespace
