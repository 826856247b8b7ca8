/*
 * Plays an asset's preview movie, with an optional camera movie in its corner, and lets the
 * pointer scrub it. setPreviewObject stops the timer, drops the old movies, loads the new ones and
 * calls startPlay. From then on each timer tick draws the pictures of the current time and moves
 * the movies on to the time given by the steady clock. The image view and the progress bar turn
 * mouse events into calls on the controller: scrubbing stops the timer and sets the time directly,
 * and startPlay later continues from the time the movie then has. The movies' own time is thus the
 * state shared by playing and scrubbing.
 */
#include "editor/qt/assetBin/AssetBinVideoPreviewController.h"

#include "medialib/clipbin/MediaFileStats.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/QuicktimeMovie.h"
#include "rendering/movie/VisualContextPixelBuffer.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <cmath>
#include <exception>

namespace VtEditor {

using VtRenderLib::QTMakeTime;
using VtRenderLib::QTTime;

namespace {

constexpr int kVideoPreviewTickMs = 25;
constexpr int kVideoPreviewBarHeight = 8;

// a later than b, both time scales taken into account.
bool videoPreviewTimeIsLater(QTTime const& a, QTTime const& b) {
    // Cross-multiplying compares the two fractions without dividing, and long double keeps large
    // products from overflowing an integer. 250/100 against 1500/600 gives 150000 on both sides,
    // so equal times are not "later". Both time scales are taken to be positive.
    return static_cast<long double>(a.timeValue) * b.timeScale >
           static_cast<long double>(b.timeValue) * a.timeScale;
}

// A picture of the visual context as an image of its own.
QImage videoPreviewImageOf(VtRenderLib::PixelBuffer const& picture) {
    // The wrapping QImage only refers to the pixel buffer's memory. The copy is needed because the
    // result is stored in a member and outlives the picture it came from. Buffers that start with
    // the bottom row are flipped vertically afterwards.
    QImage const wrapped(picture.pixels(), picture.width(), picture.height(), picture.bytesPerRow(),
                         QImage::Format_RGBA8888);
    QImage image = wrapped.copy();
    if (picture.bottomRowFirst())
        image.mirror(false, true);
    return image;
}

// The movie (or the camera picture-in-picture): drawn fitted and centred; the pointer over the main
// one is handed to the controller, and a press moved past the drag distance drags the asset.
class AssetBinVideoImageView : public QWidget {
public:
    AssetBinVideoImageView(AssetBinVideoPreviewController& controller, bool pip)
        : m_controller(controller), m_pip(pip) {
        // Without tracking, Qt sends move events only while a button is down, and scrubbing by
        // hovering would not work.
        setMouseTracking(true);
    }
    // Not owned; the QPointer becomes null if the menu is deleted elsewhere, and the context menu
    // event then does nothing.
    QPointer<QMenu> menu;

protected:
    void paintEvent(QPaintEvent*) override {
        AssetBinImagePreviewController::paintFitted(*this,
                                                    m_pip ? m_controller.pipImage() : m_controller.image());
    }
    void enterEvent(QEnterEvent* event) override {
        if (!m_pip && QGuiApplication::applicationState() == Qt::ApplicationActive)
            m_controller.pointerEntered(this, event->position().x());
    }
    void leaveEvent(QEvent*) override {
        if (!m_pip && QGuiApplication::applicationState() == Qt::ApplicationActive)
            m_controller.pointerLeft();
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_press = event->position().toPoint();
        // A press with another button clears the flag, so only the left button can start a drag.
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }
    void mouseMoveEvent(QMouseEvent* event) override {
        // While the left button is down, moves count toward a drag and do not scrub, so the
        // picture being dragged stays the one that was pressed.
        if (m_pressed && !m_pip) {
            if ((event->position().toPoint() - m_press).manhattanLength() >=
                QApplication::startDragDistance()) {
                // Cleared before the drag starts: the release may go to the drag and not to this
                // widget, and a flag left set would start another drag on the next move.
                m_pressed = false;
                m_controller.dragFromView(this);
            }
            return;
        }
        if (!m_pip && QGuiApplication::applicationState() == Qt::ApplicationActive)
            m_controller.pointerMoved(this, event->position().x());
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (menu)
            menu->popup(event->globalPos());
    }

private:
    AssetBinVideoPreviewController& m_controller;
    bool m_pip;
    QPoint m_press;
    bool m_pressed = false;
};

} // namespace

// --- the progress bar

VideoPlaybackProgressView::VideoPlaybackProgressView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    m_gradient.setColorAt(0, QColor(4, 29, 200));
    m_gradient.setColorAt(1, QColor(73, 120, 255));
}

