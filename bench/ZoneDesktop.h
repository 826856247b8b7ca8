// The desktop the region selection's benchmarks run on: the capture tests' private 1920 x 1080 X server
// with openbox, one QApplication on it and 20 client windows of 400 x 300 (the Zonecommon tests'
// clients), stepped across the screen; made once per program, with a settings folder of its own.
#pragma once

#include "support/ClientWindows.h"
#include "support/XvfbServer.h"
#include "zonecommon/windows/WindowLevelHelpers.h"

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

struct ZoneDesktop {
    bool ready = false;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<ZonecommonTest::ClientWindows> clients;
};

// The clients carry the given process ids from the first on, or this process's id for 0.
inline ZoneDesktop& zoneDesktop(char const* programName, long firstClientPid) {
    static ZoneDesktop made = [&] {
        ZoneDesktop d;
        auto& server = KryCaptureTest::XvfbServer::shared();
        if (!server.running() || !server.ensureWindowManager())
            return d;
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
        static std::string config = [] {
            char pattern[] = "/tmp/zone_bench-XXXXXX";
            char const* folder = ::mkdtemp(pattern);
            return std::string(folder != nullptr ? folder : "/tmp");
        }();
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        static int argc = 1;
        static std::string name = programName;
        static char* argv[] = {name.data(), nullptr};
        d.application = std::make_unique<QApplication>(argc, argv);
        Zonecommon::WindowLevelHelpers::keepWindowPicturesAvailable();
        d.clients = std::make_unique<ZonecommonTest::ClientWindows>();
        for (int i = 0; i < 20; ++i) {
            uint32_t const colour = 0x102030u * static_cast<uint32_t>(i + 1) & 0xffffffu;
            d.clients->create({QRect(40 + 70 * i, 40 + 30 * i, 400, 300), colour, QString("Window %1").arg(i),
                               "BenchClient", firstClientPid == 0 ? 0 : firstClientPid + i, nullptr});
        }
        d.ready = true;
        return d;
    }();
    return made;
}
