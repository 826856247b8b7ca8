/*
 * Builds the action entries of the asset bin and turns one into a drag object when it is dragged
 * out. Entries come either from two static tables, whose rows carry a function that fills in the
 * parameter ranges, or from a property list read through ActionList. Both routes end in make by
 * way of initVideoAction or initAudioAction, which fix the type. That stored type later decides
 * the background tile, the form of the preview and which of the project's bins a drag is given.
 */
#include "editor/qt/assetBin/ActionDescriptor.h"

#include "actionlib/ActionDescription.h"
#include "actionlib/Modifier.h"
#include "actionlib/Transform.h"
#include "actionlib/ZuProject.h"
#include "editor/core/dragndrop/ActionDragObject.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/ActionList.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/util/LocalizedText.h"
#include "editor/qt/widgets/CocoaNamedImage.h"

#include <QFile>

namespace VtEditor {

namespace {

using Range = ZuMediaLib::ActionDescription::RangeDescription;

// One table row. The two text fields are lookup keys, localized only when a descriptor is built,
// and previewSuffix is appended to the resources path. The describe member is a plain function
// pointer, so a row's lambda cannot capture anything.
struct BuiltInAction {
    char const* nameKey;
    char const* toolTipKey;
    char const* icon;
    char const* previewSuffix;
    void (*describe)(ZuMediaLib::ActionDescription&);
};

// Rows are turned into descriptors in this order, so moving a row moves its action in the returned
// list. Previews here are movies, because previewObject hands a video action's preview on as a
// path.
BuiltInAction const kBuiltInVideoActions[] = {
    {"Restore", "Restore the original rotation, scale, and opacity for a video or image.", "iconRestore",
     "/Restore.mov",
     [](ZuMediaLib::ActionDescription& d) {
         for (char const* parameter : {"scale0", "scale1", "opacity"})
             d.addParameterRange(
                 Range(parameter, ZuMediaLib::RestoreModifier(), ZuMediaLib::SetTransform(), 1.0));
         // Rotation and translation are offsets, so their neutral value is 0.0, whereas the scale
         // and opacity factors above are neutral at 1.0.
         for (char const* parameter :
              {"rotation0", "rotation1", "rotation2", "translation0", "translation1", "translation2"})
             d.addParameterRange(
                 Range(parameter, ZuMediaLib::RestoreModifier(), ZuMediaLib::SetTransform(), 0.0));
     }},
    {"Fade In", "Adjust the opacity of a clip or object so it gradually appears.", "iconFadeIn",
     "/FadeIn.mov",
     [](ZuMediaLib::ActionDescription& d) {
         d.addParameterRange(Range("opacity", ZuMediaLib::FadeInModifier(), ZuMediaLib::SetTransform(), 1.0));
     }},
    {"Fade Out", "Adjust the opacity of a clip or object so it gradually disappears.", "iconFadeOut",
     "/FadeOut.mov",
     [](ZuMediaLib::ActionDescription& d) {
         d.addParameterRange(
             Range("opacity", ZuMediaLib::OrigToModified(), ZuMediaLib::ScaleTransform(), 0.0));
     }},
};

// Previews in this table must be still images, since previewObject loads an audio action's preview
// into a QImage. The blank action still needs its empty lambda: describe is called for each row
// without a null check.
BuiltInAction const kBuiltInAudioActions[] = {
    {"Blank",
     "Create a blank action. Change the audio settings in the properties pane to customize the action.",
     "iconBlank_Audio", "/Blank_Preview.png", [](ZuMediaLib::ActionDescription&) {}},
    {"Lower Volume", "Decrease the current volume by 33% over time.", "iconLowerVolume",
     "/LowerVolume_Preview.png",
     [](ZuMediaLib::ActionDescription& d) {
         // Lowering by 33% leaves two thirds of the volume, hence 2.0 / 3.0 and not 0.33. The tool
         // tip states the same figure and has to change with it.
         d.addParameterRange(
             Range("volume", ZuMediaLib::OrigToModified(), ZuMediaLib::PureScaleTransform(), 2.0 / 3.0));
     }},
    {"Raise Volume", "Increase the current volume by 50% over time.", "iconRaiseVolume",
     "/RaiseVolume_Preview.png",
     [](ZuMediaLib::ActionDescription& d) {
         // A 50% raise is the factor 1.5, given both to the modifier and as the range's amount;
         // another percentage means changing both, and the tool tip.
         d.addParameterRange(
             Range("volume", ZuMediaLib::OrigToModifiedWithCeiling(1.5), ZuMediaLib::ScaleTransform(), 1.5));
     }},
};

// N is deduced from the array, so a new row is picked up without a count to maintain. The audio
// flag has to match the table, as nothing in a row tells its kind.
template <std::size_t N>
std::vector<std::shared_ptr<ActionDescriptor>> makeBuiltInActions(BuiltInAction const (&table)[N],
                                                                  bool audio) {
    std::vector<std::shared_ptr<ActionDescriptor>> actions;
    for (BuiltInAction const& entry : table) {
        // A new description is made for each row on each call, so descriptors from separate calls
        // do not share one. It must be filled before the push below, which moves the pointer away.
        auto description =
            std::make_shared<ZuMediaLib::ActionDescription>(ZuMediaLib::ActionDescription::Center);
        entry.describe(*description);
        QString const name = localizedText(entry.nameKey, "Actions");
        QString const toolTip = localizedText(entry.toolTipKey, "Actions");
        QString const preview = AssetBinUtil::pathToResourcesAppending(entry.previewSuffix);
        QImage const icon = namedImageForScreens(entry.icon);
        actions.push_back(
            audio ? ActionDescriptor::initAudioAction(name, toolTip, icon, preview, std::move(description))
                  : ActionDescriptor::initVideoAction(name, toolTip, icon, preview, std::move(description)));
    }
    return actions;
}

} // namespace

std::vector<std::shared_ptr<ActionDescriptor>> ActionDescriptor::builtInVideoActions() {
    return makeBuiltInActions(kBuiltInVideoActions, false);
}

std::vector<std::shared_ptr<ActionDescriptor>> ActionDescriptor::builtInAudioActions() {
    return makeBuiltInActions(kBuiltInAudioActions, true);
}

// An empty path or a file that cannot be opened gives an empty list, which the caller cannot tell
// from a file without entries. Each entry read becomes a video action.
std::vector<std::shared_ptr<ActionDescriptor>>
ActionDescriptor::videoActionsFromPropertyList(QString const& path) {
    std::vector<std::shared_ptr<ActionDescriptor>> actions;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return actions;
    // The reference is non-const so that each entry's description can be moved into its
    // descriptor.
    for (ActionList::Entry& entry : ActionList::read(file.readAll())) {
        QString const preview = AssetBinUtil::pathToResourcesAppending(entry.sampleMovie);
        // An entry that names no icon gets a null image, without any lookup by name.
        QImage const icon =
            entry.iconName.isEmpty() ? QImage() : namedImageForScreens(entry.iconName.toStdString());
        actions.push_back(
            initVideoAction(entry.name, entry.toolTip, icon, preview, std::move(entry.description)));
    }
    return actions;
}

std::shared_ptr<ActionDescriptor> ActionDescriptor::make(std::int32_t type, QString const& name,
                                                         QString const& toolTip, QImage const& iconImage,
                                                         QString const& previewPath,
                                                         DescriptionPtr actionDescription) {
    std::shared_ptr<ActionDescriptor> descriptor(new ActionDescriptor());
    descriptor->m_type = type;
    descriptor->setName(name);
    descriptor->setToolTip(toolTip);
    descriptor->setIconImage(iconImage);
    descriptor->setPreviewPath(previewPath);
    descriptor->setActionDescription(std::move(actionDescription));
    return descriptor;
}

std::shared_ptr<ActionDescriptor>
ActionDescriptor::initAudioAction(QString const& name, QString const& toolTip, QImage const& iconImage,
                                  QString const& previewPath, DescriptionPtr actionDescription) {
    return make(AssetType::audioAction, name, toolTip, iconImage, previewPath, std::move(actionDescription));
}

std::shared_ptr<ActionDescriptor>
ActionDescriptor::initVideoAction(QString const& name, QString const& toolTip, QImage const& iconImage,
                                  QString const& previewPath, DescriptionPtr actionDescription) {
    return make(AssetType::videoAction, name, toolTip, iconImage, previewPath, std::move(actionDescription));
}

QImage ActionDescriptor::binBackgroundTile() const {
    return namedImageForScreens(m_type == AssetType::audioAction ? "AssetBinAudioActionTile"
                                                                 : "AssetBinActionTile");
}

QImage ActionDescriptor::binBackgroundTileSelected() const {
    return namedImageForScreens("AssetBinSelectedTile");
}

// Has to agree with previewObject: the image type goes with a QImage, the video type with a path.
QString ActionDescriptor::previewType() const {
    return m_type == AssetType::audioAction ? kAssetBinPreviewImageType : kAssetBinPreviewVideoType;
}

QVariant ActionDescriptor::previewObject() {
    // The image is read from disk on each call, and is null if the file cannot be loaded.
    if (m_type == AssetType::audioAction)
        return QImage(m_previewPath);
    return m_previewPath;
}

QString ActionDescriptor::description() const {
    return QString("ActionDescriptor< name:%1 type:%2 >").arg(m_name).arg(m_type);
}

// The project has to yield a ZuProject, since the tick conversion dereferences it straight away.
// The duration preference is read at each drag, so a changed setting applies from the next one.
std::shared_ptr<DragObject> ActionDescriptor::dragObjectFromProject(VeltranoProject* project) {
    std::shared_ptr<ZuMediaLib::ZuProject> const zu = AssetBinUtil::projectOf(project);
    long long const ticks =
        AssetBinUtil::ticksForSeconds(*zu, VeltranoZuPrefs::sharedPrefs().actionDuration());
    auto const bin = m_type == AssetType::videoAction ? zu->actionBin() : zu->audioActionBin();
    // The drag object is built from a copy of the description, or from a default one when the
    // descriptor has none.
    ZuMediaLib::ActionDescription const description =
        m_actionDescription ? *m_actionDescription : ZuMediaLib::ActionDescription();
    return std::make_shared<ActionDragObject>(AssetBinUtil::dragController(), description, bin, ticks, zu);
}

} // namespace VtEditor
