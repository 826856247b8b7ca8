#include "editor/core/timeline/ClipSpeedEffect.h"

#include "medialib/datatypes/Observable.h"
#include "medialib/timeline/Media.h"

#include <map>

namespace VtEditor {

namespace {

using MediaKey = std::weak_ptr<VtMediaLib::Media const>;
using EffectCache = std::map<MediaKey, std::shared_ptr<ClipSpeedEffect>, std::owner_less<MediaKey>>;

EffectCache& existingEffects() {
    static EffectCache cache;
    return cache;
}

// Each cached effect holds its clip, so the cache alone keeps both alive. Every 16th call lets go of
// the entries nobody else holds any more (the cache's reference to the effect is then the only one,
// and the effect's to the clip the clip's only one): such a clip has left the project and no widget,
// selection or history refers to its clip speed, so a later create may well make a new object.
int s_cleanCount = 0;

void releaseUnheldEffects(EffectCache& cache) {
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.use_count() == 1 && it->second->media().use_count() == 1)
            it = cache.erase(it);
        else
            ++it;
    }
}

} // namespace

std::shared_ptr<ClipSpeedEffect>
ClipSpeedEffect::create(std::shared_ptr<VtMediaLib::Media const> const& media) {
    EffectCache& cache = existingEffects();
    auto [entry, added] = cache.try_emplace(MediaKey(media));
    if (added)
        entry->second = std::make_shared<ClipSpeedEffect>(media);
    std::shared_ptr<ClipSpeedEffect> effect = entry->second;
    if (++s_cleanCount % 16 == 0)
        releaseUnheldEffects(cache);
    return effect;
}

ClipSpeedEffect::ClipSpeedEffect(std::shared_ptr<VtMediaLib::Media const> media) : m_media(std::move(media)) {
    if (auto const* observable = dynamic_cast<VtMediaLib::Observable const*>(m_media.get()))
        observable->attach(this);
}

ClipSpeedEffect::~ClipSpeedEffect() {
    if (auto const* observable = dynamic_cast<VtMediaLib::Observable const*>(m_media.get()))
        observable->detach(this);
}

VtMediaLib::Range<long long> ClipSpeedEffect::range() const {
    return VtMediaLib::Range<long long>(0, m_media->trackRange().duration());
}

void ClipSpeedEffect::observerUpdate() {
    notify();
}

} // namespace VtEditor
