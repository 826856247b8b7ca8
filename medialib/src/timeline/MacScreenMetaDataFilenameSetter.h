// The standard side-file naming of a recording bundle: a side file is recognised by its leaf name
// ("cursorlocation.dat", ...). The recorder on Linux writes the same leaf names, so this setter
// serves unchanged here. Stateless; any thread.
#pragma once

#include "medialib/timeline/ScreenMetaDataFilenameSetter.h"

namespace VtMediaLib {

class MacScreenMetaDataFilenameSetter : public ScreenMetaDataFilenameSetter {
public:
    // A new setter, owned by the caller.
    static MacScreenMetaDataFilenameSetter* create();

    // The cursor opacity is read from the cursor data file beside the movie.
    void initScreenMetaData(ScreenMetaData* metaData) override;
    void setScreenMetaData(ScreenMetaData* metaData, std::string const& path) override;
};

} // namespace VtMediaLib
