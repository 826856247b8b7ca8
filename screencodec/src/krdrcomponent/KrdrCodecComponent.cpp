// The KRDR plug-in: an image decompressor component for 'KRDR' screen-data tracks. Each instance
// keeps the screen its track's samples rebuild (KrdrScreen) and draws it, with the recorded cursor,
// into the destination as 32-bit ARGB. Loaded by path; registers itself through
// VtRegisterComponents. One instance is called by one thread at a time.
#include "screencodec/krdr/KrdrScreen.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/ImageCodecTypes.h"

#include <cstring>
#include <memory>
#include <new>

using namespace VtScreenCodec;

namespace {

// The band record the caller keeps for each frame: the sample's size.
struct KrdrDecompressRecord {
    int32_t width;
    int32_t height;
    // Copied from bufferSize in beginBand; drawBand treats zero or less as an empty sample.
    int32_t compressedSize;
};

// State of one instance, allocated by open and freed by close. The screen stays null until the
// first beginBand, which is where its size becomes known.
struct KrdrGlobals {
    ComponentInstance self = nullptr;
    std::unique_ptr<KrdrScreen> screen;
};

// The nothrow form reports a failed allocation of the storage as memFullErr, and nothing is
// attached to the instance then.
ComponentResult open(ComponentInstance self) {
    auto* storage = new (std::nothrow) KrdrGlobals();
    if (!storage)
        return memFullErr;
    storage->self = self;
    SetComponentInstanceStorage(self, storage);
    return noErr;
}

ComponentResult close(KrdrGlobals* storage) {
    delete storage;
    return noErr;
}

// Serves the codec information that VtRegisterComponents stores under the same type and id 256, so
// the two places must agree. A resource shorter than CodecInfo is refused, because the copy would
// read past its end.
ComponentResult getCodecInfo(KrdrGlobals* storage, CodecInfo* info) {
    if (!info)
        return paramErr;
    std::vector<uint8_t> resource;
    ComponentResult const result =
        GetComponentResource(storage->self, kCodecInfoResourceType, 256, &resource);
    if (result != noErr)
        return result;
    if (resource.size() < sizeof info->bytes)
        return resNotFound;
    std::memcpy(info->bytes, resource.data(), sizeof info->bytes);
    return noErr;
}

ComponentResult preflight(CodecDecompressParams* params) {
    if (!params || !params->capabilities || !params->imageDescription)
        return paramErr;
    // One band a frame, drawn at 32 bits a pixel whatever the track's depth.
    CodecCapabilities* capabilities = params->capabilities;
    capabilities->wantedPixelSize = 32;
    // Using the full height as both minimum and step keeps a frame in one band, which drawBand
    // needs because it applies a whole sample at a time.
    capabilities->bandMin = params->imageDescription->height;
    capabilities->bandInc = params->imageDescription->height;
    capabilities->extendWidth = 0;
    capabilities->extendHeight = 0;
    return noErr;
}

ComponentResult initialize(ImageSubCodecDecompressCapabilities* capabilities) {
    if (!capabilities)
        return paramErr;
    // The size of the record that beginBand fills and drawBand reads through userDecompressRecord.
    capabilities->decompressRecordSize = sizeof(KrdrDecompressRecord);
    // Each sample builds on the screen the one before it left, so bands have to be drawn in order.
    capabilities->canAsync = false;
    return noErr;
}

// Checks the destination, finds where the picture starts in it and notes the sample size for
// drawBand. The sample itself is not touched yet.
ComponentResult beginBand(KrdrGlobals* storage, CodecDecompressParams* params,
                          ImageSubCodecDecompressRecord* band) {
    if (!params || !band || !params->imageDescription || !band->userDecompressRecord)
        return paramErr;
    CodecPixMap const& destination = params->dstPixMap;
    if (destination.pixelSize != 32 || !destination.baseAddr)
        return paramErr;
    int32_t const width = params->imageDescription->width, height = params->imageDescription->height;
    // draw() writes width * 4 bytes in each row without a check of its own, so a 640-pixel picture
    // needs rows of at least 2560 bytes.
    if (width <= 0 || height <= 0 || destination.rowBytes < width * 4)
        return paramErr;
    // The offset is the distance from the pixel map's own corner: 10 rows down and 5 pixels right
    // at 2560 bytes a row is 10 * 2560 + 5 * 4 = 25620 bytes.
    band->baseAddr = destination.baseAddr +
                     std::ptrdiff_t(params->destRect.top - destination.bounds.top) * destination.rowBytes +
                     std::ptrdiff_t(params->destRect.left - destination.bounds.left) * 4;
    band->rowBytes = destination.rowBytes;
    auto* record = static_cast<KrdrDecompressRecord*>(band->userDecompressRecord);
    record->width = width;
    record->height = height;
    record->compressedSize = params->bufferSize;
    // The screen is the track's: it lives with the instance and keeps one size.
    if (!storage->screen || storage->screen->width() != width || storage->screen->height() != height) {
        // A change of size starts again from black, without the old picture or cursor. If this
        // allocation returns null the old screen is gone too, and drawBand refuses until a later
        // beginBand succeeds.
        storage->screen.reset(new (std::nothrow) KrdrScreen(width, height));
        if (!storage->screen)
            return memFullErr;
    }
    return noErr;
}

// Needs an earlier beginBand, which creates the screen and fills the record. A null codecData is
// not refused here: apply() turns it down, and the stored picture is still drawn before paramErr
// is returned.
ComponentResult drawBand(KrdrGlobals* storage, ImageSubCodecDecompressRecord* band) {
    if (!storage->screen || !band || !band->userDecompressRecord || !band->baseAddr)
        return paramErr;
    auto const* record = static_cast<KrdrDecompressRecord const*>(band->userDecompressRecord);
    // A negative size would turn into a huge std::size_t; as zero it makes apply() fail at its
    // first tag.
    std::size_t const size = record->compressedSize > 0 ? std::size_t(record->compressedSize) : 0;
    // A damaged sample is refused; the picture then shows the screen as the last whole one left it.
    bool const applied = storage->screen->apply(band->codecData, size);
    storage->screen->draw(band->baseAddr, band->rowBytes);
    return applied ? noErr : paramErr;
}

// The list of supported selectors, used both to filter calls and to answer CanDo. A case added to
// the dispatcher must be added here as well, or it is never reached.
bool answers(int16_t what) {
    switch (what) {
    case kComponentOpenSelect:
    case kComponentCloseSelect:
    case kComponentCanDoSelect:
    case kComponentVersionSelect:
    case kComponentTargetSelect:
    case kImageCodecGetCodecInfoSelect:
    case kImageCodecSetRegisteredSelect:
    case kImageCodecPreflightSelect:
    case kImageCodecInitializeSelect:
    case kImageCodecBeginBandSelect:
    case kImageCodecDrawBandSelect:
    case kImageCodecEndBandSelect:
    case kImageCodecQueueStartingSelect:
    case kImageCodecQueueStoppingSelect:
        return true;
    default:
        return false;
    }
}

// Reads a parameter slot as a pointer with no check of type or null, so the index and T must match
// what the selector passes.
template <typename T> T* argument(ComponentParameters* params, int index) {
    return reinterpret_cast<T*>(params->params[index]);
}

} // namespace

