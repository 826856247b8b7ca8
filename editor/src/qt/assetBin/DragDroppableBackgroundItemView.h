// An item view that paints its asset's background tile over its whole bounds, the selected tile
// while its item is selected, and nothing else; its category adds the icon and the name on top.
// Main thread only.
#pragma once

#include "editor/qt/assetBin/DragDroppableItemView.h"

namespace VtEditor {

class DragDroppableBackgroundItemView : public DragDroppableItemView {
public:
    explicit DragDroppableBackgroundItemView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VtEditor
