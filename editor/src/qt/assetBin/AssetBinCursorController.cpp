/*
 * Shows a grid of cursor effects filtered by the tab picked above it. A tab change and a direct
 * call both go through setCursorType, which stores the type and has refresh install a matching
 * filter and move the tab row to it. Tab, stored type and filter thus stay in step.
 */
#include "editor/qt/assetBin/AssetBinCursorController.h"

#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"

#include <QMenu>
#include <QTabBar>

namespace VtEditor {

AssetBinCursorController::AssetBinCursorController(AssetBinController* parent, std::vector<AssetPtr> contents)
    : AssetBinCollectionBase(parent, std::move(contents)) {
    QStringList titles;
    for (char const* title : {"Cursor", "Left Click", "Right Click"})
        titles << QString::fromStdString(Localizer::localizeString(title, "AssetBinController"));
    QTabBar* const tabs = makeKindTabs(titles);
    m_tabMatrix = tabs;
    m_assetsController.setClearsFilterPredicateOnInsertion(false);
    m_assetsController.setSelectsInsertedObjects(false);
    setUpView(tabs);
    m_assetsController.setSortOrdering(
        [](AssetProtocol const& a, AssetProtocol const& b) { return a.name() < b.name(); });
    // refresh reads m_tabMatrix, so that is set before this call.
    setCursorType(0);
    QObject::connect(tabs, &QTabBar::currentChanged, tabs, [this](int index) { setCursorType(index); });
    m_menu->addAction(QString::fromStdString(Localizer::localizeString("Cursor FX", "")) + " " +
                          QString::fromStdString(Localizer::localizeString("Tutorials", "")),
                      [this] { showTutorials(); });
}

void AssetBinCursorController::setCursorType(int cursorType) {
    m_cursorType = cursorType;
    refresh();
}

QString AssetBinCursorController::predicateString() const {
    return QString("(cursorType == %1) ").arg(m_cursorType);
}

void AssetBinCursorController::refresh() {
    // A cursor descriptor's cursor type is its asset type counted from the plain cursor effects.
    int const wanted = m_cursorType;
    // The lambda holds its own copy of the type, so a new type needs a new filter. With type 2, an
    // asset whose type is cursorEffect + 2 stays in the grid.
    m_assetsController.setFilterPredicate(
        [wanted](AssetProtocol const& asset) { return asset.type() - AssetType::cursorEffect == wanted; });
    // Moving the tab emits currentChanged, which runs setCursorType and refresh once more; that
    // inner pass finds the index equal and ends the loop.
    if (m_tabMatrix && m_tabMatrix->currentIndex() != wanted)
        m_tabMatrix->setCurrentIndex(wanted);
}

void AssetBinCursorController::showTutorials() {
    showHelpForTag(UserAssistanceManager::cursorFXTag());
}

} // namespace VtEditor
