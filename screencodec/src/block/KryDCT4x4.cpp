#include "screencodec/block/KryDCT4x4.h"

#include "screencodec/block/ProcessorFeatures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace VtScreenCodec {

const uint8_t kZigZagU[16] = {0, 1, 0, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 3, 2, 3};
const uint8_t kZigZagV[16] = {0, 0, 1, 2, 1, 0, 0, 1, 2, 3, 3, 2, 1, 2, 3, 3};
const uint8_t kZigZagFromPosition[16] = {0, 2, 3, 9, 1, 4, 8, 10, 5, 7, 11, 14, 6, 12, 13, 15};

namespace {

constexpr int kT[4][4] = {{1, 1, 1, 1}, {5, 2, -2, -5}, {1, -1, -1, 1}, {2, -5, 5, -2}};
constexpr int kW[4][4] = {{5, 5, 5, 5}, {5, 2, -2, -5}, {5, -5, -5, 5}, {2, -5, 5, -2}};

inline int32_t classMultiplier(int u, int v, int32_t aa, int32_t ab, int32_t bb) {
    bool const uOdd = u & 1, vOdd = v & 1;
    if (!uOdd && !vOdd)
        return aa;
    if (uOdd && vOdd)
        return bb;
    return ab;
}

__m128i lanes(int a, int b, int c, int d) {
    return _mm_setr_epi16(static_cast<short>(a), static_cast<short>(b), static_cast<short>(c),
                          static_cast<short>(d), static_cast<short>(a), static_cast<short>(b),
                          static_cast<short>(c), static_cast<short>(d));
}

} // namespace

KryDCT4x4Settings* createKryDCT4x4Settings(int32_t q) {
    if (q < 1)
        return nullptr;
    void* raw = std::malloc(sizeof(KryDCT4x4Settings) + 16);
    if (!raw)
        return nullptr;
    auto aligned = (reinterpret_cast<uintptr_t>(raw) + 15) & ~uintptr_t(15);
    auto* s = new (reinterpret_cast<void*>(aligned)) KryDCT4x4Settings();
    s->allocation = raw;

    double const c = 0.13130643285972254;
    double const S = (0.5 / q) * 65536.0;
    int const e0 = static_cast<int>(std::floor(0.5 * (0.5 * S) + 0.5)) / 2;
    int const e1 = static_cast<int>(std::floor((0.5 * S) * c + 0.5)) / 2;
    int const e2 = static_cast<int>(std::floor(S * c * c + 0.5)) / 2;
    double const u = 0.5 * (2.0 * q) / 5.0;
    int const d0 = static_cast<int>(std::floor(0.5 * u / 5.0 * 256.0 * 128.0 * 0.5 + 0.5));
    int const d1 = static_cast<int>(std::floor(u * c * 256.0 * 128.0 * 0.5 + 0.5));
    int const d2 = static_cast<int>(std::floor(2.0 * q * c * c * 256.0 * 128.0 * 0.5 + 0.5));

    s->QAA = 4 * e0;
    s->QAB = 4 * e1;
    s->QBB = 4 * e2;
    s->DAA = 4 * d0;
    s->DAB = 4 * d1;
    s->DBB = 4 * d2;
    s->q = q;
    if (has_sse2()) {
        s->e0e0e1e1 = lanes(e0, e0, e1, e1);
        s->e1e1e2e2 = lanes(e1, e1, e2, e2);
        s->d0d1d0d1 = lanes(d0, d1, d0, d1);
        s->d1d2d1d2 = lanes(d1, d2, d1, d2);
        s->q4e0e1 = lanes(4 * e0, 4 * e1, 4 * e0, 4 * e1);
        s->q4e1e2 = lanes(4 * e1, 4 * e2, 4 * e1, 4 * e2);
        s->q4d0d1 = lanes(4 * d0, 4 * d1, 4 * d0, 4 * d1);
        s->q4d1d2 = lanes(4 * d1, 4 * d2, 4 * d1, 4 * d2);
    }
    return s;
}

void deleteKryDCT4x4Settings(KryDCT4x4Settings* settings) {
    if (settings)
        std::free(settings->allocation);
}

void dct_8s_32s_C(uint8_t const* rows, int32_t out[16], KryDCT4x4Settings const* settings) {
    // Vertical pass, then horizontal: exact integers, |Y| <= 24990.
    int a[4][4]; // a[v][x]
    for (int v = 0; v < 4; ++v)
        for (int x = 0; x < 4; ++x) {
            int sum = 0;
            for (int r = 0; r < 4; ++r)
                sum += kT[v][r] * rows[16 * r + x];
            a[v][x] = sum;
        }
    for (int v = 0; v < 4; ++v)
        for (int u = 0; u < 4; ++u) {
            int y = 0;
            for (int x = 0; x < 4; ++x)
                y += a[v][x] * kT[u][x];
            const int32_t q = classMultiplier(u, v, settings->QAA, settings->QAB, settings->QBB);
            out[4 * u + v] = (y * q + 65536) >> 17;
        }
}

void dct_4x_8s_16s_spotlevel_C(uint8_t const* band, int32_t counts[4], int8_t* positions[4],
                               uint8_t* levels[4], int8_t dcs[4], KryDCT4x4Settings const* settings) {
    for (int i = 0; i < 4; ++i) {
        int32_t coef[16];
        dct_8s_32s_C(band + 4 * i, coef, settings);
        dcs[i] = static_cast<int8_t>(static_cast<uint8_t>(coef[0]));
        positions[i][-1] = -1;
        int n = 0;
        for (int k = 1; k < 16; ++k) {
            const int32_t level = coef[4 * kZigZagU[k] + kZigZagV[k]];
            if (level != 0) {
                positions[i][n] = static_cast<int8_t>(k - 1);
                levels[i][n] = static_cast<uint8_t>(level);
                ++n;
            }
        }
        counts[i] = n;
    }
}

void idct_32s_8s_C(uint8_t* rows, const int32_t levels[16], KryDCT4x4Settings const* settings) {
    int Z[4][4]; // Z[v][u]
    for (int u = 0; u < 4; ++u)
        for (int v = 0; v < 4; ++v) {
            const int32_t d = classMultiplier(u, v, settings->DAA, settings->DAB, settings->DBB);
            Z[v][u] = ((levels[4 * u + v] * 128) * d + 65536) >> 17;
        }
    int F[4][4]; // F[v][x]
    for (int v = 0; v < 4; ++v)
        for (int x = 0; x < 4; ++x) {
            int sum = 0;
            for (int u = 0; u < 4; ++u)
                sum += kW[u][x] * Z[v][u];
            F[v][x] = sum;
        }
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x < 4; ++x) {
            int P = 0;
            for (int v = 0; v < 4; ++v)
                P += kW[v][r] * F[v][x];
            int pixel = std::clamp((P + 32) >> 6, 0, 255);
            rows[16 * r + x] = static_cast<uint8_t>(std::clamp(pixel, 16, 239));
        }
}

void idct_4x_16s_8s_zig_C(uint8_t* band, const int8_t coefficients[4][16],
                          KryDCT4x4Settings const* settings) {
    for (int i = 0; i < 4; ++i) {
        int32_t levels[16];
        for (int k = 0; k < 16; ++k)
            levels[4 * kZigZagU[k] + kZigZagV[k]] =
                k == 0 ? static_cast<uint8_t>(coefficients[i][0] + 128) : coefficients[i][k];
        idct_32s_8s_C(band + 4 * i, levels, settings);
    }
}

} // namespace VtScreenCodec
