// Our small stand-in for the movie toolbox's component machinery: codec
// components are shared objects loaded by path that register themselves by
// four-character code; instances are opened, called by selector and closed.
// A registry and its instances are used from one thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace VtScreenCodec {

using OSType = uint32_t;
using ComponentResult = int32_t;

constexpr ComponentResult noErr = 0;
constexpr ComponentResult paramErr = -50;
constexpr ComponentResult memFullErr = -108;
constexpr ComponentResult resNotFound = -192;
constexpr ComponentResult badComponentSelector = -32766;

constexpr OSType fourCharCode(char const (&s)[5]) {
    return OSType(uint8_t(s[0])) << 24 | OSType(uint8_t(s[1])) << 16 | OSType(uint8_t(s[2])) << 8 |
           OSType(uint8_t(s[3]));
}
constexpr OSType kImageDecompressorComponentType = fourCharCode("imdc");
constexpr OSType kBaseCodecType = fourCharCode("base");
constexpr OSType kCodecInfoResourceType = fourCharCode("cdci");

// The selectors of the open/close/can-do family, and those of the image
// decompressor calls our movie layer makes.
enum ComponentSelector : int16_t {
    kComponentOpenSelect = -1,
    kComponentCloseSelect = -2,
    kComponentCanDoSelect = -3,
    kComponentVersionSelect = -4,
    kComponentRegisterSelect = -5,
    kComponentTargetSelect = -6,
    kComponentUnregisterSelect = -7,
    kComponentGetMPWorkFunctionSelect = -8,
    kImageCodecGetCodecInfoSelect = 0x0000,
    kImageCodecGetCompressedImageSizeSelect = 0x0008,
    kImageCodecSetRegisteredSelect = 0x0100,
    kImageCodecPreflightSelect = 0x0200,
    kImageCodecInitializeSelect = 0x0201,
    kImageCodecBeginBandSelect = 0x0202,
    kImageCodecDrawBandSelect = 0x0203,
    kImageCodecEndBandSelect = 0x0204,
    kImageCodecQueueStartingSelect = 0x0205,
    kImageCodecQueueStoppingSelect = 0x0206,
};

struct ComponentInstanceRecord;
using ComponentInstance = ComponentInstanceRecord*;

// One call: the selector and up to four arguments (pointers or small integers).
struct ComponentParameters {
    int16_t what = 0;
    intptr_t params[4] = {0, 0, 0, 0};
};

using ComponentRoutine = ComponentResult (*)(ComponentParameters* params, void* storage);

struct ComponentRegistration {
    OSType type = 0;
    OSType subType = 0;
    std::string name;
    ComponentRoutine entry = nullptr;
    // Resources the component reads about itself, by type and id.
    struct Resource {
        OSType type;
        int16_t id;
        std::vector<uint8_t> bytes;
    };
    std::vector<Resource> resources;
};

class CodecRegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CodecRegistry;

struct ComponentInstanceRecord {
    CodecRegistry* registry = nullptr;
    ComponentRegistration const* component = nullptr;
    void* storage = nullptr;
};

// Holds the registered components and the shared objects they came from.
class CodecRegistry {
public:
    CodecRegistry();
    ~CodecRegistry();
    CodecRegistry(CodecRegistry const&) = delete;
    CodecRegistry& operator=(CodecRegistry const&) = delete;

    void registerComponent(ComponentRegistration registration);
    // The image decompressor registered for the four-character code, or null.
    ComponentRegistration const* lookupDecoder(OSType codecType) const;
    ComponentRegistration const* find(OSType type, OSType subType) const;

    // Loads the shared object at path and lets it register its components
    // through its exported "VtRegisterComponents". Throws CodecRegistryError
    // with the loader's message when it cannot be loaded or has no entry.
    void loadComponent(std::string const& path);

    // Opens an instance (the component's open call runs); null when there is
    // no such component or its open call fails.
    ComponentInstance openComponent(ComponentRegistration const* component);
    ComponentInstance openDefaultComponent(OSType type, OSType subType);

private:
    struct Library;
    std::vector<std::unique_ptr<ComponentRegistration>> m_components;
    std::vector<std::unique_ptr<Library>> m_libraries;
};

// The calls a component makes of the component machinery.
void SetComponentInstanceStorage(ComponentInstance instance, void* storage);
ComponentResult OpenADefaultComponent(ComponentInstance self, OSType type, OSType subType,
                                      ComponentInstance* out);
ComponentResult CloseComponent(ComponentInstance instance);
ComponentResult ComponentSetTarget(ComponentInstance instance, ComponentInstance target);
ComponentResult DelegateComponentCall(ComponentParameters* params, ComponentInstance delegate);
ComponentResult CallComponentCanDo(ComponentInstance instance, int16_t selector);
// Copies the component's resource of that type and id; resNotFound without one.
ComponentResult GetComponentResource(ComponentInstance self, OSType type, int16_t id,
                                     std::vector<uint8_t>* out);

// Calls the instance's component with a selector and arguments.
ComponentResult CallComponent(ComponentInstance instance, int16_t what, intptr_t p0 = 0, intptr_t p1 = 0,
                              intptr_t p2 = 0, intptr_t p3 = 0);

// The plug-in's registration entry.
using RegisterComponentsFunction = int32_t (*)(CodecRegistry* registry);
constexpr char const* kRegisterComponentsSymbol = "VtRegisterComponents";

} // namespace VtScreenCodec
