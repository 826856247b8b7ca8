#include "screencodec/platform/CodecRegistry.h"

#include <dlfcn.h>

namespace VtScreenCodec {

struct CodecRegistry::Library {
    struct Closer {
        void operator()(void* handle) const { dlclose(handle); }
    };
    std::unique_ptr<void, Closer> handle;
};

CodecRegistry::CodecRegistry() = default;

// Components go before the libraries whose code they point into.
CodecRegistry::~CodecRegistry() {
    m_components.clear();
    m_libraries.clear();
}

void CodecRegistry::registerComponent(ComponentRegistration registration) {
    m_components.push_back(std::make_unique<ComponentRegistration>(std::move(registration)));
}

ComponentRegistration const* CodecRegistry::find(OSType type, OSType subType) const {
    for (auto it = m_components.rbegin(); it != m_components.rend(); ++it)
        if ((*it)->type == type && (*it)->subType == subType)
            return it->get();
    return nullptr;
}

ComponentRegistration const* CodecRegistry::lookupDecoder(OSType codecType) const {
    return find(kImageDecompressorComponentType, codecType);
}

void CodecRegistry::loadComponent(std::string const& path) {
    // Load by explicit path only, so no search path picks a different file.
    if (path.find('/') == std::string::npos)
        throw CodecRegistryError("Codec component path must name a file: " + path);
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        char const* message = dlerror();
        throw CodecRegistryError("Unable to load codec component " + path + ": " +
                                 (message ? message : "unknown error"));
    }
    auto library = std::make_unique<Library>();
    library->handle.reset(handle);
    auto entry = reinterpret_cast<RegisterComponentsFunction>(dlsym(handle, kRegisterComponentsSymbol));
    if (!entry)
        throw CodecRegistryError("Codec component " + path + " has no " + kRegisterComponentsSymbol);
    m_libraries.push_back(std::move(library));
    if (entry(this) != 0)
        throw CodecRegistryError("Codec component " + path + " failed to register");
}

ComponentInstance CodecRegistry::openComponent(ComponentRegistration const* component) {
    if (!component || !component->entry)
        return nullptr;
    auto* instance = new ComponentInstanceRecord{this, component, nullptr};
    if (CallComponent(instance, kComponentOpenSelect, reinterpret_cast<intptr_t>(instance)) != noErr) {
        CallComponent(instance, kComponentCloseSelect, reinterpret_cast<intptr_t>(instance));
        delete instance;
        return nullptr;
    }
    return instance;
}

ComponentInstance CodecRegistry::openDefaultComponent(OSType type, OSType subType) {
    return openComponent(find(type, subType));
}

void SetComponentInstanceStorage(ComponentInstance instance, void* storage) {
    if (instance)
        instance->storage = storage;
}

ComponentResult OpenADefaultComponent(ComponentInstance self, OSType type, OSType subType,
                                      ComponentInstance* out) {
    if (!out)
        return paramErr;
    *out = self && self->registry ? self->registry->openDefaultComponent(type, subType) : nullptr;
    return *out ? noErr : badComponentSelector;
}

ComponentResult CloseComponent(ComponentInstance instance) {
    if (!instance)
        return paramErr;
    const ComponentResult result =
        CallComponent(instance, kComponentCloseSelect, reinterpret_cast<intptr_t>(instance));
    delete instance;
    return result;
}

ComponentResult ComponentSetTarget(ComponentInstance instance, ComponentInstance target) {
    return CallComponent(instance, kComponentTargetSelect, reinterpret_cast<intptr_t>(target));
}

ComponentResult DelegateComponentCall(ComponentParameters* params, ComponentInstance delegate) {
    if (!delegate || !params)
        return badComponentSelector;
    return delegate->component->entry(params, delegate->storage);
}

ComponentResult CallComponentCanDo(ComponentInstance instance, int16_t selector) {
    return CallComponent(instance, kComponentCanDoSelect, selector);
}

ComponentResult GetComponentResource(ComponentInstance self, OSType type, int16_t id,
                                     std::vector<uint8_t>* out) {
    if (!self || !self->component || !out)
        return paramErr;
    for (auto const& r : self->component->resources)
        if (r.type == type && r.id == id) {
            *out = r.bytes;
            return noErr;
        }
    return resNotFound;
}

ComponentResult CallComponent(ComponentInstance instance, int16_t what, intptr_t p0, intptr_t p1, intptr_t p2,
                              intptr_t p3) {
    if (!instance || !instance->component || !instance->component->entry)
        return badComponentSelector;
    ComponentParameters params;
    params.what = what;
    params.params[0] = p0;
    params.params[1] = p1;
    params.params[2] = p2;
    params.params[3] = p3;
    return instance->component->entry(&params, instance->storage);
}

} // namespace VtScreenCodec
