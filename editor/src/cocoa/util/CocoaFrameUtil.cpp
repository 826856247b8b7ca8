/*
 * Has a generator render the frame at a given time and turns its bitmap into a Qt image, which is
 * returned or saved as a PNG. Empty sizes are refused before the costly rendering where they are
 * checked.
 */
#include "editor/cocoa/util/CocoaFrameUtil.h"

#include "editor/cocoa/util/FrameImages.h"
#include "editor/core/preview/FrameGenerator.h"
#include "rendering/core/CPBitmap.h"

#include <QSaveFile>
#include <cmath>

namespace VtEditor {

QImage CocoaFrameUtil::createImageWithSize(std::int64_t time, Size largestSize, Size canvasSize,
                                           FrameGenerator const& generator, bool renderData, bool flip) {
    if (canvasSize.width() <= 0.0 || canvasSize.height() <= 0.0)
        return {};
    // Fits the width first, then the height if that is too tall: a 1920x1080 canvas in 400x200
    // would be 225 high, so the scale becomes 200/1080 and the frame about 356x200.
    double scale = largestSize.width() / canvasSize.width();
    if (largestSize.height() < canvasSize.height() * scale)
        scale = largestSize.height() / canvasSize.height();
    auto const frame = generator.generateFrame(
        time, Size(canvasSize.width() * scale, canvasSize.height() * scale), renderData);
    if (!frame)
        return {};
    QImage const stored = imageFromBitmap(*frame);
    // Frames are stored bottom row first.
    return flip ? stored : stored.mirrored(false, true);
}

bool CocoaFrameUtil::saveFrameAsPNG(std::int64_t time, Size size, FrameGenerator const& generator,
                                    bool renderData, std::string const& path) {
    // Checked after rounding, so a width of 0.4 counts as 0 and is refused.
    Size const whole(std::round(size.width()), std::round(size.height()));
    if (whole.width() <= 0.0 || whole.height() <= 0.0)
        return false;
    auto const frame = generator.generateFrame(time, whole, renderData);
    if (!frame)
        return false;
    // Frames are stored bottom row first.
    QImage const image = imageFromBitmap(*frame).mirrored(false, true);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        // After cancelWriting, commit discards the temporary file and leaves an existing target
        // untouched.
        file.commit();
        return false;
    }
    return file.commit();
}

} // namespace VtEditor
