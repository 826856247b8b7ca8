// Publishes an export's progress in the 12-byte shared-memory block named by the progress
// identifier, which the editor's runner polls: byte 0 the done flag, bytes 4-11 the progress as a
// double. The block lives as long as the handler. Reports come from the export's threads one at a
// time; each maps, writes and unmaps the block by itself.
#pragma once

#include "renderlib/export/Exporter.h"

#include <boost/interprocess/shared_memory_object.hpp>
#include <ostream>
#include <string>

namespace VtExporter {

class VtExporterProgressHandler : public VtRenderLib::ExporterProgressHandler {
public:
    static constexpr std::size_t kBlockSize = 12;

    // Removes a leftover block of that name and creates a new one; interprocess errors pass on.
    VtExporterProgressHandler(std::string identifier, std::ostream& log);
    ~VtExporterProgressHandler() override;

    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;

private:
    std::string m_identifier;
    std::size_t m_length = kBlockSize;
    boost::interprocess::shared_memory_object m_memory;
    std::ostream& m_log;
};

} // namespace VtExporter
