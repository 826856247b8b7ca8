// The view of every clip widget (sound, movie, joined, callout, text box): a rounded box in the
// clip's gradient (a tiled pattern while its file is offline), the decorators other objects hang on
// it (the waveform below the sub-widgets, the name above them), the thumbnail at its left end with
// its fade, and the effect drawer's bar along its bottom edge. Made by the clip widget, which owns
// it and gives it its core widget; main thread only.
#pragma once

#include "editor/qt/widgets/CocoaWidgetView.h"

#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QRegion>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib {
class PORenderedFrame;
class RenderedFrameReceiver;
} // namespace VtRenderLib

namespace VtEditor {

class CocoaDecoratorProtocol;
class EffectAddedNotificationView;
class EffectDrawerView;
class MediaWidget;
class NameDecorator;

class CocoaMediaView : public CocoaWidgetView {
public:
    explicit CocoaMediaView(QRect const& frame);
    ~CocoaMediaView() override;

    // The core clip widget shown (null: none); a new name decorator comes with it.
    void setMediaWidget(MediaWidget* widget);
    MediaWidget* mediaWidget() const { return m_mediaWidget; }
    // Work done once, just before the view's first picture: what only a clip that shows needs (its
    // waveform opens the sound file), so the clips of a long timeline that never come into view cost
    // nothing of it.
    void setBeforeFirstPaint(std::function<void()> work) { m_beforeFirstPaint = std::move(work); }

    // --- geometry, in the view's coordinates (y downwards)
    QRectF borderBounds() const;
    QRectF contentBounds() const;
    QSizeF thumbnailSize() const;
    QRectF thumbnailRect() const;
    QRectF nameRect() const;
    // The thumbnail's size for an image in a content rectangle: at most 22 points less high than
    // the content, the image's aspect kept.
    static QSizeF thumbnailSizeFor(QSizeF const& image, QRectF const& content);
    // Where a thumbnail of that size stands: 11 points in, centred vertically; narrowed (to at
    // least 40 points) where it would come closer than 5 points to the content's right edge.
    static QRectF thumbnailRectFor(QSizeF const& size, QRectF const& content);
    // The room a content width leaves between the thumbnail's inset and the gap it keeps from the
    // right edge; none (zero or less) in a clip too narrow to show a thumbnail.
    static double thumbnailRoomFor(double contentWidth);
    // The height in the screen's pixels of a thumbnail drawn whole in the view now, at most `most`:
    // the picture it is made from need be no higher. At least 1; `most` for a view of no clip.
    int drawnThumbnailPixels(int most) const;

    // --- the thumbnail
    void setThumbnail(QImage const& image);
    QImage const& thumbnail() const { return m_thumbnail; }
    static bool isThumbnailVisible();
    void fadeThumbnailIn();
    void fadeThumbnailOut();
    void cancelThumbnailFade();
    double thumbnailOpacity() const { return m_opacity; }
    void setThumbnailOpacity(double opacity);
    // A rendered frame from the render queue; an empty one changes nothing.
    void receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> const& frame);
    // What render requests deliver to: it forwards to this view while the view lives, and drops
    // what arrives after it has gone. One object per view, so equal requests stay equal.
    std::shared_ptr<VtRenderLib::RenderedFrameReceiver> const& thumbnailReceiver() const {
        return m_receiver;
    }
    // Whether the thumbnails asked for are still wanted: set when the thumbnailer asks, cleared when
    // the clip leaves the view before its picture came and when the view goes. A request to the
    // receiver of a view that awaits nothing is dropped unrendered.
    void setThumbnailAwaited(bool awaited) { *m_thumbnailAwaited = awaited; }
    bool isThumbnailAwaited() const { return *m_thumbnailAwaited; }
    // Called once the view has been shown and laid out, and once it has first been painted (null:
    // nothing).
    void setShownHandler(std::function<void()> handler) { m_shownHandler = std::move(handler); }
    // Whether the view has drawn its first picture.
    bool hasBeenPainted() const { return m_painted; }

    // --- decorators: the lower list draws below the sub-widgets, the top-level list above them
    void addDecorator(std::shared_ptr<CocoaDecoratorProtocol> const& decorator);
    void removeDecorator(CocoaDecoratorProtocol const* decorator);
    void addTopLevelDecorator(std::shared_ptr<CocoaDecoratorProtocol> const& decorator);
    void removeTopLevelDecorator(CocoaDecoratorProtocol const* decorator);
    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> const& decorators() const { return m_decorators; }
    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> const& topLevelDecorators() const {
        return m_topLevelDecorators;
    }
    static bool isNamesVisible();

    // --- the effect drawer
    bool isPressed() const;
    bool isEffectDrawerOpen() const;
    bool shouldShowDrawer() const;
    bool isEffectDrawerHilighted() const { return m_effectDrawerHilighted; }
    void setIsEffectDrawerHilighted(bool hilighted);
    static int drawerControlLocationForBounds(QRectF const& bounds);
    static bool doesDrawerControlFitInBounds(QRectF const& bounds);
    static bool isPointInDrawerHandleForBounds(QPointF const& point, QRectF const& bounds);
    bool pointInDrawerHandle(QPointF const& point) const;
    // Null until the clip first wants a drawer.
    EffectDrawerView* drawerView() const { return m_drawerView; }

    // Shows the effect-added badge over the clip ("Added " and the effect's name) in the view's
    // grandparent, where neighbouring clips do not cover it.
    void effectApplied(std::string const& name);
    EffectAddedNotificationView* notificationView() const { return m_notificationView; }

