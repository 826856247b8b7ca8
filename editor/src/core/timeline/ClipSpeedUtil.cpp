#include "editor/core/timeline/ClipSpeedUtil.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/Media.h"

namespace VtEditor {

using namespace VtMediaLib;

std::string const ClipSpeedUtil::clipSpeedEffectName = "ClipSpeedEffectName";

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::clipSpeedAttributeForMedia(std::shared_ptr<Media const> const& media) {
    static std::string const key = "clipSpeedAttribute";
    auto const* metaData = dynamic_cast<SubProject const*>(media.get());
    if (metaData == nullptr)
        throw VtMediaLibException("clip speed asked of a clip without metadata");
    if (auto existing = metaData->metaDataAttribute<bool>(key))
        return existing;
    return metaData->addMetaData<bool>(key, false);
}

} // namespace VtEditor
