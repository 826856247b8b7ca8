// The process's restoration units, shared with use counts: one declicker and one declipper for every
// clip, and one noise reduction per audio file (its training key). An instance lives while it is in use
// or an effect still holds it. No lock: every caller runs on the thread that builds the render graph
// while playback is stopped.
#pragma once

#include <memory>
#include <string>

namespace VtRenderLib {

class IzotopeAudioUnitEffect;

template <class T> struct SharedResourceWithRefCount {
    std::shared_ptr<T> instance;
    int count = 0;
};

class SharedIzotopeInstance {
public:
    // Made and switched to noise reduction when the key has none; each call counts one use. Training is
    // left to the caller. Throws the open status when the restoration unit cannot be opened.
    static std::shared_ptr<IzotopeAudioUnitEffect> acquireNoiseReductionInstance(std::string const& key);
    // A key never acquired is reported on standard output and changes nothing.
    static void releaseNoiseReductionInstance(std::string const& key);
    static std::shared_ptr<IzotopeAudioUnitEffect> acquireDeclipperInstance();
    static void releaseDeclipperInstance();
    static std::shared_ptr<IzotopeAudioUnitEffect> acquireDeclickerInstance();
    static void releaseDeclickerInstance();

    // What is held now, for those who watch the sharing.
    static int noiseReductionUseCount(std::string const& key);
    static int declickerUseCount();
    static int declipperUseCount();
};

} // namespace VtRenderLib
