/*
 * Turns effect identifiers, project objects and lengths in seconds into what the asset bin needs
 * for previews, icons and drags. The effect methods share one constant table: effectImageName
 * searches it, and the path and icon methods build a file path or an image name from the result.
 * No state is kept between calls, but dragController needs an editor-object factory to be
 * installed first.
 */
#include "editor/cocoa/assetBin/AssetBinUtil.h"

#include "actionlib/ZuProject.h"
#include "editor/cocoa/documents/VeltranoProject.h"
#include "editor/cocoa/widgets/CocoaNamedImage.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "vtbase/platform/ResourceDirectory.h"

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

// The suffix has to bring its own slash, as the callers below do: "/Glow.mov" after "/opt/res"
// gives "/opt/res/Glow.mov".
QString AssetBinUtil::pathToResourcesAppending(QString const& suffix) {
    return QString::fromStdString(VtBase::platform::resourcesDirectory().string()) + suffix;
}

std::optional<QString> AssetBinUtil::effectImageName(std::string const& effectIdentifier) {
    QString const identifier = QString::fromStdString(effectIdentifier);
    // The first match in table order wins. The image name may differ from the identifier:
    // "peaklimiter" matches PeakLimiter and gives "Peak".
    for (auto const& [effect, image] : kEffectImageNames)
        if (identifier.compare(QLatin1String(effect), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(image);
    return std::nullopt;
}

QString AssetBinUtil::previewMoviePathForEffectWithId(std::string const& effectIdentifier) {
    // An unknown identifier becomes an empty name, so the path ends in "/.mov". Whether the file
    // exists is not checked.
    return pathToResourcesAppending("/" + effectImageName(effectIdentifier).value_or(QString()) + ".mov");
}

QString AssetBinUtil::previewImagePathForEffectWithId(std::string const& effectIdentifier) {
    return pathToResourcesAppending("/" + effectImageName(effectIdentifier).value_or(QString()) +
                                    "_Preview.png");
}

QImage AssetBinUtil::iconImageForEffectWithId(std::string const& effectIdentifier) {
    std::optional<QString> const name = effectImageName(effectIdentifier);
    // Returning here keeps an unknown identifier from being looked up under the bare name "icon".
    if (!name)
        return {};
    return namedImage("icon" + name->toStdString());
}

DragController* AssetBinUtil::dragController() {
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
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
    // Both parts of the rate are converted before the division, since dividing integers would cut
    // 30000/1001 to 29. At that rate 2 seconds are 59.94 ticks, which become 59.
    return static_cast<long long>(seconds * (double(rate.numerator()) / double(rate.denominator())));
}

} // namespace VtEditor
