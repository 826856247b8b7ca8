#include "editor/core/timeline/ClipSpeedUtil.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

std::string const ClipSpeedUtil::clipSpeedEffectName = "ClipSpeedEffectName";

namespace {

std::string const kKey = "clipSpeedAttribute";

SubProject const& metaDataOf(Media const& media) {
    auto const* metaData = dynamic_cast<SubProject const*>(&media);
    if (metaData == nullptr)
        throw VtMediaLibException("clip speed asked of a clip without metadata");
    return *metaData;
}

} // namespace

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::clipSpeedAttributeForMedia(std::shared_ptr<Media const> const& media) {
    if (auto existing = existingClipSpeedAttribute(media))
        return existing;
    return metaDataOf(*media).addMetaData<bool>(kKey, false);
}

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::existingClipSpeedAttribute(std::shared_ptr<Media const> const& media) {
    SubProject const& metaData = metaDataOf(*media);
    // Asking the map for an entry would make an empty map, which the document then shows.
    if (metaData.metaDataPtr() == nullptr)
        return nullptr;
    return metaData.metaDataAttribute<bool>(kKey);
}

bool ClipSpeedUtil::hasClipSpeed(std::shared_ptr<Media const> const& media) {
    auto const existing = existingClipSpeedAttribute(media);
    return existing && existing->value();
}

} // namespace VtEditor
