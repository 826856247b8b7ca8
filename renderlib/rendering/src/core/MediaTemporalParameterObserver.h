// Tells the effect renderer of a clip whether its cached result is still good at another time:
// the clip's effect list, an effect or an effect parameter was changed (through the effect list
// monitor), an effect's values differ between the two times (or it starts or ends between them),
// the recorded cursor moved under a cursor effect, or the clip's crop differs. Notifications come
// on the thread that changes the model, questions and resets on the rendering thread; a mutex
// guards the flag, the state time and the whole evaluation.
#pragma once

#include "medialib/datatypes/RationalTime.h"
#include "rendering/core/SubObserver.h"
#include "rendering/core/TemporalParameterObserver.h"

#include <memory>
#include <mutex>

namespace VtMediaLib {
class Media;
class ScreenMetaDataProvider;
class VisualMedia;
} // namespace VtMediaLib

namespace VtRenderLib {

class MediaEffectListMonitor;

class MediaTemporalParameterObserver : public TemporalParameterObserver {
public:
    explicit MediaTemporalParameterObserver(std::shared_ptr<VtMediaLib::Media const> media);
    ~MediaTemporalParameterObserver() override;
    MediaTemporalParameterObserver(MediaTemporalParameterObserver const&) = delete;
    MediaTemporalParameterObserver& operator=(MediaTemporalParameterObserver const&) = delete;

    bool parameterValueHasChanged(VtMediaLib::RationalTime t) const override;
    void resetState(VtMediaLib::RationalTime t) override;
    void effectListChanged(std::shared_ptr<MediaEffectListMonitor> const& monitor);

private:
    bool areAnyEffectsParameterValuesDifferentBetweenTimes(VtMediaLib::RationalTime t1,
                                                           VtMediaLib::RationalTime t2) const;
    bool areCropParameterValuesDifferentBetweenTimes(VtMediaLib::RationalTime t1,
                                                     VtMediaLib::RationalTime t2) const;

    std::shared_ptr<VtMediaLib::Media const> m_media;
    std::shared_ptr<VtMediaLib::VisualMedia const> m_visualMedia;
    std::shared_ptr<VtMediaLib::ScreenMetaDataProvider const> m_screenData;
    std::shared_ptr<MediaEffectListMonitor> m_monitor;
    std::shared_ptr<SubObserver<MediaTemporalParameterObserver, MediaEffectListMonitor>> m_monitorObserver;
    bool m_changed = true;
    VtMediaLib::RationalTime m_stateTime;
    mutable std::mutex m_mutex;
};

} // namespace VtRenderLib
