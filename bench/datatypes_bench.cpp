// Benchmarks of the model's value types. Each group lives in its own
// namespace below so that further groups can be added beside it.
#include "datatypes/SafeRational.h"

#include <benchmark/benchmark.h>
#include <boost/rational.hpp>

#include <array>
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

struct Operands {
    std::array<long long, kPairs> an, ad, bn, bd;
};

const Operands& operands()
{
    static const Operands table = [] {
        Operands o{};
        constexpr long long denominators[] = {1, 2, 3, 4, 25, 30, 600, 1001, 30000, 44100, 48000, 90000};
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        auto next = [&state] {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            return state >> 33;
        };
        for (std::size_t i = 0; i < kPairs; ++i) {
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

template <typename R>
R apply(const R& a, const R& b, Op op)
{
    switch (op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    }
    return a;
}

template <typename R>
void run(benchmark::State& state, Op op)
{
    const Operands& o = operands();
    std::array<R, kPairs> a, b;
    for (std::size_t i = 0; i < kPairs; ++i) {
        a[i] = R(o.an[i], o.ad[i]);
        b[i] = R(o.bn[i], o.bd[i]);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPairs; ++i) {
            R r = apply(a[i], b[i], op);
            benchmark::DoNotOptimize(r);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPairs);
}

void SafeRationalAdd(benchmark::State& s) { run<VtMediaLib::SafeRational>(s, Op::Add); }
void SafeRationalSub(benchmark::State& s) { run<VtMediaLib::SafeRational>(s, Op::Sub); }
void SafeRationalMul(benchmark::State& s) { run<VtMediaLib::SafeRational>(s, Op::Mul); }
void SafeRationalDiv(benchmark::State& s) { run<VtMediaLib::SafeRational>(s, Op::Div); }
void BoostRationalAdd(benchmark::State& s) { run<boost::rational<long long>>(s, Op::Add); }
void BoostRationalSub(benchmark::State& s) { run<boost::rational<long long>>(s, Op::Sub); }
void BoostRationalMul(benchmark::State& s) { run<boost::rational<long long>>(s, Op::Mul); }
void BoostRationalDiv(benchmark::State& s) { run<boost::rational<long long>>(s, Op::Div); }

BENCHMARK(SafeRationalAdd);
BENCHMARK(BoostRationalAdd);
BENCHMARK(SafeRationalSub);
BENCHMARK(BoostRationalSub);
BENCHMARK(SafeRationalMul);
BENCHMARK(BoostRationalMul);
BENCHMARK(SafeRationalDiv);
BENCHMARK(BoostRationalDiv);

} // namespace rational_bench

BENCHMARK_MAIN();
