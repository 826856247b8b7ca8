// What the asset bin's descriptors take from the application's resources: paths of preview movies and
// pictures inside the resources folder, effect icons among the named images, and the lengths of
// dragged assets in a project's ticks. Main thread only.
#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <optional>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class DragController;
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
};

} // namespace VtEditor
