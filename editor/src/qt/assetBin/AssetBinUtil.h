// What the asset bin's descriptors take from the application's resources: paths of preview movies and
// pictures inside the resources folder, effect icons among the named images, and the lengths of
// dragged assets in a project's ticks; and the drag of an asset out of a collection's grid.
// Main thread only.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QMimeData;
class QWidget;

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class AssetBinController;
class DragController;
class DragDroppableCollectionView;
class DragDroppableCollectionViewItem;
class VeltranoProject;

class AssetBinUtil {
public:
    AssetBinUtil() = delete;

    // The resources folder's path with the text appended as it is (no separator added).
    static QString pathToResourcesAppending(QString const& suffix);
    // The name of an effect's pictures and movies, for an identifier of the effect library (compared
    // without regard to case); empty for any other identifier.
    static std::optional<QString> effectImageName(std::string const& effectIdentifier);
    // "<resources>/<image name>.mov", and "<resources>/<image name>_Preview.png"; an identifier
    // without image name gives a path that names no resource.
    static QString previewMoviePathForEffectWithId(std::string const& effectIdentifier);
    static QString previewImagePathForEffectWithId(std::string const& effectIdentifier);
    // The named image "icon<image name>"; null without one.
    static QImage iconImageForEffectWithId(std::string const& effectIdentifier);

    // The drag controller of the process's editor-object factory; throws std::logic_error without one.
    static DragController* dragController();
    // The project of the project object; throws std::invalid_argument without one.
    static std::shared_ptr<ZuMediaLib::ZuProject> projectOf(VeltranoProject* project);
    // A length in seconds as whole ticks of the project's edit rate, truncated toward zero.
    static long long ticksForSeconds(ZuMediaLib::ZuProject const& project, double seconds);

    // --- dragging an item out of a grid ------------------------------------------------------------
    // The item's asset is dragged from the grid with a half-transparent picture of its tile centred on
    // the pointer, until the user lets go; the asset bin starts and ends the core drag. An asset that
    // cannot make its drag object is logged and not dragged.
    static void preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                  DragDroppableCollectionViewItem* item, DragDroppableCollectionView* view,
                                  AssetBinController* parent);
    // The same with the given picture; `additionalTypes` are declared with the core drag's type and
    // `fill` then puts their data on the pasteboard.
    static void preparePasteboard(std::unique_ptr<QMimeData> pasteboard,
                                  DragDroppableCollectionViewItem* item, DragDroppableCollectionView* view,
                                  AssetBinController* parent, QImage const& image,
                                  QStringList const& additionalTypes = QStringList(),
                                  std::function<void(QMimeData&)> const& fill = {});
    // The view as it shows now, at half opacity.
    static QImage halfTransparentSnapshot(QWidget& view);
};

} // namespace VtEditor
