/*
 * Presents one media source to the bin: its name and pictures, its preview and the object dragged
 * from it. The picture and the preview object are cached until the source reports a change, when
 * sourceChanged drops both and announces the new state. image() reads the file on the calling
 * thread, while imageWithoutWaiting() hands the reading to the thread pool and delivers through
 * the application's event loop; both fill the same cache. A counter, m_imageRead, keeps a reading
 * begun before a change from filling the cache after it.
 */
#include "editor/qt/mediabin/MediaDescriptor.h"

#include "actionlib/ZuProject.h"
#include "editor/core/dispatchers/NullConstMediaDispatcher.h"
#include "editor/core/dragndrop/SourceDragObject.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/application/VeltranoZuPrefs.h"
#include "editor/qt/assetBin/AssetBinUtil.h"
#include "editor/qt/documents/VeltranoProject.h"
#include "editor/qt/mediabin/RenameMediaMultiCommand.h"
#include "editor/qt/recorder/LumRecImageCompositor.h"
#include "editor/qt/util/QuicktimeMovieUtil.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <QPainter>
#include <QPainterPath>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VtEditor {

namespace {

// Answers whether a clip shows a movie: a movie file or a recording's screen, or a joined clip whose
// picture is one of these.
class VideoMediaTester : public NullConstMediaDispatcher {
public:
    using NullConstMediaDispatcher::dispatchMedia;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) override { isVideo = true; }
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) override { isVideo = true; }
    // A joined clip is judged by its picture part: the same tester is sent into it, so a movie
    // inside sets this flag. A null picture part leaves it false.
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override {
        media->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                      std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
            if (visual)
                visual->receiveDispatcher(this);
        });
    }
    bool isVideo = false;
};

