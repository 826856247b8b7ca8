#include "recorder/platform/ScreenCast.h"

#include "vtbase/PixelBuffer.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <mutex>
#include <optional>
#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace KryCapture::platform {

namespace {

constexpr char const* PortalName = "org.freedesktop.portal.Desktop";
constexpr char const* PortalPath = "/org/freedesktop/portal/desktop";
constexpr char const* CastInterface = "org.freedesktop.portal.ScreenCast";
// The portal's source types and cursor modes.
constexpr uint32_t MonitorSource = 1, WindowSource = 2;
constexpr uint32_t HiddenCursor = 1, EmbeddedCursor = 2, MetadataCursor = 4;
// Remembered until the user revokes it.
constexpr uint32_t PersistUntilRevoked = 2;
// The largest pointer image taken from beside each picture (mutter hands room for 384 x 384).
constexpr int MaxCursorSide = 1024;
// How long the user has to answer the portal's dialog.
constexpr int ChoiceSeconds = 300;
// How long a streaming stream may go without its first picture before it is paused and resumed; the
// picture comes within a few dozen milliseconds of the start on a busy desktop.
constexpr std::chrono::seconds PictureWait{2};

std::atomic<ScreenCast::Source> requestedSource{ScreenCast::Source::Monitor};

std::filesystem::path restoreTokenFile(uint32_t sourceType) {
    std::filesystem::path folder;
    if (char const* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        folder = config;
    else if (char const* home = std::getenv("HOME"); home && *home)
        folder = std::filesystem::path(home) / ".config";
    else
        return {};
    return folder / "Veltrano" /
           (sourceType == WindowSource ? "ScreenCastWindow.token" : "ScreenCastMonitor.token");
}

std::string readToken(std::filesystem::path const& file) {
    std::ifstream in(file);
    std::string token;
    std::getline(in, token);
    return token;
}

void writeToken(std::filesystem::path const& file, std::string const& token) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << token << '\n';
}

// A restore token stands for one start only: the portal forgets it once a session has started with it
// and hands a new one. Two of our sessions started with the same token at once (two programs, or a
// picture of the screen taken while a recording starts) would see the second ask the user again, and
// the grant lost. So each session holds this lock beside the token from reading it until the new token
// is written (or the start failed); the next then starts with the new token. The lock goes with the
// process when it ends in between.
class TokenLock {
public:
    explicit TokenLock(std::filesystem::path const& tokenFile) {
        if (tokenFile.empty())
            return;
        std::error_code error;
        std::filesystem::create_directories(tokenFile.parent_path(), error);
        std::string const lock = tokenFile.string() + ".lock";
        m_fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            VtLog::warn("Could not open ", lock, " (", std::strerror(errno),
                        "): a screen cast started at the same time may ask again.");
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~TokenLock() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TokenLock(TokenLock const&) = delete;
    TokenLock& operator=(TokenLock const&) = delete;

private:
    int m_fd = -1;
};

struct CastRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

CastRect toCastRect(CGRect const& r) {
    int x = int(std::trunc(r.x)), y = int(std::trunc(r.y));
    return {x, y, x + int(std::trunc(r.width)), y + int(std::trunc(r.height))};
}

CastRect overlap(CastRect a, CastRect const& b) {
    a.x0 = std::max(a.x0, b.x0);
    a.y0 = std::max(a.y0, b.y0);
    a.x1 = std::min(a.x1, b.x1);
    a.y1 = std::min(a.y1, b.y1);
    return a;
}

// One portal request: the method is called, and its answer comes as the Response signal of the
// request object named by our handle token.
class PortalRequests {
public:
    explicit PortalRequests(GDBusConnection* bus) : m_bus(bus), m_context(g_main_context_new()) {
        std::string sender = g_dbus_connection_get_unique_name(bus) + 1;
        std::replace(sender.begin(), sender.end(), '.', '_');
        m_sender = sender;
    }
    ~PortalRequests() { g_main_context_unref(m_context); }

