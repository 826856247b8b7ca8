/*
 * Loads codec components by path into one registry, built on first use and kept until the process
 * exits, and turns the registry's exceptions into result codes.
 */
#include "process/ComponentRegistration.h"

#include "vtlog/Log.h"

#include <filesystem>
#include <system_error>

namespace VtRecorder {

VtScreenCodec::CodecRegistry& componentRegistry() {
    static VtScreenCodec::CodecRegistry registry;
    return registry;
}

VtScreenCodec::ComponentResult registerComponent(std::string const& path) {
    std::error_code error;
    // With the error_code overload, a path that cannot be examined counts as absent instead of
    // throwing.
    if (path.empty() || !std::filesystem::exists(path, error))
        return VtScreenCodec::paramErr;
    try {
        componentRegistry().loadComponent(path);
    } catch (VtScreenCodec::CodecRegistryError const& failure) {
        VtLog::error("codec component ", path, ": ", failure.what());
        return VtScreenCodec::resNotFound;
    }
    return VtScreenCodec::noErr;
}

} // namespace VtRecorder
