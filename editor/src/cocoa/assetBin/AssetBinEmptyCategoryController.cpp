/*
 * Holds a blank widget through a QPointer, so the destructor deletes null when Qt has already
 * deleted it.
 */
#include "editor/cocoa/assetBin/AssetBinEmptyCategoryController.h"

#include <QWidget>

namespace VtEditor {

AssetBinEmptyCategoryController::AssetBinEmptyCategoryController() : m_view(new QWidget()) {}

AssetBinEmptyCategoryController::~AssetBinEmptyCategoryController() {
    delete m_view.data();
}

} // namespace VtEditor