    std::string newToken() { return "veltrano" + std::to_string(++m_count); }

    // Calls method with params (whose options carry token); answers the response's results, or null
    // with why set.
    GVariant* call(char const* method, GVariant* params, std::string const& token, int seconds,
                   std::string* why) {
        // Appended piece by piece: g++ 12 takes a chain of + on a temporary for a copy out of bounds.
        std::string path = PortalPath;
        path.append("/request/").append(m_sender).append("/").append(token);
        struct Answer {
            bool done = false;
            uint32_t code = 2;
            GVariant* results = nullptr;
        } answer;
        g_main_context_push_thread_default(m_context);
        guint const subscription = g_dbus_connection_signal_subscribe(
            m_bus, PortalName, "org.freedesktop.portal.Request", "Response", path.c_str(), nullptr,
            G_DBUS_SIGNAL_FLAGS_NONE,
            [](GDBusConnection*, char const*, char const*, char const*, char const*, GVariant* parameters,
               gpointer data) {
                auto* a = static_cast<Answer*>(data);
                g_variant_get(parameters, "(u@a{sv})", &a->code, &a->results);
                a->done = true;
            },
            &answer, nullptr);
        GError* error = nullptr;
        GVariant* reply =
            g_dbus_connection_call_sync(m_bus, PortalName, PortalPath, CastInterface, method, params, nullptr,
                                        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (reply == nullptr) {
            *why = std::string("the desktop portal refused ") + method + ": " + error->message;
            g_error_free(error);
        } else {
            g_variant_unref(reply);
            auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
            while (!answer.done && std::chrono::steady_clock::now() < deadline) {
                GSource* tick = g_timeout_source_new(100);
                g_source_set_callback(
                    tick, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
                g_source_attach(tick, m_context);
                g_main_context_iteration(m_context, TRUE);
                g_source_destroy(tick);
                g_source_unref(tick);
            }
            if (!answer.done)
                *why = std::string("the desktop portal did not answer ") + method;
            else if (answer.code == 1)
                *why = "the screen was not shared: the choice was cancelled";
            else if (answer.code != 0)
                *why = std::string("the desktop portal could not complete ") + method;
        }
        g_dbus_connection_signal_unsubscribe(m_bus, subscription);
        g_main_context_pop_thread_default(m_context);
        if (why->empty())
            return answer.results;
        if (answer.results != nullptr)
            g_variant_unref(answer.results);
        return nullptr;
    }

private:
    GDBusConnection* m_bus;
    GMainContext* m_context;
    std::string m_sender;
    int m_count = 0;
};

uint32_t castProperty(GDBusConnection* bus, char const* name) {
    GVariant* reply =
        g_dbus_connection_call_sync(bus, PortalName, PortalPath, "org.freedesktop.DBus.Properties", "Get",
                                    g_variant_new("(ss)", CastInterface, name), G_VARIANT_TYPE("(v)"),
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply == nullptr)
        return 0;
    GVariant* value = nullptr;
    g_variant_get(reply, "(v)", &value);
    uint32_t result = g_variant_is_of_type(value, G_VARIANT_TYPE_UINT32) ? g_variant_get_uint32(value) : 0;
    g_variant_unref(value);
    g_variant_unref(reply);
    return result;
}

// A, R, G, B premultiplied from a bitmap of the stream's cursor metadata.
bool toArgb(spa_meta_bitmap const* bitmap, CursorImage* out) {
    int r = -1, g = -1, b = -1, a = -1;
    switch (bitmap->format) {
    case SPA_VIDEO_FORMAT_RGBA:
        r = 0, g = 1, b = 2, a = 3;
        break;
    case SPA_VIDEO_FORMAT_BGRA:
        b = 0, g = 1, r = 2, a = 3;
        break;
    case SPA_VIDEO_FORMAT_ARGB:
        a = 0, r = 1, g = 2, b = 3;
        break;
    case SPA_VIDEO_FORMAT_ABGR:
        a = 0, b = 1, g = 2, r = 3;
        break;
    default:
        return false;
    }
    uint32_t const width = bitmap->size.width, height = bitmap->size.height;
    if (width == 0 || height == 0 || width > MaxCursorSide || height > MaxCursorSide)
        return false;
    auto const* pixels = SPA_PTROFF(bitmap, bitmap->offset, uint8_t const);
    out->width = width;
    out->height = height;
    out->argb.resize(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t const* row = pixels + size_t(y) * uint32_t(bitmap->stride);
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t const* p = row + x * 4;
            uint8_t* t = out->argb.data() + (size_t(y) * width + x) * 4;
            t[0] = p[a];
            t[1] = p[r];
            t[2] = p[g];
            t[3] = p[b];
        }
    }
    return true;
}

// Narrows the region (of a buffer of B, G, R, A or x rows) to the bounds of its opaque pixels: a window's
// buffer holds its shadow too, translucent pixels beside the window that are no part of it. A region
// without an opaque pixel stays as it is.
void narrowToOpaque(uint8_t const* pixels, uint32_t stride, uint32_t rows, uint32_t* left, uint32_t* top,
                    uint32_t* width, uint32_t* height) {
    uint32_t x0 = UINT32_MAX, y0 = UINT32_MAX, x1 = 0, y1 = 0;
    uint32_t const lastRow = std::min(rows, *top + *height);
    for (uint32_t y = *top; y < lastRow; ++y) {
        uint8_t const* row = pixels + size_t(y) * stride;
        uint32_t first = *left, last = *left + *width;
        while (first < last && row[size_t(first) * 4 + 3] != 0xFF)
            ++first;
        if (first == last)
            continue;
        while (row[size_t(last - 1) * 4 + 3] != 0xFF)
            --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x0 == UINT32_MAX)
        return;
    *left = x0;
    *top = y0;
    *width = x1 - x0;
    *height = y1 - y0;
}

} // namespace

struct ScreenCast::Impl {
    mutable std::mutex mutex;
    std::condition_variable pictureCame;
    std::string why;
    bool running = false;
    bool cursorApart = false;
    // A window's stream is a monitor-sized buffer with the window in its crop region; the window alone
    // is the picture, and its bounds follow its size.
    bool window = false;
    // Where the picture lies in the stream's buffers, which the pointer's positions count from.
    int32_t cropX = 0, cropY = 0;
    CGRect bounds{};
    uint32_t node = 0;
    int remote = -1;

