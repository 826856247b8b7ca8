// A descriptor put together from given parts: its name, images, preview and kind, and a plain function
// that makes its drag object for a project. The automatic zoom-and-pan assets are made this way
// (AutoframeAssetUtils). Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class GenericAssetDescriptor : public AssetProtocol {
public:
    // Takes the project (empty when the drag has none) and answers a new drag object.
    using DragObjectCreationFunction =
        std::shared_ptr<DragObject> (*)(std::shared_ptr<ZuMediaLib::ZuProject> const&);

    static std::shared_ptr<GenericAssetDescriptor>
    initWithName(QString const& name, QImage const& image, QImage const& binBackgroundTile,
                 QImage const& binBackgroundTileSelected,
                 DragObjectCreationFunction dragObjectCreationFunction, QString const& previewType,
                 std::int32_t type, QVariant const& previewObject,
                 bool canBeAppliedToMultipleTimeLineObjects);

    QString name() const override { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QImage image() const override { return m_image; }
    void setImage(QImage const& image) { m_image = image; }
    QImage binBackgroundTile() const override { return m_binBackgroundTile; }
    void setBinBackgroundTile(QImage const& image) { m_binBackgroundTile = image; }
    QImage binBackgroundTileSelected() const override { return m_binBackgroundTileSelected; }
    void setBinBackgroundTileSelected(QImage const& image) { m_binBackgroundTileSelected = image; }
    DragObjectCreationFunction dragObjectCreationFunction() const { return m_dragObjectCreationFunction; }
    void setDragObjectCreationFunction(DragObjectCreationFunction function) {
        m_dragObjectCreationFunction = function;
    }
    QString previewType() const override { return m_previewType; }
    void setPreviewType(QString const& previewType) { m_previewType = previewType; }
    QVariant previewObject() override { return m_previewObject; }
    void setPreviewObject(QVariant const& object) { m_previewObject = object; }
    bool canBeAppliedToMultipleTimeLineObjects() const override {
        return m_canBeAppliedToMultipleTimeLineObjects;
    }
    void setCanBeAppliedToMultipleTimeLineObjects(bool flag) {
        m_canBeAppliedToMultipleTimeLineObjects = flag;
    }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override;

    // The stored function with the project object's project; none without a function.
    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;

private:
    GenericAssetDescriptor() = default;

    std::int32_t m_type = 0;
    QString m_name;
    QImage m_image;
    QImage m_binBackgroundTile;
    QImage m_binBackgroundTileSelected;
    DragObjectCreationFunction m_dragObjectCreationFunction = nullptr;
    QString m_previewType;
    QVariant m_previewObject;
    bool m_canBeAppliedToMultipleTimeLineObjects = false;
};

} // namespace VtEditor
