// A movie file's poster frame as a Qt image: the picture at the movie's poster time, scaled to fit
// a largest size. The image returned is the caller's. Any thread: the movie is opened, read and
// closed within the call.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace VtEditor {

class QuicktimeMovieUtil {
public:
    // A null image when the file cannot be opened as a movie or has no picture there (logged).
    static QImage posterImageFromMoviePath(QString const& path, QSizeF largestSize);
};

} // namespace VtEditor
