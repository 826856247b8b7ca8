#include "editor/core/dispatchers/MediaTextSizeDispatcher.h"

#include "editor/core/preview/PreviewUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/TextBox.h"

namespace VtEditor {

using namespace VtMediaLib;

namespace {

// The inset between a callout's text rectangle and the text itself, in each direction.
constexpr double kCalloutTextInset = 5.0;

} // namespace

MediaTextSizeDispatcher::MediaTextSizeDispatcher(SafeRational time, Size* target)
    : m_time(time), m_target(target ? target : &m_size) {
    m_target->setWidth(0.0);
    m_target->setHeight(0.0);
}

void MediaTextSizeDispatcher::dispatchMedia(std::shared_ptr<Callout const> media) {
    // The text rectangle as the canvas lays the text out.
    Rect<double> const rect = PreviewUtil::calcCalloutTextRectAtParametricTime(media, m_time);
    m_target->setWidth(rect.width() - kCalloutTextInset);
    m_target->setHeight(rect.height() - kCalloutTextInset);
}

void MediaTextSizeDispatcher::dispatchMedia(std::shared_ptr<TextBox const> media) {
    m_target->setWidth(media->widthAttr()->value());
    m_target->setHeight(media->heightAttr()->value());
}

} // namespace VtEditor
