// What a client of the loaders implements to hear how far its waveform got. The pointer is also the key of
// the client's load job. waveformUpdate is called on the loader's thread.
#pragma once

namespace VtWaveformLib {

class Observer {
public:
    virtual ~Observer() = default;
    // Progress between 0 and 1.
    virtual void waveformUpdate(double progress) = 0;
};

} // namespace VtWaveformLib
