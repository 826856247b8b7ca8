/*
 * Checks what the progress handler leaves in a named shared memory object, seen from outside the
 * handler. Each test builds a handler on a name of its own, sends reports through
 * exporterProgressUpdate, then opens the object again by that name and copies the block out. The
 * stream given to the handler collects its complaints, so an empty log stands for undisturbed
 * reporting.
 */
#include "VtExporterProgressHandler.h"

#include "export/ExportProgressBlock.h"

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace bip = boost::interprocess;
using VtExporter::VtExporterProgressHandler;
using VtRenderLib::ExportProgressBlock;

// The process id keeps test processes running at the same time off each other's blocks, and the
// word keeps the tests of one process apart: "cut" in process 42 gives vtProgressHandlerTestcut42.
std::string blockName(char const* what) {
    return std::string("vtProgressHandlerTest") + what + std::to_string(::getpid());
}

// The block as the runner reads it: through the shared struct, after checking the object's size.
ExportProgressBlock readBlock(std::string const& name) {
    bip::shared_memory_object memory(bip::open_only, name.c_str(), bip::read_only);
    bip::offset_t size = 0;
    EXPECT_TRUE(memory.get_size(size));
    EXPECT_EQ(size, bip::offset_t(sizeof(ExportProgressBlock)));
    bip::mapped_region region(memory, bip::read_only, 0, sizeof(ExportProgressBlock));
    ExportProgressBlock block;
    // Copied out because the mapping ends with this function, and a pointer into it would dangle.
    std::memcpy(&block, region.get_address(), sizeof block);
    return block;
}

TEST(VtExporterProgressHandlerTest, ReportsLandInTheSharedBlockLayout) {
    std::string const name = blockName("layout");
    std::ostringstream log;
    VtExporterProgressHandler handler(name, log);
    struct Case {
        bool done;
        double progress;
    };
    // These fractions are exact in binary, so the progress can be compared without a tolerance.
    for (Case const c : {Case{false, 0.0}, Case{false, 0.25}, Case{true, 1.0}}) {
        handler.exporterProgressUpdate(c.done, c.progress, "text");
        ExportProgressBlock const block = readBlock(name);
        EXPECT_EQ(block.done, c.done ? 1 : 0) << c.progress;
        EXPECT_EQ(block.progress, c.progress);
        // ORed together, a single nonzero padding byte is enough to fail.
        EXPECT_EQ(block.padding[0] | block.padding[1] | block.padding[2], 0);
    }
    EXPECT_EQ(log.str(), "");
}

// A block cut down from outside is not written into: a write past the object's end would end the
// exporter with SIGBUS.
TEST(VtExporterProgressHandlerTest, ABlockCutDownFromOutsideIsLeftAloneAndReported) {
    std::string const name = blockName("cut");
    std::ostringstream log;
    VtExporterProgressHandler handler(name, log);
    {
        bip::shared_memory_object memory(bip::open_only, name.c_str(), bip::read_write);
        // The object keeps its name and only loses its bytes, while the handler is still alive.
        memory.truncate(0);
    }
    handler.exporterProgressUpdate(false, 0.5, "text");
    EXPECT_NE(log.str().find("the progress block " + name + " holds 0 bytes, not 12"), std::string::npos)
        << log.str();
    // Made whole again, the block takes the reports that follow.
    {
        bip::shared_memory_object memory(bip::open_only, name.c_str(), bip::read_write);
        // Bytes regained by growing read as zero, so the 1 and 0.75 expected below must come from
        // the later report.
        memory.truncate(bip::offset_t(sizeof(ExportProgressBlock)));
    }
    handler.exporterProgressUpdate(true, 0.75, "text");
    ExportProgressBlock const block = readBlock(name);
    EXPECT_EQ(block.done, 1);
    EXPECT_EQ(block.progress, 0.75);
}

} // namespace
