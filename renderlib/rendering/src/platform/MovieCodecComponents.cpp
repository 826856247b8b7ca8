#include "rendering/platform/MovieCodecComponents.h"

#include "rendering/core/VtRenderLibException.h"
#include "screencodec/platform/SubCodecDecoder.h"
#include "vtbase/platform/ResourceDirectory.h"
#include "vtlog/Log.h"

#include <exception>
#include <filesystem>
#include <mutex>
#include <system_error>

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

void MovieCodecComponents::loadInstalledComponents() {
    // KRDR and KRY2 are built with the programs. KRYC (a compressor of another maker's format) is
    // not built here, and the audio-restoration unit is an outside product whose effects run on our
    // own code: without them nothing is wrong, and a clip that would need one says so when it is
    // opened.
    static bool const loaded = [] {
        struct Component {
            char const* name;
            bool builtHere;
        };
        for (Component const component :
             {Component{"KRDR", true}, Component{"KRYC", false}, Component{"KRY2", true},
              Component{"rERarodIredureREDudi", false}}) {
            std::filesystem::path const path =
                VtBase::platform::resourcesDirectory() / (std::string(component.name) + ".component");
            std::error_code ignored;
            if (!std::filesystem::exists(path, ignored)) {
                if (component.builtHere)
                    VtLog::error("failed to register ", component.name, " component!");
                continue;
            }
            try {
                loadComponent(path.string());
            } catch (std::exception const& failure) {
                VtLog::error("failed to register ", component.name, " component! ", failure.what());
            }
        }
        return true;
    }();
    static_cast<void>(loaded);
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
