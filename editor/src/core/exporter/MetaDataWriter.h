// Writes the metadata of a produced video: the XMP file with its table of contents (markers, with
// thumbnails when a thumbnail handler is given), captions and slide words, and caption files of the
// visible captions. Made by an exporter for one export, on its stack; main thread.
#pragma once

#include <memory>
#include <string>

namespace ZuMediaLib {
class ZuProject;
}

namespace VtEditor {

class RTFHandler;
class ThumbnailHandler;

class MetaDataWriter {
public:
    // The handlers may be null and are not owned; withTableOfContents makes the markers the table
    // of contents.
    MetaDataWriter(std::shared_ptr<ZuMediaLib::ZuProject const> project, RTFHandler* rtfHandler,
                   ThumbnailHandler* thumbnailHandler, bool withTableOfContents);

    // thumbnailName is how the metadata names the thumbnail file (empty: no thumbnails); the caller
    // has set the handler's file. False when nothing was written.
    bool writeXMP(std::string const& mediaName, std::string const& metadataPath,
                  std::string const& thumbnailName, bool requireContent);
    // The caption format follows the path's extension (SRT, SAMI).
    bool writeSRT(std::string const& path);

private:
    std::shared_ptr<ZuMediaLib::ZuProject const> m_project;
    RTFHandler* m_rtfHandler;
    ThumbnailHandler* m_thumbnailHandler;
    bool m_withTableOfContents;
};

} // namespace VtEditor
