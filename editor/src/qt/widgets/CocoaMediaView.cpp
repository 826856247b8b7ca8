#include "editor/qt/widgets/CocoaMediaView.h"

#include "editor/core/application/EditorColorManager.h"
#include "editor/core/widgets/MediaWidget.h"
#include "editor/core/widgets/Widget.h"
#include "editor/qt/application/TimelineViewFlags.h"
#include "editor/qt/util/DefaultNotificationCenter.h"
#include "editor/qt/util/FrameImages.h"
#include "editor/qt/util/ViewFrameReceiver.h"
#include "editor/qt/widgets/CocoaDecoratorProtocol.h"
#include "editor/qt/widgets/CocoaNamedImage.h"
#include "editor/qt/widgets/decorations/NameDecorator.h"
#include "engine/playback/PORenderedFrame.h"
#include "vtlog/Log.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <span>
#include <utility>

namespace VtEditor {

namespace {

constexpr double kCornerRadius = 8.0;
// What a box's line is drawn from: each corner's square holds all of its curve.
constexpr int kCornerPiece = 12;
constexpr double kThumbnailLeft = 11.0;
constexpr double kThumbnailRightGap = 5.0;
constexpr double kThumbnailSmallestWidth = 40.0;
constexpr double kThumbnailHeightLoss = 22.0;
// The highest picture a thumbnail is made from, in pixels.
constexpr int kThumbnailMostPixels = 200;
// The offline pattern lines up across clips on this screen grid.
constexpr int kOfflineTileStep = 20;
constexpr double kFadeStep = 0.1;

QColor qtColor(VtMediaLib::Color const& color) {
    return QColor(color.red(), color.green(), color.blue(), color.alpha());
}

QLinearGradient boxGradient(QRectF const& content, bool selected) {
    QLinearGradient gradient(0.0, content.top(), 0.0, content.bottom());
    using Colors = EditorColorManager;
    if (selected) {
        gradient.setColorAt(0.0, qtColor(Colors::selectedClipTopColor()));
        gradient.setColorAt(0.25, qtColor(Colors::selectedClipMiddleColor()));
        gradient.setColorAt(0.44, qtColor(Colors::selectedClipLowerMiddleColor()));
        gradient.setColorAt(0.67, qtColor(Colors::selectedClipBottomColor()));
        return gradient;
    }
    gradient.setColorAt(0.0, qtColor(Colors::clipTopColor()));
    gradient.setColorAt(0.45, qtColor(Colors::clipMiddleTopColor()));
    // Two stops at one place make a hard edge; Qt keeps the later one, so the upper half ends just
    // before it.
    gradient.setColorAt(0.4499999, qtColor(Colors::clipMiddleTopColor()));
    gradient.setColorAt(0.45, qtColor(Colors::clipMiddleBottomColor()));
    gradient.setColorAt(0.75, qtColor(Colors::clipBottomColor()));
    gradient.setColorAt(1.0, qtColor(Colors::clipBottomColor()));
    return gradient;
}

bool isWhole(double value) {
    return value == std::floor(value);
}

QSizeF imageSize(char const* name) {
    QImage const& image = namedImage(name);
    return image.isNull() ? QSizeF(0, 0) : QSizeF(image.size());
}

// A rounded rectangle whose sides are longer than two corners is one made once with its corners
// moved out to the rectangle's: a zoom changes every clip's width, and this is far cheaper than
// making the path's curves again. Qt draws and clips to the two alike, pixel for pixel.
QPainterPath roundedRectPath(QRectF const& rect) {
    constexpr double kReference = 64.0;
    if (rect.width() <= 2.0 * kCornerRadius || rect.height() <= 2.0 * kCornerRadius) {
        QPainterPath path;
        path.addRoundedRect(rect, kCornerRadius, kCornerRadius);
        return path;
    }
    static QPainterPath const reference = [] {
        QPainterPath path;
        path.addRoundedRect(QRectF(0.0, 0.0, kReference, kReference), kCornerRadius, kCornerRadius);
        return path;
    }();
    QPainterPath path = reference;
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element const corner = path.elementAt(i);
        double const x =
            corner.x < kReference / 2 ? rect.left() + corner.x : rect.right() - (kReference - corner.x);
        double const y =
            corner.y < kReference / 2 ? rect.top() + corner.y : rect.bottom() - (kReference - corner.y);
        path.setElementPositionAt(i, x, y);
    }
    return path;
}

// A 1-pixel line along the path's edge stays inside the box: its last column and row are the box's.
QPainterPath outlinePath(QRectF const& border) {
    return roundedRectPath(border.adjusted(0.0, 0.0, -1.0, -1.0));
}

QPainterPath clipPath(QRectF const& border) {
    return roundedRectPath(border);
}

// How far in from the left and the right each of a whole-pixel box's first and last rows begin,
// read once from Qt's own clip to a box's path: a box of whole pixels is clipped alike wherever it
// stands, its corners the same at every size. Rows further in take the box's whole width.
struct CornerRows {
    bool known = false;
    std::array<int, kCornerPiece> topLeft{};
    std::array<int, kCornerPiece> topRight{};
    std::array<int, kCornerPiece> bottomLeft{};
    std::array<int, kCornerPiece> bottomRight{};
};

CornerRows const& cornerRows() {
    static CornerRows const rows = [] {
        constexpr int kSide = 4 * kCornerPiece;
        QImage clipped(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        clipped.fill(Qt::transparent);
        {
            QPainter painter(&clipped);
            painter.setClipPath(clipPath(QRectF(clipped.rect())));
            painter.fillRect(clipped.rect(), Qt::white);
        }
        CornerRows found;
        for (int y = 0; y < kSide; ++y) {
            auto const* row = reinterpret_cast<QRgb const*>(clipped.constScanLine(y));
            int const first = static_cast<int>(std::find(row, row + kSide, 0xFFFFFFFFU) - row);
            int end = first;
            while (end < kSide && row[end] == 0xFFFFFFFFU)
                ++end;
            bool const oneSpan =
                first < kSide && std::all_of(row + end, row + kSide, [](QRgb pixel) { return pixel == 0U; });
            int const left = first;
            int const right = kSide - end;
            bool const inCorner = y < kCornerPiece || y >= kSide - kCornerPiece;
            if (!oneSpan || left >= kCornerPiece || right >= kCornerPiece ||
                (!inCorner && (left != 0 || right != 0)))
                return CornerRows{};
            if (y < kCornerPiece) {
                found.topLeft[y] = left;
                found.topRight[y] = right;
            } else if (inCorner) {
                found.bottomLeft[kSide - 1 - y] = left;
                found.bottomRight[kSide - 1 - y] = right;
            }
        }
        found.known = true;
        return found;
    }();
    return rows;
}

// The pixels Qt's clip to the rounded path of a whole-pixel box covers, top to bottom: its rows from
// the corners' table, alike rows joined into one band.
template <typename Band>
void forEachRoundedBand(QRect const& box, CornerRows const& corners, Band const& band) {
    QRect last;
    auto const add = [&last, &band](int left, int right, int top, int bottom) {
        if (!last.isNull() && last.left() == left && last.right() == right && last.bottom() == top - 1) {
            last.setBottom(bottom);
            return;
        }
        if (!last.isNull())
            band(last);
        last = QRect(QPoint(left, top), QPoint(right, bottom));
    };
    for (int r = 0; r < kCornerPiece; ++r) {
        int const y = box.top() + r;
        add(box.left() + corners.topLeft[r], box.right() - corners.topRight[r], y, y);
    }
    if (box.height() > 2 * kCornerPiece)
        add(box.left(), box.right(), box.top() + kCornerPiece, box.bottom() - kCornerPiece);
    for (int r = kCornerPiece - 1; r >= 0; --r) {
        int const y = box.bottom() - r;
        add(box.left() + corners.bottomLeft[r], box.right() - corners.bottomRight[r], y, y);
    }
    band(last);
}

QRegion roundedRegion(QRect const& box, CornerRows const& corners) {
    std::vector<QRect> bands;
    bands.reserve(2 * kCornerPiece + 1);
    forEachRoundedBand(box, corners, [&bands](QRect const& band) { bands.push_back(band); });
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

} // namespace

class CocoaMediaView::Receiver : public ViewFrameReceiver<CocoaMediaView> {
public:
    Receiver(CocoaMediaView* view, std::shared_ptr<std::atomic<bool> const> awaited)
        : ViewFrameReceiver(view), m_awaited(std::move(awaited)) {}
    bool wantsFrame() const override { return *m_awaited; }

private:
    std::shared_ptr<std::atomic<bool> const> m_awaited;
};

CocoaMediaView::CocoaMediaView(QRect const& frame)
    : CocoaWidgetView(frame), m_thumbnailAwaited(std::make_shared<std::atomic<bool>>(false)),
      m_receiver(std::make_shared<Receiver>(this, m_thumbnailAwaited)) {
    auto& centre = DefaultNotificationCenter::instance();
    for (char const* name : {"hideThumbnail", "showThumbnail", "hideNames", "showNames"}) {
        QString const notification = QString::fromLatin1(name);
        m_notifications.push_back(
            centre.addObserver(notification, nullptr, [this, notification](void const*) {
                if (notification == "hideNames")
                    removeTopLevelDecorator(m_nameDecorator.get());
                else if (notification == "showNames" && m_nameDecorator)
                    addTopLevelDecorator(m_nameDecorator);
                namesOrThumbnailsChanged();
            }));
    }
    setParkable(true);
}

CocoaMediaView::~CocoaMediaView() {
    setThumbnailAwaited(false);
    for (int registration : m_notifications)
        DefaultNotificationCenter::instance().removeObserver(registration);
    ThumbnailFader::instance().cancelThumbnailFadeInView(this);
}

void CocoaMediaView::setMediaWidget(MediaWidget* widget) {
    setWidget(widget);
    m_mediaWidget = widget;
    removeTopLevelDecorator(m_nameDecorator.get());
    m_nameDecorator.reset();
    if (!widget)
        return;
    m_nameDecorator = std::make_shared<NameDecorator>(widget, this);
    if (isNamesVisible())
        addTopLevelDecorator(m_nameDecorator);
    layOutDrawer();
}

// --- geometry

QRectF CocoaMediaView::borderBounds() const {
    if (!m_mediaWidget)
        return {};
    Rect const r = m_mediaWidget->borderRect();
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

QRectF CocoaMediaView::contentBounds() const {
    if (!m_mediaWidget)
        return borderBounds();
    Rect const r = m_mediaWidget->contentRect();
    return QRectF(r.x(), r.y(), r.width(), r.height());
}

QSizeF CocoaMediaView::thumbnailSizeFor(QSizeF const& image, QRectF const& content) {
    if (image.height() <= 0.0)
        return {};
    double const height = std::min(image.height(), content.height() - kThumbnailHeightLoss);
    if (height <= 0.0)
        return {};
    return QSizeF(image.width() * height / image.height(), height);
}

QSizeF CocoaMediaView::thumbnailSize() const {
    if (!(m_painting ? m_painting->thumbnailsVisible : isThumbnailVisible()) || m_thumbnail.isNull())
        return {};
    return thumbnailSizeFor(QSizeF(m_thumbnail.size()), m_painting ? m_painting->content : contentBounds());
}

QRectF CocoaMediaView::thumbnailRectFor(QSizeF const& size, QRectF const& content) {
    QRectF rect(kThumbnailLeft, content.y() + (content.height() - size.height()) * 0.5, size.width(),
                size.height());
    if (kThumbnailLeft + size.width() > content.width() - kThumbnailRightGap && size.width() > 0.0) {
        double const width = std::max(content.width() - kThumbnailRightGap - kThumbnailLeft,
                                      std::min(size.width(), kThumbnailSmallestWidth));
        double const height = size.height() * width / size.width();
        rect.setY(rect.y() + (size.height() - height) * 0.5);
        rect.setWidth(width);
        rect.setHeight(height);
    }
    return rect;
}

double CocoaMediaView::thumbnailRoomFor(double contentWidth) {
    return contentWidth - kThumbnailRightGap - kThumbnailLeft;
}

int CocoaMediaView::drawnThumbnailPixels(int most) const {
    if (!m_mediaWidget)
        return std::max(1, most);
    double const points = contentBounds().height() - kThumbnailHeightLoss;
    auto const pixels = static_cast<int>(std::ceil(points * devicePixelRatioF()));
    return std::clamp(pixels, 1, std::max(1, most));
}

QRectF CocoaMediaView::thumbnailRect() const {
    return thumbnailRectFor(thumbnailSize(), contentBounds());
}

QRectF CocoaMediaView::nameRect() const {
    return m_topLevelDecorators.empty() ? QRectF() : m_topLevelDecorators.front()->frame();
}

// --- the thumbnail

void CocoaMediaView::setThumbnail(QImage const& image) {
    if (image.cacheKey() == m_thumbnail.cacheKey())
        return;
    m_thumbnail = image;
    m_tallerAsked = false;
    update();
}

bool CocoaMediaView::isThumbnailVisible() {
    return ThumbnailHider::areThumbnailsVisible();
}

void CocoaMediaView::fadeThumbnailIn() {
    ThumbnailFader::instance().fadeThumbnailInView(this, 1.0);
}

void CocoaMediaView::fadeThumbnailOut() {
    ThumbnailFader::instance().fadeThumbnailInView(this, 0.1);
}

void CocoaMediaView::cancelThumbnailFade() {
    ThumbnailFader::instance().cancelThumbnailFadeInView(this);
}

void CocoaMediaView::setThumbnailOpacity(double opacity) {
    m_opacity = opacity;
    update(thumbnailRect().toAlignedRect());
    if (!m_topLevelDecorators.empty())
        update(m_topLevelDecorators.front()->frame().toAlignedRect());
}

void CocoaMediaView::receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> const& frame) {
    if (!frame || !frame->bitmap())
        return;
    QImage const image = imageFromBitmap(*frame->bitmap());
    if (!image.isNull())
        setThumbnail(image);
}

// --- decorators

void CocoaMediaView::addDecorator(std::shared_ptr<CocoaDecoratorProtocol> const& decorator) {
    if (decorator)
        m_decorators.push_back(decorator);
}

void CocoaMediaView::removeDecorator(CocoaDecoratorProtocol const* decorator) {
    std::erase_if(m_decorators, [decorator](auto const& listed) { return listed.get() == decorator; });
}

void CocoaMediaView::addTopLevelDecorator(std::shared_ptr<CocoaDecoratorProtocol> const& decorator) {
    if (decorator && std::find(m_topLevelDecorators.begin(), m_topLevelDecorators.end(), decorator) ==
                         m_topLevelDecorators.end())
        m_topLevelDecorators.push_back(decorator);
}

void CocoaMediaView::removeTopLevelDecorator(CocoaDecoratorProtocol const* decorator) {
    if (!decorator)
        return;
    std::erase_if(m_topLevelDecorators,
                  [decorator](auto const& listed) { return listed.get() == decorator; });
}

bool CocoaMediaView::isNamesVisible() {
    return NamesHider::areNamesVisible();
}

void CocoaMediaView::namesOrThumbnailsChanged() {
    update();
    if (m_mediaWidget)
        m_mediaWidget->updateThumbnailFade();
}

// --- the effect drawer

bool CocoaMediaView::isPressed() const {
    return m_mediaWidget && m_mediaWidget->isEffectDrawerPressed();
}

bool CocoaMediaView::isEffectDrawerOpen() const {
    return m_mediaWidget && m_mediaWidget->isEffectDrawerOpen();
}

bool CocoaMediaView::shouldShowDrawer() const {
    return m_mediaWidget && m_mediaWidget->shouldShowEffectDrawer();
}

void CocoaMediaView::setIsEffectDrawerHilighted(bool hilighted) {
    if (hilighted == m_effectDrawerHilighted)
        return;
    m_effectDrawerHilighted = hilighted;
    update();
    if (m_drawerView)
        m_drawerView->update();
}

int CocoaMediaView::drawerControlLocationForBounds(QRectF const& bounds) {
    return static_cast<int>((bounds.width() - imageSize("EffectDrawerControlClosedOff").width()) * 0.5);
}

bool CocoaMediaView::doesDrawerControlFitInBounds(QRectF const& bounds) {
    return drawerControlLocationForBounds(bounds) >= imageSize("EffectDrawerLeftCapOff").width();
}

bool CocoaMediaView::isPointInDrawerHandleForBounds(QPointF const& point, QRectF const& bounds) {
    if (point.x() < bounds.left() || point.x() >= bounds.right() || point.y() < bounds.top() ||
        point.y() >= bounds.bottom())
        return false;
    if (point.y() >= bounds.height() - imageSize("EffectDrawerLeftCapOff").height())
        return true;
    if (!doesDrawerControlFitInBounds(bounds))
        return false;
    QSizeF const control = imageSize("EffectDrawerControlClosedOff");
    double const location = drawerControlLocationForBounds(bounds);
    return point.x() >= location && point.x() <= location + control.width() &&
           point.y() >= bounds.height() - control.height();
}

bool CocoaMediaView::pointInDrawerHandle(QPointF const& point) const {
    return isPointInDrawerHandleForBounds(point, QRectF(rect()));
}

// Only where a drawer shows: a clip without one keeps its bottom edge for what stands there.
bool CocoaMediaView::pressSkipsSubWidgets(QPointF const& position) const {
    return shouldShowDrawer() && pointInDrawerHandle(position);
}

void CocoaMediaView::effectApplied(std::string const& name) {
    QWidget* parent = parentWidget() ? parentWidget()->parentWidget() : nullptr;
    if (!parent)
        parent = parentWidget();
    if (!parent)
        return;
    auto* badge = new EffectAddedNotificationView(this, parent);
    badge->setText(QString::fromStdString(name));
    m_notificationView = badge;
    badge->displayNotification();
}

QColor CocoaMediaView::boxBorderColor() {
    return QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
}

QColor CocoaMediaView::boxSelectedBorderColor() {
    return QColor::fromRgbF(0.0, 0.078, 0.388, 1.0);
}

// --- drawing

// The painter's clips are what the box needs: the paint event's region clips all of it already. A
// box of whole pixels fills its gradient row band by row band and clips only for decorators that
// draw and a thumbnail that reaches the corners' rows; the border's line goes unclipped. Each clip
// is set in a saved state.
void CocoaMediaView::paintEvent(QPaintEvent* event) {
    if (!m_mediaWidget)
        return;
    if (m_beforeFirstPaint)
        std::exchange(m_beforeFirstPaint, nullptr)();
    if (!std::exchange(m_painted, true) && m_shownHandler)
        QTimer::singleShot(0, this, [this] {
            if (m_shownHandler)
                m_shownHandler();
        });
    QRect const dirty = event->rect();
    QPainter painter(this);
    try {
        QRectF const border = borderBounds();
        QRectF const content = contentBounds();
        m_painting = PaintFigures{content, isThumbnailVisible()};
        BoxClips& clips = boxClips(border);
        if (m_mediaWidget->isMediaOnline()) {
            drawBox(painter, clips, content, m_mediaWidget->isHighlighted());
            drawDecoratorsWithEffectDrawerOffsets(painter, clips, content, QRectF(dirty));
        } else {
            painter.save();
            clipToBox(painter, clips, false);
            drawOffline(painter, clips);
            painter.restore();
        }
        drawSubWidgets(painter, dirty);
        drawContent(painter, clips, border, content, QRectF(dirty));
    } catch (std::exception const& e) {
        VtLog::error("CocoaMediaView drawRect: exception: ", e.what());
    }
    m_painting.reset();
}

// The gradient in the box's shape: in a box of whole pixels band by band of the pixels its clip
// would leave, the same pixels; the line goes over the box's edge unclipped.
void CocoaMediaView::drawBox(QPainter& painter, BoxClips& clips, QRectF const& content, bool selected) {
    QBrush const gradient(boxGradient(content, selected));
    if (clips.regions && isWhole(content.x()) && isWhole(content.y()) && isWhole(content.width()) &&
        isWhole(content.height())) {
        QRect const inContent = content.toRect();
        forEachRoundedBand(clips.border.toRect(), cornerRows(), [&](QRect const& band) {
            if (QRect const part = band & inContent; !part.isEmpty())
                painter.fillRect(part, gradient);
        });
    } else {
        painter.save();
        clipToBox(painter, clips, false);
        painter.fillRect(content, gradient);
        painter.restore();
    }
    drawBorderLine(painter, clips, selected ? boxSelectedBorderColor() : boxBorderColor());
}

// An opaque line round a box of whole pixels is its four corners, the same in every such box, and
// four straight rules between them: the pixels Qt's stroke of the path gives, for less than half its
// cost.
void CocoaMediaView::drawBorderLine(QPainter& painter, BoxClips const& clips, QColor const& color) {
    painter.save();
    painter.setClipping(false);
    QRectF const& border = clips.border;
    if (color.alpha() == 255 && isWhole(border.x()) && isWhole(border.y()) && isWhole(border.width()) &&
        isWhole(border.height()) && border.width() >= kCornerPiece * 2 &&
        border.height() >= kCornerPiece * 2) {
        QImage const& corners = borderCorners(color);
        QRect const box = border.toRect();
        int const right = box.right() - kCornerPiece + 1;
        int const bottom = box.bottom() - kCornerPiece + 1;
        painter.drawImage(box.topLeft(), corners, QRect(0, 0, kCornerPiece, kCornerPiece));
        painter.drawImage(QPoint(right, box.top()), corners,
                          QRect(kCornerPiece, 0, kCornerPiece, kCornerPiece));
        painter.drawImage(QPoint(box.left(), bottom), corners,
                          QRect(0, kCornerPiece, kCornerPiece, kCornerPiece));
        painter.drawImage(QPoint(right, bottom), corners,
                          QRect(kCornerPiece, kCornerPiece, kCornerPiece, kCornerPiece));
        int const across = box.width() - 2 * kCornerPiece;
        int const down = box.height() - 2 * kCornerPiece;
        painter.fillRect(QRect(box.left() + kCornerPiece, box.top(), across, 1), color);
        painter.fillRect(QRect(box.left() + kCornerPiece, box.bottom(), across, 1), color);
        painter.fillRect(QRect(box.left(), box.top() + kCornerPiece, 1, down), color);
        painter.fillRect(QRect(box.right(), box.top() + kCornerPiece, 1, down), color);
    } else {
        painter.setPen(QPen(color, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(clips.outline.isEmpty() ? outlinePath(border) : clips.outline);
    }
    painter.restore();
}

// The line round a box two pieces wide and high, stroked once for each colour.
QImage const& CocoaMediaView::borderCorners(QColor const& color) {
    static std::map<QRgb, QImage> drawn;
    QImage& corners = drawn[color.rgba()];
    if (corners.isNull()) {
        corners = QImage(2 * kCornerPiece, 2 * kCornerPiece, QImage::Format_ARGB32_Premultiplied);
        corners.fill(Qt::transparent);
        QPainter painter(&corners);
        painter.setPen(QPen(color, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(outlinePath(QRectF(corners.rect())));
    }
    return corners;
}

// A box of whole pixels wide and high enough for its corners inside its 1-point border clips to
// regions: Qt makes them far faster than it draws a path's curves into a clip.
CocoaMediaView::BoxClips& CocoaMediaView::boxClips(QRectF const& border) {
    if (!m_boxClips || m_boxClips->border != border)
        m_boxClips = makeBoxClips(border);
    return *m_boxClips;
}

// A lane draws thousands of boxes of the same few sizes: each size is drawn once, into an image at the
// screen's pixel ratio, and put in place from then on (a box at a widget's least width clips to its
// rounded path, far slower than putting its pixels down).
void CocoaMediaView::drawPlainBox(QPainter& painter, QRect const& box, bool selected) {
    if (box.isEmpty())
        return;
    double const ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    struct Drawn {
        QImage image;
        int width;
        int height;
        bool selected;
        double ratio;
    };
    constexpr std::size_t kMostSizes = 16;
    static std::vector<Drawn> drawn;
    auto found = std::find_if(drawn.begin(), drawn.end(), [&](Drawn const& one) {
        return one.width == box.width() && one.height == box.height() && one.selected == selected &&
               one.ratio == ratio;
    });
    if (found == drawn.end()) {
        if (drawn.size() >= kMostSizes)
            drawn.erase(drawn.begin());
        QImage image(static_cast<int>(std::ceil(box.width() * ratio)),
                     static_cast<int>(std::ceil(box.height() * ratio)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter inImage(&image);
            QRectF const place(0.0, 0.0, box.width(), box.height());
            BoxClips clips = makeBoxClips(place);
            drawBox(inImage, clips, place, selected);
        }
        drawn.push_back(Drawn{std::move(image), box.width(), box.height(), selected, ratio});
        found = std::prev(drawn.end());
    }
    painter.drawImage(box.topLeft(), found->image);
}

CocoaMediaView::BoxClips CocoaMediaView::makeBoxClips(QRectF const& border) {
    double const smallest = 2.0 * kCornerPiece + 2.0;
    BoxClips clips;
    clips.border = border;
    clips.regions = cornerRows().known && isWhole(border.x()) && isWhole(border.y()) &&
                    isWhole(border.width()) && isWhole(border.height()) && border.width() >= smallest &&
                    border.height() >= smallest;
    if (!clips.regions) {
        clips.boxPath = clipPath(border);
        clips.insidePath = clipPath(border.adjusted(1.0, 1.0, -1.0, -1.0));
        clips.outline = outlinePath(border);
    }
    return clips;
}

void CocoaMediaView::clipToBox(QPainter& painter, BoxClips& clips, bool inside) {
    if (!clips.regions) {
        painter.setClipPath(inside ? clips.insidePath : clips.boxPath);
        return;
    }
    std::optional<QRegion>& region = inside ? clips.inside : clips.box;
    if (!region) {
        QRect const box = clips.border.toRect();
        region = roundedRegion(inside ? box.adjusted(1, 1, -1, -1) : box, cornerRows());
    }
    painter.setClipRegion(*region);
}

// The list is drawn as it was: a decorator may take itself or another off while drawing. Most views
// hang one or two, kept on the stack.
void CocoaMediaView::drawDecorators(QPainter& painter, BoxClips& clips, bool inside,
                                    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> const& decorators,
                                    QRectF const& bounds, QRectF const& dirty, double opacity) {
    std::array<std::shared_ptr<CocoaDecoratorProtocol>, 4> few;
    std::vector<std::shared_ptr<CocoaDecoratorProtocol>> many;
    std::span<std::shared_ptr<CocoaDecoratorProtocol> const> listed;
    if (decorators.size() <= few.size()) {
        std::copy(decorators.begin(), decorators.end(), few.begin());
        listed = std::span(few.data(), decorators.size());
    } else {
        many = decorators;
        listed = many;
    }
    bool const draws = std::any_of(listed.begin(), listed.end(), [&bounds](auto const& decorator) {
        auto const [first, end] = decorator->drawnRows(bounds);
        return first < end;
    });
    if (draws) {
        painter.save();
        clipToBox(painter, clips, inside);
    }
    for (auto const& decorator : listed)
        decorator->drawDecoratorInBounds(painter, bounds, dirty, opacity);
    if (draws)
        painter.restore();
}

// The tiles line up across clips: their phase is the view's screen position on a 20-point grid.
// Under the box's clip, as the box is.
void CocoaMediaView::drawOffline(QPainter& painter, BoxClips const& clips) const {
    QRectF const& border = clips.border;
    QImage const& tile = namedImage("OfflineSourceTile");
    if (!tile.isNull()) {
        QPoint const screen = mapToGlobal(QPoint(0, 0));
        QBrush brush(tile);
        brush.setTransform(
            QTransform::fromTranslate(-(screen.x() % kOfflineTileStep), -(screen.y() % kOfflineTileStep)));
        painter.fillRect(border, brush);
    }
    QLinearGradient sheen(0.0, border.top(), 0.0, border.bottom());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 89));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(border, sheen);
    drawBorderLine(painter, clips, boxBorderColor());
}

// Inside the 1-point border, which shows all round.
void CocoaMediaView::drawDecoratorsWithEffectDrawerOffsets(QPainter& painter, BoxClips& clips, QRectF content,
                                                           QRectF const& dirty) {
    if (shouldShowDrawer()) {
        if (m_drawerView)
            m_drawerView->show();
        else
            layOutDrawer();
        double const loss = isEffectDrawerOpen() ? 2.0 : imageSize("EffectDrawerLeftCapOff").height() - 1.0;
        content.setHeight(std::max(0.0, content.height() - loss));
    }
    drawDecorators(painter, clips, true, m_decorators, content, dirty, 1.0);
}

void CocoaMediaView::drawContent(QPainter& painter, BoxClips& clips, QRectF const& border,
                                 QRectF const& content, QRectF const& dirty) {
    drawDecorators(painter, clips, false, m_topLevelDecorators, content, dirty, m_opacity);
    if (m_thumbnail.isNull() || !m_painting->thumbnailsVisible)
        return;
    QRectF const target = thumbnailRectFor(thumbnailSizeFor(QSizeF(m_thumbnail.size()), content), content);
    if (target.height() <= 0.0)
        return;
    // The thumbnail is made at the height it is drawn: a view grown higher since (a taller track)
    // asks for a taller one, once, after this paint, and shows the one it has meanwhile. The height
    // compared is the one asked for, so that the picture that answers asks nothing more.
    if (!m_tallerAsked && m_mediaWidget && !isThumbnailAwaited() &&
        m_thumbnail.height() < drawnThumbnailPixels(kThumbnailMostPixels)) {
        m_tallerAsked = true;
        QPointer<CocoaMediaView> const self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->m_mediaWidget)
                self->m_mediaWidget->updateThumbnail();
        });
    }
    // The left part of the picture, in the shape of the place it goes, scaled once for that place in
    // the screen's pixels: on a scaled screen not to points and then stretched again.
    QSize const size = target.toAlignedRect().size();
    double const ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    QSize const pixels(static_cast<int>(std::lround(size.width() * ratio)),
                       static_cast<int>(std::lround(size.height() * ratio)));
    if (m_scaledThumbnail.size() != pixels || m_scaledThumbnail.devicePixelRatio() != ratio ||
        m_scaledFrom != m_thumbnail.cacheKey()) {
        double const sourceHeight = m_thumbnail.height();
        QRect const source(0, 0,
                           static_cast<int>(std::lround(sourceHeight * target.width() / target.height())),
                           static_cast<int>(sourceHeight));
        m_scaledThumbnail =
            m_thumbnail.copy(source).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaledThumbnail.setDevicePixelRatio(ratio);
        // Premultiplied once here rather than by Qt at every paint: the same pixels.
        if (m_scaledThumbnail.format() == QImage::Format_ARGB32)
            m_scaledThumbnail.convertTo(QImage::Format_ARGB32_Premultiplied);
        m_scaledFrom = m_thumbnail.cacheKey();
    }
    painter.save();
    if (!isInStraightRows(border, target, size))
        clipToBox(painter, clips, false);
    painter.setOpacity(m_opacity);
    painter.drawImage(target, m_scaledThumbnail);
    painter.restore();
}

// Between its corners' rows a box of the view's own size takes nothing away from what is drawn in
// it: there the box's clip can be left out, and only the paint event's region clips. A picture at
// its own size is drawn so only from whole pixels, where Qt puts it alike with or without the clip.
bool CocoaMediaView::isInStraightRows(QRectF const& border, QRectF const& target, QSize const& image) const {
    bool const ownBox =
        border.x() == 0.0 && border.y() == 0.0 && border.width() == width() && border.height() == height();
    bool const atOwnSize = target.width() == image.width() && target.height() == image.height();
    return ownBox && target.top() >= kCornerRadius && target.bottom() <= border.height() - kCornerRadius &&
           target.left() >= 0.0 && target.right() <= border.width() &&
           (!atOwnSize || (isWhole(target.x()) && isWhole(target.y())));
}

// --- events

void CocoaMediaView::mouseMoveEvent(QMouseEvent* event) {
    setIsEffectDrawerHilighted(shouldShowDrawer() && pointInDrawerHandle(event->position()));
    CocoaWidgetView::mouseMoveEvent(event);
}

void CocoaMediaView::leaveEvent(QEvent* event) {
    setIsEffectDrawerHilighted(false);
    CocoaWidgetView::leaveEvent(event);
}

void CocoaMediaView::resizeEvent(QResizeEvent* event) {
    CocoaWidgetView::resizeEvent(event);
    layOutDrawer();
}

// The handler runs after the layout that came with showing.
void CocoaMediaView::showEvent(QShowEvent* event) {
    CocoaWidgetView::showEvent(event);
    if (m_shownHandler)
        QTimer::singleShot(0, this, [this] {
            if (m_shownHandler)
                m_shownHandler();
        });
}

// The bar is made when the clip first wants a drawer: most clips of a long timeline never do.
void CocoaMediaView::layOutDrawer() {
    if (!m_drawerView && !shouldShowDrawer())
        return;
    if (!m_drawerView)
        m_drawerView = new EffectDrawerView(rect(), this);
    m_drawerView->followMediaView();
    m_drawerView->raise();
}

// --- the fader

ThumbnailFader& ThumbnailFader::instance() {
    static ThumbnailFader fader;
    return fader;
}

ThumbnailFader::ThumbnailFader() = default;

void ThumbnailFader::fadeThumbnailInView(CocoaMediaView* view, double targetOpacity) {
    m_targetFades[view] = targetOpacity;
    if (m_timer)
        return;
    m_timer = std::make_unique<QTimer>();
    m_timer->setInterval(tickMs);
    QObject::connect(m_timer.get(), &QTimer::timeout, [this] { updateFades(); });
    m_timer->start();
}

void ThumbnailFader::cancelThumbnailFadeInView(CocoaMediaView* view) {
    m_targetFades.erase(view);
}

void ThumbnailFader::updateFades() {
    for (auto entry = m_targetFades.begin(); entry != m_targetFades.end();) {
        auto const [view, target] = *entry;
        double const now = view->thumbnailOpacity();
        double const next =
            now < target ? std::min(target, now + kFadeStep) : std::max(target, now - kFadeStep);
        view->setThumbnailOpacity(next);
        entry = std::abs(next - target) < 1e-9 ? m_targetFades.erase(entry) : std::next(entry);
    }
    if (m_targetFades.empty() && m_timer) {
        m_timer->stop();
        // The timer may be the caller: it goes once control is back in the event loop.
        QTimer* timer = m_timer.release();
        QTimer::singleShot(0, [timer] { delete timer; });
    }
}

bool ThumbnailFader::isRunning() const {
    return m_timer != nullptr;
}

bool ThumbnailFader::isFading(CocoaMediaView const* view) const {
    return m_targetFades.contains(const_cast<CocoaMediaView*>(view));
}

// --- the effect-added badge

EffectAddedNotificationView::EffectAddedNotificationView(CocoaMediaView* mediaView, QWidget* parent)
    : QWidget(parent), m_mediaView(mediaView), m_text(QStringLiteral("Added Video FX")) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize EffectAddedNotificationView::imageSize() {
    QImage const& image = namedImage("AddFXimage");
    return image.isNull() ? QSize(110, 24) : image.size();
}

void EffectAddedNotificationView::setText(QString const& name) {
    m_text = QStringLiteral("Added %1").arg(name);
    update();
}

void EffectAddedNotificationView::adjustFrame() {
    // The clip's view may leave the badge's parent while the badge still shows (its window closing).
    if (!m_mediaView || !parentWidget() || !parentWidget()->isAncestorOf(m_mediaView))
        return;
    QRect const clip(m_mediaView->mapTo(parentWidget(), QPoint(0, 0)), m_mediaView->size());
    Rect const visible =
        m_mediaView->widget() ? m_mediaView->widget()->visibleRect() : Rect(0, 0, clip.width(), 0);
    QSize const image = imageSize();
    double const w = image.width();
    double const h = image.height();
    int x = static_cast<int>(clip.x() + clip.width() * 0.5 - w * 0.5 - 1.0);
    double const visibleLeft = visible.x() + clip.x();
    double const visibleRight = visibleLeft + visible.width();
    if (visibleLeft > x + w * 0.5 || x + w * 0.5 > visibleRight)
        x = static_cast<int>((visible.width() - w) * 0.5 + visible.x() + clip.x());
    int const y = static_cast<int>(clip.y() + clip.height() - 2.0 * h - 7.0);
    setGeometry(x, y + m_bounce, image.width(), 2 * image.height());
}

double EffectAddedNotificationView::opacityAt(double progress) {
    if (progress < 0.2)
        return progress / 0.2;
    if (progress <= 0.8)
        return 1.0;
    return std::max(0.0, (1.0 - progress) / 0.2);
}

// A drop from 30 points below, a small bounce of 5, and the fade, in one run; the badge goes at
// the end.
void EffectAddedNotificationView::displayNotification() {
    adjustFrame();
    show();
    raise();
    auto* run = new QVariantAnimation(this);
    run->setStartValue(0.0);
    run->setEndValue(1.0);
    run->setDuration(durationMs);
    QObject::connect(run, &QVariantAnimation::valueChanged, this, [this](QVariant const& value) {
        double const progress = value.toDouble();
        double const bounceProgress = progress * durationMs / 600.0;
        m_bounce = bounceProgress >= 1.0   ? 0
                   : bounceProgress < 0.5  ? static_cast<int>(30.0 * (1.0 - bounceProgress / 0.5))
                   : bounceProgress < 0.75 ? static_cast<int>(5.0 * (bounceProgress - 0.5) / 0.25)
                                           : static_cast<int>(5.0 * (1.0 - bounceProgress) / 0.25);
        m_opacity = opacityAt(progress);
        adjustFrame();
        update();
    });
    QObject::connect(run, &QVariantAnimation::finished, this, &QObject::deleteLater);
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

void EffectAddedNotificationView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    QSize const image = imageSize();
    int const top = height() - image.height();
    QImage const& art = namedImage("AddFXimage");
    if (art.isNull()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 190));
        painter.drawRoundedRect(QRectF(0, top, image.width(), image.height()), 6, 6);
    } else {
        painter.drawImage(0, top, art);
    }
    QFont font;
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(Qt::white);
    QFontMetrics const metrics(font);
    int const textWidth = metrics.horizontalAdvance(m_text);
    painter.drawText(QPoint((width() - textWidth) / 2, top + 6 + metrics.ascent()), m_text);
}