// The value is stored as given, without clamping; callers pass position divided by length.
// update() queues the paint, so several calls in a row can end in one redraw.
void VideoPlaybackProgressView::setProgress(double progress) {
    m_progress = progress;
    update();
}

void VideoPlaybackProgressView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF const bounds = rect();
    // A bar 200 wide at progress 0.25 is filled for 50 pixels, with the white line one pixel
    // further right, at 51. The gradient's ends are set on each paint because they depend on the
    // current height.
    double const filled = bounds.width() * m_progress;
    // At 90 degrees: the colours run from the bottom edge to the top.
    m_gradient.setStart(0, bounds.bottom());
    m_gradient.setFinalStop(0, bounds.top());
    painter.fillRect(QRectF(bounds.x(), bounds.y(), filled, bounds.height()), m_gradient);
    painter.fillRect(QRectF(filled + 1, bounds.y(), 1, bounds.height()), Qt::white);
}

void VideoPlaybackProgressView::enterEvent(QEnterEvent* event) {
    if (!m_videoPreviewController || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    m_videoPreviewController->stopPlay();
    m_videoPreviewController->updateScrubberWithEvent(this, event->position().x());
}

// Playing resumes here without asking whether the pane is scrubbable, since the bar's enter event
// stops it on every pane.
void VideoPlaybackProgressView::leaveEvent(QEvent*) {
    if (m_videoPreviewController && QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_videoPreviewController->startPlay();
}

void VideoPlaybackProgressView::mousePressEvent(QMouseEvent* event) {
    m_press = event->position().toPoint();
    m_pressed = event->button() == Qt::LeftButton;
}

void VideoPlaybackProgressView::mouseReleaseEvent(QMouseEvent*) {
    m_pressed = false;
}

void VideoPlaybackProgressView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_videoPreviewController)
        return;
    // As in the image view, a held left button measures the drag distance and suspends scrubbing.
    if (m_pressed) {
        if ((event->position().toPoint() - m_press).manhattanLength() >= QApplication::startDragDistance()) {
            m_pressed = false;
            m_videoPreviewController->dragFromView(this);
        }
        return;
    }
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        m_videoPreviewController->updateScrubberWithEvent(this, event->position().x());
}

// --- the movie pane

struct AssetBinVideoPreviewController::Movie {
    std::unique_ptr<VtRenderLib::QuicktimeMovie> movie;
    std::unique_ptr<VtRenderLib::VisualContextPixelBuffer> context;
    QSizeF outputSize;
};

AssetBinVideoPreviewController::AssetBinVideoPreviewController() {
    auto* pane = new QWidget();
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_imageView = new AssetBinVideoImageView(*this, false);
    m_pipImageView = new AssetBinVideoImageView(*this, true);
    // The camera view is a child of the image view and not part of the layout, so it lies on top
    // of the main picture; addPipToPreview places it by hand.
    m_pipImageView->setParent(m_imageView);
    m_progressView = new VideoPlaybackProgressView(pane);
    m_progressView->setFixedHeight(kVideoPreviewBarHeight);
    m_progressView->setVideoPreviewController(this);
    layout->addWidget(m_imageView, 1);
    layout->addWidget(m_progressView);
    m_pipImageView->hide();
    setView(pane);

    m_progressTimer = new QTimer(pane);
    m_progressTimer->setInterval(kVideoPreviewTickMs);
    m_progressTimer->setTimerType(Qt::PreciseTimer);
    // The pane is the context object of both connections, so they end when it is destroyed and the
    // lambdas are not called after that.
    QObject::connect(m_progressTimer, &QTimer::timeout, pane, [this] { updateProgressView(); });
    // Switching to another application stops playing; coming back does not restart it.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, pane,
                     [this](Qt::ApplicationState state) {
                         if (state != Qt::ApplicationActive)
                             stopPlay();
                     });
}

