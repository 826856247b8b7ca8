/*
 * Measures a drawing, fits it to the asked size and renders it into a byte buffer that becomes a
 * QImage. flippedImageFromVectorNode is the core: it takes the extent from calcImageWidth and
 * calcImageHeight, which add the padding, and falls back to placeholderImage when measuring or
 * rendering fails. imageOnDarkGround calls it once, and a second time at four times the size when
 * the result is mostly dark, then lays the painted part on a light card. Line arrows take a branch
 * of their own in both measuring and placing.
 */
#include "editor/qt/annotations/VectorNodeImage.h"

#include "medialib/parameters/Parameter.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeUtil.h"
#include "rendering/callouts/VectorNodeRenderer.h"
#include "rendering/core/CGUtil.h"
#include "rendering/platform/CGVectorNodeDrawTool.h"
#include "vtlog/Log.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <exception>

namespace VtEditor {

using VtMediaLib::RationalTime;
using VtMediaLib::VectorNode;

namespace {

constexpr char const* kThumbnailLineArrowKind = "arrow-1d";
constexpr char const* kThumbnailLineArrowObjectKind = "1d-arrow-object";

bool isThumbnailLineArrow(VectorNodeImageUtil::ConstNodePtr const& node) {
    return node->kind() == kThumbnailLineArrowKind;
}

// The arrow's extent is its first point, measured from the arrow's origin; none for an arrow
// without points.
bool thumbnailFirstArrowPoint(VectorNodeImageUtil::ConstNodePtr const& node, RationalTime t, double& x,
                              double& y) {
    std::vector<std::pair<double, double>> const points = VectorNodeImageUtil::calcArrowPoint(node, t);
    if (points.empty())
        return false;
    x = points.front().first;
    y = points.front().second;
    return true;
}

} // namespace

namespace VectorNodeImageUtil {

double calcRectPadding(ConstNodePtr const& node, RationalTime t) {
    auto const padding = node->parameter<double>("rect-padding");
    if (!padding)
        return 10.0;
    double allowance = 5.0;
    // Only direct children are looked at, and one round or diamond end is enough. A padding of 8
    // gives 38 with a circle and 13 without; a root that has no padding parameter gives 10
    // whatever its ends.
    for (ConstNodePtr const& child : node->children()) {
        if (child->kind() != kThumbnailLineArrowObjectKind)
            continue;
        auto const anchor = child->parameter<std::string>("shape-anchor");
        if (!anchor)
            continue;
        std::string const shape = anchor->valueAtTime(t);
        if (shape == "diamond" || shape == "circle")
            allowance = 30.0;
    }
    return padding->valueAtTime(t) + allowance;
}

std::vector<std::pair<double, double>> calcArrowPoint(ConstNodePtr const& node, RationalTime t) {
    std::vector<std::pair<double, double>> points;
    for (ConstNodePtr const& object : node->children()) {
        if (object->kind() != kThumbnailLineArrowObjectKind)
            continue;
        for (ConstNodePtr const& point : object->children()) {
            if (point->kind() != "point")
                continue;
            auto const x = point->parameter<double>("point-x");
            auto const y = point->parameter<double>("point-y");
            points.emplace_back(x ? x->valueAtTime(t) : 0.0, y ? y->valueAtTime(t) : 0.0);
        }
    }
    return points;
}

namespace {

// The room the drawing needs across (or up): its measured size and the margin, or for a line arrow its
// first point's distance with the margin on both sides.
double thumbnailExtent(ConstNodePtr const& node, RationalTime t, bool across) {
    double const margin = calcRectPadding(node, t);
    if (!isThumbnailLineArrow(node))
        return (across ? VtMediaLib::VectorNodeUtil::calcWidth(node, t)
                       : VtMediaLib::VectorNodeUtil::calcHeight(node, t)) +
               margin;
    double x = 0.0;
    double y = 0.0;
    if (!thumbnailFirstArrowPoint(node, t, x, y))
        return 0.0;
    // The margin keeps a flat arrow from having no height: a first point at (-120, 0) with a
    // margin of 10 needs 140 across and 20 up.
    return std::abs(across ? x : y) + 2.0 * margin;
}

} // namespace

double calcImageWidth(ConstNodePtr const& node, RationalTime t) {
    return thumbnailExtent(node, t, true);
}

double calcImageHeight(ConstNodePtr const& node, RationalTime t) {
    return thumbnailExtent(node, t, false);
}

} // namespace VectorNodeImageUtil

QImage VectorNodeImage::placeholderImage(QSize size) {
    // A size with a zero side is raised to at least one pixel, since QPainter cannot paint on a
    // null image.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(128, 128, 128), 2));
    // The inset leaves room for the 2-wide pen: in an image 100 wide the side lines run at 1 and
    // 99 and cover 0 to 2 and 98 to 100.
    QRect const frame = image.rect().adjusted(1, 1, -1, -1);
    painter.drawRect(frame);
    painter.drawLine(frame.topLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomLeft());
    return image;
}

namespace {

// Where paint is on a picture, and whether it is painted mostly in dark colours: luminance weighted by
// coverage, which premultiplied channels already carry.
bool isPaintedDark(QImage const& pixels, QRect& painted) {
    double coverage = 0;
    double light = 0;
    painted = QRect();
    for (int y = 0; y < pixels.height(); ++y) {
        auto const* row = pixels.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            unsigned char const* p = row + 4 * x;
            if (p[3] == 0)
                continue;
            coverage += p[3] / 255.0;
            light += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            painted |= QRect(x, y, 1, 1);
        }
    }
    // Nothing painted gives false before the division, so a true answer also promises a non-empty
    // painted rectangle. One opaque white pixel among three black ones gives 1 / 4 = 0.25, not
    // dark; among five it gives about 0.17, dark.
    return coverage > 0 && light / coverage <= 0.2;
}

} // namespace

