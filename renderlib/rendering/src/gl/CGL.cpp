#include "rendering/gl/CGL.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <atomic>
#include <dlfcn.h>
#include <fstream>
#include <mutex>
#include <set>
#include <string>

namespace VtRenderLib::cgl {

struct PixelFormat {
    EGLConfig config = nullptr;
    std::atomic<int> references{1};
    // A deferred format's wanted sizes; its configuration is chosen when its first context is made.
    int colorSize = 0;
    int alphaSize = 0;
};

struct Context {
    EGLContext context = EGL_NO_CONTEXT;
    PixelFormat* pixelFormat = nullptr;
    std::atomic<int> references{1};
    std::recursive_mutex lock;
    // False for a deferred context until its EGL context is made.
    std::atomic<bool> made{true};
    // Run once when the context is made on a thread that has it current (under makingLock()).
    std::function<void()> madeHandler;
};

namespace {

// The surfaceless display, initialised on first use and kept until the program lets the driver go
// at its end (endDriver): Mesa's driver state is per display, and tearing it down while another
// thread may still draw is unsafe.
std::mutex& displayLock() {
    static std::mutex lock;
    return lock;
}
// Set once the program has let the driver go: no display is handed out afterwards.
std::atomic<bool> g_driverEnded{false};
// The contexts whose EGL side is made and not yet destroyed.
std::atomic<int> g_madeContexts{0};

EGLDisplay initialisedDisplay() {
    static EGLDisplay display = [] {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            return EGL_NO_DISPLAY;
        EGLDisplay found = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (found == EGL_NO_DISPLAY)
            return EGL_NO_DISPLAY;
        EGLint major = 0;
        EGLint minor = 0;
        if (eglInitialize(found, &major, &minor) != EGL_TRUE)
            return EGL_NO_DISPLAY;
        return found;
    }();
    return display;
}

// Whether the display was ever asked for (the driver loaded): under displayLock().
bool g_displayAsked = false;

EGLDisplay processDisplay() {
    if (g_driverEnded.load())
        return EGL_NO_DISPLAY;
    std::lock_guard<std::mutex> const lock(displayLock());
    if (g_driverEnded.load())
        return EGL_NO_DISPLAY;
    g_displayAsked = true;
    return initialisedDisplay();
}

thread_local Context* t_current = nullptr;
// Whether EGL holds t_current current: not for a deferred context made current before it was made.
thread_local bool t_bound = false;

// Makes deferred contexts and chooses deferred formats' configurations one at a time.
std::mutex& makingLock() {
    static std::mutex lock;
    return lock;
}

// The client API is per thread in EGL; every thread that touches a context asks for desktop GL.
bool bindOpenGL() {
    return eglBindAPI(EGL_OPENGL_API) == EGL_TRUE;
}

// The sizes an attribute list asks for; false for an attribute this layer does not know.
bool readAttributes(int const* attributes, int& colorSize, int& alphaSize) {
    colorSize = 0;
    alphaSize = 0;
    for (int const* a = attributes; a != nullptr && *a != kPFAEnd; ++a) {
        switch (*a) {
        case kPFAColorSize:
            colorSize = *++a;
            break;
        case kPFAAlphaSize:
            alphaSize = *++a;
            break;
        case kPFAAccelerated:
        case kPFANoRecovery:
            // Mesa's software renderer is the renderer here; there is nothing to recover to.
            break;
        default:
            return false;
        }
    }
    return true;
}

// The first configuration of the sizes; virtualScreens receives how many match (none: config stays null).
Error chooseConfig(EGLint colorSize, EGLint alphaSize, EGLConfig& config, int* virtualScreens) {
    EGLDisplay const display = processDisplay();
    if (display == EGL_NO_DISPLAY)
        return kBadDisplay;
    EGLint const perChannel = colorSize > 0 ? (colorSize + 2) / 3 : 0;
    // Surface type 0: nothing is drawn into a window or pbuffer, only into framebuffer objects.
    EGLint const wanted[] = {EGL_RED_SIZE,     perChannel, EGL_GREEN_SIZE,      perChannel,
                             EGL_BLUE_SIZE,    perChannel, EGL_ALPHA_SIZE,      alphaSize,
                             EGL_SURFACE_TYPE, 0,          EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                             EGL_NONE};
    EGLConfig configs[64] = {};
    EGLint matching = 0;
    if (eglChooseConfig(display, wanted, configs, 64, &matching) != EGL_TRUE)
        return kBadAttribute;
    if (virtualScreens != nullptr)
        *virtualScreens = matching;
    if (matching < 1)
        return kNoError;
    // EGL puts deeper configurations first; the renderer reads pixels back as 8-bit channels.
    EGLConfig chosen = configs[0];
    for (EGLint i = 0; i < matching; ++i) {
        EGLint red = 0;
        EGLint alpha = 0;
        eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red);
        eglGetConfigAttrib(display, configs[i], EGL_ALPHA_SIZE, &alpha);
        if (red == perChannel && alpha == alphaSize) {
            chosen = configs[i];
            break;
        }
    }
    config = chosen;
    return kNoError;
}

// The EGL context of the format's configuration, sharing with `share` (may be EGL_NO_CONTEXT).
Error makeEGLContext(PixelFormat const& format, EGLContext share, EGLContext& made) {
    EGLDisplay const display = processDisplay();
    if (display == EGL_NO_DISPLAY)
        return kBadDisplay;
    if (!bindOpenGL())
        return kBadContext;
    EGLint const attributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    made = eglCreateContext(display, format.config, share, attributes);
    if (made == EGL_NO_CONTEXT)
        return eglGetError() == EGL_BAD_ALLOC ? kBadAlloc : kBadContext;
    return kNoError;
}

} // namespace

