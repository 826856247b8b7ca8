// The movie pane of the asset bin: the asset's preview movie played silently in a loop, with a
// progress bar under it. Playing runs on a 25 ms timer against the steady clock, so a slow tick
// skips pictures instead of slowing the movie; the playing clock counts in hundredths of a second.
// A scrubbable pane follows the pointer over the movie instead of playing while the pointer is on
// it; the progress bar scrubs on every pane. Frames come from a pixel-buffer visual context at the
// size they are shown, the movie fitted into the pane, never enlarged. Main thread only.
#pragma once

#include "editor/qt/assetBin/AssetBinPreviewController.h"

#include <QImage>
#include <QLinearGradient>
#include <QPointer>
#include <QSizeF>
#include <QWidget>
#include <memory>

class QTimer;

namespace VtRenderLib {
class QuicktimeMovie;
class VisualContextPixelBuffer;
struct QTTime;
} // namespace VtRenderLib

namespace VtEditor {

class AssetBinVideoPreviewController;

// The bar under the movie: the played part filled with a blue gradient and a white line right of it.
// Entering it stops the pane's playing and scrubs, moving scrubs, leaving plays again; a drag from it
// drags the shown asset.
class VideoPlaybackProgressView : public QWidget {
public:
    explicit VideoPlaybackProgressView(QWidget* parent = nullptr);
    void setVideoPreviewController(AssetBinVideoPreviewController* controller) {
        m_videoPreviewController = controller;
    }
    AssetBinVideoPreviewController* videoPreviewController() const { return m_videoPreviewController; }
    // Stored (0 to 1) and redrawn.
    void setProgress(double progress);
    double progress() const { return m_progress; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    AssetBinVideoPreviewController* m_videoPreviewController = nullptr;
    double m_progress = 0;
    QLinearGradient m_gradient;
    QPoint m_press;
    bool m_pressed = false;
};

class AssetBinVideoPreviewController : public AssetBinPreviewController {
public:
    AssetBinVideoPreviewController();
    ~AssetBinVideoPreviewController() override;

    // A path is opened and played from its start; anything else leaves the pane empty. A movie the
    // rendering library cannot open is logged and shows nothing.
    void setPreviewObject(QVariant const& object) override;
    void setContextMenu(QMenu* menu) override;
    void selectionChanged() override { stopPlay(); }
    bool answersPlay() const override { return true; }
    void startPlay() override;
    void stopPlay() override;
    bool playing() const;

    bool scrubbable() const { return m_scrubbable; }
    void setScrubbable(bool scrubbable) { m_scrubbable = scrubbable; }
    // Stops playing and shows the movie at the fraction of its length, progress bar included.
    void setScrubFraction(float fraction);
    // The fraction under the pointer at x of the view.
    void updateScrubberWithEvent(QWidget* view, double x);
    // Drags the shown asset from the view: the current picture at half the view's size, centred.
    void dragFromView(QWidget* view);

    // What the pane shows, for whoever draws it.
    QImage const& image() const { return m_image; }
    QImage const& pipImage() const { return m_pipImage; }
    QSizeF primaryOutputSize() const { return m_primaryOutputSize; }
    QWidget* imageView() const { return m_imageView; }
    QWidget* pipImageView() const { return m_pipImageView; }
    VideoPlaybackProgressView* progressView() const { return m_progressView; }
    // One tick of the play timer: the bar and pictures brought up, the movie moved to the clock.
    void updateProgressView();

    // Called by the image view.
    void pointerEntered(QWidget* view, double x);
    void pointerMoved(QWidget* view, double x);
    void pointerLeft();

private:
    struct Movie;
    void cleanupPreview();
    void addVideoToPreview(QString const& path);
    void addPipToPreview(QString const& path);
    void addLumRecToPreview(QString const& path);
    void loadMovie(Movie& movie, QString const& path, QSizeF const& box);
    void updateImage();
    void setMoviesToTime(VtRenderLib::QTTime const& time);
    double mediaClock() const;

    VideoPlaybackProgressView* m_progressView = nullptr;
    QWidget* m_imageView = nullptr;
    QWidget* m_pipImageView = nullptr;
    QPointer<QTimer> m_progressTimer;
    double m_lastTimeCheck = 0;
    double m_lastQTStartPosition = 0;
    std::unique_ptr<Movie> m_primary;
    std::unique_ptr<Movie> m_pip;
    QSizeF m_primaryOutputSize;
    QImage m_image;
    QImage m_pipImage;
    bool m_scrubbable = false;
    QPointer<QMenu> m_menu;
};

} // namespace VtEditor
