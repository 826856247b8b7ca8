/*
 * Saves a still picture clip as a PNG file, sized by the clip's own scale at a given time and by
 * the caller's factor. The object is handed to a clip as its dispatcher, and the clip's kind picks
 * the dispatchMedia that runs; a unified clip passes it on to its visual part. The outcome is left
 * in m_wrote or m_failure, and the file is created only after the picture has been read, sized and
 * drawn.
 */
#include "editor/qt/scripting/MediaFrameSaver.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/SafeRational.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace VtEditor {

MediaFrameSaver::MediaFrameSaver(long long timeTicks, double scaleFactor, QString path,
                                 std::shared_ptr<VtMediaLib::Project const> project)
    : m_time(timeTicks), m_scaleFactor(scaleFactor), m_path(std::move(path)), m_project(std::move(project)) {}

// Tries Frame.png, then Frame1.png, Frame2.png and so on, and answers the first name not in use.
// Nothing is reserved, so the name may be taken before the file is made.
QString MediaFrameSaver::nextFramePath(QString const& folder) {
    for (int i = 0;; ++i) {
        QString const path = folder + (i == 0 ? QString("/Frame.png") : QString("/Frame%1.png").arg(i));
        if (!QFileInfo::exists(path))
            return path;
    }
}

void MediaFrameSaver::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) {
    auto const source = media->source();
    VtMediaLib::MediaFileStats const* stats = source ? source->mediaFileStats() : nullptr;
    if (!stats) {
        m_failure = "the picture has no file";
        return;
    }
    QImage const image(QString::fromStdString(stats->filename()));
    if (image.isNull()) {
        m_failure = "the picture's file cannot be read: " + QString::fromStdString(stats->filename());
        return;
    }
    auto const scale = media->scale();
    VtMediaLib::SafeRational const at(m_time);
    // The scale can change over the clip, so both axes are read at the asked time. A picture 200
    // wide with a scale of 0.5 and a factor of 3 comes out 300 wide.
    double const scaleX = media->parameterValueAtTime(scale->at(0), at);
    double const scaleY = media->parameterValueAtTime(scale->at(1), at);
    float const width = static_cast<float>(image.width() * (m_scaleFactor * scaleX));
    float const height = static_cast<float>(image.height() * (m_scaleFactor * scaleY));
    // Tested before rounding, so that lround never meets a huge value. Written as a negated "fits"
    // so that a NaN size, which fails every comparison, is refused too.
    if (!(width <= maximumSide + 0.5f && height <= maximumSide + 0.5f)) {
        m_failure = QString("the frame would be %1 x %2 pixels: a saved frame is at most %3 pixels each way, "
                            "give a smaller scaleBy")
                        .arg(std::round(double(width)), 0, 'f', 0)
                        .arg(std::round(double(height)), 0, 'f', 0)
                        .arg(maximumSide);
        return;
    }
    int const pixelsWide = static_cast<int>(std::lround(width));
    int const pixelsHigh = static_cast<int>(std::lround(height));
    // Catches negative scales and sizes that round to zero, such as 0.4 of a pixel.
    if (pixelsWide <= 0 || pixelsHigh <= 0) {
        m_failure = "the picture is scaled to nothing";
        return;
    }
    QImage picture(pixelsWide, pixelsHigh, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The painter's block ends before the image is saved, which finishes the painting.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, width, height), image);
    }
    // The file is made here and only here: a file of that name that appeared meanwhile is kept.
    QFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        m_failure = "cannot create " + m_path + ": " + file.errorString();
        return;
    }
    if (!picture.save(&file, "PNG")) {
        // NewOnly made sure that this call created the file, so removing the partial one cannot
        // take somebody else's.
        file.remove();
        m_failure = "cannot write " + m_path;
        return;
    }
    m_wrote = true;
}

void MediaFrameSaver::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) {
    handleVMFile();
}

void MediaFrameSaver::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) {
    handleVMFile();
}

void MediaFrameSaver::handleVMFile() {
    m_failure = "a movie clip has no still picture to save";
}

void MediaFrameSaver::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    media->accessInternals([this](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                  std::shared_ptr<VtMediaLib::VisualMedia const> const& visual) {
        // Sends this object back in, now to the overload for the visual part's own kind. A clip
        // with sound alone sets neither m_wrote nor m_failure here.
        if (visual)
            visual->receiveDispatcher(this);
    });
}

} // namespace VtEditor
