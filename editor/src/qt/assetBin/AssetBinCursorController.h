// The asset bin's cursor effects: the collection's grid of cursor-effect tiles in name order, above
// it a row of three tabs that shows the plain cursor effects, the left-click or the right-click
// effects (the descriptors' cursor type 0, 1 or 2). Made and owned by the asset bin. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetBinCollectionController.h"

#include <QPointer>

class QTabBar;

namespace VtEditor {

class AssetBinCursorController : public AssetBinCollectionBase {
public:
    AssetBinCursorController(AssetBinController* parent, std::vector<AssetPtr> contents);

    int cursorType() const { return m_cursorType; }
    // Filters the grid at once.
    void setCursorType(int cursorType);
    QString predicateString() const;
    void refresh();
    QTabBar* tabMatrix() const { return m_tabMatrix.data(); }
    void showTutorials() override;

private:
    QPointer<QTabBar> m_tabMatrix;
    int m_cursorType = 0;
};

} // namespace VtEditor
