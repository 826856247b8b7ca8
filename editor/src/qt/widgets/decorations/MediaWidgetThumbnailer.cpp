#include "editor/qt/widgets/decorations/MediaWidgetThumbnailer.h"

#include "editor/core/widgets/MainEditorWindow.h"
#include "editor/qt/widgets/CocoaMediaView.h"
#include "engine/playback/PORenderRequest.h"
#include "engine/playback/Preview.h"
#include "engine/playback/RenderQueue.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <QTimer>

namespace VtEditor {

namespace {

// The thumbnail is rendered as high as it is drawn in the clip's view, in the screen's pixels, and at
// most this high; its width follows the clip's aspect.
constexpr int kThumbnailHeight = 200;

} // namespace

MediaWidgetThumbnailer::MediaWidgetThumbnailer(std::shared_ptr<VtMediaLib::Media const> media,
                                               CocoaMediaView* view)
    : m_media(std::move(media)), m_view(view), m_alive(std::make_shared<int>(0)) {
    if (!m_media)
        return;
    // The new widget is placed on its track after it is made, and its window may not show yet: the
    // first ask waits for both.
    m_waitingForView = true;
    std::weak_ptr<int> const alive = m_alive;
    auto const askIfAlive = [this, alive] {
        if (alive.lock())
            viewMayHaveMoved();
    };
    QTimer::singleShot(0, askIfAlive);
    if (m_view)
        m_view->setShownHandler(askIfAlive);
}

MediaWidgetThumbnailer::~MediaWidgetThumbnailer() {
    if (!m_view)
        return;
    m_view->setShownHandler(nullptr);
    m_view->setThumbnailAwaited(false);
}

void MediaWidgetThumbnailer::updateThumbnail() {
    if (!m_media)
        return;
    m_waitingForView = true;
    viewMayHaveMoved();
}

void MediaWidgetThumbnailer::viewMayHaveMoved() {
    if (!m_view)
        return;
    bool const near = m_view->isVisible() && isNearView(m_view);
    // A clip that leaves the view before its thumbnail came drops the request, and asks again when it
    // comes back: a scroll across many clips renders only those the user stops at. Once a picture
    // came after the ask there is nothing to drop: a late picture of an earlier ask at worst lets a
    // later one be rendered, never lose its picture.
    bool const pending =
        m_view->isThumbnailAwaited() && m_view->thumbnail().cacheKey() == m_thumbnailWhenAsked;
    if (!near && pending) {
        m_view->setThumbnailAwaited(false);
        m_waitingForView = true;
        return;
    }
    if (!m_waitingForView || !near)
        return;
    m_waitingForView = false;
    m_media->receiveDispatcher(this);
}

MainEditorWindow* MediaWidgetThumbnailer::mainEditorWindowOf(CocoaWidgetView const* view) {
    for (Widget* widget = view ? view->widget() : nullptr; widget; widget = widget->parent()) {
        if (auto* window = dynamic_cast<MainEditorWindow*>(widget))
            return window;
    }
    return nullptr;
}

bool MediaWidgetThumbnailer::isNearView(CocoaMediaView const* view) {
    // A clip at its least width (a long timeline seen whole) has no room for its thumbnail between
    // the inset it starts at and the clip's end, and waits until a zoom makes room.
    if (CocoaMediaView::thumbnailRoomFor(view->width()) <= 0.0)
        return false;
    // The margin widens what each ancestor shows, not the view itself as well: grown on both sides
    // the margin would count twice.
    QRectF near = QRectF(view->rect());
    QPointF offset(0, 0);
    for (QWidget const* child = view; child->parentWidget() && !child->isWindow();
         child = child->parentWidget()) {
        offset += child->pos();
        QRectF const parent = QRectF(child->parentWidget()->rect()).translated(-offset);
        near &= parent.adjusted(-nearViewMargin, 0, nearViewMargin, 0);
        if (near.isEmpty())
            return false;
    }
    return true;
}

void MediaWidgetThumbnailer::handleVisualMedia(bool flip) {
    if (!m_view)
        return;
    // A view not painted yet asks once it is: while a window is made, laid out and shown its canvas
    // takes the render context at every resize, and a thumbnail rendering meanwhile would hold it.
    // The thumbnails then come after the window's first picture.
    if (!m_view->hasBeenPainted()) {
        m_waitingForView = true;
        return;
    }
    MainEditorWindow* window = mainEditorWindowOf(m_view);
    if (!window)
        return;
    std::shared_ptr<VtRenderLib::Preview> const preview = window->preview();
    if (!preview)
        return;
    std::shared_ptr<VtRenderLib::RenderQueue> const queue = preview->renderQueue();
    if (!queue)
        return;
    m_thumbnailWhenAsked = m_view->thumbnail().cacheKey();
    m_view->setThumbnailAwaited(true);
    queue->addRequest(thumbnailRequest(m_media, *m_view, flip));
}

std::shared_ptr<VtRenderLib::PORenderMediaRequest>
MediaWidgetThumbnailer::thumbnailRequest(std::shared_ptr<VtMediaLib::Media const> const& media,
                                         CocoaMediaView const& view, bool flip) {
    return std::make_shared<VtRenderLib::PORenderMediaRequest>(
        media, 0, view.drawnThumbnailPixels(kThumbnailHeight), flip, 0, view.thumbnailReceiver());
}

void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) {}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) {}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) {}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) {}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) {}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const>) {}

void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::Callout const>) {
    handleVisualMedia(true);
}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const>) {
    handleVisualMedia(true);
}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const>) {
    handleVisualMedia(true);
}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const>) {
    handleVisualMedia(true);
}
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const>) {
    handleVisualMedia(true);
}

// The joined clip asks for itself, once its picture part says it is a picture.
void MediaWidgetThumbnailer::dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) {
    std::shared_ptr<VtMediaLib::VisualMedia const> visual;
    media->accessInternals(
        [&visual](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                  std::shared_ptr<VtMediaLib::VisualMedia const> const& picture) { visual = picture; });
    if (visual)
        visual->receiveDispatcher(this);
}

} // namespace VtEditor
