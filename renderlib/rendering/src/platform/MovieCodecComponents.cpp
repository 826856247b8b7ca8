#include "rendering/platform/MovieCodecComponents.h"

#include "rendering/core/VtRenderLibException.h"
#include "screencodec/platform/SubCodecDecoder.h"

#include <mutex>

namespace VtRenderLib {

namespace {

// The registry serves one thread at a time; sessions only use it while they open.
struct Components {
    std::mutex mutex;
    VtScreenCodec::CodecRegistry registry;
};

Components& components() {
    static Components instance;
    return instance;
}

} // namespace

void MovieCodecComponents::loadComponent(std::string const& path) {
    Components& all = components();
    std::lock_guard<std::mutex> const lock(all.mutex);
    try {
        all.registry.loadComponent(path);
    } catch (VtScreenCodec::CodecRegistryError const& error) {
        throw VtRenderLibException(std::string("Cannot load codec component: ") + error.what());
    }
}

bool MovieCodecComponents::hasDecoder(std::uint32_t codecType) {
    Components& all = components();
    std::lock_guard<std::mutex> const lock(all.mutex);
    return all.registry.lookupDecoder(codecType) != nullptr;
}

std::unique_ptr<VtScreenCodec::SubCodecDecoder> MovieCodecComponents::openDecoder(std::uint32_t codecType,
                                                                                  int width, int height) {
    Components& all = components();
    std::lock_guard<std::mutex> const lock(all.mutex);
    try {
        return std::make_unique<VtScreenCodec::SubCodecDecoder>(
            all.registry, codecType, static_cast<int16_t>(width), static_cast<int16_t>(height));
    } catch (VtScreenCodec::CodecRegistryError const& error) {
        throw VtRenderLibException(error.what());
    }
}

} // namespace VtRenderLib
