// What the asset bin's grid tests show: assets whose tiles are plain colours (so each tile is found
// by its pixels), and a delegate that records what the grid asks of it and answers as the test says.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"
#include "editor/qt/assetBin/DragDroppableBackgroundItemView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewDelegate.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"

#include <QColor>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <set>
#include <string>
#include <vector>

namespace VtEditorCocoaTest {

// Supplies grid tests with assets, an item view and a delegate whose effects can be read from
// pixels or plain vectors. A TileAsset hands out flat 8 x 8 images as its background tiles, and
// TextBarItemView lets its base class paint before it adds a bar in the item's text colour.
// RecordingDelegate names that view class by default, answers from its public fields and notes
// what it is called with. A test sets those fields before driving the grid and reads the vectors
// afterwards.
inline QImage filledImage(QColor colour, QSize size = QSize(8, 8)) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// An asset of plain-colour tiles; the selected tile is yellow for every asset.
class TileAsset : public VtEditor::AssetProtocol {
public:
    TileAsset(QString name, QColor tile, std::int32_t type = VtEditor::AssetType::effect)
        : m_name(std::move(name)), m_tile(tile), m_type(type) {}
    // An asset given this same colour would look alike selected and unselected, so tests need
    // other tile colours.
    static QColor selectedTile() { return QColor(250, 220, 0); }

    QString name() const override { return m_name; }
    QImage image() const override { return {}; }
    // An invalid QColor stands for an asset without tiles: this image and the selected one are
    // then both null.
    QImage binBackgroundTile() const override { return m_tile.isValid() ? filledImage(m_tile) : QImage(); }
    QImage binBackgroundTileSelected() const override {
        return m_tile.isValid() ? filledImage(selectedTile()) : QImage();
    }
    // Dragging in these tests is recorded by the delegate's preparePasteboard, which does not ask
    // the asset for a drag object.
    std::shared_ptr<VtEditor::DragObject> dragObjectFromProject(VtEditor::VeltranoProject*) override {
        return nullptr;
    }
    QString previewType() const override { return VtEditor::kAssetBinPreviewImageType; }
    QVariant previewObject() override { return {}; }
    bool canBeAppliedToMultipleTimeLineObjects() const override { return true; }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override { return "TileAsset " + m_name; }

private:
    QString m_name;
    QColor m_tile;
    std::int32_t m_type;
};

// An item view that paints its tile and, across its lower quarter, a bar in the item's text colour.
class TextBarItemView : public VtEditor::DragDroppableBackgroundItemView {
protected:
    void paintEvent(QPaintEvent* event) override {
        // The base paints first; in the other order its tile could cover the bar.
        DragDroppableBackgroundItemView::paintEvent(event);
        if (!item())
            return;
        QPainter painter(this);
        // Integer division rounds down: at height 50 the bar covers rows 37 to 48 and leaves row
        // 49 free, so sample its middle rather than its edge.
        painter.fillRect(QRect(0, height() * 3 / 4, width(), height() / 4), item()->textColor());
    }
};

// Records the grid's calls; answers only what `answered` lists.
class RecordingDelegate : public VtEditor::DragDroppableCollectionViewDelegate {
public:
    // This set changes only what answers() returns. The overrides below record a call whether or
    // not their operation is listed.
    std::set<Optional> answered{Optional::ItemClicked, Optional::ItemDoubleClicked};
    VtEditor::ItemViewClass viewClass = VtEditor::ItemViewClass::of<TextBarItemView>();
    // Assets are matched by address and not kept alive, so a refused asset must outlive its entry
    // here.
    std::set<VtEditor::AssetProtocol const*> refused;
    QStringList types;
    Qt::DropAction operation = Qt::CopyAction;
    bool takesDrops = true;
    int threshold = 5;

    std::vector<std::string> calls;
    std::vector<VtEditor::AssetPtr> clicked;
    std::vector<VtEditor::AssetPtr> doubleClicked;
    std::vector<VtEditor::AssetPtr> dragged;
    std::vector<std::vector<VtEditor::AssetPtr>> removed;
    std::vector<int> keys;
    int dropsAsked = 0;

    VtEditor::ItemViewClass itemViewClass() const override { return viewClass; }
    // The mime data is passed by value and dies with the call; just the item's asset is kept.
    void preparePasteboard(std::unique_ptr<QMimeData>, VtEditor::DragDroppableCollectionViewItem* item,
                           VtEditor::DragDroppableCollectionView*) override {
        calls.push_back("preparePasteboard");
        dragged.push_back(item->representedObject());
    }
    Qt::DropAction dragOperationForDraggingPasteboard(QMimeData const&) override {
        // Counted apart from `calls`, so repeated questions during one drag do not clutter the
        // order recorded there.
        ++dropsAsked;
        return operation;
    }
    bool performDropOperation(QDropEvent&) override {
        calls.push_back("performDropOperation");
        return takesDrops;
    }
    bool answers(Optional operation) const override { return answered.count(operation) > 0; }
    QStringList draggedTypesToRegister() const override { return types; }
    // One entry per call: removing three assets together gives one vector of three, not three
    // vectors of one.
    void removeItems(std::vector<VtEditor::AssetPtr> const& objects) override { removed.push_back(objects); }
    bool shouldSelectItem(VtEditor::AssetPtr const& object) override { return !refused.count(object.get()); }
    void itemClicked(VtEditor::AssetPtr const& object) override {
        calls.push_back("itemClicked");
        clicked.push_back(object);
    }
    void itemDoubleClicked(VtEditor::AssetPtr const& object) override {
        calls.push_back("itemDoubleClicked");
        doubleClicked.push_back(object);
    }
    void keyDown(QKeyEvent* event, VtEditor::DragDroppableCollectionView*) override {
        // Keeps the key code rather than the event, which is valid only during the call.
        keys.push_back(event->key());
    }
    int dragThreshold() const override { return threshold; }
};

} // namespace VtEditorCocoaTest
