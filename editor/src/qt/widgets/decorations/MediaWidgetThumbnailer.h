// Asks the project window's render queue for a clip's thumbnail, which the render thread delivers
// to the clip's view on the main thread. Only picture clips ask (movies, stills, screen recordings,
// callouts, and joined clips through their picture); sound clips, transitions, groups, captions and
// text boxes never do. A clip far out of view does not ask: the wish is kept and the request made
// when the clip comes into view, so opening a large project queues only the thumbnails in sight
// ahead of the user's own renders. A clip too narrow to show any of its thumbnail waits the same
// way until it is widened, and a clip whose view has not been painted yet until its first picture:
// a window's thumbnails render once it shows, not while it is laid out. A clip that leaves the
// view, or whose widget goes, before its thumbnail came drops the request (the render thread skips
// it) and asks again once it is back in view. Held by its clip widget; main thread only.
#pragma once

#include "medialib/timeline/ConstMediaDispatcher.h"

#include <QPointer>
#include <memory>

namespace VtMediaLib {
class Media;
}

namespace VtRenderLib {
class PORenderMediaRequest;
}

namespace VtEditor {

class CocoaMediaView;
class CocoaWidgetView;
class MainEditorWindow;

class MediaWidgetThumbnailer : public VtMediaLib::ConstMediaDispatcher {
public:
    // How far outside the visible part of the timeline a clip still counts as near, in points: not
    // at all, so that a zoom or a scroll renders at most as many thumbnails as there are clips on
    // the screen, and none for a clip the user never sees.
    static constexpr double nearViewMargin = 0.0;

    MediaWidgetThumbnailer(std::shared_ptr<VtMediaLib::Media const> media, CocoaMediaView* view);
    ~MediaWidgetThumbnailer() override;

    // Asks again (after the clip's source changed); waits while the clip is far out of view.
    void updateThumbnail();
    // The clip may have come into view or been widened: a waiting wish is asked now if the view
    // shows within the margin of its window's visible part. A clip that left it drops a request
    // not yet served.
    void viewMayHaveMoved();
    bool isWaitingForView() const { return m_waitingForView; }

    void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::Group const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override;
    void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override;

    // The project window whose tree holds the view's widget (null: none).
    static MainEditorWindow* mainEditorWindowOf(CocoaWidgetView const* view);
    // Whether the view lies within the margin of what its window shows and is wide enough to show
    // some of its thumbnail.
    static bool isNearView(CocoaMediaView const* view);
    // The request for a clip's thumbnail delivered to a view, as high as the view draws it (at most
    // 200 pixels): two for one clip and view of one height are equal, so the render queue keeps one.
    static std::shared_ptr<VtRenderLib::PORenderMediaRequest>
    thumbnailRequest(std::shared_ptr<VtMediaLib::Media const> const& media, CocoaMediaView const& view,
                     bool flip);

protected:
    // A picture clip asks its window's render queue.
    virtual void handleVisualMedia(bool flip);

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    QPointer<CocoaMediaView> m_view;
    bool m_waitingForView = false;
    // The view's thumbnail when the last request was made: another one since means it was answered.
    qint64 m_thumbnailWhenAsked = 0;
    // Lets a deferred first ask find out that the thumbnailer has gone.
    std::shared_ptr<int> m_alive;
};

} // namespace VtEditor