// The largest size of the picture's proportions that fits inside the bounds, never larger than the
// picture itself.
QSize mediaDescriptorFittedSize(QSize picture, QSize bounds) {
    // An unknown or empty size gives an invalid QSize, which imageForQTPath tests for before
    // scaling.
    if (picture.isEmpty())
        return {};
    if (picture.width() <= bounds.width() && picture.height() <= bounds.height())
        return picture;
    // Very flat pictures would round down to nothing: 4000x5 in bounds of 400x400 scales to 400x0,
    // which is raised to 400x1.
    return picture.scaled(bounds, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// The drawn stand-in pictures: a grey tile with a mark.
QImage mediaDescriptorDrawnTile(bool missing, int side) {
    QImage tile(side, side, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(64, 64, 64));
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // The marks are laid out on a grid of eight units a side, so they scale with the tile. At side
    // 128 a unit is 16 and the cross runs from 32 to 96.
    qreal const unit = side / 8.0;
    if (missing) {
        // A red cross over the tile.
        painter.setPen(QPen(QColor(220, 40, 40), unit, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(2 * unit, 2 * unit), QPointF(6 * unit, 6 * unit));
        painter.drawLine(QPointF(6 * unit, 2 * unit), QPointF(2 * unit, 6 * unit));
    } else {
        // A white loudspeaker.
        QPainterPath speaker;
        speaker.moveTo(1.5 * unit, 3 * unit);
        speaker.lineTo(3 * unit, 3 * unit);
        speaker.lineTo(5 * unit, 1.5 * unit);
        speaker.lineTo(5 * unit, 6.5 * unit);
        speaker.lineTo(3 * unit, 5 * unit);
        speaker.lineTo(1.5 * unit, 5 * unit);
        speaker.closeSubpath();
        painter.fillPath(speaker, Qt::white);
        painter.setPen(QPen(Qt::white, unit / 2));
        // Qt counts arc angles in sixteenths of a degree. This one starts at -60 degrees and spans
        // 120, a sound wave centred on the speaker's right.
        painter.drawArc(QRectF(4.5 * unit, 2.5 * unit, 2 * unit, 3 * unit), -60 * 16, 120 * 16);
    }
    return tile;
}

// The side applies to the drawn tile; a named image is returned in its own size.
QImage mediaDescriptorNamedOrDrawn(std::string const& name, bool missing, int side) {
    QImage const& named = namedImage(name);
    return named.isNull() ? mediaDescriptorDrawnTile(missing, side) : named;
}

} // namespace

// Descriptors have to live in a shared_ptr, because setName and imageWithoutWaiting call
// weak_from_this() for their delayed work.
std::shared_ptr<MediaDescriptor> MediaDescriptor::initWithProject(VeltranoProject* project,
                                                                  SourcePtr source) {
    return std::shared_ptr<MediaDescriptor>(new MediaDescriptor(project, std::move(source)));
}

MediaDescriptor::MediaDescriptor(VeltranoProject* project, SourcePtr source)
    : m_source(std::move(source)), m_project(project) {
    if (m_source)
        m_sourceObserver = std::make_unique<CocoaSubObserver>(m_source, [this] { sourceChanged(); });
}

MediaDescriptor::~MediaDescriptor() = default;

QString MediaDescriptor::fullPath() const {
    VtMediaLib::MediaFileStats const* stats = m_source ? m_source->mediaFileStats() : nullptr;
    return stats ? QString::fromStdString(stats->filename()) : QString();
}

QString MediaDescriptor::name() const {
    // Cuts at the last dot, matching the suffix setName puts back: "take.one.mov" shows as
    // "take.one".
    return QFileInfo(fullPath()).completeBaseName();
}

// Renames the file behind the source through a project command. A refused name or an exception
// fills `failure` when it is given; if the command merely answers false, `failure` stays as it
// was.
bool MediaDescriptor::setName(QString const& name, QString* failure) {
    auto const refuse = [failure](char const* text) {
        if (failure)
            *failure = QString::fromStdString(Localizer::localizeString(text, "MediaBin"));
        return false;
    };
    QString const oldPath = fullPath();
    QFileInfo const old(oldPath);
    // Taken as it is, such a name would make a hidden file or reach into another folder.
    if (name.trimmed().isEmpty())
        return refuse("A media name cannot be empty.");
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return refuse("A media name cannot contain \"/\".");
    // The user edits the name without its extension, so folder and extension are taken from the
    // old path: "/m/take.one.mov" renamed to "b" becomes "/m/b.mov".
    QString const extension = old.suffix();
    QString const newPath = old.path() + QLatin1Char('/') + name +
                            (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
    // An unchanged name counts as success, and no command is executed for it.
    if (newPath == oldPath)
        return true;
    try {
        std::shared_ptr<VeltranoProject> const project =
            m_project ? VeltranoProject::veltranoProjectForProject(m_project->project()) : nullptr;
        // Thrown so that this case takes the same path as a failing command: logged, reported
        // through `failure` and answered with false.
        if (!project || !m_source)
            throw std::logic_error("the media has no project");
        if (!project->project()->execute(RenameMediaMultiCommand::create(
                project, m_source, oldPath.toStdString(), newPath.toStdString())))
            return false;
    } catch (std::exception const& error) {
        VtLog::error("MediaDescriptor - attempt to rename source failed.  Error = ", error.what());
        if (failure)
            *failure = QString::fromStdString(error.what());
        return false;
    }
    // The "name" update is queued and runs after this method has returned. The weak pointer lets
    // the descriptor go away in the meantime.
    std::weak_ptr<MediaDescriptor> const self = weak_from_this();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self] {
            if (auto const descriptor = self.lock())
                descriptor->tickleBindingForKeyNamed("name");
        },
        Qt::QueuedConnection);
    return true;
}

bool MediaDescriptor::isLumRec() const {
    return QFileInfo(fullPath()).suffix().compare(QLatin1String("vlrec"), Qt::CaseInsensitive) == 0;
}

bool MediaDescriptor::hasAudio() const {
    return m_source && m_source->mediaBegin<VtMediaLib::AudioMedia const>() !=
                           m_source->mediaEnd<VtMediaLib::AudioMedia const>();
}

bool MediaDescriptor::hasVisualClip() const {
    return m_source && m_source->mediaBegin<VtMediaLib::VisualMedia const>() !=
                           m_source->mediaEnd<VtMediaLib::VisualMedia const>();
}

// Narrower than hasVisualClip, which a still picture satisfies too. One clip showing a movie is
// enough, and null clips are skipped.
bool MediaDescriptor::hasVideoClip() const {
    if (!m_source)
        return false;
    auto const end = m_source->mediaEnd<VtMediaLib::VisualMedia const>();
    for (auto it = m_source->mediaBegin<VtMediaLib::VisualMedia const>(); it != end; ++it) {
        std::shared_ptr<VtMediaLib::VisualMedia const> const clip = *it;
        if (!clip)
            continue;
        VideoMediaTester tester;
        clip->receiveDispatcher(&tester);
        if (tester.isVideo)
            return true;
    }
    return false;
}

QImage MediaDescriptor::imageForQTPath(QString const& path, QSize largest) {
    QImageReader reader(path);
    if (reader.canRead()) {
        QSize const size = mediaDescriptorFittedSize(reader.size(), largest);
        // Asking the reader for the reduced size avoids holding the full picture. When the reader
        // cannot tell the size beforehand, the picture is read unscaled.
        if (size.isValid() && size != reader.size())
            reader.setScaledSize(size);
        QImage picture = reader.read();
        if (!picture.isNull())
            return picture;
    }
    // Reached when Qt's image reader cannot open or decode the file, as with a movie; the poster
    // frame is then asked for.
    return QuicktimeMovieUtil::posterImageFromMoviePath(path, QSizeF(largest));
}

// Track 0 supplies the screen file and track 1 the camera file. A track that is not video leaves
// its name empty, and so does an exception for tracks not yet looked at. Relative names are
// resolved inside the bundle: "s.mov" in "/m/a.vlrec" becomes "/m/a.vlrec/s.mov".
std::pair<QString, QString> MediaDescriptor::lumRecPosterFiles(QString const& path) const {
    std::pair<QString, QString> files;
    try {
        VtMediaLib::MediaFileStats const* stats = m_source ? m_source->mediaFileStats() : nullptr;
        if (stats) {
            QString const bundle = QFileInfo(path).absoluteFilePath();
            for (unsigned track = 0; track < stats->numTracks() && track < 2; ++track) {
                if (stats->trackType(track) != VtMediaLib::MediaFileStats::Video)
                    continue;
                QString file = QString::fromStdString(stats->filename(track));
                if (QFileInfo(file).isRelative())
                    file = bundle + QLatin1Char('/') + file;
                (track == 0 ? files.first : files.second) = file;
            }
        }
    } catch (VtMediaLib::VtMediaLibException const&) {
        VtLog::error("Unable to get mediaFileStats in imageForLumRecWithPath:", path.toStdString());
    }
    return files;
}

// Without a readable screen picture there is no poster. A missing camera is no failure: the
// compositor is handed a null image for it. Works from file names alone, so the pool's thread can
// run it without the descriptor.
QImage MediaDescriptor::lumRecPoster(QString const& screenFile, QString const& cameraFile) {
    QImage const screen = screenFile.isEmpty() ? QImage() : imageForQTPath(screenFile);
    if (screen.isNull())
        return {};
    QImage const camera = cameraFile.isEmpty() ? QImage() : imageForQTPath(cameraFile);
    return LumRecImageCompositor::compositeScreenImage(screen, camera, 1);
}

QImage MediaDescriptor::imageForLumRecWithPath(QString const& path) const {
    auto const [screen, camera] = lumRecPosterFiles(path);
    return lumRecPoster(screen, camera);
}

QImage MediaDescriptor::onlineImage() const {
    if (!hasVisualClip())
        return audioImage();
    return isLumRec() ? imageForLumRecWithPath(fullPath()) : imageForQTPath(fullPath());
}

QImage MediaDescriptor::audioImage() {
    static QImage const image = mediaDescriptorNamedOrDrawn("BigAudioIcon", false, 128);
    return image;
}

QImage MediaDescriptor::offlineImage() {
    static QImage const image = mediaDescriptorNamedOrDrawn("Missing", true, 128);
    return image;
}

QImage MediaDescriptor::offlinePreviewImage() {
    static QImage const image = mediaDescriptorNamedOrDrawn("MissingPreview", true, 320);
    return image;
}

QImage MediaDescriptor::image() const {
    // The flag is separate from the image because a null picture is also a result: a file that
    // could not be read is not tried again until the source changes.
    if (!m_hasCachedImage) {
        m_cachedImage = m_source && m_source->isOnline() ? onlineImage() : offlineImage();
        m_hasCachedImage = true;
    }
    return m_cachedImage;
}

// Answers the cached picture or one that needs no file reading; otherwise it starts a reading and
// returns a null image. Callers ask again when "image" is announced.
QImage MediaDescriptor::imageWithoutWaiting() {
    if (m_hasCachedImage)
        return m_cachedImage;
    // Only a file's frames take reading; the other pictures are drawn at once.
    if (!m_source || !m_source->isOnline() || !hasVisualClip())
        return image();
    // A reading is already under way and its announcement will serve this caller too, so no second
    // one is started.
    if (m_readingImage)
        return {};
    m_readingImage = true;
    // What the source says is asked here; only the files are read on the pool's thread.
    bool const recording = isLumRec();
    std::pair<QString, QString> const files =
        recording ? lumRecPosterFiles(fullPath()) : std::make_pair(fullPath(), QString());
    std::weak_ptr<MediaDescriptor> const self = weak_from_this();
    // Numbers this reading. If it is 5 and the source changes, sourceChanged moves the counter to
    // 6 and the next reading becomes 7, so the late result of 5 no longer matches and is dropped.
    unsigned const read = ++m_imageRead;
    // The task captures copies and a weak pointer, and the descriptor's fields are touched again
    // in the queued call, not on the pool's thread.
    QThreadPool::globalInstance()->start([self, recording, files, read] {
        QImage picture = recording ? lumRecPoster(files.first, files.second) : imageForQTPath(files.first);
        // The application waits for the pool's threads before it goes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, picture = std::move(picture), read] {
                std::shared_ptr<MediaDescriptor> const descriptor = self.lock();
                if (!descriptor || descriptor->m_imageRead != read || !descriptor->m_readingImage)
                    return;
                descriptor->m_readingImage = false;
                // image() may have filled the cache while the file was being read; that picture is
                // kept.
                if (!descriptor->m_hasCachedImage) {
                    descriptor->m_cachedImage = picture;
                    descriptor->m_hasCachedImage = true;
                }
                descriptor->announceChange("image");
            },
            Qt::QueuedConnection);
    });
    return {};
}

