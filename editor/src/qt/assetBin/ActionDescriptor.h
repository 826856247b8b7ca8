// An animation of the asset bin: a video action (the animations category, the Add Animation menu) or an
// audio action (the audio effects), made once by the plug-in loader from "actions.plist" and the
// built-in list. Its drag object puts the action into the project's action bin or audio action bin,
// lasting the preferred action length. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace ZuMediaLib {
class ActionDescription;
}

namespace VtEditor {

class ActionDescriptor : public AssetProtocol {
public:
    using DescriptionPtr = std::shared_ptr<ZuMediaLib::ActionDescription>;

    static std::shared_ptr<ActionDescriptor> initAudioAction(QString const& name, QString const& toolTip,
                                                             QImage const& iconImage,
                                                             QString const& previewPath,
                                                             DescriptionPtr actionDescription);
    static std::shared_ptr<ActionDescriptor> initVideoAction(QString const& name, QString const& toolTip,
                                                             QImage const& iconImage,
                                                             QString const& previewPath,
                                                             DescriptionPtr actionDescription);

    // One video action per entry of the "actions" list of the property list, in file order; none when
    // the file is missing, unreadable or has no such list. An entry's name and tool tip are used as
    // written. A range the action expressions cannot take is left out with a warning in the log.
    static std::vector<std::shared_ptr<ActionDescriptor>> videoActionsFromPropertyList(QString const& path);
    // "Restore", "Fade In" and "Fade Out" (video actions), and "Blank", "Lower Volume" and "Raise Volume"
    // (audio actions), named from the string table "Actions".
    static std::vector<std::shared_ptr<ActionDescriptor>> builtInVideoActions();
    static std::vector<std::shared_ptr<ActionDescriptor>> builtInAudioActions();

    // ----- the asset -------------------------------------------------------------------------------
    QString name() const override { return m_name; }
    void setName(QString const& name) { m_name = name; }
    QString toolTip() const { return m_toolTip; }
    void setToolTip(QString const& toolTip) { m_toolTip = toolTip; }
    QString previewPath() const { return m_previewPath; }
    void setPreviewPath(QString const& path) { m_previewPath = path; }
    QImage iconImage() const { return m_iconImage; }
    void setIconImage(QImage const& image) { m_iconImage = image; }
    // The description the action is made from (the menus read it too); shared, not copied.
    DescriptionPtr actionDescription() const { return m_actionDescription; }
    void setActionDescription(DescriptionPtr description) { m_actionDescription = std::move(description); }

    QImage image() const override { return m_iconImage; }
    QImage dragImage() const override { return m_iconImage; }
    QImage binBackgroundTile() const override;
    QImage binBackgroundTileSelected() const override;
    QString previewType() const override;
    // An audio action's picture, read anew from the preview path each time; a video action's movie path.
    QVariant previewObject() override;
    bool canBeAppliedToMultipleTimeLineObjects() const override { return true; }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override;

    // An action drag object into the action bin (a video action) or the audio action bin, lasting the
    // preferred action length in the project's ticks.
    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;

private:
    ActionDescriptor() = default;
    static std::shared_ptr<ActionDescriptor> make(std::int32_t type, QString const& name,
                                                  QString const& toolTip, QImage const& iconImage,
                                                  QString const& previewPath,
                                                  DescriptionPtr actionDescription);

    std::int32_t m_type = AssetType::videoAction;
    QString m_name;
    QString m_toolTip;
    QString m_previewPath;
    QImage m_iconImage;
    DescriptionPtr m_actionDescription;
};

} // namespace VtEditor
