// Watches one clip's effects and their parameters and tells its own observers, without details,
// when any of them changed: turns the model's notifications of the clip, of each effect and of
// each effect parameter into one signal per clip. Owned by the clip's parameter watcher. All
// notifications arrive on the thread that changes the model; no lock of its own.
#pragma once

#include "medialib/datatypes/Observer.h"
#include "medialib/datatypes/Subject.h"
#include "rendering/core/SubObserver.h"

#include <list>
#include <map>
#include <memory>
#include <vector>

namespace VtMediaLib {
class Effect;
class Media;
class ParameterInterface;
} // namespace VtMediaLib

namespace VtRenderLib {

class MediaEffectListMonitor : public VtMediaLib::Observer, public VtMediaLib::Subject {
public:
    explicit MediaEffectListMonitor(std::shared_ptr<VtMediaLib::Media const> media);
    ~MediaEffectListMonitor() override;
    MediaEffectListMonitor(MediaEffectListMonitor const&) = delete;
    MediaEffectListMonitor& operator=(MediaEffectListMonitor const&) = delete;

    // The clip notified.
    void observerUpdate() override;
    void effectChanged(std::shared_ptr<VtMediaLib::Effect const> const& effect);
    void parameterChanged(std::shared_ptr<VtMediaLib::ParameterInterface const> const& parameter);

private:
    using ParameterWatcher = SubObserver<MediaEffectListMonitor, VtMediaLib::ParameterInterface const>;
    using EffectWatcher = SubObserver<MediaEffectListMonitor, VtMediaLib::Effect const>;

    void syncEffectList();
    void syncEffectParameters();
    void updateEffectObservers();
    bool effectListChanged() const;
    bool listContentsAreEqual() const;

    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::vector<std::shared_ptr<VtMediaLib::Effect const>> m_effects;
    std::list<std::shared_ptr<ParameterWatcher>> m_parameterWatchers;
    // Never shrinks: an effect that comes back (undo) is still watched.
    std::map<std::shared_ptr<VtMediaLib::Effect const>, std::shared_ptr<EffectWatcher>> m_effectWatchers;
};

} // namespace VtRenderLib
