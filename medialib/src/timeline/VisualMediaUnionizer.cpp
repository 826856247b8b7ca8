/*
 * Computes the bounding rectangle of the pictures that several clips show at one time. unionize
 * visits the clips in turn with one Unionizer, which accumulates the extremes across all visits.
 * For a visible clip, the corners of its geometry crop go through the clip's transform, then the
 * caller's matrix, and widen the extremes. Clips without a picture, or outside their time span,
 * leave the extremes alone.
 */
#include "medialib/timeline/VisualMediaUnionizer.h"

#include "medialib/datatypes/RationalUtil.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/Group.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

#include <limits>
#include <utility>

namespace VtMediaLib {

namespace {

// The rectangle's corners as the columns of a matrix, in homogeneous coordinates.
TransformMatrix genRectMatrix(Rect<double> const& rect) {
    // The corners go around the rectangle: (-50, -20, 100, 40) gives (-50, -20), (-50, 20), (50,
    // 20) and (50, -20). All four are needed, because after a rotation any of them can be the
    // outermost.
    double const corners[4][2] = {{rect.x(), rect.y()},
                                  {rect.x(), rect.y() + rect.height()},
                                  {rect.x() + rect.width(), rect.y() + rect.height()},
                                  {rect.x() + rect.width(), rect.y()}};
    TransformMatrix matrix;
    for (int column = 0; column < 4; ++column) {
        matrix.at(0, column) = corners[column][0];
        matrix.at(1, column) = corners[column][1];
        matrix.at(2, column) = 0.0;
        // A fourth coordinate of 1 lets the translation part of a matrix act on the corner.
        matrix.at(3, column) = 1.0;
    }
    return matrix;
}

// Keeps its extremes from one dispatch to the next, so an instance serves a single union.
class Unionizer : public ConstMediaDispatcher {
public:
    Unionizer(TransformMatrix const& matrix, SafeRational time, std::shared_ptr<Media const> const* current)
        : m_matrix(matrix), m_time(std::move(time)), m_current(current) {}

    // Empty on purpose: a clip without a picture must not set m_found or touch the extremes.
    void dispatchMedia(std::shared_ptr<AMFile const>) override {}
    void dispatchMedia(std::shared_ptr<AudioTransition const>) override {}
    void dispatchMedia(std::shared_ptr<Callout const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<Caption const>) override {}
    void dispatchMedia(std::shared_ptr<Group const> group) override { handle(group); }
    void dispatchMedia(std::shared_ptr<IMFile const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<ImageTransition const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<ScreenIMFile const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<ScreenVMFile const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<StandardVMFile const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<TextBox const>) override { handleCurrent(); }
    void dispatchMedia(std::shared_ptr<UnifiedMedia const> media) override { handle(media); }

    bool found() const { return m_found; }
    // Meaningful only once found() is true. Corner extremes from (-50, -20) to (100, 50) give
    // (-50, -20, 150, 70).
    Rect<double> bounds() const { return Rect<double>(m_minX, m_minY, m_maxX - m_minX, m_maxY - m_minY); }

private:
    // The picture kinds other than the group and the joined clip are reached through the clip
    // being visited, which is the very object that dispatched.
    void handleCurrent() {
        auto visual = std::dynamic_pointer_cast<VisualMedia const>(*m_current);
        if (!visual)
            throw VtMediaLibException("a picture clip kind without the visual clip interface");
        handle(visual);
    }

    void handle(std::shared_ptr<VisualMedia const> const& media) {
        // Converts the timeline time to whole ticks in the clip's own time. The span is half open:
        // a clip of duration 100 counts at ticks 0 to 99 and not at 100, so of two clips that meet
        // end to end only the later one counts at the joint.
        long long const n = RationalUtil::toVtTime(media->fromGlobalToParametricTime(m_time));
        if (n < 0 || n >= media->trackRange().duration())
            return;
        SafeRational const clipTime(n);
        TransformMatrix corners = genRectMatrix(media->geometryCropRectAtTime(clipTime, m_matrix));
        // The order matters: the clip's transform places the picture first, and the caller's
        // matrix then acts on the placed result. Swapping the two gives another rectangle as soon
        // as, say, a scale meets a translation.
        corners.prepend(media->transformAtTime(clipTime));
        corners.prepend(m_matrix);
        updateMaxima(corners);
        m_found = true;
    }

    void updateMaxima(TransformMatrix const& corners) {
        for (int column = 0; column < 4; ++column)
            updateMaxima(corners, column);
    }

    // A coordinate that is not a number fails every comparison and leaves the extremes alone.
    void updateMaxima(TransformMatrix const& corners, int column) {
        // Takes x and y as they stand, without dividing by the fourth row, so the result relies on
        // the matrices keeping that row at 1.
        double const x = corners.at(0, column);
        double const y = corners.at(1, column);
        // Maximum and minimum are tested independently because the first corner has to set both.
        // With an else, corners in rising order would never set the minimum.
        if (x > m_maxX)
            m_maxX = x;
        if (x < m_minX)
            m_minX = x;
        if (y > m_maxY)
            m_maxY = y;
        if (y < m_minY)
            m_minY = y;
    }

    // Refers to the caller's matrix without copying it, so the Unionizer must not outlive the
    // unionize call.
    TransformMatrix const& m_matrix;
    SafeRational m_time;
    std::shared_ptr<Media const> const* m_current;
    // lowest() is the most negative double, whereas min() is the smallest positive one and would
    // lose pictures lying wholly at negative coordinates.
    double m_maxX = std::numeric_limits<double>::lowest();
    double m_minX = std::numeric_limits<double>::max();
    double m_maxY = std::numeric_limits<double>::lowest();
    double m_minY = std::numeric_limits<double>::max();
    // Tells "nothing visible" from a real result; the starting extremes would otherwise yield an
    // infinite negative size.
    bool m_found = false;
};

} // namespace

Rect<double> VisualMediaUnionizer::unionize(TransformMatrix const& matrix, SafeRational time,
                                            std::vector<std::shared_ptr<Media const>> const& medias) {
    if (medias.empty())
        return Rect<double>(0, 0, 0, 0);
    std::shared_ptr<Media const> current;
    Unionizer unionizer(matrix, std::move(time), &current);
    for (std::shared_ptr<Media const> const& media : medias) {
        // Must come before the dispatch: the Unionizer looks at this variable through a pointer,
        // and handleCurrent would otherwise measure the previous clip.
        current = media;
        media->receiveDispatcher(&unionizer);
    }
    return unionizer.found() ? unionizer.bounds() : Rect<double>(0, 0, 0, 0);
}

} // namespace VtMediaLib
