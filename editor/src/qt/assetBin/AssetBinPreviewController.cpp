/*
 * Shows the selected asset or assets in a pane and turns a mouse drag in the image pane into a
 * drag of the asset. setAsset fetches the asset's preview object and passes it to the virtual
 * setPreviewObject; the image pane keeps the picture from it and repaints. A drag goes the other
 * way, from the widget through dragImage to the drag controller. The multiple-selection pane
 * bypasses this path: it keeps its own list and shows a count.
 */
#include "editor/qt/assetBin/AssetBinPreviewController.h"

#include "editor/core/util/Localizer.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace VtEditor {

namespace {

// The image pane: the picture fitted and centred; a drag from it drags the shown asset.
class AssetBinImagePreviewView : public QWidget {
public:
    explicit AssetBinImagePreviewView(AssetBinImagePreviewController& controller)
        : m_controller(controller) {}
    QPointer<QMenu> menu;

protected:
    void paintEvent(QPaintEvent*) override {
        AssetBinImagePreviewController::paintFitted(*this, m_controller.image());
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_press = event->position().toPoint();
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!m_pressed ||
            (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
            return;
        // Cleared before the drag runs, since the release that ends the drag may not reach this
        // widget; a later move would otherwise start a second drag.
        m_pressed = false;
        // A half-size picture, centred in the pane.
        QSize const half(std::max(1, width() / 2), std::max(1, height() / 2));
        // The bounds are in points and scaled() works in pixels, hence the ratio. A 400 by 300
        // pane with a ratio 2 picture gives bounds of 200 by 150 points, or 400 by 300 pixels.
        QImage const image = m_controller.image().isNull()
                                 ? QImage()
                                 : m_controller.image().scaled(half * m_controller.image().devicePixelRatio(),
                                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A quarter in from the left and top is where a centred half-size box begins: (100, 75) in
        // a 400 by 300 pane.
        m_controller.dragImage(image, this, QPoint(width() / 4, height() / 4));
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (menu)
            menu->popup(event->globalPos());
    }

private:
    AssetBinImagePreviewController& m_controller;
    QPoint m_press;
    bool m_pressed = false;
};

} // namespace

// --- the base pane

AssetBinPreviewController::AssetBinPreviewController() = default;

// The image pane's widget holds a reference to its controller, so it must not outlive it. The
// QPointer is null when a Qt parent has already deleted the widget.
AssetBinPreviewController::~AssetBinPreviewController() {
    delete m_view.data();
}

// The old view is deleted first, so the new one must be a different widget.
void AssetBinPreviewController::setView(QWidget* view) {
    delete m_view.data();
    m_view = view;
}

void AssetBinPreviewController::setAsset(AssetPtr asset) {
    // Compares pointers: setting the same asset again does not fetch its preview object anew. A
    // picture that changes later has to come in through setPreviewObject.
    if (asset == m_asset)
        return;
    m_asset = std::move(asset);
    // Without an asset an invalid QVariant is passed, which makes the image pane drop its old
    // picture.
    setPreviewObject(m_asset ? m_asset->previewObject() : QVariant());
}

std::vector<AssetPtr> AssetBinPreviewController::assets() const {
    return m_asset ? std::vector<AssetPtr>{m_asset} : std::vector<AssetPtr>{};
}

void AssetBinPreviewController::setAssets(std::vector<AssetPtr> const& assets) {
    setAsset(assets.empty() ? nullptr : assets.back());
}

void AssetBinPreviewController::setPreviewObject(QVariant const&) {}

void AssetBinPreviewController::setContextMenu(QMenu*) {}

void AssetBinPreviewController::dragImage(QImage const& image, QWidget* view, QPoint const& point) {
    if (m_asset && m_dragController)
        m_dragController->dragAsset(m_asset, image, view, point);
}

// --- the image pane

AssetBinImagePreviewController::AssetBinImagePreviewController() {
    setView(new AssetBinImagePreviewView(*this));
}

void AssetBinImagePreviewController::setPreviewObject(QVariant const& object) {
    // canConvert alone would also accept a QPixmap, which Qt can convert; the type check admits a
    // QImage and nothing else.
    m_image = object.canConvert<QImage>() && object.typeId() == QMetaType::QImage ? object.value<QImage>()
                                                                                  : QImage();
    if (view())
        view()->update();
}

void AssetBinImagePreviewController::setContextMenu(QMenu* menu) {
    // The cast relies on the constructor having set a view of this type; setView must not put
    // another kind of widget here.
    if (auto* pane = static_cast<AssetBinImagePreviewView*>(view()))
        pane->menu = menu;
}

// The tighter side sets the scale. 1600 by 800 in a 400 by 300 box has ratio 2 against 1.33, so
// the width decides: scale 0.25, giving 400 by 200. A 100 by 50 image would get scale 4, is capped
// at 1 and keeps its size.
QSize AssetBinImagePreviewController::fittedSize(QSize const& image, QSize const& box) {
    if (image.isEmpty() || box.isEmpty())
        return {};
    double const w = image.width();
    double const h = image.height();
    double scale = w / h > double(box.width()) / box.height() ? box.width() / w : box.height() / h;
    scale = std::min(scale, 1.0);
    return {static_cast<int>(w * scale), static_cast<int>(h * scale)};
}

void AssetBinImagePreviewController::paintFitted(QWidget& view, QImage const& image) {
    if (image.isNull())
        return;
    // In points: a picture made at the screen's pixels is not shown larger for it.
    QSize const shown = fittedSize(image.deviceIndependentSize().toSize(), view.size());
    // An 800 by 600 picture with ratio 2 counts as 400 by 300 and stands at (50, 50) in a 500 by
    // 400 view.
    QRect const target(QPoint((view.width() - shown.width()) / 2, (view.height() - shown.height()) / 2),
                       shown);
    QPainter painter(&view);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
}

// --- the multiple-selection pane

AssetBinMultipleSelectionPreviewController::AssetBinMultipleSelectionPreviewController() {
    auto* pane = new QWidget();
    auto* layout = new QVBoxLayout(pane);
    m_label = new QLabel(pane);
    m_label->setAlignment(Qt::AlignCenter);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    layout->addWidget(m_label);
    setView(pane);
}

// Does not call setAsset, so asset() is not changed here. The list is stored before the text is
// made because the count is read from it.
void AssetBinMultipleSelectionPreviewController::setAssets(std::vector<AssetPtr> const& assets) {
    m_assets = assets;
    m_label->setText(
        QString::fromStdString(Localizer::localizeString("%1 items selected", "AssetBinController"))
            .arg(numberOfItemsSelected()));
}

} // namespace VtEditor
