// Publishes an export's progress in the shared-memory block named by the progress identifier, which
// the editor's runner polls; the block's layout is ExportProgressBlock, which both sides share. The
// block lives as long as the handler. Reports come from the export's threads one at a time, about
// once a frame: the block is mapped once for all of them, since unmapping it after each one made the
// kernel interrupt every core that runs an export thread.
#pragma once

#include "export/Exporter.h"

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/shared_memory_object.hpp>
#include <ostream>
#include <string>

namespace VtExporter {

class VtExporterProgressHandler : public VtRenderLib::ExporterProgressHandler {
public:
    // Removes a leftover block of that name and creates a new one; interprocess errors pass on.
    VtExporterProgressHandler(std::string identifier, std::ostream& log);
    ~VtExporterProgressHandler() override;

    // A block that no longer holds a whole ExportProgressBlock (cut down from outside) is left
    // alone and said so in the log.
    void exporterProgressUpdate(bool done, double progress, std::string const& message) override;

private:
    std::string m_identifier;
    boost::interprocess::shared_memory_object m_memory;
    boost::interprocess::mapped_region m_region;
    std::ostream& m_log;
};

} // namespace VtExporter
