#include "VtExporterProgressHandler.h"

#include <boost/interprocess/exceptions.hpp>
#include <boost/interprocess/mapped_region.hpp>
#include <cstring>

namespace VtExporter {

namespace bip = boost::interprocess;

VtExporterProgressHandler::VtExporterProgressHandler(std::string identifier, std::ostream& log)
    : m_identifier(std::move(identifier)), m_log(log) {
    bip::shared_memory_object::remove(m_identifier.c_str());
    m_memory = bip::shared_memory_object(bip::create_only, m_identifier.c_str(), bip::read_write);
    m_memory.truncate(static_cast<bip::offset_t>(m_length));
}

VtExporterProgressHandler::~VtExporterProgressHandler() {
    bip::shared_memory_object::remove(m_identifier.c_str());
}

void VtExporterProgressHandler::exporterProgressUpdate(bool done, double progress, std::string const&) {
    try {
        bip::mapped_region region(m_memory, bip::read_write, 0, m_length);
        auto* bytes = static_cast<unsigned char*>(region.get_address());
        bytes[0] = done ? 1 : 0;
        bytes[1] = bytes[2] = bytes[3] = 0;
        std::memcpy(bytes + 4, &progress, sizeof progress);
    } catch (bip::interprocess_exception const& e) {
        m_log << "VtExporter: Exception writing to shared memory: " << e.what() << std::endl;
    }
}

} // namespace VtExporter