AssetBinVideoPreviewController::~AssetBinVideoPreviewController() {
    // The timer belongs to the pane and may already be gone, hence the QPointer test. It is
    // stopped before the movies are released because its ticks use them.
    if (m_progressTimer)
        m_progressTimer->stop();
    m_pip.reset();
    m_primary.reset();
}

double AssetBinVideoPreviewController::mediaClock() const {
    // Seconds from an arbitrary start, so only differences between two readings mean anything. The
    // steady clock does not jump when the system time is changed.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool AssetBinVideoPreviewController::playing() const {
    // The timer itself is the playing state; there is no separate flag to keep in step with it.
    return m_progressTimer && m_progressTimer->isActive();
}

void AssetBinVideoPreviewController::cleanupPreview() {
    m_pip.reset();
    m_pipImage = QImage();
    m_pipImageView->hide();
    m_primary.reset();
    m_image = QImage();
    m_primaryOutputSize = QSizeF();
    m_imageView->update();
    m_progressView->setProgress(0);
}

void AssetBinVideoPreviewController::setPreviewObject(QVariant const& object) {
    // Stopping comes first so that no tick is due while the movies are exchanged. The old preview
    // is cleared before the type check, so an invalid or non-string value leaves an empty, stopped
    // pane.
    stopPlay();
    cleanupPreview();
    if (object.typeId() != QMetaType::QString)
        return;
    QString const path = object.toString();
    try {
        if (QFileInfo(path).suffix().compare("vlrec", Qt::CaseInsensitive) == 0)
            addLumRecToPreview(path);
        else
            addVideoToPreview(path);
    } catch (std::exception const& error) {
        VtLog::error("Unable to load preview object with path ", path.toStdString(), ": ", error.what());
        return;
    }
    m_progressView->setProgress(0);
    startPlay();
}

void AssetBinVideoPreviewController::loadMovie(Movie& movie, QString const& path, QSizeF const& box) {
    // The old context is released before its movie is replaced. The new context can be made only
    // after the movie is open, because its size derives from the movie's natural size.
    movie.context.reset();
    movie.movie = std::make_unique<VtRenderLib::QuicktimeMovie>(path.toStdString());
    VtRenderLib::ImageSize const natural = movie.movie->naturalSize();
    QSize const fitted = AssetBinImagePreviewController::fittedSize(
        QSize(static_cast<int>(natural.width), static_cast<int>(natural.height)), box.toSize());
    // A pane not laid out yet draws at the natural size; painting fits it all the same.
    movie.outputSize = fitted.isEmpty() ? QSizeF(natural.width, natural.height) : QSizeF(fitted);
    // The movie hands its pictures over at the size they are shown: the decoder scales them while it
    // turns them into RGBA, instead of converting the whole picture and scaling it down again.
    movie.context = std::make_unique<VtRenderLib::VisualContextPixelBuffer>(
        static_cast<int>(movie.outputSize.width()), static_cast<int>(movie.outputSize.height()));
    movie.movie->setVisualContext(movie.context->visualContext());
    // Time zero in the movie's own time scale; startPlay reads this position back and so begins at
    // the start.
    movie.movie->setTime(QTMakeTime(0, movie.movie->timeScale()));
}

void AssetBinVideoPreviewController::addVideoToPreview(QString const& path) {
    // The movie is built in a local and moved into the member once loading has succeeded, so an
    // exception leaves m_primary unchanged.
    auto movie = std::make_unique<Movie>();
    loadMovie(*movie, path, m_imageView->size());
    m_primaryOutputSize = movie->outputSize;
    m_primary = std::move(movie);
}

