// The process-wide strategy that names the side files of a screen recording: it gives a new
// ScreenMetaData its initial file names and hands a side file to the stream it feeds. Stateless;
// one instance (ScreenMetaData::filenameSetter) serves every thread.
#pragma once

#include <string>

namespace VtMediaLib {

class ScreenMetaData;

class ScreenMetaDataFilenameSetter {
public:
    // A new standard setter (MacScreenMetaDataFilenameSetter), owned by the caller.
    static ScreenMetaDataFilenameSetter* create();

    virtual ~ScreenMetaDataFilenameSetter() = default;

    // Called once by every new metadata object, as the last step of its construction.
    virtual void initScreenMetaData(ScreenMetaData* metaData) = 0;
    // Gives `path` to the stream it belongs to; a path it does not recognise changes nothing.
    virtual void setScreenMetaData(ScreenMetaData* metaData, std::string const& path) = 0;
};

} // namespace VtMediaLib
