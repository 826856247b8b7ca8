/*
 * Decides whether a pick ray meets a clip and keeps the answer for the caller to read. test()
 * sorts the clip by kind and calls itself for the picture part of a joined clip, while
 * rayHitsVisualMedia does the geometry. That step carries the cropped rectangle into timeline
 * space, meets the ray with its plane and brings the point back into clip coordinates.
 */
#include "medialib/timeline/VisualMediaHitTester.h"

#include "medialib/datatypes/Quad.h"
#include "medialib/datatypes/VectorUtil.h"
#include "medialib/effects/EffectTimeConverter.h"
#include "medialib/exceptions/TypeException.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/TrackMediaOps.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtMediaLib {

VisualMediaHitTester::VisualMediaHitTester(Point const& origin, Point const& direction,
                                           TransformMatrix const& transform, long long time)
    : m_origin(origin), m_direction(direction), m_transform(transform), m_time(time) {}

void VisualMediaHitTester::test(std::shared_ptr<Media const> const& media) {
    switch (TrackMediaOps::kind(*media)) {
    case MediaKind::AMFile:
    case MediaKind::AudioTransition:
        throw TypeException("Audio media can't be tested for geometry");
    case MediaKind::Caption:
        throw TypeException("Caption media can't be tested for geometry");
    case MediaKind::Group:
        m_group = std::dynamic_pointer_cast<Group const>(media);
        m_hit = false;
        return;
    case MediaKind::ImageTransition:
        m_imageTransition = media;
        m_hit = false;
        return;
    case MediaKind::UnifiedMedia:
        // The joined clip's picture stands for it; its sound has no geometry.
        m_unifiedMedia = std::dynamic_pointer_cast<UnifiedMedia const>(media);
        // This result stands when the joined clip has no picture part; otherwise the nested test
        // overwrites it, and the joined clip stays recorded either way.
        m_hit = false;
        if (m_unifiedMedia)
            m_unifiedMedia->accessInternals([this](std::shared_ptr<AudioMedia const> const&,
                                                   std::shared_ptr<VisualMedia const> const& visual) {
                if (visual)
                    test(visual);
            });
        return;
    default:
        break;
    }
    auto const* visual = dynamic_cast<VisualMedia const*>(media.get());
    // A clip of a remaining kind that is not a VisualMedia counts as a miss and does not throw.
    m_hit = visual && rayHitsVisualMedia(*visual);
}

bool VisualMediaHitTester::rayHitsVisualMedia(VisualMedia const& media) {
    auto const* converter = dynamic_cast<EffectTimeConverter const*>(&media);
    // The tester's time is a track tick, whereas crop and transform are asked for in clip time; a
    // clip that offers no converter gets the tick unchanged.
    SafeRational const clipTime =
        converter ? converter->parentTimeToThisTime(SafeRational(m_time)) : SafeRational(m_time);
    Rect<double> const rect = media.geometryCropRectAtTime(clipTime);
    TransformMatrix transform = media.transformAtTime(clipTime);
    // From here on the matrix leads from clip coordinates to timeline space, where the ray is
    // given.
    transform.prepend(m_transform);
    Quad const quad = transform * Quad(rect);
    Point const onPlane = VectorUtil::intersectionOfRayWithPlane(m_origin, m_direction, quad);
    // Back in clip coordinates the rectangle is parallel to the axes again, so four comparisons
    // suffice however the clip is rotated or sheared.
    Point const local = transform.inverse() * onPlane;
    // Absorbs rounding from the trip through the matrix and its inverse: for a rectangle from -50
    // to 50, x = 50.00005 still hits and 50.001 misses.
    constexpr double epsilon = 0.0001;
    // Comparisons with not-a-number fail, so a ray parallel to the clip finds nothing.
    bool const hit = local.x() >= rect.x() - epsilon && local.x() <= rect.x() + rect.width() + epsilon &&
                     local.y() >= rect.y() - epsilon && local.y() <= rect.y() + rect.height() + epsilon;
    // A miss leaves the location as it was, so it has meaning only after doesHit() returns true.
    if (hit)
        m_hitLocation = local;
    return hit;
}

} // namespace VtMediaLib