void AssetBinVideoPreviewController::addPipToPreview(QString const& path) {
    if (path.isEmpty())
        return;
    auto movie = std::make_unique<Movie>();
    // The camera picture gets a quarter of the view in each direction, at least one pixel. In a
    // 320 by 180 view the box is 80 by 45; a picture filling it is placed at x 236, y 131, which
    // leaves 4 pixels to the right and bottom edges.
    QSize const box(std::max(1, m_imageView->width() / 4), std::max(1, m_imageView->height() / 4));
    loadMovie(*movie, path, box);
    m_pip = std::move(movie);
    QSize const shown = m_pip->outputSize.toSize();
    m_pipImageView->setGeometry(m_imageView->width() - shown.width() - 4,
                                m_imageView->height() - shown.height() - 4, shown.width(), shown.height());
    m_pipImageView->show();
}

void AssetBinVideoPreviewController::addLumRecToPreview(QString const& path) {
    VtMediaLib::MediaFileStats const stats(path.toStdString());
    auto videoFile = [&](unsigned track) -> QString {
        // The track count is tested first, so trackType is not asked for a track that does not
        // exist. A missing or non-video track gives an empty path.
        if (stats.numTracks() <= track || stats.trackType(track) != VtMediaLib::MediaFileStats::Video)
            return {};
        QString const file = QString::fromStdString(stats.trackStats(track).filename);
        // The recording's path serves as a folder here: a relative track file is looked up inside
        // it, while an absolute one is used unchanged.
        return file.isEmpty() || QFileInfo(file).isAbsolute() ? file : path + "/" + file;
    };
    QString screen = videoFile(0);
    QString camera = videoFile(1);
    // With no video in track 0, the camera becomes the main movie. Its path is cleared so that it
    // is not also shown in the corner; addPipToPreview ignores an empty path.
    if (screen.isEmpty()) {
        screen = camera;
        camera.clear();
    }
    addVideoToPreview(screen);
    addPipToPreview(camera);
}

void AssetBinVideoPreviewController::updateImage() {
    if (m_primary) {
        auto const picture = m_primary->context->image(
            VtRenderLib::ImageSize{m_primary->outputSize.width(), m_primary->outputSize.height()});
        // When the context has no picture to give, the previous image stays, so the pane does not
        // flash empty between frames. repaint() draws at once instead of waiting for the event
        // loop.
        if (picture) {
            m_image = videoPreviewImageOf(*picture);
            m_imageView->repaint();
        }
    }
    if (m_pip) {
        auto const picture = m_pip->context->image(
            VtRenderLib::ImageSize{m_pip->outputSize.width(), m_pip->outputSize.height()});
        if (picture) {
            m_pipImage = videoPreviewImageOf(*picture);
            m_pipImageView->repaint();
        }
    }
}

void AssetBinVideoPreviewController::setMoviesToTime(QTTime const& time) {
    // Requires m_primary; the callers test it first.
    m_primary->movie->setTime(time);
    m_primary->movie->task(0);
    if (m_pip) {
        QTTime const end = m_pip->movie->duration();
        // A camera movie shorter than the main one is held at its end: at 12 seconds, a 10 second
        // camera movie is set to 10.
        m_pip->movie->setTime(videoPreviewTimeIsLater(time, end) ? end : time);
        m_pip->movie->task(0);
    }
}

void AssetBinVideoPreviewController::startPlay() {
    if (!m_progressTimer)
        return;
    // Calling this while already playing just takes a new reference point. The movie's present
    // position and the clock reading below form the pair from which updateProgressView computes
    // every later time.
    m_progressTimer->stop();
    m_lastQTStartPosition = 0;
    if (m_primary) {
        QTTime const now = m_primary->movie->time();
        if (now.timeScale != 0)
            m_lastQTStartPosition = static_cast<double>(now.timeValue) / static_cast<double>(now.timeScale);
        setMoviesToTime(now);
        updateImage();
    }
    m_lastTimeCheck = mediaClock();
    // The timer starts even without a movie; playing() is then true, and each tick returns at
    // once.
    m_progressTimer->start();
}

void AssetBinVideoPreviewController::stopPlay() {
    if (m_progressTimer)
        m_progressTimer->stop();
}

