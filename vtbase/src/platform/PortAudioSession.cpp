#include "vtbase/platform/PortAudioSession.h"

#include "vtlog/Log.h"

#include <alsa/asoundlib.h>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <portaudio.h>
#include <string>

namespace VtBase::platform {

namespace {

void alsaMessage(char const* file, int line, char const* function, int error, char const* format, ...) {
    if (!VtLog::enabled(VtLog::Level::debug))
        return;
    char text[1024];
    std::va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    VtLog::debug("ALSA ", file ? file : "", ":", line, " (", function ? function : "", ") ", text,
                 error ? std::string(": ") + snd_strerror(error) : std::string());
}

void jackMessage(char const* text) {
    VtLog::debug("JACK ", text ? text : "");
}

// JACK is PortAudio's business: it is reached only where PortAudio was built with it and the
// process has loaded it, so it is looked up rather than linked.
void quietJack() {
    using MessageFunction = void (*)(char const*);
    using SetFunction = void (*)(MessageFunction);
    for (char const* setter : {"jack_set_error_function", "jack_set_info_function"})
        if (void* found = ::dlsym(RTLD_DEFAULT, setter))
            reinterpret_cast<SetFunction>(found)(jackMessage);
}

} // namespace

int initialisePortAudio() {
    static std::once_flag quieted;
    std::call_once(quieted, [] {
        snd_lib_error_set_handler(alsaMessage);
        quietJack();
    });
    return Pa_Initialize();
}

} // namespace VtBase::platform
