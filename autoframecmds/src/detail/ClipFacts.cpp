/*
 * Probes the clip's concrete type with dynamic_cast. The two functions treat an unsupported kind
 * differently: screenMetaDataOf returns null, which its callers test for, while pictureSizeAtStart
 * throws. A new clip kind therefore yields no metadata until it gets a branch here.
 */
#include "autoframecmds/detail/ClipFacts.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/edgemods/VisualMediaGeometrySource.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AbstractIMFile.h"
#include "medialib/timeline/ScreenMetaData.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VMFile.h"
#include "medialib/timeline/VisualMedia.h"

namespace AutoframeNS::detail {

using namespace VtMediaLib;

std::shared_ptr<ScreenMetaData const> screenMetaDataOf(VisualMedia const& clip) {
    // A recording joined with its sound carries the metadata of its movie part, as it does for the
    // cursor effects drawn over it.
    if (auto const* joined = dynamic_cast<UnifiedMedia const*>(&clip)) {
        // Filled by the callback through a reference, so the callback has to run before
        // accessInternals returns. It stays null when there is no picture part; otherwise that
        // part goes through the same type tests.
        std::shared_ptr<ScreenMetaData const> found;
        joined->accessInternals([&found](std::shared_ptr<AudioMedia const> const&,
                                         std::shared_ptr<VisualMedia const> const& visual) {
            if (visual)
                found = screenMetaDataOf(*visual);
        });
        return found;
    }
    if (auto const* movie = dynamic_cast<VMFile const*>(&clip)) {
        auto const attribute = movie->screenMetaData();
        // A missing attribute and an attribute holding null look the same to the caller.
        return attribute ? attribute->value() : nullptr;
    }
    if (auto const* still = dynamic_cast<AbstractIMFile const*>(&clip)) {
        auto const attribute = still->screenMetaData();
        return attribute ? attribute->value() : nullptr;
    }
    return nullptr;
}

PictureSize pictureSizeAtStart(VisualMedia const& clip) {
    auto const* geometry = dynamic_cast<VisualMediaGeometrySource const*>(&clip);
    if (!geometry)
        throw VtMediaLibException("a clip of this kind has no picture size");
    return {geometry->width(SafeRational(0)), geometry->height(SafeRational(0))};
}

} // namespace AutoframeNS::detail
