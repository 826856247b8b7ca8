// Feeds arbitrary bytes to Parser::parseProject as a project document, and those without a project
// element to VectorNodeParser as a stand-alone drawing. The media the seeds name are made when the target
// starts (FuzzMedia.h). A parse may fail only with the errors a document can cause (readDocument there):
// the model's exceptions (ParserException, IOException, ...), the failed conversions of boost and the
// states' own refusals with a std::runtime_error; anything else, and every memory error, is a finding.
#include "FuzzMedia.h"
#include "medialib/parser/Parser.h"
#include "medialib/parser/VectorNodeParser.h"
#include "medialib/project/Project.h"
#include "medialib/vector/VectorNode.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

using namespace VtMediaLib;

// Each input builds a whole project model, thousands of allocations, and recording the call stack of
// each under the address checks took a quarter of the run's time: the runs keep none. A finding's input
// run again with ASAN_OPTIONS=malloc_context_size=30 shows where its memory was taken and given back.
extern "C" char const* __asan_default_options() {
    return "malloc_context_size=0";
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
    static std::string const media = VtFuzzMedia::prepare();
    static VtFuzzMedia::TakeAsItIs changed;
    static VtFuzzMedia::LeaveOffline missing;
    std::string const text(reinterpret_cast<char const*>(data), size);
    std::istringstream stream(text);
    Parser parser(&missing, &changed);
    parser.setPathPrefix(media);
    VtFuzzMedia::readDocument([&] { parser.parseProject(stream); });
    // A drawing is a document of its own kind: only inputs that are not project documents go to its
    // reader, which would otherwise read every project document through before refusing it.
    if (text.find("<Project") != std::string::npos)
        return 0;
    std::istringstream drawing(text);
    // The drawing only takes the project's lock: one project serves every input, and making one for
    // each cost more than most parses.
    static auto const owner = Project::create(30, 1);
    VtFuzzMedia::readDocument(
        [&] { VectorNodeParser::create()->parse(drawing, std::weak_ptr<ThreadSafe const>(owner)); });
    return 0;
}
