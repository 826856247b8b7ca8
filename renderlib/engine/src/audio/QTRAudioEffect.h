// One audio effect of a clip as an audio unit in the clip's chain. Subclasses choose the unit (their
// own or a shared restoration instance) and push the effect's parameters into it before each slice.
// Made by create() on the thread that builds the render graph; setParameters runs on the rendering
// thread.
#pragma once

#include "engine/audio/AudioUnitBase.h"
#include "engine/audio/QTREffect.h"

#include <memory>

namespace VtMediaLib {
class Effectable;
}

namespace VtRenderLib {

class AudioOutputter;

class QTRAudioEffect : public QTREffect {
public:
    // The render object for the effect's name, made with the outputter's format; null for a name
    // without one.
    static std::shared_ptr<QTRAudioEffect>
    create(std::shared_ptr<VtMediaLib::Effect const> const& effect,
           std::shared_ptr<VtMediaLib::Effectable const> const& effectable, AudioOutputter const& outputter);

    ~QTRAudioEffect() override;

    virtual AudioUnitBase* auHead();
    virtual void setParameters(std::shared_ptr<VtMediaLib::Parametric const> const& clip, long long t) = 0;

    // Sets the unit up for the slice size and format unless it already is; throws AudioUnitException
    // "Error" with the failing step's status.
    void initialize(std::uint32_t maxFrames, AudioStreamBasicDescription const& format);

protected:
    QTRAudioEffect(std::shared_ptr<VtMediaLib::Effect const> const& effect,
                   std::unique_ptr<AudioUnitBase> head);
    // Sets each named parameter that the effect has on the head (global scope, element 0), in order.
    struct Mapping {
        char const* name;
        AudioUnitParameterID id;
    };
    void pushParameters(VtMediaLib::Parametric const& clip, long long t,
                        std::initializer_list<Mapping> mappings);

private:
    std::unique_ptr<AudioUnitBase> m_head;
    AudioStreamBasicDescription m_format{};
};

} // namespace VtRenderLib
