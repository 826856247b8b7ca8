/*
 * Makes both drag objects the same way: the preferences' action duration is turned into ticks of
 * the given project and passed on with the shared drag controller. The duration is read anew for
 * each drag object, so a changed preference counts from the next one on. A missing project or
 * missing preferences ends the call with an exception before a drag object exists.
 */
#include "editor/qt/assetBin/AutoframeAssetUtils.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/AutoframeDragObject.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/EditorObjectFactory.h"
#include "editor/core/factories/Preferences.h"
#include "editor/qt/assetBin/AssetBinUtil.h"

#include <stdexcept>

namespace VtEditor {

namespace {

long long autoframeAssetTicks(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    if (!project)
        throw std::invalid_argument("an automatic zoom and pan is dragged into a project");
    AbstractEditorObjectFactory* const factory = EditorObjectFactory::instance();
    Preferences* const preferences = factory ? factory->preferences() : nullptr;
    // A missing factory and a factory without preferences end alike, in an error type that tells
    // them apart from a missing project.
    if (!preferences)
        throw std::logic_error("no editor preferences for the length of an automatic zoom and pan");
    return AssetBinUtil::ticksForSeconds(*project, preferences->actionDuration());
}

} // namespace

std::shared_ptr<DragObject>
AutoframeAssetUtils::createAutoframeDragObject(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    long long const ticks = autoframeAssetTicks(project);
    return std::make_shared<AutoframeDragObject>(AssetBinUtil::dragController(), ticks, project);
}

std::shared_ptr<DragObject>
AutoframeAssetUtils::createAutoframeActionDragObject(std::shared_ptr<ZuMediaLib::ZuProject> const& project) {
    long long const ticks = autoframeAssetTicks(project);
    return std::make_shared<AutoframeActionDragObject>(AssetBinUtil::dragController(), ticks, project);
}

} // namespace VtEditor
