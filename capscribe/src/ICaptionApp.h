// What the caption library asks of the program that uses it while it reads or writes a file. The
// program implements it and passes it to its CapscribeFactory, which calls it on the caller's thread
// during readFile and writeFile.
#pragma once

#include "capscribe/CaptionTypes.h"

#include <string>
#include <vector>

namespace CapscribeNS {

class ICaptionApp {
public:
    virtual ~ICaptionApp() = default;
    // A file holds captions in several languages: the index of the one to read, or a negative number
    // to cancel the read. The flag is the library's to pass and the program's to leave alone.
    virtual int selectLanguage(std::vector<std::string> languages, bool& flag) = 0;
    // The style the file declares (the library's default where it declares none).
    virtual bool handleSpec(CAPTION_SPEC& spec) = 0;
    // Every caption of the chosen language, in time order. The integer is the count of languages the
    // file holds.
    virtual bool handleList(std::vector<CAPTION_POINT>& points, int languageCount) = 0;
    // Offered the path before a write: true when the program wrote the file itself.
    virtual bool handleWrite(std::string& path) = 0;
};

} // namespace CapscribeNS