    // The last picture: B, G, R, opaque, rows top-down, width x height.
    std::vector<uint8_t> picture;
    uint32_t width = 0, height = 0;
    uint64_t pictures = 0;
    // How far the stream came, for the error when no picture comes: its state, whether a format was
    // agreed, and the buffers it sent without a picture in them.
    pw_stream_state streamState = PW_STREAM_STATE_UNCONNECTED;
    bool formatAgreed = false;
    uint64_t emptyBuffers = 0;
    std::chrono::steady_clock::time_point streamed{};
    int resumes = 0;
    // How often the stream has begun streaming, and the pictures received before it last did: a picture
    // after those is one the desktop sent as the stream (re)started.
    uint64_t streamings = 0;
    uint64_t picturesBeforeStreaming = 0;
    bool pointerSeen = false;
    // Whether the pointer is over the shared source now: the desktop takes it out of a window's stream
    // while it is elsewhere.
    bool pointerInside = false;
    int32_t pointerX = 0, pointerY = 0;
    CursorImage cursor;
    bool cursorSeen = false;

    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook streamListener{};
    spa_video_info_raw format{};

    void start();
    bool openPortal();
    bool openStream();
    void formatChanged(spa_pod const* param);
    void process();
    // Pauses and resumes the stream: the desktop sends the source's picture again each time its
    // stream starts. Called without the mutex, which the stream's thread takes as its state changes.
    void restartStream() {
        pw_thread_loop_lock(loop);
        pw_stream_set_active(stream, false);
        pw_stream_set_active(stream, true);
        pw_thread_loop_unlock(loop);
    }
};

bool ScreenCast::Impl::openPortal() {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        why = std::string("there is no session bus for the desktop portal: ") + error->message;
        g_error_free(error);
        return false;
    }
    // The session lasts as long as this connection: it is kept for the life of the process.
    uint32_t const sourceTypes = castProperty(bus, "AvailableSourceTypes");
    uint32_t const cursorModes = castProperty(bus, "AvailableCursorModes");
    if (sourceTypes == 0) {
        why = "the desktop portal offers no screen cast";
        return false;
    }
    uint32_t sourceType = requestedSource.load() == Source::Window ? WindowSource : MonitorSource;
    window = sourceType == WindowSource;
    if ((sourceTypes & sourceType) == 0) {
        why = sourceType == WindowSource ? "the desktop portal cannot share a window"
                                         : "the desktop portal cannot share a screen";
        return false;
    }
    uint32_t cursorMode = 0;
    if (cursorModes & MetadataCursor) {
        cursorMode = MetadataCursor;
    } else if (cursorModes & EmbeddedCursor) {
        cursorMode = EmbeddedCursor;
        VtLog::warn("The desktop draws the pointer into the shared screen and does not hand it apart: this "
                    "recording has the pointer in its pictures and no pointer to edit.");
    } else {
        cursorMode = cursorModes & HiddenCursor;
        VtLog::warn("The desktop hides the pointer from the shared screen: this recording has no pointer.");
    }
    cursorApart = cursorMode == MetadataCursor;