QString MediaDescriptor::previewType() const {
    bool const online = m_source && m_source->isOnline();
    return QString::fromLatin1(online && hasVideoClip() ? kAssetBinPreviewScrubbableVideoType
                                                        : kAssetBinPreviewImageType);
}

// The kind of value goes with previewType: a path for an online movie, a picture for a still or
// for offline media. Online media with sound alone gives an empty variant.
QVariant MediaDescriptor::createPreviewObject() const {
    if (!m_source || !m_source->isOnline())
        return offlinePreviewImage();
    if (hasVideoClip())
        return fullPath();
    if (hasVisualClip())
        return image();
    return {};
}

QVariant MediaDescriptor::previewObject() {
    // An empty variant is a valid answer as well, so a flag records that the object was made.
    if (!m_hasPreviewObject) {
        m_previewObject = createPreviewObject();
        m_hasPreviewObject = true;
    }
    return m_previewObject;
}

// The source is handed out for the descriptor's own project; another project gets null.
std::shared_ptr<VtMediaLib::VtObject const> MediaDescriptor::objectForProject(VeltranoProject* project) {
    if (project != m_project)
        return nullptr;
    return m_source;
}

std::shared_ptr<DragObject> MediaDescriptor::dragObjectFromProject(VeltranoProject* project) {
    std::shared_ptr<ZuMediaLib::ZuProject> const zuProject = AssetBinUtil::projectOf(project);
    // The preferred duration of still images, converted to the project's ticks, is passed along
    // whatever the source's kind.
    long long const length =
        AssetBinUtil::ticksForSeconds(*zuProject, VeltranoZuPrefs::sharedPrefs().imageDuration());
    return std::make_shared<SourceDragObject>(AssetBinUtil::dragController(), m_source, length, zuProject);
}

// The caches are emptied before the announcements, so a listener that asks back at once gets fresh
// values. Clearing m_readingImage allows a new reading to start, while raising m_imageRead disowns
// the one still running. The name is announced too, since it derives from the source's file path.
void MediaDescriptor::sourceChanged() {
    m_previewObject = QVariant();
    m_hasPreviewObject = false;
    m_cachedImage = QImage();
    m_hasCachedImage = false;
    m_readingImage = false;
    ++m_imageRead;
    announceChange("image");
    announceChange("name");
}

QString MediaDescriptor::description() const {
    return QString("MediaDescriptor< name:%1 type:%2 >").arg(name()).arg(m_type);
}

} // namespace VtEditor
