/*
 * Wraps the platform's MP4 muxer and turns its errors into MainConceptException, except in the
 * destructor, which logs them. init creates the muxer, addStream then hands it the streams, and
 * finish completes the file. Until init has succeeded, addStream throws and finish does nothing.
 */
#include "export/MCMux.h"

#include "export/MainConceptException.h"
#include "export/platform/Mp4Muxer.h"
#include "vtlog/Log.h"

#include <cstdio>

namespace VtRenderLib {

MCMux::MCMux(std::string path) : m_path(std::move(path)) {}

MCMux::~MCMux() {
    if (!m_mux)
        return;
    // An exception leaving a destructor would end the program, so a failure is only logged.
    try {
        m_mux->finish();
    } catch (platform::Mp4MuxerError const& e) {
        VtLog::error("MCMux: ", e.what());
    }
}

void MCMux::init() {
    try {
        m_mux = std::make_unique<platform::Mp4Muxer>(m_path);
    } catch (platform::Mp4Muxer::Failure const& e) {
        VtLog::error("MCMux: ", e.what());
        switch (e.step) {
        case platform::Mp4Muxer::Step::openFile:
            throw MainConceptException("failed to create fileBuffer");
        case platform::Mp4Muxer::Step::createMux:
            throw MainConceptException("failed to create MP4 mux");
        default:
            throw MainConceptException("Failed to initialize MP4 mux");
        }
    }
}

void MCMux::addStream(ElementaryStream* stream) {
    if (!m_mux || !stream)
        throw MainConceptException("MCMux: Failed to add stream");
    try {
        m_mux->addStream(*stream);
    } catch (platform::Mp4MuxerError const& e) {
        VtLog::error("MCMux: ", e.what());
        throw MainConceptException("MCMux: Failed to add stream");
    }
}

void MCMux::finish() {
    if (!m_mux)
        return;
    try {
        // m_mux stays set afterwards, so the destructor calls the muxer's finish once more.
        m_mux->finish();
    } catch (platform::Mp4MuxerError const& e) {
        throw MainConceptException(e.what());
    }
}

} // namespace VtRenderLib