    PortalRequests requests(bus);
    std::string const sessionToken = requests.newToken();
    std::string token = requests.newToken();
    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "session_handle_token",
                          g_variant_new_string(sessionToken.c_str()));
    GVariant* results = requests.call("CreateSession", g_variant_new("(a{sv})", &options), token, 30, &why);
    if (results == nullptr)
        return false;
    char const* sessionPath = nullptr;
    std::string session;
    if (g_variant_lookup(results, "session_handle", "&s", &sessionPath))
        session = sessionPath;
    g_variant_unref(results);
    if (session.empty()) {
        why = "the desktop portal made no screen cast session";
        return false;
    }

    std::filesystem::path const tokenFile = restoreTokenFile(sourceType);
    std::optional<TokenLock> tokenHeld(std::in_place, tokenFile);
    std::string const restore = tokenFile.empty() ? std::string() : readToken(tokenFile);
    token = requests.newToken();
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "types", g_variant_new_uint32(sourceType));
    g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(FALSE));
    if (cursorMode != 0)
        g_variant_builder_add(&options, "{sv}", "cursor_mode", g_variant_new_uint32(cursorMode));
    if (castProperty(bus, "version") >= 4) {
        g_variant_builder_add(&options, "{sv}", "persist_mode", g_variant_new_uint32(PersistUntilRevoked));
        if (!restore.empty())
            g_variant_builder_add(&options, "{sv}", "restore_token", g_variant_new_string(restore.c_str()));
    }
    results =
        requests.call("SelectSources", g_variant_new("(oa{sv})", session.c_str(), &options), token, 30, &why);
    if (results == nullptr)
        return false;
    g_variant_unref(results);

    token = requests.newToken();
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    results = requests.call("Start", g_variant_new("(osa{sv})", session.c_str(), "", &options), token,
                            ChoiceSeconds, &why);
    if (results == nullptr)
        return false;
    char const* newRestore = nullptr;
    if (g_variant_lookup(results, "restore_token", "&s", &newRestore) && !tokenFile.empty())
        writeToken(tokenFile, newRestore);
    tokenHeld.reset();
    GVariant* streams = g_variant_lookup_value(results, "streams", G_VARIANT_TYPE("a(ua{sv})"));
    if (streams == nullptr || g_variant_n_children(streams) == 0) {
        why = "the desktop portal shared no stream";
        if (streams)
            g_variant_unref(streams);
        g_variant_unref(results);
        return false;
    }
    GVariant* properties = nullptr;
    g_variant_get_child(streams, 0, "(u@a{sv})", &node, &properties);
    int32_t x = 0, y = 0, w = 0, h = 0;
    g_variant_lookup(properties, "position", "(ii)", &x, &y);
    g_variant_lookup(properties, "size", "(ii)", &w, &h);
    bounds = CGRect{float(x), float(y), float(w), float(h)};
    g_variant_unref(properties);
    g_variant_unref(streams);
    g_variant_unref(results);

    GUnixFDList* fds = nullptr;
    g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
    GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
        bus, PortalName, PortalPath, CastInterface, "OpenPipeWireRemote",
        g_variant_new("(oa{sv})", session.c_str(), &options), G_VARIANT_TYPE("(h)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, &fds, nullptr, &error);
    if (reply == nullptr) {
        why = std::string("the desktop portal gave no PipeWire connection: ") + error->message;
        g_error_free(error);
        return false;
    }
    int32_t index = 0;
    g_variant_get(reply, "(h)", &index);
    g_variant_unref(reply);
    remote = fds ? g_unix_fd_list_get(fds, index, nullptr) : -1;
    if (fds)
        g_object_unref(fds);
    if (remote < 0) {
        why = "the desktop portal gave no PipeWire connection";
        return false;
    }
    return true;
}