Error choosePixelFormat(int const* attributes, CGLPixelFormatObj* pixelFormat, int* virtualScreens) {
    if (pixelFormat == nullptr)
        return kBadAttribute;
    *pixelFormat = nullptr;
    if (virtualScreens != nullptr)
        *virtualScreens = 0;
    int colorSize = 0;
    int alphaSize = 0;
    if (!readAttributes(attributes, colorSize, alphaSize))
        return kBadAttribute;
    EGLConfig config = nullptr;
    if (Error const chosen = chooseConfig(colorSize, alphaSize, config, virtualScreens); chosen != kNoError)
        return chosen;
    if (config == nullptr)
        return kNoError;
    auto* format = new PixelFormat;
    format->config = config;
    *pixelFormat = format;
    return kNoError;
}

Error createContext(CGLPixelFormatObj pixelFormat, CGLContextObj share, CGLContextObj* context) {
    if (context == nullptr)
        return kBadAttribute;
    *context = nullptr;
    if (pixelFormat == nullptr)
        return kBadPixelFormat;
    if (pixelFormat->config == nullptr)
        return kBadPixelFormat;
    if (share != nullptr && !share->made.load())
        return kBadContext;
    EGLContext made = EGL_NO_CONTEXT;
    if (Error const error =
            makeEGLContext(*pixelFormat, share != nullptr ? share->context : EGL_NO_CONTEXT, made);
        error != kNoError)
        return error;
    auto* created = new Context;
    created->context = made;
    created->pixelFormat = retainPixelFormat(pixelFormat);
    g_madeContexts.fetch_add(1);
    *context = created;
    return kNoError;
}

Error createDeferredContext(int const* attributes, CGLPixelFormatObj* pixelFormat, CGLContextObj* context) {
    if (pixelFormat == nullptr || context == nullptr)
        return kBadAttribute;
    *pixelFormat = nullptr;
    *context = nullptr;
    auto* format = new PixelFormat;
    if (!readAttributes(attributes, format->colorSize, format->alphaSize)) {
        delete format;
        return kBadAttribute;
    }
    format->config = nullptr;
    auto* created = new Context;
    created->made.store(false);
    created->pixelFormat = format;
    *pixelFormat = retainPixelFormat(format);
    *context = created;
    return kNoError;
}

Error makeContext(CGLContextObj context) {
    if (context == nullptr)
        return kBadContext;
    if (context->made.load())
        return kNoError;
    {
        std::lock_guard<std::mutex> const making(makingLock());
        if (!context->made.load()) {
            PixelFormat& format = *context->pixelFormat;
            if (format.config == nullptr) {
                int matching = 0;
                if (Error const chosen =
                        chooseConfig(format.colorSize, format.alphaSize, format.config, &matching);
                    chosen != kNoError)
                    return chosen;
                if (format.config == nullptr)
                    return kBadPixelFormat;
            }
            EGLContext made = EGL_NO_CONTEXT;
            if (Error const error = makeEGLContext(format, EGL_NO_CONTEXT, made); error != kNoError)
                return error;
            context->context = made;
            context->made.store(true);
            g_madeContexts.fetch_add(1);
        }
    }
    // Made current on this thread before it was made: EGL takes it now, and what waited for it is
    // built with it current.
    if (t_current != context || t_bound)
        return kNoError;
    t_current = nullptr;
    if (Error const error = setCurrentContext(context); error != kNoError)
        return error;
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> const making(makingLock());
        handler.swap(context->madeHandler);
    }
    if (handler)
        handler();
    return kNoError;
}

void setMadeHandler(CGLContextObj context, std::function<void()> handler) {
    if (context == nullptr)
        return;
    std::lock_guard<std::mutex> const making(makingLock());
    context->madeHandler = std::move(handler);
}

bool contextMade(CGLContextObj context) {
    return context != nullptr && context->made.load();
}

bool prepareDriver() {
    if (processDisplay() == EGL_NO_DISPLAY)
        return false;
    int const attributes[] = {kPFAColorSize, 24, kPFAAlphaSize, 8, kPFAEnd};
    CGLPixelFormatObj format = nullptr;
    if (choosePixelFormat(attributes, &format, nullptr) != kNoError || format == nullptr)
        return false;
    CGLContextObj context = nullptr;
    bool const made = createContext(format, nullptr, &context) == kNoError && context != nullptr;
    if (made)
        destroyContext(context);
    destroyPixelFormat(format);
    return made;
}

