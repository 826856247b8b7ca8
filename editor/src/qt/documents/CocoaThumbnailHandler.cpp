/*
 * Builds the thumbnail file in memory and writes it in one go at the end, so a run refused for
 * want of a name, generator or project leaves a file already there untouched. The name and size
 * are set beforehand; each run then replaces the offsets of the one before. A frame that cannot be
 * rendered or encoded is left out and does not fail the run.
 */
#include "editor/qt/documents/CocoaThumbnailHandler.h"

#include "actionlib/ZuProject.h"
#include "editor/core/preview/FrameGenerator.h"
#include "editor/qt/util/CocoaFrameUtil.h"
#include "medialib/timeline/Timeline.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <fstream>

namespace VtEditor {

namespace {

constexpr unsigned kSmallest = 5;
constexpr unsigned kLargest = 1000;
constexpr int kJPEGQuality = 90;

} // namespace

CocoaThumbnailHandler::CocoaThumbnailHandler(std::shared_ptr<FrameGenerator const> generator,
                                             std::string const* filename)
    : m_generator(std::move(generator)) {
    if (filename)
        setFilename(*filename);
}

// An empty name is stored too, and generateThumbnailFile then refuses to run.
bool CocoaThumbnailHandler::setFilename(std::string const& filename) {
    m_filename = filename;
    return !filename.empty();
}

bool CocoaThumbnailHandler::setThumbnailSize(unsigned width, unsigned height) {
    if (width < kSmallest || width > kLargest || height < kSmallest || height > kLargest)
        return false;
    m_width = width;
    m_height = height;
    return true;
}

std::pair<double, double> CocoaThumbnailHandler::fittedSize(double canvasWidth, double canvasHeight,
                                                            unsigned largestWidth, unsigned largestHeight) {
    double const aspect = canvasWidth / canvasHeight;
    if (aspect > 1.0)
        return {double(largestWidth), double(largestWidth) / aspect};
    return {double(largestHeight) * aspect, double(largestHeight)};
}

bool CocoaThumbnailHandler::generateThumbnailFile(std::vector<std::int64_t> const& times) {
    // Cleared before the checks, so a refused run leaves no offsets from an earlier one.
    m_offsets.clear();
    if (m_filename.empty() || !m_generator)
        return false;
    auto const project = m_generator->project();
    if (!project)
        return false;
    double const canvasWidth = project->timeline()->attributeWidth()->value();
    double const canvasHeight = project->timeline()->attributeHeight()->value();
    auto const [width, height] = fittedSize(canvasWidth, canvasHeight, m_width, m_height);
    QByteArray output;
    for (std::int64_t const time : times) {
        // Frames are stored bottom row first: flipped, the thumbnail stands upright.
        QImage const image = CocoaFrameUtil::createImageWithSize(
            time, QSizeF(width, height), Size(canvasWidth, canvasHeight), *m_generator, false, true);
        if (image.isNull())
            continue;
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // JPEG keeps no alpha; rendered frames are opaque.
        if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPG", kJPEGQuality) || jpeg.isEmpty())
            continue;
        // The offset points at the length prefix, not at the JPEG after it; skipped frames get
        // none.
        m_offsets.push_back(std::uint64_t(output.size()));
        auto const length = std::uint32_t(jpeg.size());
        // Shifted out byte by byte, whatever the machine's byte order: a length of 300 becomes 2c
        // 01 00 00.
        char const prefix[4] = {char(length & 0xff), char((length >> 8) & 0xff), char((length >> 16) & 0xff),
                                char((length >> 24) & 0xff)};
        output.append(prefix, 4);
        output.append(jpeg);
    }
    std::ofstream file(m_filename, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(output.constData(), output.size());
    // Closing flushes what is still buffered, so the result below also reports a write that fails
    // only then.
    file.close();
    return bool(file);
}

} // namespace VtEditor