void ScreenCast::Impl::formatChanged(spa_pod const* param) {
    if (param == nullptr || spa_format_video_raw_parse(param, &format) < 0)
        return;
    {
        // The picture's own size changes with the picture, in process.
        std::lock_guard lock(mutex);
        formatAgreed = true;
        if (bounds.width <= 0 || bounds.height <= 0)
            bounds = CGRect{bounds.x, bounds.y, float(format.size.width), float(format.size.height)};
    }
    uint8_t storage[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof storage);
    constexpr int maxCursorBytes =
        int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + MaxCursorSide * MaxCursorSide * 4;
    constexpr int cursorBytes = int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + 64 * 64 * 4;
    spa_pod const* params[4];
    params[0] = static_cast<spa_pod const*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemPtr) | (1 << SPA_DATA_MemFd))));
    params[1] = static_cast<spa_pod const*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Header),
        SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_header))));
    params[2] = static_cast<spa_pod const*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type, SPA_POD_Id(SPA_META_Cursor),
        SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(cursorBytes, int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)),
                                 maxCursorBytes)));
    params[3] = static_cast<spa_pod const*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_VideoCrop), SPA_PARAM_META_size, SPA_POD_Int(sizeof(spa_meta_region))));
    pw_stream_update_params(stream, params, 4);
}

