// Feeds a project document to ZuParser: a valid Project element holding one callout with a drawing
// (written by the model at start-up), followed by the fuzzed text as the action layer. Only the errors
// a document can cause are a refusal of it (ZuDocumentRefusals.h); any other exception, a crash, a
// leak report or a sanitizer finding is a finding.
// Built by a clang build tree (CC=clang CXX=clang++); run from a scratch folder:
//   mkdir -p /tmp/zucorpus && zuparser_fuzzer -max_total_time=120 /tmp/zucorpus
#include "ZuDocumentRefusals.h"
#include "actionlib/ZuProject.h"
#include "actionlib/parser/ZuParser.h"
#include "medialib/commands/AddMediaCmd.h"
#include "medialib/commands/NewVisualMixerCmd.h"
#include "medialib/commands/NewVisualTrackCmd.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/refcount_ptr.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/VisualTrack.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeFactory.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// The document of a project with one callout, up to where the action bins begin.
std::string projectPrefix() {
    using namespace VtMediaLib;
    std::shared_ptr<ZuMediaLib::ZuProject> const project = ZuMediaLib::ZuProject::create(30, 1);
    project->execute(NewVisualMixerCmd::create(640, 480));
    auto const track = NewVisualTrackCmd::create(-1);
    project->execute(track);
    std::weak_ptr<ThreadSafe const> const lock(project);
    std::shared_ptr<Callout> const callout(Callout::create(Range<long long>(0, 90), lock));
    callout->vectorNode()->setValue(
        refcount_ptr<VectorNode const>(VectorNodeFactory::createRect(lock, 10, 10, 40, 20, 2, 2, nullptr)));
    project->execute(AddMediaCmd::create(track->visualTrack(), callout, 0));
    std::ostringstream out;
    project->toXML(out);
    std::string const text = out.str();
    return text.substr(0, text.find(" <ActionBin "));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    static std::string const prefix = projectPrefix();
    std::string text = prefix;
    text.append(reinterpret_cast<char const*>(data), size);
    text.append("\n</ZuProject>\n");
    std::istringstream in(text);
    VtFuzzZu::readDocument([&] {
        ZuMediaLib::ZuParser parser(nullptr, nullptr);
        (void)parser.parseProject(in);
    });
    return 0;
}
