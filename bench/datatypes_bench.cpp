// Benchmarks of the model's value types. Each group lives in its own
// namespace below so that further groups can be added beside it.
#include "medialib/datatypes/SafeRational.h"

#include <array>
#include <benchmark/benchmark.h>
#include <boost/rational.hpp>
#include <cstddef>
#include <cstdint>

// --- SafeRational two-operand arithmetic against plain boost::rational ---
//
// The same operand pairs go through SafeRational's exact-or-approximate
// operators and through boost::rational<long long>'s plain ones. Operands are
// times and speeds as a project holds them: tick counts and frame-rate style
// fractions with denominators such as 1001, 30000 or 44100.
namespace rational_bench {

constexpr std::size_t kPairs = 256;

// Pair i is an[i]/ad[i] and bn[i]/bd[i]. They are kept as plain integers so that both rational
// types are built from identical numbers.
struct Operands {
    std::array<long long, kPairs> an, ad, bn, bd;
};

// Built on the first call and shared by all the runs. The generator starts from a fixed state, so
// the operands are the same for both types and from one run of the program to the next.
Operands const& operands() {
    static const Operands table = [] {
        Operands o{};
        constexpr long long denominators[] = {1, 2, 3, 4, 25, 30, 600, 1001, 30000, 44100, 48000, 90000};
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The low bits of a generator that wraps at 2^64 repeat with short periods, so the top
            // 31 bits are used. The result is also small enough to cast to long long without
            // turning negative.
            return state >> 33;
        };
        for (std::size_t i = 0; i < kPairs; ++i) {
            // Gives -1,000,000 to 999,999: a remainder of 0 becomes -1,000,000 and 1,999,999
            // becomes 999,999. Negative and zero left operands are thus possible, while the right
            // ones run from 1 to 1,000,000.
            o.an[i] = static_cast<long long>(next() % 2000000) - 1000000;
            o.ad[i] = denominators[next() % std::size(denominators)];
            o.bn[i] = static_cast<long long>(next() % 1000000) + 1; // never zero, so division is defined
            o.bd[i] = denominators[next() % std::size(denominators)];
        }
        return o;
    }();
    return table;
}

enum class Op { Add, Sub, Mul, Div };

// The operation is chosen at run time inside the timed loop. Both types go through the same
// switch, so its cost weighs on both sides of a comparison.
template <typename R> R apply(const R& a, const R& b, Op op) {
    switch (op) {
    case Op::Add:
        return a + b;
    case Op::Sub:
        return a - b;
    case Op::Mul:
        return a * b;
    case Op::Div:
        return a / b;
    }
    // Reached only if op holds none of the four enumerators; it gives the function a result on
    // that path too.
    return a;
}

template <typename R> void run(benchmark::State& state, Op op) {
    Operands const& o = operands();
    std::array<R, kPairs> a, b;
    for (std::size_t i = 0; i < kPairs; ++i) {
        // Construction stays outside the timed loop, so reducing the operands to lowest terms,
        // such as 500/1000 to 1/2 in boost::rational, is not measured. What is measured includes
        // any reduction of the result.
        a[i] = R(o.an[i], o.ad[i]);
        b[i] = R(o.bn[i], o.bd[i]);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            R r = apply(a[i], b[i], op);
            benchmark::DoNotOptimize(r);
        }
    }
    // One item is one arithmetic operation, 256 to an iteration.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}

void SafeRationalAdd(benchmark::State& s) {
    run<VtMediaLib::SafeRational>(s, Op::Add);
}
void SafeRationalSub(benchmark::State& s) {
    run<VtMediaLib::SafeRational>(s, Op::Sub);
}
void SafeRationalMul(benchmark::State& s) {
    run<VtMediaLib::SafeRational>(s, Op::Mul);
}
void SafeRationalDiv(benchmark::State& s) {
    run<VtMediaLib::SafeRational>(s, Op::Div);
}
void BoostRationalAdd(benchmark::State& s) {
    run<boost::rational<long long>>(s, Op::Add);
}
void BoostRationalSub(benchmark::State& s) {
    run<boost::rational<long long>>(s, Op::Sub);
}
void BoostRationalMul(benchmark::State& s) {
    run<boost::rational<long long>>(s, Op::Mul);
}
void BoostRationalDiv(benchmark::State& s) {
    run<boost::rational<long long>>(s, Op::Div);
}

