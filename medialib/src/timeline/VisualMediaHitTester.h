// The geometric test of one clip against a pick ray: made on the stack for one clip, handed the
// clip, then read. It records a group or transition met instead of testing it, so that the hit
// tester can walk into them. Reads the model only; the caller's thread, under the locks the clip's
// accessors take.
#pragma once

#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/TransformMatrix.h"

#include <memory>

namespace VtMediaLib {

class Group;
class Media;
class UnifiedMedia;
class VisualMedia;

class VisualMediaHitTester {
public:
    // The references must outlive the tester. `transform` is everything between the clip and
    // timeline space; `time` is a tick of the track that holds the clip.
    VisualMediaHitTester(Point const& origin, Point const& direction, TransformMatrix const& transform,
                         long long time);

    // Tests the clip by its kind: visual clips by their geometry; a group or an image transition
    // is only recorded; a joined clip is recorded and its picture part tested in its place. Audio
    // clips and captions have no geometry (TypeException).
    void test(std::shared_ptr<Media const> const& media);

    bool doesHit() const { return m_hit; }
    Point hitLocation() const { return m_hitLocation; }
    std::shared_ptr<Group const> group() const { return m_group; }
    std::shared_ptr<Media const> imageTransition() const { return m_imageTransition; }
    std::shared_ptr<UnifiedMedia const> unifiedMedia() const { return m_unifiedMedia; }

    // Whether the ray meets the clip's cropped rectangle (within a small tolerance); on a hit the
    // meeting point, in the clip's coordinates, becomes the hit location.
    bool rayHitsVisualMedia(VisualMedia const& media);

private:
    Point const& m_origin;
    Point const& m_direction;
    TransformMatrix const& m_transform;
    long long m_time;
    bool m_hit = false;
    Point m_hitLocation;
    std::shared_ptr<Group const> m_group;
    std::shared_ptr<Media const> m_imageTransition;
    std::shared_ptr<UnifiedMedia const> m_unifiedMedia;
};

} // namespace VtMediaLib