// --- the drawer's bar

EffectDrawerView::EffectDrawerView(QRect const& frame, CocoaMediaView* mediaView)
    : QWidget(mediaView), m_mediaView(mediaView) {
    setGeometry(frame);
    // Presses on the bar are the clip's.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void EffectDrawerView::followMediaView() {
    int const height = static_cast<int>(imageSize("EffectDrawerControlClosedOff").height());
    QSize const size = m_mediaView->size();
    setGeometry(0, size.height() - height, size.width(), height);
    setVisible(m_mediaView->shouldShowDrawer() && height > 0);
}

void EffectDrawerView::paintEvent(QPaintEvent*) {
    bool const on = m_mediaView->isEffectDrawerHilighted();
    bool const open = m_mediaView->isEffectDrawerOpen();
    QImage const& left = namedImage(on ? "EffectDrawerLeftCapOn" : "EffectDrawerLeftCapOff");
    QImage const& right = namedImage(on ? "EffectDrawerRightCapOn" : "EffectDrawerRightCapOff");
    QImage const& middle = namedImage(on ? "EffectDrawerRepeatingOn" : "EffectDrawerRepeatingOff");
    char const* buttonName = open ? (on ? "EffectDrawerControlOpenOn" : "EffectDrawerControlOpenOff")
                                  : (on ? "EffectDrawerControlClosedOn" : "EffectDrawerControlClosedOff");
    QImage const& button = namedImage(buttonName);
    int const w = width();
    int const h = height();
    QPainter painter(this);
    painter.drawImage(0, h - left.height(), left);
    painter.drawImage(w - right.width(), h - right.height(), right);
    int const b = (w - button.width()) / 2;
    if (b >= left.width()) {
        painter.drawImage(QRect(left.width(), h - middle.height(), b - left.width(), middle.height()),
                          middle);
        painter.drawImage(b, h - button.height(), button);
        int const x2 = b + button.width();
        painter.drawImage(QRect(x2, h - middle.height(), w - right.width() - x2, middle.height()), middle);
    } else {
        painter.drawImage(
            QRect(left.width(), h - middle.height(), w - right.width() - left.width(), middle.height()),
            middle);
    }
}

void EffectDrawerView::mousePressEvent(QMouseEvent* event) {
    event->ignore();
}

void EffectDrawerView::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
}

} // namespace VtEditor
