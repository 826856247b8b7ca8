/*
 * Builds a descriptor from ready-made parts and leaves the making of its drag object to a stored
 * plain function, so new kinds of asset need no subclass.
 */
#include "editor/qt/assetBin/GenericAssetDescriptor.h"

#include "actionlib/ZuProject.h"
#include "editor/qt/documents/VeltranoProject.h"

namespace VtEditor {

std::shared_ptr<GenericAssetDescriptor> GenericAssetDescriptor::initWithName(
    QString const& name, QImage const& image, QImage const& binBackgroundTile,
    QImage const& binBackgroundTileSelected, DragObjectCreationFunction dragObjectCreationFunction,
    QString const& previewType, std::int32_t type, QVariant const& previewObject,
    bool canBeAppliedToMultipleTimeLineObjects) {
    // The constructor is private, which std::make_shared could not reach, hence the plain new.
    std::shared_ptr<GenericAssetDescriptor> descriptor(new GenericAssetDescriptor());
    descriptor->setName(name);
    descriptor->setImage(image);
    descriptor->setBinBackgroundTile(binBackgroundTile);
    descriptor->setBinBackgroundTileSelected(binBackgroundTileSelected);
    descriptor->setDragObjectCreationFunction(dragObjectCreationFunction);
    descriptor->setPreviewType(previewType);
    descriptor->setPreviewObject(previewObject);
    descriptor->setType(type);
    descriptor->setCanBeAppliedToMultipleTimeLineObjects(canBeAppliedToMultipleTimeLineObjects);
    return descriptor;
}

QString GenericAssetDescriptor::description() const {
    return QString("GenericAssetDescriptor< name:%1 type:%2 >").arg(m_name).arg(m_type);
}

// Without a function the result is null, so callers must allow for that. A null project still
// reaches the function, as an empty pointer, so every function stored here has to cope with having
// no project.
std::shared_ptr<DragObject> GenericAssetDescriptor::dragObjectFromProject(VeltranoProject* project) {
    if (!m_dragObjectCreationFunction)
        return nullptr;
    return m_dragObjectCreationFunction(project ? project->project() : nullptr);
}

} // namespace VtEditor
