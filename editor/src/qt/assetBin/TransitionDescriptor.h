// A transition of the asset bin: a video transition or the audio fade, with the description of what it
// does to a clip's edge. Its drag object carries a copy of that description into the project's video
// or audio edge-transition bin, lasting the preferred transition length. The six built-in transitions
// are made by builtInTransitions. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace ZuMediaLib {
class TransitionDescription;
}

namespace VtEditor {

class TransitionDescriptor : public AssetProtocol {
public:
    using DescriptionPtr = std::shared_ptr<ZuMediaLib::TransitionDescription>;

    static std::shared_ptr<TransitionDescriptor>
    initVideoTransition(QString const& name, QString const& toolTip, QString const& internalName,
                        QImage const& iconImage, QString const& previewPath,
                        DescriptionPtr transitionDescription);
    static std::shared_ptr<TransitionDescriptor>
    initAudioTransition(QString const& name, QString const& toolTip, QString const& internalName,
                        QImage const& iconImage, QString const& previewPath,
                        DescriptionPtr transitionDescription);
    // Fade, slide, zoom, fly and rotate, then the audio fade, named from the string table "Transitions".
    static std::vector<std::shared_ptr<TransitionDescriptor>> builtInTransitions();

    QString name() const override { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(QString const& toolTip) { m_toolTip = toolTip; }
    // The fixed identifier ("fade", "slide", ...) by which scripting picks a transition.
    QString internalName() const { return m_internalName; }
    void setInternalName(QString const& name) { m_internalName = name; }
    QString previewPath() const { return m_previewPath; }
    void setPreviewPath(QString const& path) { m_previewPath = path; }
    QImage iconImage() const { return m_iconImage; }
    void setIconImage(QImage const& image) { m_iconImage = image; }
    DescriptionPtr transitionDescription() const { return m_transitionDescription; }
    void setTransitionDescription(DescriptionPtr description) {
        m_transitionDescription = std::move(description);
    }

    QImage image() const override { return m_iconImage; }
    QImage dragImage() const override { return m_iconImage; }
    QImage binBackgroundTile() const override;
    QImage binBackgroundTileSelected() const override;
    QString previewType() const override;
    // The audio fade's picture, read anew each time; a video transition's movie path.
    QVariant previewObject() override;
    bool canBeAppliedToMultipleTimeLineObjects() const override { return false; }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override;

    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;

private:
    TransitionDescriptor() = default;
    static std::shared_ptr<TransitionDescriptor> make(std::int32_t type, QString const& name,
                                                      QString const& toolTip, QString const& internalName,
                                                      QImage const& iconImage, QString const& previewPath,
                                                      DescriptionPtr description);

    std::int32_t m_type = AssetType::videoTransition;
    QString m_name;
    QString m_toolTip;
    QString m_internalName;
    QString m_previewPath;
    QImage m_iconImage;
    DescriptionPtr m_transitionDescription;
};

} // namespace VtEditor
