// Gives a project window its backing store before it first shows: made at the window's size while the
// window is still being built, its memory taken from the kernel on a thread of its own. The window's
// first exposure paints every pixel of that store, and the first write to each page of a store as
// large as the screen made the kernel give the main thread the page right then, most of that
// exposure. Owned by the window's document; main thread only (the thread it starts only asks the
// kernel for the pages, which keep whatever is painted into them meanwhile).
#pragma once

#include <thread>

class QWidget;

namespace VtEditor {

class BackingStoreWarmer {
public:
    BackingStoreWarmer() = default;
    ~BackingStoreWarmer();
    BackingStoreWarmer(BackingStoreWarmer const&) = delete;
    BackingStoreWarmer& operator=(BackingStoreWarmer const&) = delete;

    // Makes the top-level window's native window (not shown) and its backing store at the window's
    // size, and starts the store's memory on its way. A store the window outgrows before it paints
    // is made again by the window, as it would be. Nothing on a platform other than X11.
    void warm(QWidget& window);

private:
    std::thread m_pages;
};

} // namespace VtEditor