namespace {

// Keeps the driver's code mapped once the display has let it go: memory the driver allocated and
// keeps for the whole process is then still named by its module, as the sanitizers' leak checker
// needs to tell it from the program's own, and nothing runs code that was unmapped.
void keepDriverMapped() {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    std::set<std::string> kept;
    while (std::getline(maps, line)) {
        std::string::size_type const path = line.find('/');
        if (path == std::string::npos)
            continue;
        std::string const file = line.substr(path);
        if (file.find("_dri.so") == std::string::npos && file.find("libgallium") == std::string::npos)
            continue;
        if (kept.insert(file).second)
            dlopen(file.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

} // namespace

bool endDriver() {
    std::lock_guard<std::mutex> const lock(displayLock());
    if (g_driverEnded.load())
        return true;
    if (g_madeContexts.load() != 0)
        return false;
    g_driverEnded.store(true);
    // A program that never drew never loaded the driver: nothing to let go.
    if (!g_displayAsked)
        return true;
    EGLDisplay const display = initialisedDisplay();
    if (display == EGL_NO_DISPLAY)
        return true;
    // The calling thread's EGL state first, then the display: its driver screen goes with the last
    // reference, and with it the driver's threads.
    keepDriverMapped();
    eglReleaseThread();
    eglTerminate(display);
    return true;
}

void destroyContext(CGLContextObj context) {
    releaseContext(context);
}

void destroyPixelFormat(CGLPixelFormatObj pixelFormat) {
    releasePixelFormat(pixelFormat);
}

CGLContextObj retainContext(CGLContextObj context) {
    if (context != nullptr)
        context->references.fetch_add(1);
    return context;
}

void releaseContext(CGLContextObj context) {
    if (context == nullptr || context->references.fetch_sub(1) != 1)
        return;
    if (!context->made.load()) {
        // Never made: nothing of EGL's to give back, and the driver stays unloaded.
        if (t_current == context)
            t_current = nullptr;
        releasePixelFormat(context->pixelFormat);
        delete context;
        return;
    }
    EGLDisplay const display = processDisplay();
    if (t_current == context) {
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current = nullptr;
        t_bound = false;
    }
    // EGL keeps a context that is still current on another thread until that thread lets it go.
    eglDestroyContext(display, context->context);
    g_madeContexts.fetch_sub(1);
    releasePixelFormat(context->pixelFormat);
    delete context;
}

CGLPixelFormatObj retainPixelFormat(CGLPixelFormatObj pixelFormat) {
    if (pixelFormat != nullptr)
        pixelFormat->references.fetch_add(1);
    return pixelFormat;
}

void releasePixelFormat(CGLPixelFormatObj pixelFormat) {
    if (pixelFormat != nullptr && pixelFormat->references.fetch_sub(1) == 1)
        delete pixelFormat;
}

int contextRetainCount(CGLContextObj context) {
    return context != nullptr ? context->references.load() : 0;
}

int pixelFormatRetainCount(CGLPixelFormatObj pixelFormat) {
    return pixelFormat != nullptr ? pixelFormat->references.load() : 0;
}

Error lockContext(CGLContextObj context) {
    if (context == nullptr)
        return kBadContext;
    context->lock.lock();
    return kNoError;
}

Error unlockContext(CGLContextObj context) {
    if (context == nullptr)
        return kBadContext;
    context->lock.unlock();
    return kNoError;
}

Error setCurrentContext(CGLContextObj context) {
    if (context == t_current && (context == nullptr || t_bound || !context->made.load()))
        return kNoError;
    if (context == nullptr || !context->made.load()) {
        // A deferred context not yet made is current for this layer alone: GL calls reach no
        // context until makeContext makes it.
        if (t_bound)
            eglMakeCurrent(processDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        t_current = context;
        t_bound = false;
        return kNoError;
    }
    EGLDisplay const display = processDisplay();
    if (display == EGL_NO_DISPLAY)
        return kBadDisplay;
    if (!bindOpenGL())
        return kBadContext;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context->context) != EGL_TRUE)
        return eglGetError() == EGL_BAD_ACCESS ? kBadAccess : kBadContext;
    t_current = context;
    t_bound = true;
    return kNoError;
}

CGLContextObj currentContext() {
    return t_current;
}

char const* errorString(int error) {
    switch (error) {
    case kNoError:
        return "no error";
    case kBadAttribute:
        return "invalid pixel format attribute";
    case kBadPixelFormat:
        return "invalid pixel format";
    case kBadContext:
        return "invalid context";
    case kBadDisplay:
        return "no OpenGL display";
    case kBadAlloc:
        return "out of memory";
    case kBadAccess:
        return "context is current on another thread";
    default:
        return nullptr;
    }
}

} // namespace VtRenderLib::cgl
