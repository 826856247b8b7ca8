// What a view's render requests deliver to: it hands each rendered frame to the view while the view
// lives and drops what arrives after the view has gone. One object per view, so that equal requests
// stay equal. Main thread only (the render queue delivers there).
#pragma once

#include "engine/playback/PORenderedFrame.h"

#include <QPointer>
#include <memory>

namespace VtEditor {

template <class View> class ViewFrameReceiver : public VtRenderLib::RenderedFrameReceiver {
public:
    explicit ViewFrameReceiver(View* view) : m_view(view) {}
    void receiveImageInfo(std::shared_ptr<VtRenderLib::PORenderedFrame const> frame) override {
        if (m_view)
            m_view->receiveImageInfo(frame);
    }

private:
    QPointer<View> m_view;
};

} // namespace VtEditor
