// The audio effects of one clip as audio units: kept in step with the clip's effect list, set up for
// the clip's slice size and format, chained after the clip's mixer or time-stretch unit in the order of
// the clip's list, and fed their parameters before each slice. Lives with the clip's renderer;
// syncEffects, initialize and reset run on the thread that builds the render graph, connectAUs and
// setEffectParameters on the rendering thread.
#pragma once

#include "engine/audio/AudioUnitBase.h"
#include "engine/audio/QTREffectSyncer.h"

#include <memory>
#include <vector>

namespace VtMediaLib {
class Effectable;
class Parametric;
} // namespace VtMediaLib

namespace VtRenderLib {

class QTRAudioEffectsCollection {
public:
    QTRAudioEffectsCollection(std::shared_ptr<VtMediaLib::Effectable const> effectable,
                              AudioOutputter const* outputter);
    virtual ~QTRAudioEffectsCollection();

    void syncEffects();
    // Reports an audio effect without render object on standard output and goes on; throws
    // AudioUnitException when a unit cannot be set up.
    void initialize(std::uint32_t maxFrames, AudioStreamBasicDescription const& inputFormat,
                    AudioStreamBasicDescription const& outputFormat);
    void reset();
    // The last effect's unit, or `unit` when no effect is rendered.
    AudioUnitBase* connectAUs(AudioUnitBase* unit);
    // The same chain fed from the list; the last unit, or null.
    AudioUnitBase* connectAUs(AudioBufferList* list, std::uint32_t count, std::uint32_t bus);
    void setEffectParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t);
    std::vector<AudioUnitBase*> audioUnits();

    QTREffectSyncer::EffectMap const& renderObjects() const { return m_renderObjects; }

private:
    // The render objects of the clip's audio effects that have one, in the clip's order.
    std::vector<QTRAudioEffect*> renderedEffects() const;

    std::shared_ptr<VtMediaLib::Effectable const> m_effectable;
    QTREffectSyncer::EffectMap m_renderObjects;
    AudioOutputter const* m_outputter;
    std::uint32_t m_maxFrames = 0;
    AudioStreamBasicDescription m_inputFormat{};
    AudioStreamBasicDescription m_outputFormat{};
};

} // namespace VtRenderLib