// Registered in pairs, so that the two types stand next to each other in the report for the same
// operation.
BENCHMARK(SafeRationalAdd);
BENCHMARK(BoostRationalAdd);
BENCHMARK(SafeRationalSub);
BENCHMARK(BoostRationalSub);
BENCHMARK(SafeRationalMul);
BENCHMARK(BoostRationalMul);
BENCHMARK(SafeRationalDiv);
BENCHMARK(BoostRationalDiv);

} // namespace rational_bench

// ---------------------------------------------------------------------------
// Project XML writing: a model-like tree written through XMLable/XMLOptions
// against the same bytes written straight to a std::ostringstream.
// ---------------------------------------------------------------------------

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/datatypes/XMLRepresentation.h"
#include "medialib/datatypes/XMLable.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace VtMediaLib;

// Supplies the lock owner that the tree's attributes are constructed with. The mutex is mutable
// because mutex() is const yet hands out a non-const reference.
class BenchLockOwner : public ThreadSafe {
public:
    ReadWriteMutex& mutex() const override { return m_mutex; }

private:
    mutable ReadWriteMutex m_mutex;
};

// A clip-, track- or timeline-like element: a few numeric and text items,
// named attributes and child elements.
class BenchElement : public XMLable {
public:
    BenchElement(std::string name, double position, int index, std::string label)
        : m_name(std::move(name)), m_position(position), m_index(index), m_label(std::move(label)) {}

    void xmlName(XMLOptions& o) const override { o << m_name; }
    // Writes no space before the first item or after the last. writeElementDirect repeats these
    // items in the same order, so a change here must be made there as well or the comparison of
    // the two outputs fails.
    void xmlAttributes(XMLOptions& o) const override {
        o << "start=\"" << xml_representation(m_position) << "\" index=\"" << xml_representation(m_index)
          << "\" label=\"" << xml_representation(m_label) << '"';
    }
    // Attributes go out before children. Since ids follow the order of writing, swapping the two
    // loops would change the numbering as well as the layout.
    void xmlBody(XMLOptions& o, int indent) const override {
        for (auto const& [role, attribute] : m_attributes)
            attribute->toXML(o, indent, role);
        for (auto const& child : m_children)
            child->toXML(o, indent, std::string());
    }

    // The first of the pair is ready-made XML text such as name="ident", passed on as the role and
    // written as it stands, so it must already be well-formed.
    std::vector<std::pair<std::string, std::shared_ptr<XMLable>>> m_attributes;
    std::vector<std::unique_ptr<BenchElement>> m_children;

    std::string m_name;
    double m_position;
    int m_index;
    std::string m_label;
};

// The owner is declared before the root, so the elements and their attributes are destroyed before
// the tree lets go of its lock owner.
struct BenchTree {
    std::shared_ptr<BenchLockOwner> owner = std::make_shared<BenchLockOwner>();
    std::unique_ptr<BenchElement> root;
    std::size_t elements = 0;
};

