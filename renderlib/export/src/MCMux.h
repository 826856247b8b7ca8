// The MP4 multiplexer of the MP4 pipeline: an MP4 file at the given path into which the encoders'
// streams are interleaved as they produce (video first, then sound). The file is complete only after
// finish (or the destructor). One export thread.
#pragma once

#include <memory>
#include <string>

namespace VtRenderLib {

class ElementaryStream;

namespace platform {
class Mp4Muxer;
}

class MCMux {
public:
    explicit MCMux(std::string path);
    ~MCMux();
    MCMux(MCMux const&) = delete;
    MCMux& operator=(MCMux const&) = delete;

    // Throws MainConceptException "failed to create fileBuffer", "failed to create MP4 mux" or
    // "Failed to initialize MP4 mux".
    void init();
    // Throws MainConceptException "MCMux: Failed to add stream".
    void addStream(ElementaryStream* stream);
    // Writes the index and closes the file; a failed write throws MainConceptException with the
    // reason. The destructor finishes a file not finished yet, reporting a failure on stdout only.
    void finish();

    std::string const& path() const { return m_path; }

private:
    std::unique_ptr<platform::Mp4Muxer> m_mux;
    std::string m_path;
};

} // namespace VtRenderLib
