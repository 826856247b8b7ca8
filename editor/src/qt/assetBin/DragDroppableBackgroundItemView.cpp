/*
 * Asks the asset for the tile that fits the item's selection state at each paint and stretches it
 * over the view. Nothing about the tile is stored, so a repaint is enough to show a changed
 * selection. Without an item, an asset or a tile the view stays unpainted.
 */
#include "editor/qt/assetBin/DragDroppableBackgroundItemView.h"

#include "editor/qt/assetBin/AssetProtocol.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"

#include <QPainter>

namespace VtEditor {

DragDroppableBackgroundItemView::DragDroppableBackgroundItemView(QWidget* parent)
    : DragDroppableItemView(parent) {}

void DragDroppableBackgroundItemView::paintEvent(QPaintEvent*) {
    DragDroppableCollectionViewItem const* const shown = item();
    if (!shown || !shown->representedObject())
        return;
    AssetProtocol const& asset = *shown->representedObject();
    QImage const tile = shown->isSelected() ? asset.binBackgroundTileSelected() : asset.binBackgroundTile();
    if (tile.isNull())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The whole tile is mapped onto the whole view, so its proportions follow the view's and not
    // the picture's.
    painter.drawImage(QRectF(rect()), tile, QRectF(tile.rect()));
}

} // namespace VtEditor