// 8 tracks x 250 clips; each clip has 4 attributes and 2 keyframe-like children.
BenchTree const& benchTree() {
    static BenchTree const tree = [] {
        BenchTree t;
        // The ampersand, quotes and angle brackets are characters with a meaning in XML, so the
        // text conversion has escaping to do and is not measured on plain letters alone.
        t.root = std::make_unique<BenchElement>("Timeline", 0.0, 0, "Main & \"final\" <cut>");
        ++t.elements;
        for (int track = 0; track < 8; ++track) {
            auto trackElement =
                std::make_unique<BenchElement>("Track", 0.0, track, "Track " + std::to_string(track));
            ++t.elements;
            for (int clip = 0; clip < 250; ++clip) {
                // Clips start a thirtieth of a second apart. Most of these values, such as 1/30 =
                // 0.0333..., have no short decimal form, which makes the number formatting do real
                // work.
                double const start = clip * 1.0 / 30.0;
                auto clipElement = std::make_unique<BenchElement>(
                    "VMFile", start, clip, "Clip " + std::to_string(clip) + " \"take\" & <b-roll>\n");
                clipElement->m_attributes.emplace_back(
                    "name=\"ident\"",
                    std::make_shared<Attribute<std::string>>("clip-" + std::to_string(clip), t.owner));
                clipElement->m_attributes.emplace_back(
                    "name=\"opacity\"", std::make_shared<Attribute<float>>(0.1f * (clip % 10), t.owner));
                clipElement->m_attributes.emplace_back(
                    "name=\"volume\"", std::make_shared<Attribute<double>>(start / 7.0, t.owner));
                clipElement->m_attributes.emplace_back(
                    "name=\"enabled\"", std::make_shared<Attribute<bool>>(clip % 2 == 0, t.owner));
                // These two have neither attributes nor children, so they exercise the short form
                // of an element, closed in its opening tag.
                for (int k = 0; k < 2; ++k)
                    clipElement->m_children.push_back(
                        std::make_unique<BenchElement>("Keyframe", start + k * 0.5, k, std::string()));
                // The clip itself, its 4 attributes and its 2 keyframes. With the timeline and 8
                // tracks that makes 1 + 8 + 8 x 250 x 7 = 14,009 elements. The sum is written by
                // hand and must follow any change to what a clip holds.
                t.elements += 1 + 4 + 2;
                trackElement->m_children.push_back(std::move(clipElement));
            }
            t.root->m_children.push_back(std::move(trackElement));
        }
        return t;
    }();
    return tree;
}

// The writer's output, made once and kept. It is the text the hand-written version must match, the
// source for the two straight copies and the byte count behind the throughput of all four XML
// benchmarks.
std::string const& benchDocument() {
    static std::string const document = [] {
        std::ostringstream out;
        benchTree().root->toXML(out);
        return out.str();
    }();
    return document;
}

// The same document cut at its line ends, as the writer produces it piece by piece.
std::vector<std::string> const& benchDocumentLines() {
    static std::vector<std::string> const lines = [] {
        std::vector<std::string> result;
        std::string const& doc = benchDocument();
        std::size_t begin = 0;
        while (begin < doc.size()) {
            std::size_t end = doc.find('\n', begin);
            // The newline stays with its line, and a last piece without one runs to the end of the
            // text. For "a\nbc" the cuts fall at 2 and 4, giving "a\n" and "bc", so the pieces
            // joined together are again the whole document.
            end = end == std::string::npos ? doc.size() : end + 1;
            result.push_back(doc.substr(begin, end - begin));
            begin = end;
        }
        return result;
    }();
    return lines;
}

void BM_XMLWriterModelTree(benchmark::State& state) {
    // Fetched before the loop, so building the tree is not timed.
    BenchTree const& tree = benchTree();
    for (auto _ : state) {
        // A new stream per iteration starts empty and has to grow its buffer again. The other XML
        // benchmarks do the same, so that cost is common to all of them.
        std::ostringstream out;
        XMLOptions options(out);
        tree.root->toXML(options, 0, std::string());
        benchmark::DoNotOptimize(out.tellp());
    }
    // If this is the first use of the document, it is built here, after the timed loop has ended.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * benchDocument().size()));
    state.counters["elements"] = static_cast<double>(tree.elements);
}
BENCHMARK(BM_XMLWriterModelTree)->Unit(benchmark::kMicrosecond);

