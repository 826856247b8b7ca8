// The KeloCodec plug-in: an image decompressor component for 'kry2' video
// tracks. It decodes every frame with a KeloH263 codec straight into the
// destination as 32-bit ARGB. Loaded by path; registers itself through
// VtRegisterComponents. One instance is called by one thread at a time.
#include "screencodec/KeloH263.h"
#include "screencodec/platform/CodecRegistry.h"
#include "screencodec/platform/ImageCodecTypes.h"

#include <cstring>
#include <memory>
#include <new>

using namespace VtScreenCodec;

namespace {

// Per-frame data that begin band fills in and draw band reads. The caller provides the memory,
// using the size reported by the initialise call.
struct KeloDecompressRecord {
    int32_t width;
    int32_t height;
    int32_t unused[2];
    int32_t compressedSize;
};
static_assert(sizeof(KeloDecompressRecord) == 20);

// State of one open component instance: allocated on open, attached to the instance, and freed on
// close together with the codec and the base component it holds.
struct Vexo_GlobalsRecord {
    ComponentInstance self = nullptr;
    ComponentInstance delegateComponent = nullptr;
    ComponentInstance target = nullptr;
    std::unique_ptr<uint8_t[]> pixelTypes; // 8 bytes reserved for destination pixel types
    ImageCodecDrawBandFunction drawBandUPP = nullptr;
    KeloH263* codec = nullptr;
};

ComponentResult Vexo_ImageCodecOpen(Vexo_GlobalsRecord*, ComponentInstance self) {
    auto* storage = new (std::nothrow) Vexo_GlobalsRecord();
    if (!storage)
        return memFullErr;
    // Attached before the later steps that can fail, so that a close call can still find the
    // storage and free it.
    SetComponentInstanceStorage(self, storage);
    storage->self = self;
    storage->target = self;
    storage->pixelTypes.reset(new (std::nothrow) uint8_t[8]());
    if (!storage->pixelTypes)
        return memFullErr;
    storage->drawBandUPP = nullptr;
    ComponentResult result = OpenADefaultComponent(self, kImageDecompressorComponentType, kBaseCodecType,
                                                   &storage->delegateComponent);
    // With a base component open, this instance is made its target. On failure the pointer is
    // cleared, since the other calls test it to see whether there is a base to pass work to.
    if (result == noErr)
        ComponentSetTarget(storage->delegateComponent, self);
    else
        storage->delegateComponent = nullptr;
    // Without a base decompressor the calls it would serve are simply refused.
    return noErr;
}

ComponentResult Vexo_ImageCodecClose(Vexo_GlobalsRecord* storage, ComponentInstance) {
    // There is no storage if its allocation failed on open, and then there is nothing to release.
    if (!storage)
        return noErr;
    storage->pixelTypes.reset();
    // The base component has this instance as its target, so it is closed while the codec and the
    // storage still exist.
    if (storage->delegateComponent)
        CloseComponent(storage->delegateComponent);
    storage->delegateComponent = nullptr;
    DeleteKelo(storage->codec);
    storage->codec = nullptr;
    delete storage;
    return noErr;
}

ComponentResult Vexo_ImageCodecTarget(Vexo_GlobalsRecord* storage, ComponentInstance target) {
    storage->target = target;
    return noErr;
}

ComponentResult Vexo_ImageCodecGetCodecInfo(Vexo_GlobalsRecord* storage, CodecInfo* info) {
    if (!info)
        return paramErr;
    std::vector<uint8_t> resource;
    const ComponentResult result =
        GetComponentResource(storage->self, kCodecInfoResourceType, 256, &resource);
    if (result == noErr) {
        // A resource shorter than the caller's structure is refused whole instead of being copied
        // in part; bytes beyond the structure are ignored.
        if (resource.size() < sizeof info->bytes)
            return resNotFound;
        std::memcpy(info->bytes, resource.data(), sizeof info->bytes);
    }
    return result;
}

ComponentResult Vexo_ImageCodecGetCompressedImageSize(Vexo_GlobalsRecord*, int32_t* size) {
    return size ? noErr : paramErr;
}

ComponentResult Vexo_ImageCodecPreflight(Vexo_GlobalsRecord*, CodecDecompressParams* p) {
    if (!p || !p->capabilities || !p->imageDescription)
        return paramErr;
    CodecCapabilities* caps = p->capabilities;
    // The codec draws 32-bit ARGB only, so every depth (24 and 32 among
    // them) asks for 32 bits; begin band refuses a narrower destination.
    caps->wantedPixelSize = 32;
    // Minimum and step are both the image height, so a band is always the whole picture. Draw band
    // relies on this, as it decodes a complete frame in one call.
    caps->bandMin = p->imageDescription->height;
    caps->bandInc = p->imageDescription->height;
    caps->extendWidth = 0;
    caps->extendHeight = 0;
    return noErr;
}

ComponentResult Vexo_ImageCodecInitialize(Vexo_GlobalsRecord*, ImageSubCodecDecompressCapabilities* cap) {
    if (!cap)
        return paramErr;
    // Tells the caller how many bytes to reserve behind userDecompressRecord, which begin band
    // then requires to be non-null.
    cap->decompressRecordSize = sizeof(KeloDecompressRecord);
    cap->canAsync = true;
    return noErr;
}

// Prepares one frame: works out where it lands in the destination, copies what the draw needs into
// the record, and makes the codec on first use. Draw band is handed only the record and not these
// parameters, so whatever it needs must be stored here.
ComponentResult Vexo_ImageCodecBeginBand(Vexo_GlobalsRecord* storage, CodecDecompressParams* p,
                                         ImageSubCodecDecompressRecord* drp, intptr_t) {
    if (!p || !drp || !p->imageDescription || !drp->userDecompressRecord)
        return paramErr;
    // Drawing 32-bit pixels into a narrower destination would overrun it.
    if (p->dstPixMap.pixelSize != 32)
        return paramErr;
    CodecPixMap const& pm = p->dstPixMap;
    // Address of the top left destination pixel. With bounds starting at 0, a destination at top
    // 10 and left 20 and rows of 2560 bytes, the offset is 10 * 2560 + 20 * 4 = 25680. The casts
    // make the products pointer-sized.
    drp->baseAddr = pm.baseAddr + std::ptrdiff_t(p->destRect.top - pm.bounds.top) * pm.rowBytes +
                    std::ptrdiff_t(p->destRect.left - pm.bounds.left) * (pm.pixelSize / 8);
    drp->rowBytes = pm.rowBytes;
    auto* record = static_cast<KeloDecompressRecord*>(drp->userDecompressRecord);
    record->width = p->imageDescription->width;
    record->height = p->imageDescription->height;
    record->compressedSize = p->bufferSize;
    // The codec is made by the first band call and kept until close, so later frames go to the
    // same instance.
    if (!storage->codec) {
        storage->codec = CreateKelo(2, 8, true);
        if (!storage->codec)
            return memFullErr;
        // Running out of memory is turned into an error code here, so that this exception does not
        // pass through the C entry point into the host.
        try {
            storage->codec->init(record->width, record->height, drp->rowBytes, PixelFormatARGB);
        } catch (std::bad_alloc const&) {
            // A codec whose set-up failed is not kept. Clearing the pointer makes the next band
            // call try again and keeps draw band from using it.
            DeleteKelo(storage->codec);
            storage->codec = nullptr;
            return memFullErr;
        }
    }
    return noErr;
}

ComponentResult Vexo_ImageCodecDrawBand(Vexo_GlobalsRecord* storage, ImageSubCodecDecompressRecord* drp) {
    // Without a codec or a record nothing is drawn, and the call still reports success.
    if (!storage->codec || !drp || !drp->userDecompressRecord)
        return noErr;
    // A negative size is passed on as 0, because converted to unsigned it would turn into a huge
    // length. The destination size is height times row bytes, widened before the multiplication.
    auto* record = static_cast<KeloDecompressRecord*>(drp->userDecompressRecord);
    // A frame that cannot be decoded shows the codec's own error picture.
    storage->codec->decompressFrame(
        drp->codecData, static_cast<unsigned long>(record->compressedSize > 0 ? record->compressedSize : 0),
        drp->baseAddr,
        static_cast<unsigned long>(record->height) * static_cast<unsigned long>(drp->rowBytes));
    return noErr;
}

// Gives draw band the plain function signature that is handed out as the work function. The first
// argument is the storage pointer given out as the reference beside it.
int32_t drawBandEntry(void* storage, ImageSubCodecDecompressRecord* record) {
    return Vexo_ImageCodecDrawBand(static_cast<Vexo_GlobalsRecord*>(storage), record);
}

// Hands the caller a function and a reference to pass back to it, through the two output pointers
// in the parameters. When a base component is open, the call goes to it unchanged and its answer
// is returned; only without one are the function and the storage given out from here.
ComponentResult Vexo_ImageCodecGetMPWorkFunction(Vexo_GlobalsRecord* storage, ComponentParameters* params) {
    auto* function = reinterpret_cast<ImageCodecDrawBandFunction*>(params->params[0]);
    auto* reference = reinterpret_cast<void**>(params->params[1]);
    if (!storage->drawBandUPP)
        storage->drawBandUPP = drawBandEntry;
    if (storage->delegateComponent)
        return DelegateComponentCall(params, storage->delegateComponent);
    if (!function || !reference)
        return paramErr;
    *function = storage->drawBandUPP;
    *reference = storage;
    return noErr;
}

// Which selectors this component answers itself.
bool implemented(int16_t what) {
    // Dispatch and the can-do answer both use this list. A selector added here also needs its own
    // case in the dispatch switch, or it ends in the default branch and reports success without
    // doing anything.
    switch (what) {
    case kComponentOpenSelect:
    case kComponentCloseSelect:
    case kComponentCanDoSelect:
    case kComponentVersionSelect:
    case kComponentTargetSelect:
    case kComponentGetMPWorkFunctionSelect:
    case kImageCodecGetCodecInfoSelect:
    case kImageCodecGetCompressedImageSizeSelect:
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

bool markedUnimplemented(int16_t what) {
    // These two are refused outright instead of being passed to the base component.
    return what == kComponentRegisterSelect || what == kComponentUnregisterSelect;
}

// Inside the dispatch ranges (negative: 8 entries; 0x00xx: 61; 0x01xx: 1; 0x02xx: 16).
bool inDispatchRange(int16_t what) {
    if (what < 0)
        return what + 8 >= 0;
    if (what > 0x2FF)
        return false;
    static constexpr int kEntries[3] = {61, 1, 16};
    // The high byte selects the group and the low byte the entry in it: 0x0203 is entry 3 of 16
    // and is in range, while 0x003D is entry 61 of 61 and is not. The test above keeps the group
    // index within 0..2.
    return (what & 0xFF) < kEntries[what / 256];
}

// Reads a parameter slot as a pointer. Nothing checks the type or a null value, so the index must
// match the selector's parameter order and the callee must test for null.
template <typename T> T* arg(ComponentParameters* params, int i) {
    return reinterpret_cast<T*>(params->params[i]);
}

} // namespace

// Single entry point for every call to the component. It sorts the selector first: unknown ones go
// to the base component, the refused ones get an error, and the rest reach the functions above
// with the storage that open attached to the instance.
extern "C" __attribute__((visibility("default"))) ComponentResult
Vexo_ImageCodecComponentDispatch(ComponentParameters* params, void* storageRaw) {
    auto* storage = static_cast<Vexo_GlobalsRecord*>(storageRaw);
    const int16_t what = params->what;
    // This comes before the storage check, so storage may still be null here, and the call is then
    // delegated with a null component.
    if (!inDispatchRange(what) || (!implemented(what) && !markedUnimplemented(what)))
        return DelegateComponentCall(params, storage ? storage->delegateComponent : nullptr);
    if (markedUnimplemented(what))
        return badComponentSelector;
    // Open creates the storage and close accepts a null one; the other calls answered here need
    // it.
    if (what != kComponentOpenSelect && what != kComponentCloseSelect && !storage)
        return paramErr;
    switch (what) {
    case kComponentOpenSelect:
        return Vexo_ImageCodecOpen(storage, arg<ComponentInstanceRecord>(params, 0));
    case kComponentCloseSelect:
        return Vexo_ImageCodecClose(storage, arg<ComponentInstanceRecord>(params, 0));
    case kComponentCanDoSelect: {
        auto const selector = static_cast<int16_t>(params->params[0]);
        if (inDispatchRange(selector) && implemented(selector))
            return 1;
        // For a selector not answered here the base component decides, and without one the answer
        // is 0.
        return storage->delegateComponent ? CallComponentCanDo(storage->delegateComponent, selector) : 0;
    }
    case kComponentVersionSelect:
        return 0x10000;
    case kComponentTargetSelect:
        return Vexo_ImageCodecTarget(storage, arg<ComponentInstanceRecord>(params, 0));
    case kComponentGetMPWorkFunctionSelect:
        return Vexo_ImageCodecGetMPWorkFunction(storage, params);
    case kImageCodecGetCodecInfoSelect:
        return Vexo_ImageCodecGetCodecInfo(storage, arg<CodecInfo>(params, 0));
    case kImageCodecGetCompressedImageSizeSelect:
        return Vexo_ImageCodecGetCompressedImageSize(storage, arg<int32_t>(params, 2));
    case kImageCodecPreflightSelect:
        return Vexo_ImageCodecPreflight(storage, arg<CodecDecompressParams>(params, 0));
    case kImageCodecInitializeSelect:
        return Vexo_ImageCodecInitialize(storage, arg<ImageSubCodecDecompressCapabilities>(params, 0));
    case kImageCodecBeginBandSelect:
        return Vexo_ImageCodecBeginBand(storage, arg<CodecDecompressParams>(params, 0),
                                        arg<ImageSubCodecDecompressRecord>(params, 1), params->params[2]);
    case kImageCodecDrawBandSelect:
        return Vexo_ImageCodecDrawBand(storage, arg<ImageSubCodecDecompressRecord>(params, 0));
    default: // SetRegistered, EndBand, QueueStarting, QueueStopping
        return noErr;
    }
}

// Describes the component and passes it to the host's registry. C linkage and default visibility
// keep the symbol findable by its plain name after the plug-in is loaded.
extern "C" __attribute__((visibility("default"))) int32_t VtRegisterComponents(CodecRegistry* registry) {
    if (!registry)
        return paramErr;
    ComponentRegistration r;
    r.type = kImageDecompressorComponentType;
    r.subType = fourCharCode("kry2");
    r.name = "KeloCodec";
    r.entry = Vexo_ImageCodecComponentDispatch;
    // Codec information: version, revision level, vendor, flags and the name.
    std::vector<uint8_t> info(72, 0);
    char const name[] = "Kelo";
    info[0] = 0x10; // decompress flags: 32-bit destination
    info[9] = 1;    // version 1
    // Copies the four letters without the terminator; the zero-filled buffer already supplies the
    // bytes after them.
    std::memcpy(info.data() + 40, name, sizeof name - 1);
    // Type and number must match what the codec information call asks for, and the 72 bytes must
    // cover the caller's structure, or that call returns resNotFound.
    r.resources.push_back({kCodecInfoResourceType, 256, std::move(info)});
    registry->registerComponent(std::move(r));
    return 0;
}
