/*
 * Opens a movie, has its poster frame drawn into a pixel buffer and copies that into a QImage. The
 * visual context is attached and the time set before task runs, and the picture is read after it.
 * A render library exception is logged and becomes a null image.
 */
#include "editor/qt/util/QuicktimeMovieUtil.h"

#include "rendering/core/ImageBuffer.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "rendering/movie/VisualContextPixelBuffer.h"
#include "vtlog/Log.h"

#include <cmath>

namespace VtEditor {

QImage QuicktimeMovieUtil::posterImageFromMoviePath(QString const& path, QSizeF largestSize) {
    try {
        VtRenderLib::QuicktimeMovie movie(path.toStdString());
        VtRenderLib::ImageSize const natural = movie.naturalSize();
        // Sides of zero would otherwise reach the divisions that work out the scale.
        if (natural.width <= 0 || natural.height <= 0 || largestSize.width() <= 0 ||
            largestSize.height() <= 0)
            return {};
        VtRenderLib::VisualContextPixelBuffer context(static_cast<int>(natural.width),
                                                      static_cast<int>(natural.height));
        // The side that is relatively longer fills the largest size.
        double const scale = natural.width / natural.height > largestSize.width() / largestSize.height()
                                 ? largestSize.width() / natural.width
                                 : largestSize.height() / natural.height;
        movie.setVisualContext(context.visualContext());
        movie.setTime(movie.posterTime());
        movie.task(0);
        // A 1920 by 1080 movie with a largest size of 320 by 320 is relatively wider, so the scale
        // is 320 / 1920 and the size 320 by 180. The minimum of 1 keeps a very thin movie from
        // rounding to nothing.
        VtRenderLib::ImageSize const size{std::max(1.0, std::round(natural.width * scale)),
                                          std::max(1.0, std::round(natural.height * scale))};
        std::shared_ptr<VtRenderLib::PixelBuffer const> const picture = context.image(size);
        if (!picture) {
            VtLog::error("QuicktimeMovieUtil - no picture at the poster time of ", path.toStdString());
            return {};
        }
        // This QImage only borrows the picture's memory; the copy lets the result outlive it.
        QImage image = QImage(picture->pixels(), picture->width(), picture->height(), picture->bytesPerRow(),
                              QImage::Format_RGBA8888)
                           .copy();
        // The bytes were taken as red first, so red and blue change places when blue is stored
        // first.
        if (picture->blueFirst())
            image = std::move(image).rgbSwapped();
        if (picture->bottomRowFirst())
            image.mirror(false, true);
        return image;
    } catch (VtRenderLib::VtRenderLibException const& error) {
        VtLog::error("QuicktimeMovieUtil - no poster frame for ", path.toStdString(), ": ", error.what());
        return {};
    }
}

} // namespace VtEditor
