/*
 * Loads one real codec and tries three bad paths through registerComponent, checking the result
 * codes and that the codec's decoder can afterwards be found in componentRegistry().
 */
#include "process/ComponentRegistration.h"
#include "support/TestFolder.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace VtRecorder;

TEST(ProcessComponentRegistration, KeloCodecRegistersTheKry2DecoderForThisProcess) {
    EXPECT_EQ(registerComponent(VT_KELOCODEC_PATH), VtScreenCodec::noErr);
    EXPECT_NE(componentRegistry().lookupDecoder(VtScreenCodec::fourCharCode("kry2")), nullptr);
}

TEST(ProcessComponentRegistration, PathsThatAreNoComponentAreRefusedWithTheirResult) {
    std::filesystem::path const folder = KryCaptureTest::freshTestFolder("process-components");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is tried as a component.
    std::ofstream(folder / "notes.txt") << "not a shared object";
    EXPECT_EQ(registerComponent((folder / "missing.so").string()), VtScreenCodec::paramErr);
    EXPECT_EQ(registerComponent(""), VtScreenCodec::paramErr);
    EXPECT_NE(registerComponent((folder / "notes.txt").string()), VtScreenCodec::noErr);
}
