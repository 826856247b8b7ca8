// The accessibility session of a test program: its private session bus, the accessibility bus launcher
// on it, and the scroll-area program (a Qt program of ours with an outer scroll area holding an inner
// one, at (200, 150, 600, 400) on the private X server) that the queries are asked about. Made once,
// on first use; the test thread only.
#pragma once

#include "support/TestProcess.h"

#include <string>

namespace ZonecommonTest {

struct AccessibilitySession {
    bool ready = false;
    std::string why;
    std::string nameFile;
    KryCaptureTest::TestProcess launcher;
    KryCaptureTest::TestProcess probe;

    // The program's application name from now on (it reads it every 50 ms).
    void setName(char const* name);
};

// The program to start is given by the test program (its path as built).
AccessibilitySession& accessibilitySession(char const* probeProgram = nullptr);

} // namespace ZonecommonTest
