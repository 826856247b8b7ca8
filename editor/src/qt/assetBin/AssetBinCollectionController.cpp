#include "editor/qt/assetBin/AssetBinCollectionController.h"

#include "editor/core/userassistance/UserAssistanceManager.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/assetBin/DragDroppableBackgroundItemView.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/assetBin/DragDroppableItemView.h"
#include "vtlog/Log.h"

#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

namespace VtEditor {

namespace {

// A tile: the icon in its upper part, the name along its bottom.
constexpr int collectionTileWidth = 100;
constexpr int collectionTileHeight = 90;
constexpr int collectionIconSize = 48;

// A tile's icon: its asset's picture, fitted into the icon's square and centred. The picture (an
// annotation's is drawn from its file) is made when the icon is first painted, so that the tiles of
// a category not shown, or scrolled out of the grid's view, cost nothing until they show.
class TileIcon final : public QWidget {
public:
    explicit TileIcon(DragDroppableItemView& tile) : QWidget(&tile), m_tile(tile) {}

    // The tile's asset, selection or colour changed: the picture is made again when next painted.
    void pictureChanged() {
        m_current = false;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!m_current) {
            m_shown = picture();
            m_current = true;
        }
        if (m_shown.isNull())
            return;
        QPainter painter(this);
        style()->drawItemPixmap(&painter, rect(), Qt::AlignCenter, m_shown);
    }

private:
    // Scaled to the icon's size in the screen's pixels, so that a screen of two pixels to a point
    // shows the drawing at twice the size sharp.
    QPixmap picture() const {
        DragDroppableCollectionViewItem const* const item = m_tile.item();
        AssetProtocol const* const asset = item ? item->representedObject().get() : nullptr;
        QImage const image = asset ? asset->image() : QImage();
        if (image.isNull())
            return {};
        qreal const ratio = devicePixelRatioF();
        int const pixels = qRound(collectionIconSize * ratio);
        QPixmap shown =
            QPixmap::fromImage(image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        shown.setDevicePixelRatio(ratio);
        return shown;
    }

    DragDroppableItemView& m_tile;
    QPixmap m_shown;
    bool m_current = false;
};

} // namespace

// --- what the collections share

AssetBinCollectionBase::AssetBinCollectionBase(AssetBinController* parent, std::vector<AssetPtr> contents)
    : m_parent(parent), m_contents(std::move(contents)) {}

AssetBinCollectionBase::~AssetBinCollectionBase() {
    if (m_parent)
        VtLog::error("An asset-bin collection released before its cleanup: Nil==m_parent");
    m_assetsController.setAssetHandler(nullptr);
    if (m_collectionView)
        m_collectionView->setContentController(nullptr);
    delete m_menu.data();
    delete m_view.data();
}

void AssetBinCollectionBase::setUpView(QWidget* topBar) {
    auto* view = new QWidget();
    m_view = view;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (topBar)
        layout->addWidget(topBar);
    auto* scroll = new QScrollArea(view);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = scroll->palette();
    palette.setColor(QPalette::Window, QColor(20, 20, 20));
    scroll->setPalette(palette);
    scroll->viewport()->setPalette(palette);
    auto* grid = new DragDroppableCollectionView();
    m_collectionView = grid;
    grid->setItemSize(QSize(collectionTileWidth, collectionTileHeight));
    grid->setBackgroundColor(QColor(20, 20, 20));
    grid->setDragDelegate(this);
    grid->setContentController(&m_assetsController);
    scroll->setWidget(grid);
    layout->addWidget(scroll, 1);
    m_menu = new QMenu();
    grid->setMenu(m_menu);
    m_assetsController.setAssetHandler(m_parent);
    m_assetsController.setContent(m_contents);
}

QTabBar* AssetBinCollectionBase::makeKindTabs(QStringList const& titles) {
    auto* tabs = new QTabBar();
    for (QString const& title : titles)
        tabs->addTab(title);
    tabs->setExpanding(true);
    // The style's own tabs take the dark ground for their face and keep their dark titles, and their
    // padding cuts six titles short at the bin's width.
    tabs->setStyleSheet(
        QStringLiteral("QTabBar { background: rgb(30, 30, 30); }"
                       "QTabBar::tab { color: rgb(225, 225, 225); background: rgb(48, 48, 48); border: none;"
                       " padding: 4px 5px; margin-right: 1px; }"
                       "QTabBar::tab:hover { background: rgb(62, 62, 62); }"
                       "QTabBar::tab:selected { color: white; background: rgb(80, 80, 80); }"));
    // The titles' font is the bar's own: a font of the style sheet would measure the tabs in one size
    // and draw them in another.
    QFont font = tabs->font();
    font.setPixelSize(11);
    tabs->setFont(font);
    // A bin narrower than the titles still reaches every tab: the titles shrink instead of scrolling.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideRight);
    tabs->setDrawBase(false);
    tabs->setFocusPolicy(Qt::NoFocus);
    return tabs;
}

QWidget* AssetBinCollectionBase::view() {
    return m_view.data();
}

std::vector<AssetPtr> AssetBinCollectionBase::selectedAssets() const {
    return m_assetsController.selectedObjects();
}

QMenu* AssetBinCollectionBase::contextMenu() {
    return m_menu.data();
}

void AssetBinCollectionBase::deselectAll() {
    m_assetsController.setSelectionIndexes({});
}

void AssetBinCollectionBase::deselectIfNotApplicableToTimeline() {
    std::vector<AssetPtr> const selected = selectedAssets();
    if (!selected.empty() && !selected.back()->canBeAppliedToMultipleTimeLineObjects())
        deselectAll();
}

void AssetBinCollectionBase::cleanup() {
    m_parent = nullptr;
    m_assetsController.setAssetHandler(nullptr);
    m_assetsController.setContent({});
}

void AssetBinCollectionBase::showHelpForTag(std::string const& tag) {
    UserAssistanceManager::showHelpWithTag(tag);
}

bool AssetBinCollectionBase::answers(Optional operation) const {
    return operation == Optional::ItemClicked || operation == Optional::DraggedTypesToRegister;
}

void AssetBinCollectionBase::itemClicked(Asset const&) {
    if (m_parent)
        m_parent->assetsSelected(selectedAssets());
}

ItemViewClass AssetBinCollectionBase::itemViewClass() const {
    return {std::type_index(typeid(DragDroppableBackgroundItemView)), [] {
                auto* view = new DragDroppableBackgroundItemView();
                setUpItemView(*view);
                return view;
            }};
}

void AssetBinCollectionBase::setUpItemView(DragDroppableItemView& view) {
    auto* icon = new TileIcon(view);
    icon->setGeometry((collectionTileWidth - collectionIconSize) / 2, 8, collectionIconSize,
                      collectionIconSize);
    auto* name = new QLabel(&view);
    // Room for two lines: a long name wraps instead of losing both its ends.
    name->setGeometry(2, collectionTileHeight - 26, collectionTileWidth - 4, 26);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    name->setWordWrap(true);
    QFont font = name->font();
    font.setPixelSize(10);
    name->setFont(font);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    view.setItemChangedHandler([icon, name](DragDroppableItemView& tile) {
        DragDroppableCollectionViewItem const* const item = tile.item();
        AssetProtocol const* const asset = item ? item->representedObject().get() : nullptr;
        icon->pictureChanged();
        name->setText(asset ? asset->name() : QString());
        QPalette palette = name->palette();
        palette.setColor(QPalette::WindowText,
                         item ? item->textColor() : DragDroppableCollectionViewItem::defaultTextColor());
        name->setPalette(palette);
        tile.setToolTip(asset ? asset->name() : QString());
    });
}

QStringList AssetBinCollectionBase::draggedTypesToRegister() const {
    // Files from the file manager and pictures in any image type Qt reads (Qt names them all with its
    // own image type); the window system promises no files here.
    return {QStringLiteral("text/uri-list"), QStringLiteral("application/x-qt-image")};
}

void AssetBinCollectionBase::preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                               DragDroppableCollectionViewItem* item,
                                               DragDroppableCollectionView* view) {
    if (m_parent)
        AssetBinUtil::preparePasteboard(std::move(pasteboard), item, view, m_parent);
}

