// Feeds arbitrary bytes as a whole project document to the extended reader (ZuParser::parseProject),
// or, when they hold a "ProjectAsset" element, as an asset document to AssetParser::parseAsset of a
// fresh project. The asset reader takes a "Project" root as it takes a "ProjectAsset" one, so giving it
// only the latter leaves none of its paths out, and each input builds one model instead of two. The
// seeds name media that the target makes when it starts (FuzzMedia.h), so runs get past the sources
// into the timeline and the action bins. A document may be refused only with the errors a document can
// cause: the model's exceptions, the action layer's, the failed conversions of boost and the expression
// language's refusal of an action's description (ZuDocumentRefusals.h); anything else, a crash, a leak
// or a sanitizer report is a finding.
#include "FuzzMedia.h"
#include "ZuDocumentRefusals.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "medialib/assets/Asset.h"
#include "medialib/parser/AssetParser.h"
#include "medialib/project/Project.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Each input builds a whole project model, thousands of allocations, and recording the call stack of
// each under the address checks took a quarter of the run's time: the runs keep none. A finding's input
// run again with ASAN_OPTIONS=malloc_context_size=30 shows where its memory was taken and given back.
extern "C" char const* __asan_default_options() {
    return "malloc_context_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const media = VtFuzzMedia::prepare();
    static VtFuzzMedia::TakeAsItIs changed;
    static VtFuzzMedia::LeaveOffline missing;
    std::string const text(reinterpret_cast<char const*>(data), size);
    if (text.find("<ProjectAsset") == std::string::npos) {
        std::istringstream in(text);
        ZuMediaLib::ZuParser parser(&missing, &changed);
        parser.setPathPrefix(media);
        VtFuzzZu::readDocument([&] { (void)parser.parseProject(in); });
        return 0;
    }
    {
        std::istringstream in(text);
        VtMediaLib::AssetParser parser(VtMediaLib::Project::create(30, 1), &missing, &changed);
        parser.setPathPrefix(media);
        VtFuzzZu::readDocument([&] { (void)parser.parseAsset(in); });
    }
    return 0;
}
