// OpenGL contexts and pixel formats of the renderer, standing on EGL with Mesa, headless: one
// surfaceless display kept for the whole process, a compatibility-profile context per context
// object, an EGL configuration as pixel format. Both objects carry their own reference count, and
// every context a recursive lock that serialises the threads drawing into it. A context is current
// on at most one thread at a time. All functions may be called from any thread.
#pragma once

#include <functional>

namespace VtRenderLib {

namespace cgl {
struct Context;
struct PixelFormat;
} // namespace cgl

using CGLContextObj = cgl::Context*;
using CGLPixelFormatObj = cgl::PixelFormat*;

namespace cgl {

enum Error : int {
    kNoError = 0,
    kBadAttribute = 1,
    kBadPixelFormat = 2,
    kBadContext = 3,
    kBadDisplay = 4,
    kBadAlloc = 5,
    kBadAccess = 6,
};

// Entries of a pixel format attribute list; a boolean attribute stands alone, a sized one is
// followed by its value, and 0 ends the list.
enum PixelFormatAttribute : int {
    kPFAEnd = 0,
    kPFAColorSize = 8,
    kPFAAlphaSize = 11,
    kPFANoRecovery = 72,
    kPFAAccelerated = 73,
};

// Chooses the first configuration that has the requested sizes. virtualScreens receives the
// number of matching configurations, 0 when none matches (the pixel format is then null).
// Without a usable display or driver the result is kBadDisplay and nothing is returned.
Error choosePixelFormat(int const* attributes, CGLPixelFormatObj* pixelFormat, int* virtualScreens);
// A context on the pixel format, sharing objects with share when that is not null. The new
// context has a reference count of one and holds one reference on its pixel format.
Error createContext(CGLPixelFormatObj pixelFormat, CGLContextObj share, CGLContextObj* context);

// A context whose driver side is made only when makeContext is first called on it: until then it
// costs no display, no driver and no EGL call, and it may be locked and made current (for this
// layer alone: GL calls then reach no context, so nothing may be drawn or made in it). Gives its
// own pixel format of the attributes (one reference for the caller, one held by the context),
// whose configuration is chosen when the context is made. kBadAttribute for an unknown attribute.
Error createDeferredContext(int const* attributes, CGLPixelFormatObj* pixelFormat, CGLContextObj* context);
// Makes a deferred context's driver side (loading the driver when it is the process's first); it
// then becomes current in EGL on a thread that has it current. Nothing for a context made already.
// kBadDisplay without a driver or display, kBadPixelFormat when no configuration has the sizes.
Error makeContext(CGLContextObj context);
// False for a deferred context not yet made (and for null); true for every other context.
bool contextMade(CGLContextObj context);
// What a deferred context runs once when makeContext makes it on a thread that has it current,
// right after, with it current there (an empty function clears it). One for each context: the
// objects every renderer of the context shares are built then, before what made the context goes
// on, as they are built for a context made at once.
void setMadeHandler(CGLContextObj context, std::function<void()> handler);

// Destroying gives back the creator's reference; the object goes when no reference is left.
void destroyContext(CGLContextObj context);
void destroyPixelFormat(CGLPixelFormatObj pixelFormat);
CGLContextObj retainContext(CGLContextObj context);
void releaseContext(CGLContextObj context);
CGLPixelFormatObj retainPixelFormat(CGLPixelFormatObj pixelFormat);
void releasePixelFormat(CGLPixelFormatObj pixelFormat);
int contextRetainCount(CGLContextObj context);
int pixelFormatRetainCount(CGLPixelFormatObj pixelFormat);

// Recursive: the thread that holds the lock may take it again.
Error lockContext(CGLContextObj context);
Error unlockContext(CGLContextObj context);

// Makes the context current on the calling thread; null leaves the thread without a context.
// A context current on another thread is refused with kBadAccess and the thread's context stays.
Error setCurrentContext(CGLContextObj context);
CGLContextObj currentContext();

// Loads the driver ahead of the first context: initialises the display and makes and lets go one
// context, which is what makes a process's first context slow (later ones take milliseconds). For a
// program's start, on a thread of its own while the program reads its input. Answers whether the
// context could be made; why not is left for the first real context to report.
bool prepareDriver();

// Lets the driver go at a program's end, once every context is destroyed: the display is terminated,
// which ends the threads the driver keeps (its rasteriser's, its shader compiler's), so that the
// program exits with its own threads alone. Nothing is made afterwards: a context asked for then is
// refused with kBadDisplay. False, and nothing done, while a context lives.
bool endDriver();

// The English name of an error, or null for a code that has none.
char const* errorString(int error);

} // namespace cgl
} // namespace VtRenderLib
