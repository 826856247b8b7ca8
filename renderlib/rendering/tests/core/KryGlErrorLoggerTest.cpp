/*
 * Hands error codes straight to the logger, without raising them in GL, and compares the text:
 * handleGlError prints the name and the hexadecimal code to stderr, thowOnGlError throws with the
 * decimal code.
 */
#include "rendering/core/KryGlErrorLogger.h"

#include "rendering/core/VtRenderLibException.h"

#include <gtest/gtest.h>

using namespace VtRenderLib;

namespace {

TEST(KryGlErrorLoggerTest, TraceNamesTheErrorItsCodeAndTheCallSite) {
    testing::internal::CaptureStderr();
    KryGlErrorLogger::handleGlError("Clearing glError", GL_INVALID_ENUM, "Texture.cpp", 42);
    std::string const printed = testing::internal::GetCapturedStderr();
    // Only the first line is compared whole; the context address further down can differ between
    // runs.
    EXPECT_EQ(
        printed.substr(0, printed.find('\n') + 1),
        "Veltrano [error] ***Clearing glError:glError=\"invalid enumerant\"(0x00000500), Texture.cpp - 42\n");
    EXPECT_NE(printed.find("Veltrano [error] ***   currentContext = 0x"), std::string::npos);
}

TEST(KryGlErrorLoggerTest, ThrowingPolicyCarriesTheCodeInDecimal) {
    testing::internal::CaptureStderr();
    try {
        KryGlErrorLogger::thowOnGlError("Clearing glError", GL_OUT_OF_MEMORY, "Fbo.cpp", 7);
        ADD_FAILURE() << "nothing thrown";
    } catch (VtRenderLibException const& e) {
        EXPECT_STREQ(e.what(), "***Clearing glError:glError=1285, Fbo.cpp - 7\n");
    }
    // Ends the capture, as gtest allows only one stderr capture at a time.
    testing::internal::GetCapturedStderr();
}

} // namespace
