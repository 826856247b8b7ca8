// One tile of the project's media list: a source of the project's source bin (a movie, a picture, a
// sound or a recording bundle) as an asset. It follows the source (a change drops the tile picture and
// the preview, which are made again on the next request), shows the source's poster frame, a sound
// icon or a missing-file picture, previews movies as scrubbable and pictures as images, renames the
// file when the user renames the tile, and makes the drag that puts the source on the timeline. Held by
// shared pointer by the media list; main thread (a tile's poster is read on a thread of Qt's pool).
#pragma once

#include "editor/qt/assetBin/AssetProtocol.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <utility>

namespace VtMediaLib {
class Source;
}

namespace VtEditor {

class CocoaSubObserver;
class VeltranoProject;

class MediaDescriptor : public AssetProtocol, public std::enable_shared_from_this<MediaDescriptor> {
public:
    using SourcePtr = std::shared_ptr<VtMediaLib::Source const>;

    // The project object is not kept alive by the descriptor.
    static std::shared_ptr<MediaDescriptor> initWithProject(VeltranoProject* project, SourcePtr source);
    ~MediaDescriptor() override;

    SourcePtr source() const { return m_source; }
    // The source's media file.
    QString fullPath() const;
    bool isLumRec() const;
    bool hasAudio() const;
    // Whether the source has a clip of a movie (a recording's screen included) among its picture clips.
    bool hasVideoClip() const;
    bool hasVisualClip() const;

    // The movie's or picture's first frame, no larger than the size; null when the file shows none.
    static QImage imageForQTPath(QString const& path, QSize largest = QSize(320, 320));
    // A recording bundle's screen poster with its camera poster in the top right corner.
    QImage imageForLumRecWithPath(QString const& path) const;
    QImage onlineImage() const;
    static QImage offlineImage();
    static QImage offlinePreviewImage();
    // The tile picture shown for a source with pictures of none.
    static QImage audioImage();

    // Announces the key's value as changed, so that views showing it read it again.
    void tickleBindingForKeyNamed(std::string const& key) { announceChange(key); }
    // Drops the tile picture and the preview and announces "image" and "name".
    void sourceChanged();

    QString name() const override;
    // Renames the source's file to the name with the old extension, in its own folder, as one undo
    // step that renames the source's clips too. True when renamed, or when the name is the current
    // one; false with the reason for the user when the name is empty, holds "/", is taken, or the
    // file cannot be renamed.
    bool setName(QString const& name, QString* failure = nullptr);
    QImage image() const override;
    // The tile picture as far as it is made, reading no file meanwhile: a movie's or a picture's first
    // frame is read on a thread of its own and "image" announced once it is there; until then the
    // picture is null.
    QImage imageWithoutWaiting();
    QImage binBackgroundTile() const override { return {}; }
    QImage binBackgroundTileSelected() const override { return {}; }
    std::shared_ptr<DragObject> dragObjectFromProject(VeltranoProject* project) override;
    QString previewType() const override;
    QVariant previewObject() override;
    bool canBeAppliedToMultipleTimeLineObjects() const override { return false; }
    std::int32_t type() const override { return m_type; }
    void setType(std::int32_t type) override { m_type = type; }
    QString description() const override;
    bool answersObjectForProject() const override { return true; }
    // The source; empty for another project object than the descriptor's own.
    std::shared_ptr<VtMediaLib::VtObject const> objectForProject(VeltranoProject* project) override;

private:
    MediaDescriptor(VeltranoProject* project, SourcePtr source);
    QVariant createPreviewObject() const;
    // The files of a recording bundle's screen and camera posters (the camera's empty when it has
    // none); both empty when the bundle shows no screen.
    std::pair<QString, QString> lumRecPosterFiles(QString const& path) const;
    // The screen's poster with the camera's in its top right corner; any thread.
    static QImage lumRecPoster(QString const& screenFile, QString const& cameraFile);

    std::int32_t m_type = AssetType::media;
    SourcePtr m_source;
    mutable QImage m_cachedImage;
    mutable bool m_hasCachedImage = false;
    // The tile picture being read, and which one: a change of the source makes an earlier read stale.
    bool m_readingImage = false;
    unsigned m_imageRead = 0;
    QVariant m_previewObject;
    bool m_hasPreviewObject = false;
    std::unique_ptr<CocoaSubObserver> m_sourceObserver;
    VeltranoProject* m_project = nullptr;
};

} // namespace VtEditor
