/*
 * Changes a real clip by casting the media to the interface that carries the wanted property and
 * editing it inside project.edit. A null media or one of another kind fails ASSERT_NE, which
 * records a fatal failure but returns only from the helper, so the calling test runs on unless it
 * checks for that.
 */
#include "ClipEdits.h"

#include "medialib/edgemods/EdgeModifiable.h"
#include "medialib/edgemods/EdgeModification.h"
#include "medialib/edgemods/FadeInFunc.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/VectorParam.h"
#include "medialib/project/CommandHandler.h"
#include "medialib/timeline/VisualMedia.h"

#include <gtest/gtest.h>

namespace VtRenderLibTest {

void setOpacityFadeIn(VtTest::RealKindsProject& project, std::shared_ptr<VtMediaLib::Media> const& media,
                      long long length) {
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(media);
    auto const edges = std::dynamic_pointer_cast<VtMediaLib::EdgeModifiable>(media);
    ASSERT_NE(clip, nullptr);
    ASSERT_NE(edges, nullptr);
    project.edit([&](VtMediaLib::CommandHandler&) {
        edges->addLeftEdgeModification(
            "fade", VtMediaLib::EdgeModification(clip->opacity(), VtMediaLib::FadeInFunc()));
        // Comes after the add because the length is set by the name the modification was stored
        // under.
        edges->setLeftEdgeModificationLength("fade", VtMediaLib::SafeRational(length));
    });
}

void setScale(VtTest::RealKindsProject& project, std::shared_ptr<VtMediaLib::Media> const& media,
              double scale) {
    auto const clip = std::dynamic_pointer_cast<VtMediaLib::VisualMedia>(media);
    ASSERT_NE(clip, nullptr);
    project.edit([&](VtMediaLib::CommandHandler&) {
        // Both components get the same value at time 0, so the scale is equal in both directions
        // there.
        for (int i = 0; i < 2; ++i) {
            auto const component =
                std::const_pointer_cast<VtMediaLib::InterpolatingParam<double>>(clip->scale()->at(i));
            component->changeKeyFrame(VtMediaLib::RationalTime(0), scale);
        }
    });
}

} // namespace VtRenderLibTest
