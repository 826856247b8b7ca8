// A video, audio or screen-recording effect of the asset bin, made from one identifier of the effect
// library by handleName (the captions and the clip-speed pseudo-effect among them). Its drag object
// carries a template effect (or, for captions and clip speed, their own drags) onto clips. Main
// thread only.
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QString>
#include <memory>
#include <string>

namespace VtEditor {

class EffectsDescriptor : public AssetProtocol {
public:
    // A plain descriptor of type 6 without identifier, preview or icon; handleName sets it up.
    EffectsDescriptor();

    // Sets the identifier, the preview path, the icon and the type (captions 7, clip speed 8).
    bool handleName(std::string const& effectIdentifier) override;

    std::string mediaLibName() const { return m_mediaLibName; }
    // Announces changes of "name" and "shortName".
    void setMediaLibName(std::string const& identifier);
    QString previewPath() const { return m_previewPath; }
    void setPreviewPath(QString const& path) { m_previewPath = path; }
    void setImage(QImage const& image) { m_image = image; }
    // The localized short name of the identifier.
    QString shortName() const;
    // A new descriptor of the same class with the same identifier only: type 6, no preview, no icon.
    virtual std::shared_ptr<EffectsDescriptor> copy() const;

    // The localized name of the identifier.
    QString name() const override;
    QImage image() const override { return m_image; }
    QImage binBackgroundTile() const override;
    QImage binBackgroundTileSelected() const override;
    // "image" for the audio effects and the captions, else "video".
    QString previewType() const override;
    // For the picture previews a picture read anew each time; else the movie path.
    QVariant previewObject() override;
    bool canBeAppliedToMultipleTimeLineObjects() const override { return true; }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override;

    // Captions: a caption drag; clip speed: a clip-speed drag; any other: an effect drag with a new
    // effect of the identifier bound to the project's lock.
    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;

protected:
    bool previewsAsPicture() const;

private:
    std::int32_t m_type;
    std::string m_mediaLibName;
    QString m_previewPath;
    QImage m_image;
};

} // namespace VtEditor
