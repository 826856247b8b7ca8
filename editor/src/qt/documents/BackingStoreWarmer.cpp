#include "editor/qt/documents/BackingStoreWarmer.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace VtEditor {

BackingStoreWarmer::~BackingStoreWarmer() {
    if (m_pages.joinable())
        m_pages.join();
}

void BackingStoreWarmer::warm(QWidget& window) {
    if (!window.isWindow() || window.size().isEmpty())
        return;
    // On X11 only. A Wayland window made before it shows is a surface the compositor has not yet
    // configured: the compositor ended the editor's connection there, and the window never showed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The native window is made now rather than when the window shows; it stays unmapped.
    window.winId();
    QBackingStore* const store = window.backingStore();
    if (!store)
        return;
    if (store->size() != window.size())
        store->resize(window.size());
    auto const* const image = dynamic_cast<QImage const*>(store->paintDevice());
    if (!image || image->isNull())
        return;
    auto const page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    auto const begin = reinterpret_cast<std::uintptr_t>(image->constBits()) & ~(page - 1);
    auto const end =
        reinterpret_cast<std::uintptr_t>(image->constBits()) + std::uintptr_t(image->sizeInBytes());
    if (m_pages.joinable())
        m_pages.join();
    // Populating pages for writing leaves their contents alone: a paint that reaches a page first
    // only takes it itself. A kernel without the advice leaves the pages to the paint, as before.
    m_pages = std::thread(
        [begin, end] { ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE); });
}

} // namespace VtEditor