void AssetBinVideoPreviewController::updateProgressView() {
    if (!m_primary)
        return;
    QTTime const now = m_primary->movie->time();
    QTTime const duration = m_primary->movie->duration();
    double const at = now.timeScale ? static_cast<double>(now.timeValue) / now.timeScale : 0;
    double const length =
        duration.timeScale ? static_cast<double>(duration.timeValue) / duration.timeScale : 0;
    // The bar and pictures show the time set by the previous tick, and the movies move on
    // afterwards, so both agree on one position. A zero time scale or length gives progress 0
    // instead of a division by zero.
    m_progressView->setProgress(length > 0 ? at / length : 0);
    updateImage();

    double const clock = mediaClock();
    // Start position plus elapsed time, cut to hundredths: started at 1.5 seconds with 0.257
    // elapsed, 1.757 becomes 175/100. Computing from the fixed reference each time keeps the
    // rounding from adding up over many ticks.
    QTTime next =
        QTMakeTime(static_cast<long long>((m_lastQTStartPosition + clock - m_lastTimeCheck) * 100), 100);
    if (videoPreviewTimeIsLater(next, duration)) {
        // Past the end: back to the start, and the clock counts from now.
        next = QTMakeTime(0, 100);
        m_lastQTStartPosition = 0;
        m_lastTimeCheck = clock;
    }
    setMoviesToTime(next);
}

void AssetBinVideoPreviewController::setScrubFraction(float fraction) {
    if (!m_primary)
        return;
    // The picture asked for stays: a play tick would move the movie on to its own clock.
    stopPlay();
    QTTime const duration = m_primary->movie->duration();
    float const value = fraction * static_cast<float>(duration.timeValue);
    // The time is in the movie's own scale, not the hundredths used for playing. With a duration
    // of 6000 at scale 600, a fraction of 0.25 gives 1500/600, which is 2.5 seconds, and the bar
    // shows 0.25.
    QTTime const time = QTMakeTime(static_cast<long long>(std::trunc(value)), duration.timeScale);
    setMoviesToTime(time);
    updateImage();
    m_progressView->setProgress(duration.timeValue ? static_cast<double>(time.timeValue) / duration.timeValue
                                                   : 0);
}

void AssetBinVideoPreviewController::updateScrubberWithEvent(QWidget* view, double x) {
    double const width = view->width();
    // A view without width is skipped to avoid dividing by zero. At x 80 in a view 320 wide the
    // fraction is 0.25.
    if (width > 0)
        setScrubFraction(static_cast<float>(x / width));
}

void AssetBinVideoPreviewController::pointerEntered(QWidget* view, double x) {
    // On a pane that is not scrubbable the pointer changes nothing and the movie plays on.
    if (!m_scrubbable)
        return;
    stopPlay();
    updateScrubberWithEvent(view, x);
}

void AssetBinVideoPreviewController::pointerMoved(QWidget* view, double x) {
    if (m_scrubbable)
        updateScrubberWithEvent(view, x);
}

void AssetBinVideoPreviewController::pointerLeft() {
    // Playing continues from the scrubbed position, because startPlay takes the movie's current
    // time as its start.
    if (m_scrubbable)
        startPlay();
}

void AssetBinVideoPreviewController::dragFromView(QWidget* view) {
    // For a 320 by 180 view the picture is scaled to fit 160 by 90 and the point passed on is (80,
    // 45). The lower bound of 1 keeps the target size valid for tiny views. With no picture yet, a
    // null image is passed.
    QSize const half(std::max(1, view->width() / 2), std::max(1, view->height() / 2));
    QImage const image =
        m_image.isNull() ? QImage() : m_image.scaled(half, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    dragImage(image, view, QPoint(view->width() / 4, view->height() / 4));
}

void AssetBinVideoPreviewController::setContextMenu(QMenu* menu) {
    m_menu = menu;
    // The casts hold because the constructor creates both views as AssetBinVideoImageView; a
    // change of type there must be followed here.
    static_cast<AssetBinVideoImageView*>(m_imageView)->menu = menu;
    static_cast<AssetBinVideoImageView*>(m_pipImageView)->menu = menu;
}

} // namespace VtEditor
