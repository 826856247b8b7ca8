// Feeds arbitrary bytes as a whole project document to the extended reader (ZuParser::parseProject)
// and, as an asset document, to AssetParser::parseAsset of a fresh project. The seeds name media that
// the target makes when it starts (FuzzMedia.h), so runs get past the sources into the timeline and
// the action bins. Any exception is a refusal of the document; a crash, a leak or a sanitizer report
// is a finding.
#include "FuzzMedia.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "medialib/assets/Asset.h"
#include "medialib/parser/AssetParser.h"
#include "medialib/project/Project.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const media = VtFuzzMedia::prepare();
    static VtFuzzMedia::TakeAsItIs changed;
    static VtFuzzMedia::LeaveOffline missing;
    std::string const text(reinterpret_cast<char const*>(data), size);
    {
        std::istringstream in(text);
        ZuMediaLib::ZuParser parser(&missing, &changed);
        parser.setPathPrefix(media);
        try {
            (void)parser.parseProject(in);
        } catch (std::exception const&) {
            // A refused document.
        }
    }
    {
        std::istringstream in(text);
        VtMediaLib::AssetParser parser(VtMediaLib::Project::create(30, 1), &missing, &changed);
        parser.setPathPrefix(media);
        try {
            (void)parser.parseAsset(in);
        } catch (std::exception const&) {
            // A refused document.
        }
    }
    return 0;
}