QImage VectorNodeImage::imageOnDarkGround(VectorNodeImageUtil::ConstNodePtr const& node, QSize size) {
    QImage const picture = flippedImageFromVectorNode(node, size);
    QRect painted;
    // The placeholder comes back unchanged here: its grey of 128 has a luminance of about 0.5,
    // well above the limit.
    if (picture.format() != QImage::Format_RGBA8888_Premultiplied || !isPaintedDark(picture, painted))
        return picture;
    // A text box is far wider than its few letters: they are drawn finer and fill the card.
    constexpr int finer = 4;
    QImage const fine = flippedImageFromVectorNode(node, size * finer);
    if (fine.format() != QImage::Format_RGBA8888_Premultiplied || !isPaintedDark(fine, painted))
        return picture;
    QImage card(picture.size(), QImage::Format_RGBA8888_Premultiplied);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(236, 236, 236));
    double const radius = std::min(card.width(), card.height()) / 10.0;
    painter.drawRoundedRect(QRectF(card.rect()), radius, radius);
    QRectF const room =
        QRectF(card.rect())
            .adjusted(card.width() * 0.1, card.height() * 0.15, -card.width() * 0.1, -card.height() * 0.15);
    // For a 200 x 100 card the room is 160 x 70; a painted part of 400 x 80 gets min(0.4, 0.875) =
    // 0.4 and is drawn 160 x 32 in the middle.
    double const scale = std::min(room.width() / painted.width(), room.height() / painted.height());
    QSizeF const drawn(painted.width() * scale, painted.height() * scale);
    QRectF const target(room.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
    painter.drawImage(target, fine.copy(painted).scaled(drawn.toSize().expandedTo(QSize(1, 1)),
                                                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.end();
    return card;
}

QImage VectorNodeImage::flippedImageFromVectorNode(VectorNodeImageUtil::ConstNodePtr const& node,
                                                   QSize size) {
    if (!node || size.isEmpty())
        return placeholderImage(size);
    RationalTime const t(0);
    // The test below is written as !(w > 0.0) so that NaN fails it as well.
    double const w = VectorNodeImageUtil::calcImageWidth(node, t);
    double const h = VectorNodeImageUtil::calcImageHeight(node, t);
    // A drawing without extent, or one without shapes (infinitely wide), has no scale to fit.
    if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) {
        VtLog::warn("annotation drawing of kind \"", node->kind(), "\" has no size to show: ", w, " x ", h);
        return placeholderImage(size);
    }
    int const width = size.width();
    int const height = size.height();
    // Widening before the product avoids int overflow. The buffer must outlive the context that
    // draws into it, and the QImage built on it only borrows the bytes, hence the closing copy().
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4,
                                      0);
    try {
        std::unique_ptr<VtRenderLib::CGBitmapContext> context =
            VtRenderLib::CGUtil::createCGBitmapContext(pixels.data(), width, height);
        if (!context)
            return placeholderImage(size);
        VtRenderLib::CGVectorNodeDrawTool tool(context.get());
        std::unique_ptr<VtRenderLib::VectorNodeRenderer> renderer =
            VtRenderLib::VectorNodeRenderer::create(tool);
        // The smaller ratio fits both ways: 200 x 50 into 100 x 100 gives min(2, 0.5) = 0.5.
        double const s = std::min(height / h, width / w);
        float tx = static_cast<float>(width) * 0.5F;
        float ty = static_cast<float>(height) * 0.5F;
        if (isThumbnailLineArrow(node)) {
            double const p = VectorNodeImageUtil::calcRectPadding(node, t);
            // An arrow is placed by its origin, not its middle. With w = 140, s = 0.5 and p = 10
            // in a 70 x 70 image, tx is 35 - 35 + 5 = 5 and ty is 70 - 5 = 65.
            tx = static_cast<float>(width / 2.0 - w * s / 2.0 + p / 2.0);
            ty = static_cast<float>(height - p / 2.0);
        }
        // Shifting before scaling keeps tx and ty in image pixels; the negative factor turns the y
        // axis over.
        tool.translate(tx, ty);
        tool.scale(static_cast<float>(s), static_cast<float>(-s));
        renderer->renderVectorNodeNoTranslate(node, t);
    } catch (std::exception const& error) {
        VtLog::warn("annotation drawing of kind \"", node->kind(), "\" cannot be drawn: ", error.what());
        return placeholderImage(size);
    }
    // The context is gone: the buffer holds R, G, B, A bytes, premultiplied, top row first.
    return QImage(pixels.data(), width, height, width * 4, QImage::Format_RGBA8888_Premultiplied).copy();
}

} // namespace VtEditor
