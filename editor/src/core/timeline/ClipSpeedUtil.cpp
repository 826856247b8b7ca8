#include "editor/core/timeline/ClipSpeedUtil.h"

#include "editor/core/timeline/ClipKindCast.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Media.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"

namespace VtEditor {

using namespace VtMediaLib;

std::string const ClipSpeedUtil::clipSpeedEffectName = "ClipSpeedEffectName";

namespace {

std::string const kKey = "clipSpeedAttribute";

SubProject const& metaDataOf(Media const& media) {
    auto const* metaData = clipFace<SubProject>(media);
    if (metaData == nullptr)
        throw VtMediaLibException("clip speed asked of a clip without metadata");
    return *metaData;
}

// The entry in the clip's metadata, or empty when it has none.
std::shared_ptr<Attribute<bool> const> existingEntry(SubProject const& metaData) {
    // Asking the map for an entry would make an empty map, which the document then shows.
    if (metaData.metaDataPtr() == nullptr)
        return nullptr;
    return metaData.metaDataAttribute<bool>(kKey);
}

} // namespace

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::clipSpeedAttributeForMedia(std::shared_ptr<Media const> const& media) {
    return clipSpeedAttributeForMedia(media, metaDataOf(*media));
}

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::clipSpeedAttributeForMedia(std::shared_ptr<Media const> const& media,
                                          SubProject const& metaData) {
    auto entry = existingEntry(metaData);
    if (!entry)
        entry = metaData.addMetaData<bool>(kKey, false);
    // A joined clip's picture and sound take over its flag through commands when it is separated:
    // they get their entries with the joined clip's, so that undoing the separation finds them made.
    if (auto const* const joined = clipFace<UnifiedMedia>(*media))
        joined->accessInternals([](std::shared_ptr<AudioMedia const> const& audio,
                                   std::shared_ptr<VisualMedia const> const& visual) {
            for (std::shared_ptr<Media const> const& part :
                 {std::shared_ptr<Media const>(audio), std::shared_ptr<Media const>(visual)})
                if (part && !existingClipSpeedAttribute(part))
                    metaDataOf(*part).addMetaData<bool>(kKey, false);
        });
    return entry;
}

std::shared_ptr<Attribute<bool> const>
ClipSpeedUtil::existingClipSpeedAttribute(std::shared_ptr<Media const> const& media) {
    return existingEntry(metaDataOf(*media));
}

bool ClipSpeedUtil::hasClipSpeed(std::shared_ptr<Media const> const& media) {
    auto const existing = existingClipSpeedAttribute(media);
    return existing && existing->value();
}

} // namespace VtEditor