void ScreenCast::Impl::process() {
    // Only the newest buffer counts: older ones waiting behind it are given back unread.
    pw_buffer* newest = nullptr;
    while (pw_buffer* next = pw_stream_dequeue_buffer(stream)) {
        if (newest != nullptr)
            pw_stream_queue_buffer(stream, newest);
        newest = next;
    }
    if (newest == nullptr)
        return;
    spa_buffer* buffer = newest->buffer;
    std::unique_lock lock(mutex);
    auto* cursorMeta = static_cast<spa_meta_cursor*>(
        spa_buffer_find_meta_data(buffer, SPA_META_Cursor, sizeof(spa_meta_cursor)));
    // A cursor record without a cursor in it: the pointer is off the shared window (or monitor).
    if (cursorMeta != nullptr && !spa_meta_cursor_is_valid(cursorMeta))
        pointerInside = false;
    if (cursorMeta != nullptr && spa_meta_cursor_is_valid(cursorMeta)) {
        pointerSeen = true;
        pointerInside = true;
        pointerX = int32_t(bounds.x) + cursorMeta->position.x - cropX;
        pointerY = int32_t(bounds.y) + cursorMeta->position.y - cropY;
        // The image comes only when it changes.
        if (cursorMeta->bitmap_offset >= sizeof(spa_meta_cursor)) {
            auto const* bitmap = SPA_PTROFF(cursorMeta, cursorMeta->bitmap_offset, spa_meta_bitmap const);
            CursorImage image;
            if (bitmap->format != SPA_VIDEO_FORMAT_UNKNOWN && toArgb(bitmap, &image)) {
                image.hotX = cursorMeta->hotspot.x;
                image.hotY = cursorMeta->hotspot.y;
                cursor = std::move(image);
                cursorSeen = true;
            }
        }
    }
    spa_data const& data = buffer->datas[0];
    // A buffer that only moves the pointer has no picture.
    bool const hasPicture = buffer->n_datas > 0 && data.data != nullptr && data.chunk != nullptr &&
                            data.chunk->size > 0 && (data.chunk->flags & SPA_CHUNK_FLAG_CORRUPTED) == 0;
    uint32_t const bufferWidth = format.size.width, bufferHeight = format.size.height;
    if (hasPicture && bufferWidth > 0 && bufferHeight > 0 &&
        (format.format == SPA_VIDEO_FORMAT_BGRx || format.format == SPA_VIDEO_FORMAT_BGRA)) {
        // The part of the buffer that shows the source: all of it unless the stream crops it.
        uint32_t left = 0, top = 0;
        width = bufferWidth;
        height = bufferHeight;
        if (auto* crop = static_cast<spa_meta_region*>(
                spa_buffer_find_meta_data(buffer, SPA_META_VideoCrop, sizeof(spa_meta_region)));
            crop != nullptr && spa_meta_region_is_valid(crop) && crop->region.position.x >= 0 &&
            crop->region.position.y >= 0 &&
            uint64_t(crop->region.position.x) + crop->region.size.width <= bufferWidth &&
            uint64_t(crop->region.position.y) + crop->region.size.height <= bufferHeight) {
            left = uint32_t(crop->region.position.x);
            top = uint32_t(crop->region.position.y);
            width = crop->region.size.width;
            height = crop->region.size.height;
        }
        uint32_t const stride = data.chunk->stride > 0 ? uint32_t(data.chunk->stride) : bufferWidth * 4;
        uint32_t const bufferRows =
            std::min<uint32_t>(bufferHeight, (data.chunk->size + stride - 1) / stride);
        // The desktop fills the fourth byte of a window's pixels in either format: its shadow is not
        // opaque.
        if (window)
            narrowToOpaque(static_cast<uint8_t const*>(data.data) + data.chunk->offset, stride, bufferRows,
                           &left, &top, &width, &height);
        cropX = int32_t(left);
        cropY = int32_t(top);
        if (window)
            bounds = CGRect{0, 0, float(width), float(height)};
        uint32_t const rows = bufferRows > top ? std::min(height, bufferRows - top) : 0;
        picture.resize(size_t(width) * height * 4);
        auto const* source = static_cast<uint8_t const*>(data.data) + data.chunk->offset +
                             size_t(top) * stride + size_t(left) * 4;
        for (uint32_t row = 0; row < rows; ++row) {
            uint8_t const* from = source + size_t(row) * stride;
            uint8_t* to = picture.data() + size_t(row) * width * 4;
            std::memcpy(to, from, size_t(width) * 4);
            // BGRx leaves the fourth byte undefined: the screen is opaque.
            for (uint32_t column = 0; column < width; ++column)
                to[column * 4 + 3] = 0xFF;
        }
        if (pictures++ == 0)
            VtLog::debug("The shared screen's first picture came ",
                         std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - streamed)
                             .count(),
                         " ms after its stream started (", resumes, " times resumed), ", emptyBuffers,
                         " buffers without one before it");
        lock.unlock();
        pictureCame.notify_all();
    } else {
        ++emptyBuffers;
    }
    pw_stream_queue_buffer(stream, newest);
}