// The same document produced by hand-written code: the same value texts
// (xml_representation), but numbers counted inline, no number map, no stream
// positions and no virtual calls. Shows what the element frame itself costs.
void writeAttributeDirect(std::ostream& out, XMLable const& attribute, int indent, std::string const& role,
                          unsigned& next) {
    // The id is taken and the counter advanced in one step, so attributes and elements share a
    // single sequence in the order they are written.
    out << std::string(static_cast<std::size_t>(indent), ' ') << "<Attribute id=\"" << next++ << "\" ";
    // Tries the four value types that benchTree() uses; an attribute of another type would need a
    // branch of its own here. Only the string goes through xml_representation, as text may need
    // escaping.
    if (auto const* s = dynamic_cast<Attribute<std::string> const*>(&attribute))
        out << "value=\"" << xml_representation(s->stringValue()) << '"';
    else if (auto const* f = dynamic_cast<Attribute<float> const*>(&attribute))
        out << "value=\"" << f->stringValue() << '"';
    else if (auto const* d = dynamic_cast<Attribute<double> const*>(&attribute))
        out << "value=\"" << d->stringValue() << '"';
    else if (auto const* b = dynamic_cast<Attribute<bool> const*>(&attribute))
        out << "value=\"" << b->stringValue() << '"';
    // The role follows the value. The first clip's first attribute, coming after the timeline (1),
    // track (2) and clip (3), reads <Attribute id="4" value="clip-0" name="ident"/>.
    out << ' ' << role << "/>\n";
}

// Recurses depth first, with the counter passed by reference so that numbering continues across
// siblings. In the first track the first clip is 3, its attributes are 4 to 7 and its keyframes 8
// and 9, so the second clip gets 10.
void writeElementDirect(std::ostream& out, BenchElement const& element, int indent, unsigned& next) {
    std::string const pad(static_cast<std::size_t>(indent), ' ');
    std::string const& name = element.m_name;
    out << pad << '<' << name << " id=\"" << next++ << "\" ";
    out << "start=\"" << xml_representation(element.m_position) << "\" index=\""
        << xml_representation(element.m_index) << "\" label=\"" << xml_representation(element.m_label)
        << "\" ";
    // An element without content ends here, with no body and no closing tag; a Keyframe takes this
    // path.
    if (element.m_attributes.empty() && element.m_children.empty()) {
        out << "/>\n";
        return;
    }
    out << ">\n";
    for (auto const& [role, attribute] : element.m_attributes)
        writeAttributeDirect(out, *attribute, indent + 1, role, next);
    for (auto const& child : element.m_children)
        writeElementDirect(out, *child, indent + 1, next);
    out << pad << "</" << name << ">\n";
}

void BM_XMLHandWrittenSameBytes(benchmark::State& state) {
    BenchTree const& tree = benchTree();
    {
        std::ostringstream check;
        // Numbering begins at 1 for a whole document, here and again in every timed iteration;
        // carrying the counter on would change the ids and in time their length.
        unsigned next = 1;
        writeElementDirect(check, *tree.root, 0, next);
        // The comparison with the writer means something only while both produce the same bytes,
        // so a mismatch skips the benchmark before its loop starts. The check itself is not timed.
        if (check.str() != benchDocument()) {
            state.SkipWithError("hand-written output differs from the writer's");
            return;
        }
    }
    for (auto _ : state) {
        std::ostringstream out;
        unsigned next = 1;
        writeElementDirect(out, *tree.root, 0, next);
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * benchDocument().size()));
}
BENCHMARK(BM_XMLHandWrittenSameBytes)->Unit(benchmark::kMicrosecond);

// Leaves out all formatting, numbering and tree walking: what remains is the cost of passing the
// finished text to the stream in line-sized pieces.
void BM_XMLSameBytesStraightLineByLine(benchmark::State& state) {
    auto const& lines = benchDocumentLines();
    for (auto _ : state) {
        std::ostringstream out;
        for (std::string const& line : lines)
            out << line;
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * benchDocument().size()));
}
BENCHMARK(BM_XMLSameBytesStraightLineByLine)->Unit(benchmark::kMicrosecond);

// The lower bound for the group: a single insertion of the finished text. The distance to the
// line-by-line figure is the price of many small writes.
void BM_XMLSameBytesStraightOneWrite(benchmark::State& state) {
    std::string const& doc = benchDocument();
    for (auto _ : state) {
        std::ostringstream out;
        out << doc;
        benchmark::DoNotOptimize(out.tellp());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_XMLSameBytesStraightOneWrite)->Unit(benchmark::kMicrosecond);

} // namespace

// Stands outside the namespaces because it defines main. The BENCHMARK lines register during
// static initialisation, so this one main runs the rational and the XML groups together.
BENCHMARK_MAIN();
