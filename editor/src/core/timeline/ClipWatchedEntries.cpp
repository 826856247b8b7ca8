/*
 * Adds the missing watched entries of many clips in two passes: one under the read lock collects
 * the clips that lack an entry, the next under the write lock fills them in. When no clip lacks
 * anything, the write lock is not taken at all. The mutex of the first clip with metadata serves
 * for the whole list, so the clips of one call must share it.
 */
#include "editor/core/timeline/ClipWatchedEntries.h"

#include "editor/core/timeline/ClipSpeedUtil.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/datatypes/CrossCast.h"
#include "medialib/datatypes/ReadWriteMutex.h"
#include "medialib/timeline/Media.h"

#include <string>

namespace VtEditor {

namespace {

std::string const kWatchedEffectAppliedKey = "effectApplied";

VtMediaLib::SubProject const* watchedMetaDataOf(VtMediaLib::Media const& clip) {
    return VtMediaLib::crossCast<VtMediaLib::SubProject const>(&clip);
}

// Read without making the map: a map made only to be asked would be written with the document.
bool lacksWatchedEntries(VtMediaLib::SubProject const& metaData) {
    VtMediaLib::SubProject::MetaDataMap const* entries = metaData.metaDataPtr();
    return !entries || !entries->count(kWatchedEffectAppliedKey) || !entries->count("clipSpeedAttribute");
}

} // namespace

void ClipWatchedEntries::addMissing(Clips const& clips) {
    VtMediaLib::ReadWriteMutex* lock = nullptr;
    for (auto const& clip : clips)
        if (VtMediaLib::SubProject const* metaData = clip ? watchedMetaDataOf(*clip) : nullptr) {
            lock = &metaData->mutex();
            break;
        }
    if (!lock)
        return;
    Clips lacking;
    {
        // This hold ends with the block, before the write lock is asked of the same mutex.
        VtMediaLib::ReadWriteMutex::ScopedReadLock const reading(*lock);
        for (auto const& clip : clips)
            if (VtMediaLib::SubProject const* metaData = clip ? watchedMetaDataOf(*clip) : nullptr;
                metaData && lacksWatchedEntries(*metaData))
                lacking.push_back(clip);
    }
    if (lacking.empty())
        return;
    // The entries' own steps lock again, inside this hold, without waiting.
    VtMediaLib::ReadWriteMutex::ScopedWriteLock const writing(*lock);
    for (auto const& clip : lacking) {
        VtMediaLib::SubProject const& metaData = *watchedMetaDataOf(*clip);
        VtMediaLib::SubProject::MetaDataMap const* entries = metaData.metaDataPtr();
        // A clip may lack just one entry, so a text already there is kept.
        if (!entries || !entries->count(kWatchedEffectAppliedKey))
            metaData.addMetaData<std::string>(kWatchedEffectAppliedKey, "none");
        // Needs no such test: it returns an existing flag unchanged.
        ClipSpeedUtil::clipSpeedAttributeForMedia(clip, metaData);
    }
}

} // namespace VtEditor