    // The box's shared colours: the gradients' stops and the two border colours.
    static QColor boxBorderColor();
    static QColor boxSelectedBorderColor();
    // The plain clip box alone, as a closed clip's view draws it, at a place in another view: the lane
    // draws so the short clips it keeps without views of their own.
    static void drawPlainBox(QPainter& painter, QRect const& box, bool selected);

protected:
    // A press on the shown drawer's handle is the clip's, whatever transition or handle stands there.
    bool pressSkipsSubWidgets(QPointF const& position) const override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Receiver;
    // The rounded box's clips for this border, made again only when the border changes: for a box
    // of whole pixels the regions Qt's clip to its paths covers, made when a drawing first needs
    // them; otherwise the paths themselves.
    struct BoxClips {
        QRectF border;
        bool regions = false;
        std::optional<QRegion> box;
        std::optional<QRegion> inside;
        QPainterPath boxPath;
        QPainterPath insidePath;
        QPainterPath outline;
    };
    BoxClips& boxClips(QRectF const& border);
    static BoxClips makeBoxClips(QRectF const& border);
    static void clipToBox(QPainter& painter, BoxClips& clips, bool inside);
    // Draws a list of decorators in the bounds, clipped to the box (or to the inside of its border)
    // if any of them draws.
    static void drawDecorators(QPainter& painter, BoxClips& clips, bool inside,
                               std::vector<std::shared_ptr<CocoaDecoratorProtocol>> const& decorators,
                               QRectF const& bounds, QRectF const& dirty, double opacity);

    static void drawBox(QPainter& painter, BoxClips& clips, QRectF const& content, bool selected);
    void drawOffline(QPainter& painter, BoxClips const& clips) const;
    static void drawBorderLine(QPainter& painter, BoxClips const& clips, QColor const& color);
    static QImage const& borderCorners(QColor const& color);
    void drawDecoratorsWithEffectDrawerOffsets(QPainter& painter, BoxClips& clips, QRectF content,
                                               QRectF const& dirty);
    void drawContent(QPainter& painter, BoxClips& clips, QRectF const& border, QRectF const& content,
                     QRectF const& dirty);
    bool isInStraightRows(QRectF const& border, QRectF const& target, QSize const& image) const;
    void namesOrThumbnailsChanged();
    void layOutDrawer();

    // What a paint reads once: the content's rectangle and whether thumbnails show.
    struct PaintFigures {
        QRectF content;
        bool thumbnailsVisible = false;
    };
    std::optional<PaintFigures> m_painting;
    double m_opacity = 1.0;
    MediaWidget* m_mediaWidget = nullptr;
    std::function<void()> m_beforeFirstPaint;
    bool m_painted = false;
    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> m_topLevelDecorators;
    QImage m_thumbnail;
    // The thumbnail as last drawn, and the picture it was scaled from.
    QImage m_scaledThumbnail;
    qint64 m_scaledFrom = 0;
    // A taller thumbnail has been asked since the content grew above the one shown.
    bool m_tallerAsked = false;
    std::optional<BoxClips> m_boxClips;
    std::shared_ptr<NameDecorator> m_nameDecorator;
    bool m_effectDrawerHilighted = false;
    EffectDrawerView* m_drawerView = nullptr;
    QPointer<EffectAddedNotificationView> m_notificationView;
    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> m_decorators;
    // Read by the receiver on the render thread.
    std::shared_ptr<std::atomic<bool>> m_thumbnailAwaited;
    std::shared_ptr<VtRenderLib::RenderedFrameReceiver> m_receiver;
    std::vector<int> m_notifications;
    std::function<void()> m_shownHandler;
};

// The one timer that fades every clip view's thumbnail: 0.1 a tick, 30 ticks a second, while some
// view has a fade under way.
class ThumbnailFader {
public:
    static ThumbnailFader& instance();
    static constexpr int tickMs = 33;

    // A new target replaces the view's earlier one.
    void fadeThumbnailInView(CocoaMediaView* view, double targetOpacity);
    void cancelThumbnailFadeInView(CocoaMediaView* view);
    // One step of every fade; the timer calls it.
    void updateFades();
    bool isRunning() const;
    bool isFading(CocoaMediaView const* view) const;

private:
    ThumbnailFader();
    std::map<CocoaMediaView*, double> m_targetFades;
    std::unique_ptr<QTimer> m_timer;
};

// The bar along a clip's bottom edge that opens its effect drawer: caps at both ends, a repeating
// middle and the button in the centre where it fits. Shown only while the clip wants a drawer.
class EffectDrawerView : public QWidget {
public:
    EffectDrawerView(QRect const& frame, CocoaMediaView* mediaView);

    // Follows the clip view's size: the bottom strip, the button's height high.
    void followMediaView();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CocoaMediaView* m_mediaView;
};

// The badge that tells an effect was added: centred over the clip (over its visible part when the
// clip's centre is out of view), it bounces in and fades in, stays, and fades out over 2.5 s, then
// goes. It follows the clip view's size changes while it shows.
class EffectAddedNotificationView : public QWidget {
public:
    static constexpr int durationMs = 2500;

    EffectAddedNotificationView(CocoaMediaView* mediaView, QWidget* parent);

    void setText(QString const& name);
    QString const& text() const { return m_text; }
    // The badge's frame for the clip view's place in the badge's parent.
    void adjustFrame();
    void displayNotification();
    // The image's size (a plain badge of 110 × 24 without the image).
    static QSize imageSize();
    // The opacity at a point of the run (0 to 1): up over the first fifth, down over the last.
    static double opacityAt(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<CocoaMediaView> m_mediaView;
    QString m_text;
    double m_opacity = 0.0;
    int m_bounce = 0;
};

} // namespace VtEditor
