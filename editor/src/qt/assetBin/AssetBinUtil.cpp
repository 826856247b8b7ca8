/*
 * Maps effect identifiers to resource names and paths, converts seconds to project ticks, and runs
 * the drag of a grid item from start to end. The effect lookups go through effectImageName and the
 * constant table above it; the path builders and the icon lookup differ in what they do when it
 * finds nothing. The shorter preparePasteboard takes a faded snapshot of the tile and passes it to
 * the longer one. That one fills the mime data through the asset bin controller, waits in
 * QDrag::exec until the drop or cancel, and then tells the controller that the drag is over.
 */
#include "editor/qt/assetBin/AssetBinUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/qt/assetBin/AssetBinController.h"
#include "editor/qt/assetBin/DragDroppableCollectionView.h"
#include "editor/qt/assetBin/DragDroppableCollectionViewItem.h"
#include "editor/qt/assetBin/DragDroppableItemView.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <stdexcept>
#include <utility>

namespace VtEditor {

namespace {

// Effect identifiers and the names of their pictures and movies.
std::pair<char const*, char const*> const kEffectImageNames[] = {
    {"DropShadow", "DropShadow"},
    {"Reflection", "Reflection"},
    {"FrontMostWindowHighlight", "WindowSpotlight"},
    {"ColorAdjustment", "ColorAdjustment"},
    {"Colorize", "Colorize"},
    {"Glow", "Glow"},
    {"FrameEffect", "DeviceFrame"},
    {"Sepia", "Sepia"},
    {"Pitch", "Pitch"},
    {"NoiseReduction", "NoiseReduction"},
    {"DynamicsProcessor", "DynamicsProcessor"},
    {"Declicker", "Declicker"},
    {"Declipper", "Declipper"},
    {"PeakLimiter", "Peak"},
    {"MatrixReverb", "Reverb"},
    {"Captions", "Captions"},
    {"CursorHilight", "CursorFXHighlight"},
    {"CursorSpotlight", "CursorFXSpotlight"},
    {"CursorMagnify", "CursorFXMagnify"},
    {"LeftClickRings", "LeftClickRings"},
    {"RightClickRings", "RightClickRings"},
    {"LeftClickRipple", "LeftClickRipple"},
    {"RightClickRipple", "RightClickRipple"},
    {"LeftClickWarp", "LeftClickWarp"},
    {"RightClickWarp", "RightClickWarp"},
    {"LeftClickScope", "LeftClickScope"},
    {"RightClickScope", "RightClickScope"},
    {"LeftClickTarget", "LeftClickTarget"},
    {"RightClickTarget", "RightClickTarget"},
    {"ClipSpeedEffectName", "ClipSpeed"},
    {"ChromaKey", "RemoveAColor"},
};

} // namespace

QString AssetBinUtil::pathToResourcesAppending(QString const& suffix) {
    return QString::fromStdString(VtBase::platform::resourcesDirectory().string()) + suffix;
}

std::optional<QString> AssetBinUtil::effectImageName(std::string const& effectIdentifier) {
    QString const identifier = QString::fromStdString(effectIdentifier);
    // A linear scan in table order. The image name can differ from the identifier: "peaklimiter"
    // matches "PeakLimiter" and gives "Peak", so callers must build file names from the result and
    // not from the identifier.
    for (auto const& [effect, image] : kEffectImageNames)
        if (identifier.compare(QLatin1String(effect), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(image);
    return std::nullopt;
}

QString AssetBinUtil::previewMoviePathForEffectWithId(std::string const& effectIdentifier) {
    // An unknown identifier counts as an empty name here, so the result is "<resources>/.mov" and
    // not an empty string. A caller that needs to know whether the effect is known has to ask
    // effectImageName.
    return pathToResourcesAppending("/" + effectImageName(effectIdentifier).value_or(QString()) + ".mov");
}

QString AssetBinUtil::previewImagePathForEffectWithId(std::string const& effectIdentifier) {
    return pathToResourcesAppending("/" + effectImageName(effectIdentifier).value_or(QString()) +
                                    "_Preview.png");
}

QImage AssetBinUtil::iconImageForEffectWithId(std::string const& effectIdentifier) {
    std::optional<QString> const name = effectImageName(effectIdentifier);
    // Unlike the path builders, this stops at an unknown identifier, so the bare name "icon" is
    // never looked up.
    if (!name)
        return {};
    return namedImageForScreens("icon" + name->toStdString());
}

DragController* AssetBinUtil::dragController() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    // A missing factory throws instead of giving a null controller, so callers need no null check
    // for that case.
    if (!factory)
        throw std::logic_error("no editor-object factory is installed for the drag");
    return factory->dragController();
}

std::shared_ptr<ZuMediaLib::ZuProject> AssetBinUtil::projectOf(VeltranoProject* project) {
    if (!project)
        throw std::invalid_argument("an asset is dragged into a project");
    return project->project();
}

long long AssetBinUtil::ticksForSeconds(ZuMediaLib::ZuProject const& project, double seconds) {
    auto const rate = project.editRate();
    // Both parts of the rate become double before the division, so a fractional rate keeps its
    // fraction. At 30000/1001, 2 seconds give 59.94 and so 59 ticks; the cast drops the rest and
    // does not round.
    return static_cast<long long>(seconds * (double(rate.numerator()) / double(rate.denominator())));
}

// --- dragging an item out of a grid

void AssetBinUtil::preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                     DragDroppableCollectionViewItem* item, DragDroppableCollectionView* view,
                                     AssetBinController* parent) {
    // A null item or an item without a view gives a null image. The call still goes on, because
    // the other overload does the argument checks and can drag without a picture.
    DragDroppableItemView* const tile = item ? item->view() : nullptr;
    QImage const image = tile ? halfTransparentSnapshot(*tile) : QImage();
    preparePasteboard(std::move(pasteboard), item, view, parent, image);
}

void AssetBinUtil::preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                     DragDroppableCollectionViewItem* item, DragDroppableCollectionView* view,
                                     AssetBinController* parent, QImage const& image,
                                     QStringList const& additionalTypes,
                                     std::function<void(QMimeData&)> const& fill) {
    // On an early return the unique_ptr frees the mime data, so the caller has nothing to clean
    // up.
    if (!pasteboard || !item || !item->representedObject() || !view || !parent)
        return;
    try {
        // The controller writes the asset first and fill comes after it, so fill finds the core
        // data already in place. An exception from either is logged and ends the call before a
        // QDrag exists, so neither exec nor endDrag is reached.
        parent->copyDraggableAsset(item->representedObject(), *pasteboard, additionalTypes);
        if (fill)
            fill(*pasteboard);
    } catch (std::exception const& failure) {
        VtLog::error("Unable to drag ", item->representedObject()->description().toStdString(), ": ",
                     failure.what());
        return;
    }
    // The view is the drag's parent, and exec runs an event loop in which the view can be
    // destroyed together with its children. The QPointer turns null then, which is why it is
    // tested before deleteLater.
    QPointer<QDrag> drag = new QDrag(view);
    // QDrag takes ownership of the mime data, hence release(); keeping it in the unique_ptr as
    // well would delete it twice.
    drag->setMimeData(pasteboard.release());
    if (!image.isNull()) {
        // Centred on the pointer.
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // Both actions are offered, with copy as the default. The result is not used: endDrag follows
    // whether the asset was dropped or the drag was cancelled.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    if (drag)
        drag->deleteLater();
    parent->endDrag();
}

QImage AssetBinUtil::halfTransparentSnapshot(QWidget& view) {
    QImage const snapshot = view.grab().toImage();
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    // Drawn at opacity 0.5 over full transparency, an opaque pixel ends with about half alpha, and
    // transparent parts of the view stay transparent.
    QImage faded(snapshot.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(0.5);
    painter.drawImage(QPoint(0, 0), snapshot);
    return faded;
}

} // namespace VtEditor
