/*
 * Drives a codec registry through a whole component life with a fake component that lives in the
 * test itself: register, look up, open, call, read a resource, close. The entry function counts
 * opens and closes in file-level counters, and the address of one counter doubles as the instance
 * storage. A second test checks that loading fails with CodecRegistryError for a missing file, a
 * bare name and a library that is no component.
 */
#include "screencodec/platform/CodecRegistry.h"

#include <gtest/gtest.h>

using namespace VtScreenCodec;

namespace {

int g_opens = 0, g_closes = 0;

ComponentResult fakeEntry(ComponentParameters* params, void* storage) {
    switch (params->what) {
    case kComponentOpenSelect:
        ++g_opens;
        // The storage set on open is the address of g_opens, so the version call can tell that the
        // same pointer came back: it answers 0x20000 for that pointer and -1 for any other.
        SetComponentInstanceStorage(reinterpret_cast<ComponentInstance>(params->params[0]), &g_opens);
        return noErr;
    case kComponentCloseSelect:
        ++g_closes;
        return noErr;
    case kComponentVersionSelect:
        return storage == &g_opens ? 0x20000 : -1;
    default:
        return badComponentSelector;
    }
}

} // namespace

TEST(CodecRegistryTest, RegistersLooksUpOpensAndCloses) {
    CodecRegistry registry;
    EXPECT_EQ(registry.lookupDecoder(fourCharCode("test")), nullptr);
    ComponentRegistration r;
    r.type = kImageDecompressorComponentType;
    r.subType = fourCharCode("test");
    r.entry = fakeEntry;
    r.resources.push_back({fourCharCode("cdci"), 256, {1, 2, 3}});
    registry.registerComponent(r);
    ComponentRegistration const* found = registry.lookupDecoder(fourCharCode("test"));
    ASSERT_NE(found, nullptr);

    ComponentInstance instance = registry.openComponent(found);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(g_opens, 1);
    EXPECT_EQ(CallComponent(instance, kComponentVersionSelect), 0x20000);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(GetComponentResource(instance, fourCharCode("cdci"), 256, &bytes), noErr);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
    // Type and id must both match: 256 was registered under this type, 257 was not.
    EXPECT_EQ(GetComponentResource(instance, fourCharCode("cdci"), 257, &bytes), resNotFound);
    EXPECT_EQ(CloseComponent(instance), noErr);
    EXPECT_EQ(g_closes, 1);

    ComponentInstance none = nullptr;
    EXPECT_EQ(OpenADefaultComponent(nullptr, kImageDecompressorComponentType, kBaseCodecType, &none),
              badComponentSelector);
    EXPECT_EQ(DelegateComponentCall(nullptr, nullptr), badComponentSelector);
}

TEST(CodecRegistryTest, LoadingReportsMissingFilesAndEntries) {
    CodecRegistry registry;
    try {
        registry.loadComponent("/nonexistent/KeloCodec.so");
        FAIL() << "expected an error";
    } catch (CodecRegistryError const& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/KeloCodec.so"), std::string::npos);
    }
    EXPECT_THROW(registry.loadComponent("KeloCodec.so"), CodecRegistryError); // no bare names
    // A real shared object without the registration entry.
    EXPECT_THROW(registry.loadComponent("/lib/x86_64-linux-gnu/libz.so.1"), CodecRegistryError);
}
