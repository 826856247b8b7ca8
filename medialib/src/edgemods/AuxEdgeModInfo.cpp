/*
 * Carries weak references to a visual media object and a timeline, so holding this info keeps
 * neither alive. Copies get their own Impl, and changing one leaves the other untouched.
 */
#include "medialib/edgemods/AuxEdgeModInfo.h"

#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

struct AuxEdgeModInfo::AuxEdgeModInfoImpl {
    std::weak_ptr<VisualMedia const> visualMedia;
    std::weak_ptr<Timeline const> timeline;
};

AuxEdgeModInfo::AuxEdgeModInfo() : m_impl(std::make_unique<AuxEdgeModInfoImpl>()) {}

AuxEdgeModInfo::AuxEdgeModInfo(AuxEdgeModInfo const& other)
    : m_impl(std::make_unique<AuxEdgeModInfoImpl>(*other.m_impl)) {}

// Copies the contents into the existing Impl rather than replacing it, which also makes
// self-assignment harmless.
AuxEdgeModInfo& AuxEdgeModInfo::operator=(AuxEdgeModInfo const& other) {
    *m_impl = *other.m_impl;
    return *this;
}

// Defined here, where the Impl is complete, as unique_ptr needs that to delete it.
AuxEdgeModInfo::~AuxEdgeModInfo() = default;

AuxEdgeModInfo& AuxEdgeModInfo::setVisualMedia(std::weak_ptr<VisualMedia const> media) {
    m_impl->visualMedia = std::move(media);
    return *this;
}

AuxEdgeModInfo& AuxEdgeModInfo::setTimeline(std::weak_ptr<Timeline const> timeline) {
    m_impl->timeline = std::move(timeline);
    return *this;
}

// Callers must lock the result and handle null, since the object may be unset or already gone.
std::weak_ptr<VisualMedia const> AuxEdgeModInfo::visualMedia() const {
    return m_impl->visualMedia;
}

std::weak_ptr<Timeline const> AuxEdgeModInfo::timeline() const {
    return m_impl->timeline;
}

} // namespace VtMediaLib