// Routes each call by its selector, and the order of the tests matters. Unknown selectors leave
// first, Open comes before the storage test because it creates the storage, and the handlers after
// that test can rely on storage being non-null.
extern "C" __attribute__((visibility("default"))) ComponentResult
Krdr_ImageCodecComponentDispatch(ComponentParameters* params, void* storageRaw) {
    if (!params)
        return paramErr;
    auto* storage = static_cast<KrdrGlobals*>(storageRaw);
    int16_t const what = params->what;
    if (!answers(what))
        return badComponentSelector;
    if (what == kComponentOpenSelect)
        return open(argument<ComponentInstanceRecord>(params, 0));
    // Close succeeds without storage, so an instance whose open failed can still be closed. Other
    // selectors, CanDo and Version included, need an opened instance.
    if (!storage)
        return what == kComponentCloseSelect ? noErr : paramErr;
    switch (what) {
    case kComponentCloseSelect:
        return close(storage);
    case kComponentCanDoSelect:
        // Narrowed to the 16 bits of a selector, so the answer comes from the same test that
        // filters real calls.
        return answers(static_cast<int16_t>(params->params[0])) ? 1 : 0;
    case kComponentVersionSelect:
        return 0x10000;
    case kImageCodecGetCodecInfoSelect:
        return getCodecInfo(storage, argument<CodecInfo>(params, 0));
    case kImageCodecPreflightSelect:
        return preflight(argument<CodecDecompressParams>(params, 0));
    case kImageCodecInitializeSelect:
        return initialize(argument<ImageSubCodecDecompressCapabilities>(params, 0));
    case kImageCodecBeginBandSelect:
        return beginBand(storage, argument<CodecDecompressParams>(params, 0),
                         argument<ImageSubCodecDecompressRecord>(params, 1));
    case kImageCodecDrawBandSelect:
        return drawBand(storage, argument<ImageSubCodecDecompressRecord>(params, 0));
    default: // Target, SetRegistered, EndBand, QueueStarting, QueueStopping
        return noErr;
    }
}

// Builds the one registration and moves it into the registry. A null registry gives paramErr,
// success gives 0.
extern "C" __attribute__((visibility("default"))) int32_t VtRegisterComponents(CodecRegistry* registry) {
    if (!registry)
        return paramErr;
    ComponentRegistration registration;
    registration.type = kImageDecompressorComponentType;
    registration.subType = fourCharCode("KRDR");
    registration.name = "KRDR";
    registration.entry = Krdr_ImageCodecComponentDispatch;
    // Codec information: decompress flags (32-bit destination), version 1 and the name.
    std::vector<uint8_t> info(72, 0);
    char const name[] = "KRDR";
    info[0] = 0x10;
    info[9] = 1;
    // Copied without its terminator to bytes 40 to 43; the buffer starts zeroed, so a zero byte
    // still follows the name.
    std::memcpy(info.data() + 40, name, sizeof name - 1);
    // The bytes are moved out here, so info must be complete before this line.
    registration.resources.push_back({kCodecInfoResourceType, 256, std::move(info)});
    registry->registerComponent(std::move(registration));
    return 0;
}
