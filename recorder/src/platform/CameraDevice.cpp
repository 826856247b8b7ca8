/*
 * Lists cameras, opens one through libavformat and turns its stream into BGRA frames on a thread.
 * open chooses a test graph or a video4linux device by its id and leaves the demuxer and decoder
 * in Impl, which readLoop then works with. startRunning stores the two functions before it
 * launches the thread, so the loop can call them without a lock. stopRunning raises a flag that
 * the loop checks between frames and then joins; the destructor does the same, since the thread
 * uses the object's members.
 */
#include "recorder/platform/CameraDevice.h"

#include "vtlog/Log.h"

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace KryCapture::platform {

namespace {

// libavdevice is loaded when the first camera opens, not linked: with it come libavfilter (the test
// cameras' graphs) and some sixty libraries more, which a linked program maps and binds before it
// starts, and only a recording with a camera uses any of them. It stays loaded for the program's
// life, as the devices it registers are kept in libavformat's lists. What the loader said when it
// failed, else empty.
std::string const& registerDevices() {
    // The static runs the lambda once, also when threads race for it, so a failed load is
    // remembered and not tried again. Without a library dlsym is skipped, which leaves dlerror the
    // message of dlopen.
    static std::string const failure = []() -> std::string {
        void* const library = dlopen(VT_AVDEVICE_SONAME, RTLD_NOW | RTLD_LOCAL);
        auto* const registerAll =
            library ? reinterpret_cast<void (*)()>(dlsym(library, "avdevice_register_all")) : nullptr;
        if (!registerAll) {
            char const* const why = dlerror();
            return why ? why : VT_AVDEVICE_SONAME " cannot be loaded";
        }
        registerAll();
        return {};
    }();
    return failure;
}

std::string errorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct TestCamera {
    std::string name;
    std::string graph;
};

// Splits at ";" and then at the first "=" of an entry, so a graph may hold further "=" but no ";".
// "Desk=testsrc=rate=30;=x" gives one camera, Desk with the graph testsrc=rate=30; the second
// entry has no name and is dropped.
std::vector<TestCamera> testCameras() {
    std::vector<TestCamera> cameras;
    char const* configured = std::getenv("VT_TEST_CAMERAS");
    if (!configured)
        return cameras;
    std::string const text = configured;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t const end = std::min(text.find(';', start), text.size());
        std::string const entry = text.substr(start, end - start);
        if (std::size_t const equals = entry.find('='); equals != std::string::npos && equals > 0)
            cameras.push_back({entry.substr(0, equals), entry.substr(equals + 1)});
        start = end + 1;
    }
    return cameras;
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct ScaleFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

// One converted frame: the pixels and the pixel buffer that lends them.
struct OwnedFrame {
    // buffer points into bytes, so bytes must not be resized once buffer is set.
    std::vector<uint8_t> bytes;
    VtBase::PixelBuffer buffer;
};

} // namespace

struct CameraDevice::Impl {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> decoder;
    int stream = -1;
    // Test cameras make frames as fast as they are read: they are paced to their own rate.
    bool paced = false;
};

std::vector<CameraDescription> CameraDevice::devices() {
    std::vector<CameraDescription> list;
    std::error_code error;
    for (int number = 0; number < 64; ++number) {
        std::string const path = "/dev/video" + std::to_string(number);
        if (!std::filesystem::exists(path, error))
            continue;
        std::ifstream nameFile("/sys/class/video4linux/video" + std::to_string(number) + "/name");
        std::string name;
        std::getline(nameFile, name);
        list.push_back({path, name.empty() ? path : name});
    }
    for (TestCamera const& camera : testCameras())
        list.push_back({camera.name, camera.name});
    return list;
}

std::unique_ptr<CameraDevice> CameraDevice::open(std::string const& uniqueID, std::string* error) {
    if (std::string const& why = registerDevices(); !why.empty()) {
        *error = "the camera \"" + uniqueID + "\" cannot be opened without its devices' library: " + why;
        return nullptr;
    }
    std::string url;
    AVInputFormat const* inputFormat = nullptr;
    CameraDescription description{uniqueID, uniqueID};
    bool paced = false;
    // The loop does not stop at a match: of two test cameras with one name the last graph is
    // taken. A test camera also goes before a device with the same id.
    for (TestCamera const& camera : testCameras())
        if (camera.name == uniqueID) {
            url = camera.graph;
            inputFormat = av_find_input_format("lavfi");
            paced = true;
        }
    if (url.empty()) {
        // devices() lists the test cameras too; the prefix check keeps one with an empty graph
        // from being opened as a video4linux device.
        for (CameraDescription const& device : devices())
            if (device.uniqueID == uniqueID && uniqueID.rfind("/dev/video", 0) == 0) {
                url = uniqueID;
                description = device;
                inputFormat = av_find_input_format("video4linux2");
            }
    }
    if (url.empty() || !inputFormat) {
        *error = "there is no camera \"" + uniqueID + "\"";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->paced = paced;
    AVFormatContext* opened = nullptr;
    if (int const code = avformat_open_input(&opened, url.c_str(), inputFormat, nullptr); code < 0) {
        *error = "the camera \"" + uniqueID + "\" cannot be opened: " + errorText(code);
        return nullptr;
    }
    // Owned only from here on, as avformat_open_input frees the context itself when it fails.
    impl->format.reset(opened);
    if (int const code = avformat_find_stream_info(opened, nullptr); code < 0) {
        *error = "the camera \"" + uniqueID + "\" gives no picture: " + errorText(code);
        return nullptr;
    }
    AVCodec const* codec = nullptr;
    impl->stream = av_find_best_stream(opened, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (impl->stream < 0 || !codec) {
        *error = "the camera \"" + uniqueID + "\" has no video stream";
        return nullptr;
    }
    impl->decoder.reset(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(impl->decoder.get(), opened->streams[impl->stream]->codecpar);
    if (int const code = avcodec_open2(impl->decoder.get(), codec, nullptr); code < 0) {
        *error = "the camera \"" + uniqueID + "\" cannot be decoded: " + errorText(code);
        return nullptr;
    }
    return std::unique_ptr<CameraDevice>(new CameraDevice(std::move(impl), description));
}

CameraDevice::CameraDevice(std::unique_ptr<Impl> impl, CameraDescription description)
    : m_impl(std::move(impl)), m_description(std::move(description)) {}

CameraDevice::~CameraDevice() {
    stopRunning();
}

int CameraDevice::nativeWidth() const {
    return m_impl->decoder->width;
}

int CameraDevice::nativeHeight() const {
    return m_impl->decoder->height;
}

// Falls back to 30 when the stream states no usable rate, which also keeps readLoop from dividing
// by zero.
double CameraDevice::frameRate() const {
    AVRational const rate = m_impl->format->streams[m_impl->stream]->avg_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
}

void CameraDevice::startRunning(int width, int height, FrameFunction frames, EndFunction ended) {
    // m_running falls only in stopRunning, after the join, so a camera that ended by itself must
    // be stopped before it can start again. That also keeps the assignment to m_thread below from
    // replacing a thread that is still joinable, which would end the program.
    if (m_running)
        return;
    m_frames = std::move(frames);
    m_ended = std::move(ended);
    m_stopRequested = false;
    m_running = true;
    // Width and height fall back separately and the proportions are not kept: 640 x 0 on a 1280 x
    // 720 camera gives 640 x 720.
    int const w = width > 0 ? width : nativeWidth();
    int const h = height > 0 ? height : nativeHeight();
    m_thread = std::thread([this, w, h] { readLoop(w, h); });
}

void CameraDevice::stopRunning() {
    m_stopRequested = true;
    // From the camera's own thread (a frame or end function that stops the capture) the loop only
    // learns that it is to end; a later stop from another thread waits for it.
    if (m_thread.joinable() && m_thread.get_id() == std::this_thread::get_id())
        return;
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
}

void CameraDevice::readLoop(int width, int height) {
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<SwsContext, ScaleFreer> scaler;
    AVStream const* stream = m_impl->format->streams[m_impl->stream];
    double const timeBase = av_q2d(stream->time_base);
    double const period = 1.0 / frameRate();
    auto const started = std::chrono::steady_clock::now();
    std::optional<int64_t> firstPts;
    std::string why;
    while (!m_stopRequested) {
        int const code = av_read_frame(m_impl->format.get(), packet.get());
        if (code == AVERROR(EAGAIN))
            continue;
        if (code < 0) {
            why = "the camera \"" + uniqueID() + "\" stopped: " + errorText(code);
            break;
        }
        if (packet->stream_index != m_impl->stream) {
            av_packet_unref(packet.get());
            continue;
        }
        // One packet may give no frame or several, hence the inner loop. The decoder keeps its own
        // reference to the data, so the packet can be released at once.
        avcodec_send_packet(m_impl->decoder.get(), packet.get());
        av_packet_unref(packet.get());
        while (!m_stopRequested && avcodec_receive_frame(m_impl->decoder.get(), frame.get()) == 0) {
            int64_t const pts =
                frame->best_effort_timestamp != AV_NOPTS_VALUE ? frame->best_effort_timestamp : 0;
            if (!firstPts)
                firstPts = pts;
            // Times count from the first frame: with a time base of 1/30, a first stamp of 90 and
            // a current one of 93, time is 3/30 = 0.1 s.
            double const time = double(pts - *firstPts) * timeBase;
            if (m_impl->paced) {
                // The due moment is reckoned from the start of the loop and not from the previous
                // frame, so small delays do not add up.
                auto const due = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                               std::chrono::duration<double>(time));
                std::this_thread::sleep_until(due);
            }
            // The cached call reuses the context while sizes and pixel format stay the same, and
            // otherwise frees it and makes a new one. release gives it up first, so that scaler
            // does not free it a second time.
            scaler.reset(sws_getCachedContext(scaler.release(), frame->width, frame->height,
                                              AVPixelFormat(frame->format), width, height, AV_PIX_FMT_BGRA,
                                              SWS_BILINEAR, nullptr, nullptr, nullptr));
            if (!scaler) {
                why = "the camera's pictures cannot be converted";
                break;
            }
            auto owned = std::make_shared<OwnedFrame>();
            // Four bytes a pixel without row padding: 640 x 480 takes rows of 2560 bytes, 1228800
            // in all. The sizes are widened before multiplying so that the product does not
            // overflow an int.
            owned->bytes.resize(std::size_t(width) * std::size_t(height) * 4);
            uint8_t* planes[4] = {owned->bytes.data(), nullptr, nullptr, nullptr};
            int strides[4] = {width * 4, 0, 0, 0};
            sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
            owned->buffer =
                VtBase::PixelBuffer{owned->bytes.data(),        uint32_t(width),        uint32_t(height),
                                    VtBase::k32BGRAPixelFormat, std::size_t(width) * 4, std::nullopt};
            // Shares ownership of owned while pointing at its buffer, so the pixels live as long
            // as a receiver keeps the reference.
            VtBase::PixelBufferRef const pixels(owned, &owned->buffer);
            av_frame_unref(frame.get());
            if (m_frames)
                m_frames(pixels, time, period);
        }
        if (!why.empty())
            break;
    }
    // An empty why means that a stop request ended the loop, and then m_ended is not called.
    if (!why.empty()) {
        VtLog::warn(why);
        if (m_ended)
            m_ended(why);
    }
}

} // namespace KryCapture::platform
