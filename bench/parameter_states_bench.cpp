// Reading one interpolating parameter of 1,000, 10,000 and 100,000 keyframes, each with its own
// interpolator code, through the parameters state, the parameter's link and the keyframe states into
// a real project, against expat alone on the same document in the same iterations. Each run reports
// "x_bare", its time over that of expat alone; the figure should stay about level as the count grows.
#include "medialib/parser/Parser.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/ParameterStateInstances.h"
#include "medialib/parser/states/ParametersState.h"
#include "medialib/project/Project.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace VtMediaLib;

namespace {

// One parameter as the model writes it: value keyframes a tick apart with lead-ins and codes.
std::string const& document(int keyframes) {
    static std::map<int, std::string> texts;
    std::string& text = texts[keyframes];
    if (text.empty()) {
        char const* const codes[] = {"linr", "esIn", "esOt", "leadin-eios"};
        text = "<Project version=\"2.0\">\n <InterpolatingParam id=\"7\" name=\"opacity\">\n  <Keyframes>\n";
        for (int i = 0; i < keyframes; ++i)
            text += "   <Keyframe time=\"" + std::to_string(i * 2) + "/1\" value=\"" +
                    std::to_string(i % 100) + ".25\" leadInLength=\"1/1\" interpolater=\"" + codes[i % 4] +
                    "\"/>\n";
        text += "  </Keyframes>\n </InterpolatingParam>\n</Project>\n";
    }
    return text;
}

void XMLCALL ignoreStart(void*, XML_Char const*, XML_Char const**) {}
void XMLCALL ignoreEnd(void*, XML_Char const*) {}

// expat alone: the same 1024-byte chunks from a stream, handlers that do nothing.
void bareExpatParse(std::string const& text) {
    std::istringstream stream(text);
    XML_Parser expat = XML_ParserCreate("UTF-8");
    XML_SetElementHandler(expat, ignoreStart, ignoreEnd);
    for (bool atEnd = false; !atEnd;) {
        void* buffer = XML_GetBuffer(expat, 1024);
        stream.read(static_cast<char*>(buffer), 1024);
        atEnd = stream.eof();
        if (XML_ParseBuffer(expat, static_cast<int>(stream.gcount()), atEnd) == XML_STATUS_ERROR)
            throw std::runtime_error(XML_ErrorString(XML_GetErrorCode(expat)));
    }
    XML_ParserFree(expat);
}

template <class Run> double timed(Run const& run) {
    auto const begin = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// Answers the root with the parameters state of one opacity parameter.
class OpacityStart : public StartState {
public:
    OpacityStart(Parser* parser, std::shared_ptr<Project> project,
                 std::shared_ptr<InterpolatingParam<double>> opacity)
        : StartState(parser), m_project(std::move(project)), m_opacity(std::move(opacity)) {}
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        auto state = std::make_unique<GenericParametersState>(parser(), "Clip");
        state->pushFront(std::make_unique<parser::InterpolatingParamHandler<InterpolatingParam<double>>>(
            "opacity", m_opacity, nullptr, m_project, parser()));
        return state;
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return m_project; }

private:
    std::shared_ptr<Project> m_project;
    std::shared_ptr<InterpolatingParam<double>> m_opacity;
};

void BM_ReadKeyframes(benchmark::State& state) {
    int const keyframes = static_cast<int>(state.range(0));
    std::string const& text = document(keyframes);
    double bareSeconds = 0;
    double parserSeconds = 0;
    for (auto _ : state) {
        bareSeconds += timed([&] { bareExpatParse(text); });
        // A fresh project and parameter each time, so that no history or earlier keyframes carry over.
        auto const project = Project::create(30, 1);
        auto const opacity = std::make_shared<InterpolatingParam<double>>(
            std::weak_ptr<ThreadSafe const>(project), "opacity", nullptr);
        double const seconds = timed([&] {
            std::istringstream stream(text);
            Parser parser(nullptr, nullptr);
            parser.setStartState(std::make_shared<OpacityStart>(&parser, project, opacity));
            parser.parseProject(stream);
        });
        if (opacity->numKeyFrames() != keyframes)
            state.SkipWithError("keyframes missing");
        parserSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * keyframes);
    state.counters["x_bare"] = parserSeconds / bareSeconds;
}

} // namespace

BENCHMARK(BM_ReadKeyframes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
