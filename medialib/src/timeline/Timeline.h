// The timeline as the core model code sees it: its own transform, its two
// mixers and its change notifications. Owned by the project; const members
// may be called by any thread allowed to read the model, attaching and
// notifying happen on the editing thread.
#pragma once

#include "datatypes/Observable.h"
#include "datatypes/SafeRational.h"
#include "datatypes/TransformMatrix.h"
#include "parameters/Parametric.h"
#include "timeline/AudioMixer.h"
#include "timeline/VisualMixer.h"

#include <memory>

namespace VtMediaLib {

// Observers attached with attach() are told (after the command) when the
// timeline gains or loses a mixer.
class Timeline : public virtual Observable, public virtual Parametric {
public:
    ~Timeline() override = default;

    // The timeline's transform, applied over everything on it.
    virtual TransformMatrix calcTransformAtTime(Parametric const* parametric, SafeRational time) const = 0;

    // Empty when the timeline has no such mixer.
    virtual std::shared_ptr<VisualMixer const> visualMixer() const = 0;
    virtual std::shared_ptr<AudioMixer const> audioMixer() const = 0;
    // Whether the mixer is set, asked under the project's read lock.
    virtual bool hasVisualMixer() const = 0;
    virtual bool hasAudioMixer() const = 0;
};

} // namespace VtMediaLib
