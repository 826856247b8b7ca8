/*
 * Creates a named shared-memory block sized for one ExportProgressBlock, maps it once and copies
 * each progress report into it. The constructor sets up the object and mapping that every later
 * report reuses, and the destructor removes the name. Only the done flag and the progress value
 * are published; the message text is dropped.
 */
#include "VtExporterProgressHandler.h"

#include "export/ExportProgressBlock.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <cstring>
#include <stdexcept>

namespace VtExporter {

namespace bip = boost::interprocess;

using VtRenderLib::ExportProgressBlock;

VtExporterProgressHandler::VtExporterProgressHandler(std::string identifier, std::ostream& log)
    : m_identifier(std::move(identifier)), m_log(log) {
    // Must come first: create_only below throws if the name still exists.
    bip::shared_memory_object::remove(m_identifier.c_str());
    try {
        m_memory = bip::shared_memory_object(bip::create_only, m_identifier.c_str(), bip::read_write);
        // A new object has size zero, so it needs its full length before it can be mapped.
        m_memory.truncate(static_cast<bip::offset_t>(sizeof(ExportProgressBlock)));
        m_region = bip::mapped_region(m_memory, bip::read_write, 0, sizeof(ExportProgressBlock));
    } catch (bip::interprocess_exception const& e) {
        // The system's reason alone ("Invalid argument") would not say which block it concerns.
        throw std::runtime_error("the progress block \"" + m_identifier + "\" cannot be made: " + e.what());
    }
}

VtExporterProgressHandler::~VtExporterProgressHandler() {
    // On POSIX this removes only the name; a reader that already mapped the block keeps its
    // mapping.
    bip::shared_memory_object::remove(m_identifier.c_str());
}

void VtExporterProgressHandler::exporterProgressUpdate(bool done, double progress, std::string const&) {
    ExportProgressBlock block;
    block.done = done ? 1 : 0;
    block.progress = progress;
    try {
        // Writing into a mapping past the object's end would end this process with SIGBUS.
        bip::offset_t size = 0;
        // Asked again on each report, because the size can change after the mapping was made.
        if (!m_memory.get_size(size) || !ExportProgressBlock::fitsIn(size)) {
            m_log << "VtExporter: the progress block " << m_identifier << " holds " << size << " bytes, not "
                  << sizeof block << std::endl;
            return;
        }
        if (m_region.get_size() < sizeof block)
            return;
        std::memcpy(m_region.get_address(), &block, sizeof block);
    } catch (bip::interprocess_exception const& e) {
        // Logged and not rethrown, so a failed report does not stop the export.
        m_log << "VtExporter: Exception writing to shared memory: " << e.what() << std::endl;
    }
}

} // namespace VtExporter
