// The project parser over a generated 50 MB document, against expat alone on the same bytes in the same
// run: once with states that skip every element (the parser's own cost: version scan, chunked reading,
// the state stack) and once with the attribute check of every element state (genMap against a required
// and an optional list). Each parser run reports "x_bare": its time over that of expat alone on the same
// bytes, both timed in every iteration. Beside them, a document with one attribute of 1 to 63 MiB.
#include "medialib/parser/Parser.h"
#include "medialib/parser/ParserState.h"
#include "medialib/parser/StartState.h"
#include "medialib/parser/states/NullState.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <expat.h>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

using namespace VtMediaLib;

namespace {

constexpr std::size_t kDocumentBytes = 50 * 1024 * 1024;

// Parameter lists as the model writes them: every element carries "id" and "name", most a value and an
// interpolater too.
std::string const& document() {
    static std::string const text = [] {
        std::string out = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\" name=\"project\">\n";
        unsigned id = 2;
        while (out.size() < kDocumentBytes) {
            out += " <Parameters id=\"" + std::to_string(id++) + "\" name=\"clip\">\n";
            for (int i = 0; i < 20; ++i)
                out += "  <InterpolatingParam id=\"" + std::to_string(id++) +
                       "\" interp=\"linr\" value=\"0.25\" name=\"opacity\"/>\n";
            out += " </Parameters>\n";
        }
        out += "</Project>\n";
        return out;
    }();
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

void BM_BareExpat(benchmark::State& state) {
    std::string const& text = document();
    for (auto _ : state)
        bareExpatParse(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

class SkippingStart : public StartState {
public:
    using StartState::StartState;
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        return std::make_unique<NullState>(parser());
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return nullptr; }
};

// An element state that checks its element's attributes as every reading state does.
class CheckingState : public ParserState {
public:
    using ParserState::ParserState;
    static char const* stateName() { return "Parameter"; }
    static char const* requiredAttributes() { return "id name"; }
    static char const* optionalAttributes() { return "value interp"; }
    std::unique_ptr<ParserState> startElement(char const*, char const** attributes) override {
        AttributeMap const map = genMap<CheckingState>(attributes);
        benchmark::DoNotOptimize(map);
        return std::make_unique<CheckingState>(parser());
    }
    void endElement(char const*) override {}
};

class CheckingStart : public StartState {
public:
    using StartState::StartState;
    // The root's own attributes are the project's.
    std::unique_ptr<ParserState> startElement(char const*, char const**) override {
        return std::make_unique<CheckingState>(parser());
    }
    void endElement(char const*) override {}
    std::shared_ptr<Project> project() override { return nullptr; }
};

// Each iteration parses the bytes with expat alone and then with the parser, so that both meet the same
// load of the machine; the reported time is the parser's.
template <class Start> void BM_Parser(benchmark::State& state) {
    std::string const& text = document();
    double bareSeconds = 0;
    double parserSeconds = 0;
    for (auto _ : state) {
        bareSeconds += timed([&] { bareExpatParse(text); });
        double const seconds = timed([&] {
            std::istringstream stream(text);
            Parser parser(nullptr, nullptr);
            parser.setStartState(std::make_shared<Start>(&parser));
            parser.parseProject(stream);
        });
        parserSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["x_bare"] = parserSeconds / bareSeconds;
}

// One element whose attribute holds range(0) MiB among short ones, read with the checking states: the
// time the read takes grows as the document does (budget 1 s at 16 MiB), where expat given the
// reader's blocks one by one goes over the unfinished tag again at each.
void BM_ParserLongAttribute(benchmark::State& state) {
    std::size_t const bytes = static_cast<std::size_t>(state.range(0)) * 1024 * 1024;
    std::string const text = "<Project editRate=\"30/1\" version=\"2.0\" id=\"1\" name=\"project\">\n"
                             " <InterpolatingParam id=\"2\" name=\"before\"/>\n"
                             " <InterpolatingParam id=\"3\" name=\"long\" value=\"" +
                             std::string(bytes, 'y') +
                             "\"/>\n"
                             " <InterpolatingParam id=\"4\" name=\"after\"/>\n</Project>\n";
    for (auto _ : state) {
        std::istringstream stream(text);
        Parser parser(nullptr, nullptr);
        parser.setStartState(std::make_shared<CheckingStart>(&parser));
        parser.parseProject(stream);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(BM_ParserLongAttribute)
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(63)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_BareExpat)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_TEMPLATE(BM_Parser, SkippingStart)
    ->Name("BM_ParserSkipping")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);
BENCHMARK_TEMPLATE(BM_Parser, CheckingStart)
    ->Name("BM_ParserAttributeCheck")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4.0);

BENCHMARK_MAIN();
