/*
 * Describes rectangles of the desktop together with the display they were made on, and turns them
 * into menu titles, thumbnails and CBOR bytes. New descriptors start as a whole display and may
 * then have their frame replaced; later lookups go by the frame, not by the stored display name or
 * index. RegionKeeper holds such descriptors in order of use and archives them with the same map
 * layout as a single one.
 */
#include "editor/qt/recorder/RegionDescriptor.h"

#include "editor/qt/recorder/RecorderAlert.h"
#include "editor/qt/recorder/ScreenRegionDescriptors.h"
#include "zonecommon/geometry/RectHelpers.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QPainter>
#include <QPen>
#include <cmath>

namespace VtEditor {

namespace {

// Both archives are built from this map, and RegionDescriptor::unarchive reads it back by the same
// keys and the same order of the four frame numbers, so a change here must be made there too.
QCborMap descriptorMap(RegionDescriptor const& region) {
    QRectF const frame = region.frame();
    QCborMap map;
    map[QStringLiteral("frame")] = QCborArray{frame.x(), frame.y(), frame.width(), frame.height()};
    map[QStringLiteral("screenName")] = region.screenName();
    map[QStringLiteral("screenIndex")] = qint64(region.screenIndex());
    map[QStringLiteral("screenCount")] = qint64(region.screenCount());
    return map;
}

// Frames are kept as 32-bit floats.
QRectF floatRect(QRectF rect) {
    // Rounding a value that is already a float changes nothing, so a frame that was stored and
    // read back still equals the one it came from.
    return QRectF(float(rect.x()), float(rect.y()), float(rect.width()), float(rect.height()));
}

} // namespace

RegionDescriptor::RegionDescriptor(ScreenList const& screens) {
    if (screens.empty())
        throw RecorderInconsistency("RegionDescriptor: screen is nil");
    describeScreen(screens, screens.screens().front());
}

RegionDescriptor::RegionDescriptor(ScreenList const& screens, ScreenInfo const& screen) {
    describeScreen(screens, screen);
}

void RegionDescriptor::describeScreen(ScreenList const& screens, ScreenInfo const& screen) {
    int const index = ScreenRegionDescriptors::indexOfScreen(screens, &screen);
    // Thrown before a field is set, so the name, index and count always come from one list.
    if (index < 0)
        throw RecorderInconsistency("RegionDescriptor: Bad screenIndex");
    m_screenName = screen.name;
    m_frame = floatRect(screen.frame);
    m_screenIndex = unsigned(index);
    m_screenCount = unsigned(screens.screens().size());
}

void RegionDescriptor::setFrame(QRectF frame) {
    // Only the frame changes: the display's name, index and count stay, even if the new frame lies
    // elsewhere.
    m_frame = floatRect(frame);
}

RegionDescriptor::ScreenInfo const* RegionDescriptor::getScreenForRegion(ScreenList const& screens,
                                                                         QRectF rect) {
    // List order decides, not the size of the overlap: a rectangle mostly on the second display
    // but touching the first gets the first.
    for (ScreenInfo const& screen : screens.screens())
        if (Zonecommon::RectHelpers::intersects(screen.frame, rect))
            return &screen;
    return screens.primary();
}

RegionDescriptor RegionDescriptor::withFrame(ScreenList const& screens, QRectF frame) {
    ScreenInfo const* screen = getScreenForRegion(screens, frame);
    if (!screen)
        throw RecorderInconsistency("RegionDescriptor: screen is nil");
    RegionDescriptor region(screens, *screen);
    region.setFrame(frame);
    return region;
}

RegionDescriptor RegionDescriptor::withPresetSize(ScreenList const& screens, QSizeF size,
                                                  ScreenInfo const* screen) {
    // With no display given, this constructor throws on an empty list, so front() below is not
    // reached then.
    RegionDescriptor region = screen ? RegionDescriptor(screens, *screen) : RegionDescriptor(screens);
    ScreenInfo const& display = screen ? *screen : screens.screens().front();
    // A preset names the pixels its recordings have: on a scaled display they cover fewer points.
    double const ratio = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1.0;
    // At a ratio of 2, a preset of 1280 x 720 covers 640 x 360 points. As y grows upward, the
    // top-left corner needs the height taken off: on a display 1080 points high at y 0, the frame
    // starts at y 1080 - 360 = 720.
    QSizeF const points = size / ratio;
    region.setFrame(QRectF(display.frame.x(), display.frame.y() + display.frame.height() - points.height(),
                           points.width(), points.height()));
    return region;
}

RegionDescriptor::ScreenInfo const* RegionDescriptor::screen(ScreenList const& screens) const {
    return ScreenRegionDescriptors::screenContainingRect(screens, m_frame);
}

QString RegionDescriptor::menuItemTitle(ScreenList const& screens) const {
    // The table's format has two "%d", the width's and the height's.
    QString format = recorderText("%d x %d", "RecorderWindow");
    // Each pass replaces the first "%d" left: "%d x %d" becomes "%1 x %d", then "%1 x %2", ready
    // for arg().
    for (QString const& marker : {QStringLiteral("%1"), QStringLiteral("%2")})
        if (qsizetype const at = format.indexOf(QStringLiteral("%d")); at >= 0)
            format.replace(at, 2, marker);
    ScreenInfo const* display = screen(screens);
    // A region that no display holds whole is shown in points. For the allowance below: 1280
    // pixels at a ratio of 1.5 are stored as the float 853.33331, which gives 1279.99997 and would
    // be cut to 1279.
    double const ratio = display && display->devicePixelRatio > 0 ? display->devicePixelRatio : 1.0;
    // A small allowance, so that a size the points hold exactly is not cut below itself.
    return format.arg(int(m_frame.width() * ratio + 1e-3)).arg(int(m_frame.height() * ratio + 1e-3));
}

QImage RegionDescriptor::thumbnailImageFromDesktopImage(ScreenList const& screens, QImage const& desktop,
                                                        double scale) const {
    ScreenInfo const* display = screen(screens);
    if (!display)
        return {};
    QRectF const d = display->frame;
    // One pixel per point of the display; the scale is applied only at the end, so the 14-point
    // outline shrinks with the rest.
    QImage picture(int(std::lround(d.width())), int(std::lround(d.height())),
                   QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is read for scaling.
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(picture.rect()), desktop,
                          ScreenRegionDescriptors::desktopImageRect(screens, d, desktop.devicePixelRatio()));
        // Blending has to be back on here: in Source mode the half-transparent black would replace
        // the desktop picture instead of darkening it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 128));
        // The region within its own display, whichever display that is; the picture's rows run
        // downward from the display's top.
        QRectF const r(m_frame.x() - d.x(), d.height() - (m_frame.y() - d.y()) - m_frame.height(),
                       m_frame.width(), m_frame.height());
        // For a region at y 720 and 360 high on a 1080-point display at y 0, r.y() is 1080 - 720 -
        // 360 = 0, the top row.
        painter.fillRect(r, QColor(0, 255, 0, 51));
        // A frame 14 points wide inside the region's edges.
        double const width = std::min({14.0, r.width() / 2.0, r.height() / 2.0});
        QColor const green(0, 255, 0, 255);
        // The side bars fill only the height between the top and bottom bars. A region 20 wide and
        // 100 high gets bars of 10, with sides 80 high that just meet in the middle.
        painter.fillRect(QRectF(r.x(), r.y(), r.width(), width), green);
        painter.fillRect(QRectF(r.x(), r.bottom() - width, r.width(), width), green);
        painter.fillRect(QRectF(r.x(), r.y() + width, width, r.height() - 2 * width), green);
        painter.fillRect(QRectF(r.right() - width, r.y() + width, width, r.height() - 2 * width), green);
    }
    QSize const scaled(int(std::lround(picture.width() * scale)), int(std::lround(picture.height() * scale)));
    return picture.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray RegionDescriptor::archive() const {
    return QCborValue(descriptorMap(*this)).toCbor();
}

std::optional<RegionDescriptor> RegionDescriptor::unarchive(QByteArray const& data) {
    // Only a null array throws; an empty one that is not null fails the map check below and gives
    // none.
    if (data.isNull())
        throw RecorderInconsistency("Invalid parameter not satisfying: nil!=archivedData");
    QCborValue const value = QCborValue::fromCbor(data);
    if (!value.isMap())
        return std::nullopt;
    QCborMap const map = value.toMap();
    QCborArray const frame = map.value(QStringLiteral("frame")).toArray();
    // A missing or mistyped frame reads as an empty array and is caught here. The other keys are
    // not required: a missing name reads as empty, a missing number as 0.
    if (frame.size() != 4)
        return std::nullopt;
    RegionDescriptor region;
    region.m_frame =
        floatRect(QRectF(frame[0].toDouble(), frame[1].toDouble(), frame[2].toDouble(), frame[3].toDouble()));
    region.m_screenName = map.value(QStringLiteral("screenName")).toString();
    region.m_screenIndex = unsigned(map.value(QStringLiteral("screenIndex")).toInteger());
    region.m_screenCount = unsigned(map.value(QStringLiteral("screenCount")).toInteger());
    return region;
}

QString RegionDescriptor::description() const {
    // The index counts from 0 but is printed from 1.
    return QString::asprintf("screenName:%s num:%d of %d origin:%f, %f size:%f x %f",
                             m_screenName.toUtf8().constData(), int(m_screenIndex + 1), int(m_screenCount),
                             m_frame.x(), m_frame.y(), m_frame.width(), m_frame.height());
}

void RegionKeeper::rememberRegion(RegionDescriptor const& region) {
    m_regions.insert(m_regions.begin(), region);
    // The new region sits at index 0 and is not compared, so the search stops at index 1.
    // Remembering B in A, B, C gives B, A, B, C and then B, A, C. One removal is enough while the
    // list holds each region once.
    for (std::size_t i = m_regions.size(); i-- > 1;) {
        if (m_regions[i].refersToSameRegionAs(region)) {
            m_regions.erase(m_regions.begin() + std::ptrdiff_t(i));
            break;
        }
    }
}

bool RegionKeeper::alreadyKnowAboutThisRegion(RegionDescriptor const& region) const {
    for (RegionDescriptor const& known : m_regions)
        if (known.refersToSameRegionAs(region))
            return true;
    return false;
}

QByteArray RegionKeeper::archive() {
    // This shortens the keeper itself, not just the archive: with five regions, the last two, the
    // oldest, are gone from memory too.
    if (m_regions.size() > kMaximumArchivedRegions)
        m_regions.erase(m_regions.begin() + std::ptrdiff_t(kMaximumArchivedRegions), m_regions.end());
    QCborArray regions;
    for (RegionDescriptor const& region : m_regions)
        regions.append(descriptorMap(region));
    QCborMap map;
    map[QStringLiteral("regions")] = regions;
    return QCborValue(map).toCbor();
}

RegionKeeper RegionKeeper::unarchive(QByteArray const& data) {
    if (data.isNull())
        throw RecorderInconsistency("archivedData is nil");
    QCborValue const value = QCborValue::fromCbor(data);
    if (!value.isMap() || !value.toMap().value(QStringLiteral("regions")).isArray())
        throw RecorderInconsistency("Failure to decode m_regions; m_regions is nil");
    RegionKeeper keeper;
    // Each entry is encoded again so that the single-region reader can check it. An entry that is
    // no map becomes an empty one, fails the frame check and is skipped, while the others keep
    // their order.
    for (QCborValue const& entry : value.toMap().value(QStringLiteral("regions")).toArray())
        if (std::optional<RegionDescriptor> region =
                RegionDescriptor::unarchive(QCborValue(entry.toMap()).toCbor()))
            keeper.m_regions.push_back(*region);
    return keeper;
}

} // namespace VtEditor
