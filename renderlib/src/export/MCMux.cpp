/*
 * Wraps the platform's MP4 muxer and reports its failures as MainConceptException. Call init
 * first: without it addStream throws, while finish and the destructor do nothing.
 */
#include "renderlib/export/MCMux.h"

#include "renderlib/export/MainConceptException.h"
#include "renderlib/export/platform/Mp4Muxer.h"

#include <cstdio>

namespace VtRenderLib {

MCMux::MCMux(std::string path) : m_path(std::move(path)) {}

MCMux::~MCMux() {
    if (!m_mux)
        return;
    try {
        // An exception leaving a destructor would end the program, so a failure is only printed
        // here. A caller that must know of it calls finish() itself.
        m_mux->finish();
    } catch (Platform::Mp4MuxerError const& e) {
        std::printf("MCMux: %s\n", e.what());
    }
}

void MCMux::init() {
    try {
        m_mux = std::make_unique<Platform::Mp4Muxer>(m_path);
    } catch (Platform::Mp4Muxer::Failure const& e) {
        // Printed because the exception below carries only a fixed text for the failed step.
        std::printf("%s\n", e.what());
        switch (e.step) {
        case Platform::Mp4Muxer::Step::openFile:
            throw MainConceptException("failed to create fileBuffer");
        case Platform::Mp4Muxer::Step::createMux:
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
    } catch (Platform::Mp4MuxerError const& e) {
        std::printf("%s\n", e.what());
        throw MainConceptException("MCMux: Failed to add stream");
    }
}

void MCMux::finish() {
    if (!m_mux)
        return;
    try {
        m_mux->finish();
    } catch (Platform::Mp4MuxerError const& e) {
        // Unlike in init and addStream, the muxer's own text reaches the caller.
        throw MainConceptException(e.what());
    }
}

} // namespace VtRenderLib
