// The user's sound server as the recorder control needs it: its version, its output devices (sinks)
// with their names, channels, monitors and volumes, which one is the default, and changing the default
// and a sink's volume. Each call opens its own short connection to the server (libpulse with a private
// main loop) and waits for the answer, so any thread may call; without a server the queries answer
// nothing and the changes fail.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VtEditor::platform {

struct PulseSink {
    uint32_t index = 0;
    std::string name;
    std::string description;
    uint32_t channels = 0;
    // The sink's monitor source; empty when it has none.
    std::string monitorSource;
    // The average of the channels' volumes, 1.0 at the normal level.
    float volume = 0.0f;
    bool muted = false;
};

class PulseAudioDevices {
public:
    // The server's version text; nothing when no server answers.
    static std::optional<std::string> serverVersion();
    // The sinks in the server's order; empty without a server.
    static std::vector<PulseSink> sinks();
    // The default sink's name; nothing without a server or a default sink.
    static std::optional<std::string> defaultSinkName();
    // False when there is no server or it refused.
    static bool setDefaultSink(std::string const& name);
    static bool setSinkVolume(uint32_t index, float volume);
    static bool setSinkMute(uint32_t index, bool muted);

    // The default input (source): its volume as the sinks' (1.0 the normal level); nothing without a
    // server or a default source.
    static std::optional<float> defaultSourceVolume();
    static bool setDefaultSourceVolume(float volume);
};

} // namespace VtEditor::platform
