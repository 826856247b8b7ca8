// One region of the desktop that a recording covers, with the display it was described on (its
// product name, its index and the number of displays then): stored in the defaults as a keyed
// archive ("frame", "screenName", "screenIndex", "screenCount"), shown in the recorder window's
// region menu by its size and as a thumbnail. Global coordinates (origin at the lower left of the
// first display, y upward). A value; the operations that look at the displays take the display list.
// Main thread.
#pragma once

#include "zonecommon/geometry/ScreenList.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>

namespace VtEditor {

class RegionDescriptor {
public:
    using ScreenList = Zonecommon::ScreenList;
    using ScreenInfo = Zonecommon::ScreenInfo;

    // Described on the first display (the whole of it).
    explicit RegionDescriptor(ScreenList const& screens);
    // The whole display; a display not in the list is a programming error.
    RegionDescriptor(ScreenList const& screens, ScreenInfo const& screen);
    static RegionDescriptor withFrame(ScreenList const& screens, QRectF frame);
    // The size, in the display's pixels, at the top-left corner of the display (the first display
    // when none is given).
    static RegionDescriptor withPresetSize(ScreenList const& screens, QSizeF size, ScreenInfo const* screen);
    static RegionDescriptor descriptionOfMainScreen(ScreenList const& screens) {
        return RegionDescriptor(screens);
    }
    // The first display the rectangle touches; the first display when it touches none.
    static ScreenInfo const* getScreenForRegion(ScreenList const& screens, QRectF rect);

    QString const& screenName() const { return m_screenName; }
    QRectF frame() const { return m_frame; }
    void setFrame(QRectF frame);
    unsigned screenIndex() const { return m_screenIndex; }
    unsigned screenCount() const { return m_screenCount; }

    // Some display holds the whole region: that display, else none.
    bool isValid(ScreenList const& screens) const { return screen(screens) != nullptr; }
    ScreenInfo const* screen(ScreenList const& screens) const;
    bool refersToSameRegionAs(RegionDescriptor const& other) const { return m_frame == other.m_frame; }
    bool hasSameSizeAs(RegionDescriptor const& other) const {
        return m_frame.width() == other.m_frame.width() && m_frame.height() == other.m_frame.height();
    }
    // "640 x 480": the size a recording of the region has, in the pixels of its display (more than
    // its points on a scaled one), cut to whole numbers.
    QString menuItemTitle(ScreenList const& screens) const;
    // The region's display darkened by half with the region tinted and outlined in green, scaled by
    // the factor; null when the region is not valid.
    QImage thumbnailImageFromDesktopImage(ScreenList const& screens, QImage const& desktop,
                                          double scale) const;

    QByteArray archive() const;
    // Missing data is a programming error; data that is no archive of a descriptor gives none.
    static std::optional<RegionDescriptor> unarchive(QByteArray const& data);
    QString description() const;

    bool operator==(RegionDescriptor const&) const = default;

private:
    RegionDescriptor() = default;
    void describeScreen(ScreenList const& screens, ScreenInfo const& screen);

    QString m_screenName;
    QRectF m_frame;
    unsigned m_screenIndex = 0;
    unsigned m_screenCount = 0;
};

// The recent regions, newest first, each region once; archived with at most three ("regions").
class RegionKeeper {
public:
    static constexpr std::size_t kMaximumArchivedRegions = 3;

    static RegionKeeper emptyRegionKeeper() { return {}; }
    std::vector<RegionDescriptor> const& regionDescriptors() const { return m_regions; }
    void rememberRegion(RegionDescriptor const& region);
    bool alreadyKnowAboutThisRegion(RegionDescriptor const& region) const;
    // Drops the oldest regions down to three first.
    QByteArray archive();
    // Missing data, or an archive without its regions, is a programming error.
    static RegionKeeper unarchive(QByteArray const& data);

private:
    std::vector<RegionDescriptor> m_regions;
};

// A programming error of the recorder control (a missing display, missing archive data): raised as
// an exception naming the check, never shown to the user.
class RecorderInconsistency : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace VtEditor
