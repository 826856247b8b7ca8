/*
 * Copies window descriptions and answers questions about their transparency, level and owner. The
 * transparency answer is worked out on the first question and kept in the object, while a copy
 * starts without one. The process id is cached once for the whole process.
 */
#include "zonecommon/windows/WindowInfo.h"

#include "zonecommon/windows/WindowLevels.h"

#include <QPainter>
#include <atomic>
#include <unistd.h>

namespace Zonecommon {

// The members start from their defaults and the assignment fills them, so both ways of copying
// follow one rule.
WindowInfo::WindowInfo(WindowInfo const& other) {
    *this = other;
}

WindowInfo& WindowInfo::operator=(WindowInfo const& other) {
    if (this == &other)
        return *this;
    m_frame = other.m_frame;
    m_windowID = other.m_windowID;
    m_windowLevel = other.m_windowLevel;
    m_name = other.m_name;
    m_image = other.m_image;
    m_appName = other.m_appName;
    m_ownerPID = other.m_ownerPID;
    // The transparency answer is the copy's own to find.
    m_checkedTransparency = false;
    m_fullyTransparent = false;
    return *this;
}

bool WindowInfo::isFullyTransparent() {
    // The picture has to be set before the first question: the answer stays as first found, and a
    // null picture counts as transparent.
    if (!m_checkedTransparency) {
        m_fullyTransparent = isImageAllTransparent(image());
        m_checkedTransparency = true;
    }
    return m_fullyTransparent;
}

bool WindowInfo::isImageAllTransparent(QImage const& image) {
    if (image.isNull())
        return true;
    // Drawn down to 8 x 8 without smoothing, so that each of the 64 pixels is one sample of the
    // picture, whatever its size.
    QImage sample(8, 8, QImage::Format_ARGB32_Premultiplied);
    // Painting blends over the canvas, so it must start clear: then only the picture can give a
    // sample any alpha.
    sample.fill(Qt::transparent);
    {
        // The painter ends with this block, before the samples are read.
        QPainter painter(&sample);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawImage(QRectF(0, 0, 8, 8), image);
    }
    for (int y = 0; y < 8; ++y) {
        auto const* row = reinterpret_cast<QRgb const*>(sample.constScanLine(y));
        for (int x = 0; x < 8; ++x)
            if (qAlpha(row[x]) != 0)
                return false;
    }
    return true;
}

bool WindowInfo::isDesktop() const {
    return m_windowLevel == WindowLevel::desktop;
}

bool WindowInfo::isDock() const {
    // With the Dock level at 20 this accepts 19, 20 and 21.
    return m_windowLevel >= WindowLevel::dock - 1 && m_windowLevel <= WindowLevel::dock + 1;
}

QString WindowInfo::description() const {
    return QStringLiteral("\nWindow ID: %1\nWindow Level: %2\nWindow Name: %3\nApplication name: %4")
        .arg(m_windowID)
        .arg(m_windowLevel)
        .arg(name(), appName());
}

int32_t WindowInfo::getRunningProcessPID() {
    // -1 means not asked yet. Threads that get here together store the same id, so relaxed order
    // is enough.
    static std::atomic<int32_t> cached{-1};
    int32_t pid = cached.load(std::memory_order_relaxed);
    if (pid == -1) {
        pid = static_cast<int32_t>(::getpid());
        cached.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

} // namespace Zonecommon