Qt::DropAction AssetBinCollectionBase::dragOperationForDraggingPasteboard(QMimeData const&) {
    // Files are dropped into the project's media.
    if (m_parent)
        m_parent->showMedia();
    return Qt::IgnoreAction;
}

bool AssetBinCollectionBase::performDropOperation(QDropEvent&) {
    return false;
}

// --- transitions, animations, video and audio effects

AssetBinCollectionController::AssetBinCollectionController(AssetBinController* parent,
                                                           std::vector<AssetPtr> contents,
                                                           QString const& helpMenuTitlePrefix,
                                                           std::string helpTag)
    : AssetBinCollectionBase(parent, std::move(contents)),
      m_helpMenuTitle(helpMenuTitlePrefix + " " +
                      QString::fromStdString(Localizer::localizeString("Tutorials", ""))),
      m_helpTag(std::move(helpTag)) {
    setUpView(nullptr);
    // Grouped by kind, then in name order.
    m_assetsController.setSortOrdering([](AssetProtocol const& a, AssetProtocol const& b) {
        if (a.type() != b.type())
            return a.type() < b.type();
        return a.name() < b.name();
    });
    m_menu->addAction(m_helpMenuTitle, [this] { showTutorials(); });
}

void AssetBinCollectionController::showTutorials() {
    showHelpForTag(m_helpTag);
}

} // namespace VtEditor