bool ScreenCast::Impl::openStream() {
    pw_init(nullptr, nullptr);
    loop = pw_thread_loop_new("vt-screencast", nullptr);
    context = loop ? pw_context_new(pw_thread_loop_get_loop(loop), nullptr, 0) : nullptr;
    if (context == nullptr || pw_thread_loop_start(loop) < 0) {
        why = "PipeWire could not be started";
        return false;
    }
    static pw_stream_events const events = [] {
        pw_stream_events e{};
        e.version = PW_VERSION_STREAM_EVENTS;
        e.param_changed = [](void* data, uint32_t id, spa_pod const* param) {
            if (id == SPA_PARAM_Format)
                static_cast<Impl*>(data)->formatChanged(param);
        };
        e.process = [](void* data) { static_cast<Impl*>(data)->process(); };
        e.state_changed = [](void* data, pw_stream_state, pw_stream_state state, char const* error) {
            auto* impl = static_cast<Impl*>(data);
            std::lock_guard lock(impl->mutex);
            impl->streamState = state;
            if (state == PW_STREAM_STATE_STREAMING) {
                impl->streamed = std::chrono::steady_clock::now();
                ++impl->streamings;
                impl->picturesBeforeStreaming = impl->pictures;
            }
            impl->pictureCame.notify_all();
            VtLog::debug("The shared screen's stream is ", pw_stream_state_as_string(state),
                         error != nullptr ? ": " : "", error != nullptr ? error : "");
        };
        return e;
    }();
    pw_thread_loop_lock(loop);
    core = pw_context_connect_fd(context, remote, nullptr, 0);
    remote = -1;
    if (core == nullptr) {
        pw_thread_loop_unlock(loop);
        why = "the desktop's PipeWire connection could not be opened";
        return false;
    }
    stream = pw_stream_new(core, "Veltrano screen",
                           pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                             PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    pw_stream_add_listener(stream, &streamListener, &events, this);
    uint8_t storage[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(storage, sizeof storage);
    spa_rectangle defaultSize =
        SPA_RECTANGLE(uint32_t(std::max(1.0f, bounds.width)), uint32_t(std::max(1.0f, bounds.height)));
    spa_rectangle minSize = SPA_RECTANGLE(1, 1), maxSize = SPA_RECTANGLE(16384, 16384);
    spa_fraction defaultRate = SPA_FRACTION(60, 1), minRate = SPA_FRACTION(0, 1),
                 maxRate = SPA_FRACTION(1000, 1);
    spa_pod const* params[1] = {static_cast<spa_pod const*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(3, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &minRate, &maxRate)))};
    int const connected = pw_stream_connect(
        stream, PW_DIRECTION_INPUT, node,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    pw_thread_loop_unlock(loop);
    if (connected < 0) {
        why = "the shared screen's PipeWire stream could not be connected";
        return false;
    }
    return true;
}

void ScreenCast::Impl::start() {
    if (!openPortal() || !openStream()) {
        VtLog::error("The screen cannot be recorded on this Wayland session: ", why);
        return;
    }
    // The desktop sends a source's picture as its stream starts, and after that only when the source
    // changes: a window that does not change sends that one picture. On a desktop busy with other work,
    // a window's second recording has waited its ten seconds for that picture in vain, and a still window
    // sends no other. A stream that streams without a picture for a while is paused and resumed: the
    // desktop sends the source's picture again each time its stream starts. Until the first picture,
    // grabs would give black.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::unique_lock lock(mutex);
    while (pictures == 0) {
        auto const now = std::chrono::steady_clock::now();
        if (now >= deadline)
            break;
        auto const resumeAt = streamState == PW_STREAM_STATE_STREAMING ? streamed + PictureWait : deadline;
        if (now < resumeAt) {
            pictureCame.wait_until(lock, std::min(resumeAt, deadline));
            continue;
        }
        // The stream's own lock is taken without ours: its thread takes ours as the state changes.
        streamState = PW_STREAM_STATE_PAUSED;
        ++resumes;
        lock.unlock();
        restartStream();
        lock.lock();
    }
    if (pictures == 0) {
        why = "the shared screen sent no picture (its stream " +
              std::string(pw_stream_state_as_string(streamState)) +
              (formatAgreed ? ", its format agreed, " : ", no format agreed, ") +
              std::to_string(emptyBuffers) + " buffers without one, resumed " + std::to_string(resumes) +
              " times)";
        VtLog::error("The screen cannot be recorded on this Wayland session: ", why);
        return;
    }
    running = true;
}

void ScreenCast::setSource(Source source) {
    requestedSource = source;
}

namespace {

std::atomic<ScreenCast*> startedCast{nullptr};

} // namespace

ScreenCast& ScreenCast::instance() {
    // Never destroyed: the stream's thread may still deliver while the process exits.
    static ScreenCast* cast = [] {
        auto* made = new ScreenCast();
        made->m_impl->start();
        startedCast.store(made);
        return made;
    }();
    return *cast;
}

std::optional<std::string> ScreenCast::refusal() {
    ScreenCast const* const cast = startedCast.load();
    if (cast == nullptr || cast->running())
        return std::nullopt;
    return cast->why();
}

ScreenCast::ScreenCast() : m_impl(std::make_unique<Impl>()) {}

bool ScreenCast::running() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->running;
}

