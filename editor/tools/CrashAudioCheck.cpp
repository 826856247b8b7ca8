// CrashAudioCheck: whether system audio records properly here. It reads stereo
// samples from the monitor of the default output (what the recorder records as system audio) and ends
// with status 0 when a tenth of a second of them arrives within five seconds, 1 when they cannot be
// read, 2 when nothing came. (An output with nothing playing may hand its monitor seconds at once.)
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <unistd.h>
#include <vector>

int main() {
    // A server that accepts the stream but never delivers must not hold the recorder window.
    std::signal(SIGALRM, [](int) { _exit(2); });
    alarm(5);
    pa_sample_spec const spec{PA_SAMPLE_FLOAT32LE, 44100, 2};
    // Fragments of a tenth of a second: the server's own default hands record streams seconds at once.
    pa_buffer_attr attributes{};
    attributes.maxlength = uint32_t(-1);
    attributes.fragsize = uint32_t(pa_usec_to_bytes(100000, &spec));
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "CrashAudioCheck", PA_STREAM_RECORD, "@DEFAULT_MONITOR@",
                                      "system audio check", &spec, nullptr, &attributes, &error);
    if (!stream) {
        std::fprintf(stderr, "CrashAudioCheck: %s\n", pa_strerror(error));
        return 1;
    }
    std::vector<float> samples(44100 / 10 * 2);
    int const read = pa_simple_read(stream, samples.data(), samples.size() * sizeof(float), &error);
    pa_simple_free(stream);
    if (read < 0) {
        std::fprintf(stderr, "CrashAudioCheck: %s\n", pa_strerror(error));
        return 1;
    }
    return 0;
}
