/*
 * Shows a still of the screen for choosing an area: a darkened grey copy behind, and over it the
 * selection layer with its part of the picture in colour. setFullScreenImage fills both;
 * setSelectionRect then moves the selection and brings its size text, the aspect guide, the ready
 * panel and the scroll buttons in line. Layer coordinates run y upward, the widget's downward, so
 * mouse points and button frames are converted between them. The cursor zones are worked out from
 * the selection in a step of their own and stay fixed while the mouse button is down.
 */
#include "zonepicker/view/CGZonepickerView.h"

#include "zonecommon/geometry/RectHelpers.h"
#include "zonecommon/hud/KryHoverButton.h"
#include "zonepicker/entry/CaptureOptions.h"
#include "zonepicker/entry/SelectionDefaults.h"
#include "zonepicker/layers/FrameworkImages.h"

#include <QColorSpace>
#include <QMouseEvent>
#include <QPixmap>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

namespace Zonepicker {

namespace {

// Set apart from LayerAnimator's own keys 1 and 2, since this one move changes the frame and the
// contents rectangle together.
constexpr int selectionFrameKey = 10;

// The views that show an audio line, not owned; the destructor takes a view out again.
std::set<CGZonepickerView*>& audioObservers() {
    static std::set<CGZonepickerView*> views;
    return views;
}

double area(QRectF rect) {
    return rect.width() * rect.height();
}

QCursor diagonalCursor(char const* name) {
    return QCursor(QPixmap::fromImage(FrameworkImages::imageNamed(QString::fromLatin1(name))), 8, 8);
}

} // namespace

CGZonepickerView::CGZonepickerView(QRectF frame, std::shared_ptr<CaptureOptions> options,
                                   Zonecommon::ScreenList screens, QWidget* parent)
    : SelectorView(frame, std::move(options), std::move(screens), parent) {
    // Read back from the base class, because the options parameter was handed on with std::move
    // and may be empty by now.
    auto const& opts = this->options();
    m_selectionLineWidth = opts->selectionLineWidth();
    QColor const selectionColour = opts->selectionColor();

    m_backgroundLayer = Layer::create();
    // From back to front: grey picture 0, selection 1, cursor picture 2, tooltips 3, aspect guide
    // 4, crosshair 5.
    m_backgroundLayer->setZPosition(0);
    m_backgroundLayer->setAnchorPoint(QPointF(0, 0));
    m_crosshairLayer = CrosshairLayer::initWithFrame(frame, opts, this->screens(), &animator());
    m_crosshairLayer->setZPosition(5);
    m_selectionLayer = Layer::create();
    m_selectionLayer->setZPosition(1);
    m_selectionLayer->setBorderColor(selectionColour);
    m_selectionLayer->setBorderWidth(m_selectionLineWidth);
    m_selectionLayer->setAnchorPoint(QPointF(0, 0));
    m_selectionLayer->setMasksToBounds(true);
    m_selectionLayer->setName(QStringLiteral("selectionName"));
    m_selectionLayer->setBounds(QRectF(0, 0, frame.width(), frame.height()));

    m_aspectLayer = AspectGridLayer::initWithFontColor(selectionColour);
    m_aspectLayer->setZPosition(4);
    m_aspectLayer->setBounds(QRectF(1, 1, 1, 1));
    m_aspectLayer->setAnchorPoint(QPointF(0, 0));
    m_aspectLayer->setBorderColor(selectionColour);
    m_aspectLayer->setBorderWidth(m_selectionLineWidth);
    m_aspectLayer->setMasksToBounds(true);
    // No guide until the core offers one.
    m_aspectLayer->setHidden(true);

    auto const& root = rootLayer();
    root->addSublayer(m_backgroundLayer);
    root->addSublayer(m_selectionLayer);
    root->addSublayer(m_crosshairLayer);
    root->addSublayer(m_aspectLayer);
    // Must come before reset, which updates the ready panel through its pointer, and after the
    // selection layer is made, which takes the panel in.
    getReadyToRecordHUDLayer();
    if (opts->showScrollAreas())
        setupScrollingButtons();
    reset();
}

CGZonepickerView::~CGZonepickerView() {
    audioObservers().erase(this);
}

SelectorViewFactory CGZonepickerView::factory() {
    return [](QRectF frame, std::shared_ptr<CaptureOptions> options, Zonecommon::ScreenList const& screens,
              QWidget* parent) -> SelectorView* {
        return new CGZonepickerView(frame, std::move(options), screens, parent);
    };
}

// Builds the hidden panel inside the selection layer. The panel's layout hook places the text
// lines, the selection's keeps the panel in its middle.
void CGZonepickerView::getReadyToRecordHUDLayer() {
    auto const& opts = options();
    m_readyBackgroundLayer = FixedSizeLayer::create(QSizeF(352, 101));
    m_readyBackgroundLayer->setZPosition(5);
    m_readyBackgroundLayer->setCornerRadius(10);
    m_readyBackgroundLayer->setMasksToBounds(true);
    m_readyBackgroundLayer->setFrame(QRectF(0, 0, 352, 101));
    m_readyBackgroundLayer->setHidden(true);

    m_readyTextLayer = TextLayer::create();
    m_readyTextLayer->setString(QStringLiteral("Ready to record"));
    m_readyTextLayer->setFontSize(30);
    m_readyBackgroundLayer->addSublayer(m_readyTextLayer);
    if (opts->showAudioStatus()) {
        m_audioStatusLayer = TextLayer::create();
        m_audioStatusLayer->setRuns(audioStatusString());
        m_audioStatusLayer->setFontSize(24);
        m_readyBackgroundLayer->addSublayer(m_audioStatusLayer);
        audioObservers().insert(this);
    }
    // "Ready to record" centred across, its bottom (with the audio line) or its middle on the panel's
    // middle; the audio line's top 10 points below the middle.
    auto text = m_readyTextLayer;
    // Copied as it is now: null without the audio line, which tells the hook to centre the text
    // alone.
    auto audio = m_audioStatusLayer;
    m_readyBackgroundLayer->setLayoutHook([text, audio](Layer& panel) {
        QRectF const bounds = panel.bounds();
        double const middle = bounds.center().y();
        QSizeF const size = text->preferredFrameSize();
        double const y = audio ? middle : middle - size.height() / 2;
        text->setFrame(QRectF(bounds.center().x() - size.width() / 2, y, size.width(), size.height()));
        if (audio) {
            QSizeF const line = audio->preferredFrameSize();
            audio->setFrame(QRectF(bounds.center().x() - line.width() / 2, middle - 10 - line.height(),
                                   line.width(), line.height()));
        }
    });
    auto ready = m_readyBackgroundLayer;
    m_selectionLayer->setLayoutHook([ready](Layer& selection) {
        QRectF const bounds = selection.bounds();
        QRectF const panel = ready->frame();
        ready->setFrame(QRectF(bounds.center().x() - panel.width() / 2,
                               bounds.center().y() - panel.height() / 2, panel.width(), panel.height()));
    });
    m_selectionLayer->addSublayer(m_readyBackgroundLayer);
}

void CGZonepickerView::setupScrollingButtons() {
    struct Made {
        std::shared_ptr<TooltipTextLayer>* tip;
        Zonecommon::KryHoverButton** button;
        char const* text;
        char const* image;
        void (ScrollButtonHandlerProtocol::*action)();
    };
    Made const made[] = {
        {&m_verticalScrollTipLayer, &m_verticalScrollButton, "Capture Vertical Scrolling Area", "Vertical",
         &ScrollButtonHandlerProtocol::scrollVertical},
        {&m_horizontalScrollTipLayer, &m_horizontalScrollButton, "Capture Horizontal Scrolling Area",
         "Horizontal", &ScrollButtonHandlerProtocol::scrollHorizontal},
        {&m_bothScrollTipLayer, &m_bothScrollButton, "Capture Entire Scrolling Area", "Both",
         &ScrollButtonHandlerProtocol::scrollBoth},
    };
    for (auto const& item : made) {
        auto tip = TooltipTextLayer::create(QString::fromLatin1(item.text));
        tip->setFontSize(18);
        tip->setZPosition(3);
        tip->setHidden(true);
        rootLayer()->addSublayer(tip);
        *item.tip = tip;

        auto* button = new Zonecommon::KryHoverButton(this);
        button->setGeometry(0, 0, 72, 80);
        button->hide();
        auto image = [&](char const* state) {
            return QPixmap::fromImage(FrameworkImages::imageNamed(
                QStringLiteral("ScrollingArrow_%1_%2").arg(QLatin1String(item.image), QLatin1String(state))));
        };
        button->setImage(image("Normal"));
        button->setAlternateImage(image("Down"));
        button->setHoverImage(image("Hover"));
        // Copied out, because a click comes after the local table is gone. The delegate is looked
        // up at the click, so it may be set later.
        auto action = item.action;
        connect(button, &QAbstractButton::clicked, this, [this, action] {
            if (m_delegate != nullptr)
                (m_delegate->*action)();
        });
        *item.button = button;
    }
}

void CGZonepickerView::setFullScreenImage(QImage picture) {
    setSelectionImage(picture);
    QImage grey = copyGrayscaleImage(picture);
    // The grey copy is a new picture with a ratio of 1. Without this line a 3840 x 2160 picture of
    // a screen scaled by 2 would cover 3840 x 2160 points instead of 1920 x 1080.
    grey.setDevicePixelRatio(picture.devicePixelRatio());
    setBackgroundImage(grey);
}

void CGZonepickerView::setSelectionImage(QImage picture) {
    // Qt paints these two formats fastest, so others are converted once here and not at each
    // drawing.
    if (!picture.isNull() && picture.format() != QImage::Format_RGB32 &&
        picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Selections and the magnifier measure the picture in points; a scaled screen's has more pixels.
    m_pictureSize = picture.deviceIndependentSize().toSize();
    m_picturePixelRatio = picture.isNull() ? 1.0 : picture.devicePixelRatio();
    m_selectionLayer->setContents(picture);
    m_crosshairLayer->setMagnifierContents(picture);
}

void CGZonepickerView::setBackgroundImage(QImage picture) {
    m_backgroundLayer->setContents(picture);
    // The layer is as large as the screen in points; a scaled screen's picture has more pixels.
    m_backgroundLayer->setFrame(QRectF(QPointF(0, 0), picture.deviceIndependentSize()));
}

namespace {

// The grey of a colour is Qt's own conversion to Grayscale8, black at half opacity over it halves it.
QRgb halved(uchar grey) {
    int const value = grey / 2;
    return qRgb(value, value, value);
}

// The plain way, pixel by pixel. Rows are fetched one at a time, because a QImage may pad their
// ends.
QImage darkenedGreyOfEveryPixel(QImage const& picture) {
    QImage const grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QImage darkened(grey.size(), QImage::Format_RGB32);
    for (int y = 0; y < grey.height(); ++y) {
        uchar const* in = grey.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(darkened.scanLine(y));
        for (int x = 0; x < grey.width(); ++x)
            out[x] = halved(in[x]);
    }
    return darkened;
}

// The distinct pixel values of a picture, each with its place in the list; an open-addressing table.
class DistinctColours {
public:
    // With twice as many slots as colours at most half of the table fills, so the search in find
    // meets a free slot and ends.
    static constexpr size_t kLimit = 1 << 16;

    DistinctColours() : m_slots(2 * kLimit, 0) { m_colours.reserve(1024); }
    // The value's place in the list, added when new; -1 once the list is full.
    int find(uint32_t colour) {
        // The product wraps at 32 bits and its top 17 bits choose one of the 131072 slots: colour
        // 1 starts at slot 81006.
        size_t slot = (colour * 0x9E3779B1u) >> kShift;
        while (uint32_t const taken = m_slots[slot]) {
            if (m_colours[taken - 1] == colour)
                return static_cast<int>(taken - 1);
            // The slot holds another colour, so the next one is tried; the mask leads from the
            // last slot back to the first, as their number is a power of two.
            slot = (slot + 1) & (m_slots.size() - 1);
        }
        // Asked only after the search, so a full list still finds the colours it has.
        if (m_colours.size() == kLimit)
            return -1;
        m_colours.push_back(colour);
        // The size after adding is the place plus one: the first colour has place 0 and stores 1,
        // as 0 marks a free slot.
        m_slots[slot] = static_cast<uint32_t>(m_colours.size());
        return static_cast<int>(m_colours.size() - 1);
    }
    std::vector<uint32_t> const& colours() const { return m_colours; }

private:
    // 2 * kLimit slots: the top 17 bits of the hash.
    static constexpr int kShift = 32 - 17;
    std::vector<uint32_t> m_slots;
    std::vector<uint32_t> m_colours;
};

} // namespace

// Works in two passes: the first gathers the distinct colours and gives up at the 65537th, the
// second writes each pixel from a table of their darkened greys. The result is opaque; a null
// picture gives a null one.
QImage CGZonepickerView::copyGrayscaleImage(QImage const& picture) {
    if (picture.isNull())
        return {};
    // The passes read pixels as 32-bit values, which holds for these three formats; others take
    // the plain way.
    QImage::Format const format = picture.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return darkenedGreyOfEveryPixel(picture);
    // A screen is mostly flat areas of few colours: Qt converts each distinct colour once (its conversion
    // looks at each pixel alone), and neighbours of one colour share the answer. A picture of too many
    // colours is converted whole.
    int const width = picture.width();
    int const height = picture.height();
    DistinctColours distinct;
    for (int y = 0; y < height; ++y) {
        auto const* in = reinterpret_cast<uint32_t const*>(picture.constScanLine(y));
        if (distinct.find(in[0]) < 0)
            return darkenedGreyOfEveryPixel(picture);
        for (int x = 1; x < width; ++x)
            if (in[x] != in[x - 1] && distinct.find(in[x]) < 0)
                return darkenedGreyOfEveryPixel(picture);
    }
    std::vector<uint32_t> const& colours = distinct.colours();
    // The distinct colours become a picture of one row, where pixel i is colour i of the list. It
    // keeps the format and the colour space, so that Qt gives the same greys as for the whole
    // picture.
    QImage row(static_cast<int>(colours.size()), 1, format);
    row.setColorSpace(picture.colorSpace());
    std::memcpy(row.scanLine(0), colours.data(), colours.size() * sizeof(uint32_t));
    QImage const grey = row.convertToFormat(QImage::Format_Grayscale8);
    std::vector<QRgb> darkened(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        darkened[i] = halved(grey.constScanLine(0)[i]);
    QImage result(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto const* in = reinterpret_cast<uint32_t const*>(picture.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        // The first pass has entered each colour, so find can't return -1 here.
        QRgb value = darkened[static_cast<size_t>(distinct.find(in[0]))];
        out[0] = value;
        for (int x = 1; x < width; ++x) {
            // A row A A B B A needs three lookups, at its first, third and fifth pixel.
            if (in[x] != in[x - 1])
                value = darkened[static_cast<size_t>(distinct.find(in[x]))];
            out[x] = value;
        }
    }
    return result;
}

// Lays the cursor's picture over the still, one point per pixel, with its lower left corner at the
// location. A new picture replaces the last; a null one leaves the last in place.
void CGZonepickerView::setCursorAtLocation(QImage cursor, QPointF location) {
    if (cursor.isNull() || !options()->showCursor())
        return;
    if (m_cursorPictureLayer)
        m_cursorPictureLayer->removeFromSuperlayer();
    m_cursorPictureLayer = Layer::create();
    m_cursorPictureLayer->setBounds(QRectF(0, 0, cursor.width(), cursor.height()));
    m_cursorPictureLayer->setAnchorPoint(QPointF(0, 0));
    m_cursorPictureLayer->setPosition(location);
    m_cursorPictureLayer->setContents(cursor);
    m_cursorPictureLayer->setZPosition(2);
    rootLayer()->addSublayer(m_cursorPictureLayer);
}

void CGZonepickerView::setSelectionRect(QRectF rect, bool animate, int32_t scrollDirection,
                                        std::optional<std::vector<QRectF>> const& occlusionRects,
                                        int32_t aspectMode) {
    // The same rectangle again changes nothing, also when the other arguments differ.
    if (rect == m_rectSelection)
        return;
    // A selection moves from the one shown before it. The first (after none, or an empty one) has
    // nowhere to move from: grown from the empty frame in the screen's corner, its outline would sweep
    // across the screen, two long lines that look like a second crosshair, so it stands in place at once.
    animate = animate && !m_rectSelection.isEmpty();
    m_rectSelection = rect;
    double const x = rect.x();
    double const y = rect.y();
    double const w = rect.width();
    double const h = rect.height();
    // The size a recording of the selection has: the screen's pixels, more than its points on a
    // scaled screen. A small allowance keeps a size the points hold exactly from being cut below it.
    double const ratio = m_picturePixelRatio;
    // At a ratio of 1.5 a width of 100.5 points is 150.75 pixels and reads 150; a product of
    // 1023.9999 still reads 1024.
    m_crosshairLayer->setPixelText(QStringLiteral("%1 x %2")
                                       .arg(static_cast<int>(std::trunc(w * ratio + 1e-3)))
                                       .arg(static_cast<int>(std::trunc(h * ratio + 1e-3))));
    if (m_isMouseDown) {
        if (aspectMode != 0 && m_shouldShowSnapGrid) {
            m_aspectLayer->setFrame(m_aspectSnapGrid);
            m_aspectLayer->setHidden(false);
        } else {
            m_aspectLayer->setHidden(true);
        }
    }
    double const line = m_selectionLineWidth;
    double const pictureWidth = std::max(1, m_pictureSize.width());
    double const pictureHeight = std::max(1, m_pictureSize.height());
    // The border lies outside the selection, so the layer and its share of the picture both grow
    // by the line width, which keeps the picture in register with the screen. A selection (100,
    // 100, 200, 150) with a line of 2 in a 1000 x 500 picture gives the contents (0.098, 0.196,
    // 0.204, 0.308) and the frame (98, 98, 204, 154).
    QRectF const contents((x - line) / pictureWidth, (y - line) / pictureHeight,
                          (w + 2 * line) / pictureWidth, (h + 2 * line) / pictureHeight);
    QRectF const frame = rect.adjusted(-line, -line, line, line);
    m_selectionFrame = frame;
    updateReadyLayer();
    // An old move left running would overwrite a frame set at once below. Stopped, it leaves the
    // layer where it stands, and a new move begins from there.
    animator().stop(m_selectionLayer.get(), selectionFrameKey);
    if (animate) {
        QRectF const fromFrame = m_selectionLayer->frame();
        QRectF const fromContents = m_selectionLayer->contentsRect();
        std::weak_ptr<Layer> weak = m_selectionLayer;
        auto blend = [](QRectF a, QRectF b, double t) {
            return QRectF(a.x() + (b.x() - a.x()) * t, a.y() + (b.y() - a.y()) * t,
                          a.width() + (b.width() - a.width()) * t,
                          a.height() + (b.height() - a.height()) * t);
        };
        // One progress value drives both rectangles, so the coloured part stays in line with the
        // grey picture behind it on the way.
        animator().animate(m_selectionLayer, selectionFrameKey, LayerAnimator::implicitDurationMs,
                           [weak, fromFrame, fromContents, frame, contents, blend](double t) {
                               if (auto layer = weak.lock()) {
                                   layer->setContentsRect(blend(fromContents, contents, t));
                                   layer->setFrame(blend(fromFrame, frame, t));
                               }
                           });
    } else {
        m_selectionLayer->setContentsRect(contents);
        m_selectionLayer->setFrame(frame);
    }

    for (auto* button : {m_verticalScrollButton, m_horizontalScrollButton, m_bothScrollButton})
        if (button != nullptr)
            button->hide();
    // The three buttons are made together, so one null means there are none.
    if (m_verticalScrollButton == nullptr)
        return;
    // Full size from 200 x 200 points up; a selection 100 wide and 300 high gives 0.5 and a button
    // of 36 x 40.
    double const scale = std::min({1.0, w / 200, h / 200});
    double const buttonWidth = 72 * scale;
    double const buttonHeight = 80 * scale;
    double const midX = x + w / 2;
    double const midY = y + h / 2;
    // Direction 1 shows the vertical button at the bottom middle, 2 the horizontal one at the
    // right middle, 4 the one for both at the lower right, and 3 all three.
    if (scrollDirection == 1 || scrollDirection == 3)
        placeButton(m_verticalScrollButton,
                    QRectF(std::floor(midX - buttonWidth / 2), std::floor(y + 5), buttonWidth, buttonHeight),
                    occlusionRects);
    if (scrollDirection == 2 || scrollDirection == 3)
        placeButton(m_horizontalScrollButton,
                    QRectF(std::floor(x + w - buttonWidth), std::floor(midY - buttonHeight / 2), buttonWidth,
                           buttonHeight),
                    occlusionRects);
    if (scrollDirection == 3 || scrollDirection == 4)
        placeButton(m_bothScrollButton,
                    QRectF(std::floor(x + w - buttonWidth), std::floor(y + 5), buttonWidth, buttonHeight),
                    occlusionRects);
}

void CGZonepickerView::placeButton(Zonecommon::KryHoverButton* button, QRectF frame,
                                   std::optional<std::vector<QRectF>> const& occlusionRects) {
    // Each rectangle is judged alone: a 72 x 80 button hides when one of them covers more than
    // 4320 of its 5760 square points, while two that cover 40% each leave it visible. The area
    // test keeps an empty frame from being divided by.
    bool occluded = false;
    if (occlusionRects)
        for (QRectF const& rect : *occlusionRects)
            if (area(frame) > 0 &&
                area(Zonecommon::RectHelpers::intersection(rect, frame)) / area(frame) > 0.75)
                occluded = true;
    button->setVisible(!occluded);
    button->setGeometry(widgetRectFromView(frame));
}

// The way back from widget to view coordinates: in a view 1080 high, a button 900 from the top and
// 80 high has its lower edge at 1080 - 900 - 80 = 100.
QRectF CGZonepickerView::buttonFrame(Zonecommon::KryHoverButton const* button) const {
    QRect const geometry = button->geometry();
    return {double(geometry.x()), double(height() - geometry.y() - geometry.height()),
            double(geometry.width()), double(geometry.height())};
}

bool CGZonepickerView::setCursorLocation(QPointF point) {
    m_crosshairLayer->setCursorPosition(static_cast<int32_t>(point.x()), static_cast<int32_t>(point.y()),
                                        m_currentScreenLocation);
    double const pictureWidth = std::max(1, m_pictureSize.width());
    double const pictureHeight = std::max(1, m_pictureSize.height());
    // A piece of 20 x 20 points, from 10 left to 10 right of the point and from 9 below to 11
    // above. At (500, 300) in a 1000 x 600 picture it starts at (0.49, 0.485). Nothing clamps it
    // at the picture's edges.
    m_crosshairLayer->setMagnifierContentsRect(QRectF((point.x() - 10) / pictureWidth,
                                                      (point.y() - 9) / pictureHeight, 20 / pictureWidth,
                                                      20 / pictureHeight));
    return setUpButtonTooltips(point);
}

// Only shows tooltips; hideCrosshairs(false) hides them again. The first visible button that holds
// the point wins.
bool CGZonepickerView::setUpButtonTooltips(QPointF point) {
    std::pair<Zonecommon::KryHoverButton*, TooltipTextLayer*> const pairs[] = {
        {m_verticalScrollButton, m_verticalScrollTipLayer.get()},
        {m_horizontalScrollButton, m_horizontalScrollTipLayer.get()},
        {m_bothScrollButton, m_bothScrollTipLayer.get()},
    };
    for (auto const& [button, tip] : pairs) {
        if (button == nullptr || button->isHidden())
            continue;
        QRectF const frame = buttonFrame(button);
        if (!Zonecommon::RectHelpers::containsPoint(frame, point))
            continue;
        // Half the tip's height is added so that the tip sits on the button's top edge: a button
        // (214, 105, 72, 80) and a tip 30 high give (250, 200).
        tip->setPosition(
            QPointF(frame.x() + frame.width() / 2, frame.y() + frame.height() + tip->bounds().height() / 2));
        tip->setHidden(false);
        return true;
    }
    return false;
}

void CGZonepickerView::hideCrosshairs(bool hide) {
    m_crosshairLayer->setCrosshairShowing(!hide);
    if (hide) {
        m_crosshairLayer->setMagnifierShowing(false);
        return;
    }
    for (auto const& tip : {m_verticalScrollTipLayer, m_horizontalScrollTipLayer, m_bothScrollTipLayer})
        if (tip)
            tip->setHidden(true);
    m_crosshairLayer->setMagnifierShowing(SelectionDefaults::boolForKey(SelectionDefaults::showMagnifier));
}

void CGZonepickerView::showReadyLayer(bool show) {
    m_readyLayerWanted = show;
    updateReadyLayer();
}

// Asked for, the panel shows whenever the selection holds it: the selection may change after the ask
// (a preset, a corner dragged, the rectangle given again) and the panel follows.
void CGZonepickerView::updateReadyLayer() {
    // Where the selection layer goes, also while it is still moving there.
    QRectF const selection = m_selectionFrame;
    // The frame measured includes the border: with a line of 2, a selection of 348 x 97 gives 352
    // x 101 and just holds the panel.
    QSizeF const panel = m_readyBackgroundLayer->frame().size();
    bool const fits = selection.width() >= panel.width() && selection.height() >= panel.height();
    m_readyBackgroundLayer->setHidden(!(m_readyLayerWanted && fits));
}

// Prepares the guide without showing it. That is left to setSelectionRect, while the mouse button
// is down and an aspect mode is set.
void CGZonepickerView::setSnapGrid(QRectF rect, int32_t corner) {
    m_rawSnapGridRect = rect;
    double const border = m_aspectLayer->borderWidth();
    m_aspectSnapGrid = rect.adjusted(-border, -border, border, border);
    m_displayDimensionsCorner = corner;
    m_aspectLayer->setGridRect(rect, m_picturePixelRatio);
    m_aspectLayer->setDimsQuadrant(corner);
}

void CGZonepickerView::clearViewsSnapGrid() {
    m_aspectSnapGrid = QRectF();
    m_displayDimensionsCorner = -1;
    m_aspectLayer->setHidden(true);
}

void CGZonepickerView::customResetCursorRects() {
    if (m_isMouseDown)
        return;
    if (m_rectSelection.width() <= 0 || m_rectSelection.height() <= 0) {
        m_rectCursor.fill(QRectF());
        return;
    }
    auto const x = static_cast<int>(m_rectSelection.x());
    auto const y = static_cast<int>(m_rectSelection.y());
    auto const w = static_cast<int>(m_rectSelection.width());
    auto const h = static_cast<int>(m_rectSelection.height());
    // Nine zones in three columns and three rows, with bands 6 wide centred on the edges: x 100
    // and w 200 give columns at 97, 103 and 297, of widths 6, 194 and 6. The index counts from the
    // lower left, row by row upward, so 4 is the inside and 8 the upper right corner.
    int const left[3] = {x - 3, x + 3, x + w - 3};
    int const widths[3] = {6, w - 6, 6};
    int const bottom[3] = {y - 3, y + 3, y + h - 3};
    int const heights[3] = {6, h - 6, 6};
    for (int index = 0; index < 9; ++index)
        m_rectCursor[index] =
            QRectF(left[index % 3], bottom[index / 3], widths[index % 3], heights[index / 3]);
}

// Gives 0 to 8, or -1 outside the zones. On a narrow selection the zones overlap, and the lowest
// index wins.
int32_t CGZonepickerView::cursorRectIndexAtPt(QPointF point) const {
    for (int index = 0; index < 9; ++index)
        if (Zonecommon::RectHelpers::containsPoint(m_rectCursor[index], point))
            return index;
    return -1;
}

// The selection frame is emptied before updateReadyLayer, which hides the panel by it. As the
// stored selection is empty too, the next setSelectionRect puts its rectangle in place without a
// move.
void CGZonepickerView::reset() {
    m_rectSelection = QRectF();
    m_selectionFrame = QRectF();
    updateReadyLayer();
    m_selectionLayer->setFrame(QRectF());
    m_rectCursor.fill(QRectF());
}

std::vector<TextRun> CGZonepickerView::audioStatusString() const {
    bool const muted = options()->muted();
    return {
        {QStringLiteral("Audio: "), Qt::white},
        {muted ? QStringLiteral("Off") : QStringLiteral("On"), muted ? QColor(Qt::red) : QColor(Qt::green)}};
}

void CGZonepickerView::muteStateChanged(bool muted) {
    // Stored first, since audioStatusString reads the state from the options.
    options()->setMuted(muted);
    if (m_audioStatusLayer)
        m_audioStatusLayer->setRuns(audioStatusString());
}

void CGZonepickerView::postAudioMuteStatusChanged(bool muted) {
    // Goes through a copy, so that a view registering or leaving meanwhile doesn't invalidate the
    // loop's iterator.
    for (CGZonepickerView* view : std::set<CGZonepickerView*>(audioObservers()))
        view->muteStateChanged(muted);
}

void CGZonepickerView::setBaseCursor(Qt::CursorShape shape) {
    m_baseCursor = shape;
    setCursor(shape);
}

void CGZonepickerView::updateCursorShape(QPointF viewPoint) {
    // A blank base cursor wins over the zones, so no resize or hand shape appears.
    if (m_baseCursor == Qt::BlankCursor) {
        setCursor(Qt::BlankCursor);
        return;
    }
    // Opposite zones share a shape: 0 and 8 are the lower left and upper right corners, 1 and 7
    // the bottom and top edges, 3 and 5 the left and right ones.
    switch (cursorRectIndexAtPt(viewPoint)) {
    case 0:
    case 8:
        setCursor(diagonalCursor("DiagonalResize_2"));
        break;
    case 2:
    case 6:
        setCursor(diagonalCursor("DiagonalResize_1"));
        break;
    case 1:
    case 7:
        setCursor(Qt::SizeVerCursor);
        break;
    case 3:
    case 5:
        setCursor(Qt::SizeHorCursor);
        break;
    case 4:
        setCursor(Qt::OpenHandCursor);
        break;
    default:
        setCursor(m_baseCursor);
    }
}

void CGZonepickerView::afterMouseDown(QMouseEvent*) {
    m_isMouseDown = true;
}

void CGZonepickerView::afterMouseUp(QMouseEvent* event) {
    // Cleared before customResetCursorRects, which would otherwise return and keep the zones from
    // before the drag.
    m_isMouseDown = false;
    QPointF const point = viewPointFromWidget(event->position());
    if (cursorRectIndexAtPt(point) < 0 && m_baseCursor != Qt::BlankCursor)
        setCursor(Qt::ArrowCursor);
    customResetCursorRects();
}

void CGZonepickerView::mouseMovedWithoutButton(QMouseEvent* event) {
    updateCursorShape(viewPointFromWidget(event->position()));
}

} // namespace Zonepicker
