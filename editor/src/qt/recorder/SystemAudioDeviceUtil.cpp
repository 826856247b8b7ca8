/*
 * Maps the recorder's device numbers to sinks of the sound server and passes reads and changes on
 * to PulseAudioDevices. Most calls go through sinkOf, which fetches the sink list afresh, so a
 * device number whose sink has gone is simply unknown. Failures are logged or show up as 0 or an
 * empty string.
 */
#include "editor/qt/recorder/SystemAudioDeviceUtil.h"

#include "editor/qt/recorder/platform/PulseAudioDevices.h"
#include "vtlog/Log.h"

#include <optional>

namespace VtEditor {

using platform::PulseAudioDevices;
using platform::PulseSink;

namespace {

std::optional<PulseSink> sinkOf(SystemAudioDeviceUtil::Device device) {
    // Avoids a needless query, and keeps 0 from matching an index of 0xFFFFFFFF, whose + 1 wraps
    // to 0.
    if (device == 0)
        return std::nullopt;
    for (PulseSink const& sink : PulseAudioDevices::sinks())
        if (sink.index + 1 == device)
            return sink;
    return std::nullopt;
}

} // namespace

SystemAudioDeviceUtil::Device SystemAudioDeviceUtil::getDefaultOutputDevice() {
    if (!PulseAudioDevices::serverVersion()) {
        VtLog::error("Cannot find default output device!");
        return 0;
    }
    std::optional<std::string> const name = PulseAudioDevices::defaultSinkName();
    if (!name) {
        VtLog::error("RecorderDeviceResetter: err");
        return 0;
    }
    for (PulseSink const& sink : PulseAudioDevices::sinks())
        if (sink.name == *name)
            return sink.index + 1;
    VtLog::error("RecorderDeviceResetter: err");
    return 0;
}

void SystemAudioDeviceUtil::switchOutputDevice(Device device) {
    std::optional<PulseSink> const sink = sinkOf(device);
    // The server takes the default by name, hence the lookup first; an unknown device and a
    // refused change end in the same log line.
    if (!sink || !PulseAudioDevices::setDefaultSink(sink->name))
        VtLog::error("RecorderDeviceResetter: unable to set device");
}

uint32_t SystemAudioDeviceUtil::numOutputChannels(Device device) {
    std::optional<PulseSink> const sink = sinkOf(device);
    return sink ? sink->channels : 0;
}

bool SystemAudioDeviceUtil::iterateOverOutputDevices(std::function<bool(Device)> const& function) {
    // The list is fetched once before the walk, so the function may switch the default device
    // without disturbing it.
    for (PulseSink const& sink : PulseAudioDevices::sinks())
        if (sink.channels > 0 && function(sink.index + 1))
            return true;
    return false;
}

QString SystemAudioDeviceUtil::deviceName(Device device) {
    std::optional<PulseSink> const sink = sinkOf(device);
    return sink ? QString::fromStdString(sink->description) : QString();
}

QString SystemAudioDeviceUtil::sinkName(Device device) {
    std::optional<PulseSink> const sink = sinkOf(device);
    return sink ? QString::fromStdString(sink->name) : QString();
}

void SystemAudioDeviceUtil::setDeviceVolume(Device device, float volume) {
    if (device == 0)
        return;
    // device - 1 gives back the sink's index. A volume of 0.5 also clears a mute that was set
    // elsewhere, since the flag is written on each call.
    PulseAudioDevices::setSinkVolume(device - 1, volume);
    PulseAudioDevices::setSinkMute(device - 1, volume == 0.0f);
}

} // namespace VtEditor