std::string ScreenCast::why() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->why;
}

CGRect ScreenCast::bounds() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->bounds;
}

bool ScreenCast::grab(CGRect const& grab, CGRect const& capture, CGRect const& bounds, uint32_t pixelFormat,
                      uint8_t* pixels) {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->running)
        return false;
    CastRect const c = toCastRect(capture);
    CastRect const stream =
        toCastRect(CGRect{m_impl->bounds.x, m_impl->bounds.y, float(m_impl->width), float(m_impl->height)});
    CastRect const r = overlap(overlap(overlap(toCastRect(grab), c), toCastRect(bounds)), stream);
    if (r.empty())
        return true;
    bool const bgra = pixelFormat == VtBase::k32BGRAPixelFormat;
    size_t const frameStride = size_t(c.x1 - c.x0) * 4;
    size_t const pictureStride = size_t(m_impl->width) * 4;
    for (int row = r.y0; row < r.y1; ++row) {
        uint8_t const* source =
            m_impl->picture.data() + size_t(row - stream.y0) * pictureStride + size_t(r.x0 - stream.x0) * 4;
        uint8_t* target = pixels + size_t(row - c.y0) * frameStride + size_t(r.x0 - c.x0) * 4;
        if (bgra) {
            std::memcpy(target, source, size_t(r.x1 - r.x0) * 4);
            continue;
        }
        for (int column = r.x0; column < r.x1; ++column, source += 4, target += 4) {
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = 0xFF;
        }
    }
    return true;
}

uint64_t ScreenCast::waitForPicture(uint64_t seen, int timeoutMs) {
    std::unique_lock lock(m_impl->mutex);
    m_impl->pictureCame.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                 [&] { return m_impl->pictures > seen; });
    return m_impl->pictures;
}

bool ScreenCast::refresh(int timeoutMs) {
    std::unique_lock lock(m_impl->mutex);
    if (!m_impl->running)
        return false;
    uint64_t const streamings = m_impl->streamings;
    lock.unlock();
    m_impl->restartStream();
    auto const asked = std::chrono::steady_clock::now();
    lock.lock();
    bool const came = m_impl->pictureCame.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return m_impl->streamings > streamings && m_impl->pictures > m_impl->picturesBeforeStreaming;
    });
    VtLog::debug(
        "The shared screen's picture as it shows now ", came ? "came after " : "did not come in ",
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked)
            .count(),
        " ms");
    return came;
}

bool ScreenCast::cursorApart() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->cursorApart;
}

bool ScreenCast::pointerOverSource() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->pointerSeen && m_impl->pointerInside;
}

bool ScreenCast::pointer(int32_t* x, int32_t* y) {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->pointerSeen)
        return false;
    *x = m_impl->pointerX;
    *y = m_impl->pointerY;
    return true;
}

bool ScreenCast::cursorImage(CursorImage* out) {
    std::lock_guard lock(m_impl->mutex);
    if (!m_impl->cursorSeen)
        return false;
    *out = m_impl->cursor;
    return true;
}

} // namespace KryCapture::platform
