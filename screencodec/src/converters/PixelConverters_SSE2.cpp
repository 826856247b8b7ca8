/*
 * Converts 16x8 pixel blocks to and from planar YUV with SSE2, one row of 16 pixels per step.
 * Encoders bring each pixel format to six vectors of signed 16-bit lanes and hand them to
 * RR_GG_BB_to_Y_U_V_SSE2, then store one row in each plane. Decoders load a row from each plane,
 * run Y_U_V_to_R_G_B_SSE2 and interleave the resulting bytes in the order of the target format.
 * Both kernels read a constant table that is filled during static initialization, so conversions
 * must not run before this unit's initializers have finished.
 */
#include "screencodec/converters/ConverterKernels.h"
#include "screencodec/converters/PixelConverters.h"

#include <cstring>

namespace VtScreenCodec {

namespace {

__m128i bytesOf(const uint8_t (&b)[16]) {
    return _mm_loadu_si128(reinterpret_cast<__m128i const*>(b));
}

ConverterConstants makeConstants() {
    ConverterConstants c;
    c.neg128 = _mm_set1_epi8(static_cast<char>(0x80));
    c.neg128_16 = _mm_set1_epi16(-128);
    c.alpha = _mm_set1_epi8(static_cast<char>(0xFF));
    // The shifts are scaled by 128 because they are added before component's final shift by 7:
    // 16192 is 126.5 * 128 and 16448 is 128.5 * 128. The extra half offsets the rounding down of
    // that shift. Y needs 126 where U and V need 128 because its offset also makes up for the 128
    // taken from every input.
    c.yshift = _mm_set1_epi16(16192);
    c.ushift = _mm_set1_epi16(16448);
    c.vshift = _mm_set1_epi16(16448);
    c.zero = _mm_setzero_si128();
    // In a byte shuffle an index with its top bit set yields zero. The three masks of one colour
    // fill separate positions, so their shuffled results can be joined with OR.
    constexpr uint8_t Z = 0x80;
    const uint8_t rm0[16] = {0, 3, 6, 9, 12, 15, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z};
    const uint8_t rm1[16] = {Z, Z, Z, Z, Z, Z, 2, 5, 8, 11, 14, Z, Z, Z, Z, Z};
    const uint8_t rm2[16] = {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 1, 4, 7, 10, 13};
    const uint8_t gm0[16] = {1, 4, 7, 10, 13, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z};
    const uint8_t gm1[16] = {Z, Z, Z, Z, Z, 0, 3, 6, 9, 12, 15, Z, Z, Z, Z, Z};
    const uint8_t gm2[16] = {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 2, 5, 8, 11, 14};
    const uint8_t bm0[16] = {2, 5, 8, 11, 14, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, Z};
    const uint8_t bm1[16] = {Z, Z, Z, Z, Z, 1, 4, 7, 10, 13, Z, Z, Z, Z, Z, Z};
    const uint8_t bm2[16] = {Z, Z, Z, Z, Z, Z, Z, Z, Z, Z, 0, 3, 6, 9, 12, 15};
    c.RM0 = bytesOf(rm0), c.RM1 = bytesOf(rm1), c.RM2 = bytesOf(rm2);
    c.GM0 = bytesOf(gm0), c.GM1 = bytesOf(gm1), c.GM2 = bytesOf(gm2);
    c.BM0 = bytesOf(bm0), c.BM1 = bytesOf(bm1), c.BM2 = bytesOf(bm2);
    // Weights are in units of 1/32768: the high-half multiply of a 256-scaled lane divides by 256
    // and component's shift by 128 more. The U weights add up to zero, and so do the V weights, so
    // greys come out at or next to 128; a change to one weight has to be balanced in the others.
    c.cYR = _mm_set1_epi16(8416), c.cYG = _mm_set1_epi16(16520), c.cYB = _mm_set1_epi16(3208);
    c.cUR = _mm_set1_epi16(-4856), c.cUG = _mm_set1_epi16(-9536), c.cUB = _mm_set1_epi16(14392);
    c.cVR = _mm_set1_epi16(14392), c.cVG = _mm_set1_epi16(-12052), c.cVB = _mm_set1_epi16(-2340);
    // Decoder factors are in units of 1/4096, the same numbers yuvToRGB uses; the two sets must
    // change together to keep their results equal.
    c.cL = _mm_set1_epi16(4769), c.cRV = _mm_set1_epi16(6537), c.cGU = _mm_set1_epi16(-1605);
    c.cGV = _mm_set1_epi16(-3330), c.cBU = _mm_set1_epi16(8263);
    c.four = _mm_set1_epi16(4);
    c.sixteen = _mm_set1_epi8(16);
    return c;
}

// Must stay a namespace-scope object: the kernels here use it directly and g_converterConstants
// refers to it.
const ConverterConstants g_constants = makeConstants();

// Each product is rounded down to a multiple of 1/128 before the sum, so the order of multiply and
// add affects the low bits. White has lanes of 127 * 256; its Y products are 4175, 8195 and 1591,
// and with 16192 the sum is 30153, which shifts to 235. Black gives 2120, which shifts to 16.
// These sums stay inside a signed word, so plain wrapping adds are enough.
inline __m128i component(__m128i const& r, __m128i const& g, __m128i const& b, __m128i const& cr,
                         __m128i const& cg, __m128i const& cb, __m128i const& shift) {
    __m128i sum = _mm_add_epi16(_mm_mulhi_epi16(r, cr), _mm_mulhi_epi16(g, cg));
    sum = _mm_add_epi16(sum, _mm_mulhi_epi16(b, cb));
    return _mm_srai_epi16(_mm_add_epi16(sum, shift), 7);
}

// Four 4-byte pixels (already biased by neg128) of two vectors -> lanes of
// their first, second and third bytes.
inline void fourByteLanes(__m128i p0, __m128i p1, __m128i& first, __m128i& second, __m128i& third) {
    // SSE2 packs 32-bit values to words with signed saturation. Shifting left and then
    // arithmetically right sign-extends the low word of each pixel, so the pack passes its bits
    // unchanged; a zero-extended word above 0x7FFF would be clamped.
    const __m128i low = _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(p0, 16), 16),
                                        _mm_srai_epi32(_mm_slli_epi32(p1, 16), 16));
    const __m128i high = _mm_packs_epi32(_mm_srai_epi32(p0, 16), _mm_srai_epi32(p1, 16));
    // Leaves the first byte alone in the top half of the lane, which multiplies the signed value
    // by 256.
    first = _mm_slli_epi16(low, 8);
    second = _mm_and_si128(low, _mm_set1_epi16(static_cast<short>(0xFF00)));
    // The shift also pushes out the fourth byte, so alpha or filler never reaches the arithmetic.
    third = _mm_slli_epi16(high, 8);
}

// Uses aligned stores: the planes must start on 16-byte boundaries, and steps of 16 bytes keep
// every row aligned.
inline void store3(YUVBlock16x8& block, int row, __m128i y, __m128i u, __m128i v) {
    _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(0) + 16 * row), y);
    _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(1) + 16 * row), u);
    _mm_store_si128(reinterpret_cast<__m128i*>(block.plane(2) + 16 * row), v);
}

// With kAligned set, p must be a multiple of 16, or the load may fault.
template <bool kAligned> inline __m128i load(uint8_t const* p) {
    if constexpr (kAligned)
        return _mm_load_si128(reinterpret_cast<__m128i const*>(p));
    else
        return _mm_loadu_si128(reinterpret_cast<__m128i const*>(p));
}

// kRedFirst tells whether red or blue is the first byte of a pixel. Green is in the middle either
// way, so the two layouts differ just in which outer lanes are passed as red.
template <bool kRedFirst, bool kAligned>
inline void fourByteToYUV(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    ConverterConstants const& c = g_constants;
    for (int row = 0; row < 8; ++row) {
        uint8_t const* p = src + std::ptrdiff_t(row) * rowBytes;
        __m128i f[2], s[2], t[2];
        for (int half = 0; half < 2; ++half) {
            // Adding 0x80 to a byte with wraparound gives x - 128 as a signed byte: 255 becomes
            // 127 and 0 becomes -128.
            const __m128i a = _mm_add_epi8(load<kAligned>(p + 32 * half), c.neg128);
            const __m128i b = _mm_add_epi8(load<kAligned>(p + 32 * half + 16), c.neg128);
            fourByteLanes(a, b, f[half], s[half], t[half]);
        }
        __m128i y, u, v;
        if constexpr (kRedFirst)
            RR_GG_BB_to_Y_U_V_SSE2(f[0], f[1], s[0], s[1], t[0], t[1], y, u, v);
        else
            RR_GG_BB_to_Y_U_V_SSE2(t[0], t[1], s[0], s[1], f[0], f[1], y, u, v);
        store3(block, row, y, u, v);
    }
}

// The fourth byte of the group stays zero in the mask, as do the other groups.
inline __m128i mask4(int k) {
    // Keeps bytes 4k..4k+2.
    alignas(16) uint8_t m[16] = {};
    m[4 * k] = m[4 * k + 1] = m[4 * k + 2] = 0xFF;
    return _mm_load_si128(reinterpret_cast<__m128i const*>(m));
}

// Built at load time like the constant table, and needed by spread3to4 before any 3-byte encoding.
const __m128i kGroupMask0 = mask4(0), kGroupMask1 = mask4(1), kGroupMask2 = mask4(2), kGroupMask3 = mask4(3);

// Bytes 0..11 of x (four 3-byte pixels) -> four 4-byte groups.
inline __m128i spread3to4(__m128i x) {
    // Pixel k starts at byte 3k and has to move to 4k, so it needs a left shift of k bytes. Pixel
    // 3, for example, goes from bytes 9-11 to 12-14. Bytes 12-15 of x are masked away, so callers
    // may leave the next pixels there.
    __m128i r = _mm_and_si128(x, kGroupMask0);
    r = _mm_or_si128(r, _mm_and_si128(_mm_slli_si128(x, 1), kGroupMask1));
    r = _mm_or_si128(r, _mm_and_si128(_mm_slli_si128(x, 2), kGroupMask2));
    return _mm_or_si128(r, _mm_and_si128(_mm_slli_si128(x, 3), kGroupMask3));
}

// Takes 16 pixels as four groups of four, 12 bytes apart, and widens them so that the 4-byte path
// can be reused.
template <bool kRedFirst>
inline void threeBytePixels(uint8_t const* pixels, __m128i& y, __m128i& u, __m128i& v) {
    ConverterConstants const& c = g_constants;
    const __m128i q0 = spread3to4(_mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels)));
    const __m128i q1 = spread3to4(_mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels + 12)));
    const __m128i q2 = spread3to4(_mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels + 24)));
    // The last group is bytes 36-47. A 16-byte load at 36 would run to byte 51, so the load starts
    // at 32 and the shift drops the four bytes that belong to the group before.
    const __m128i q3 =
        spread3to4(_mm_srli_si128(_mm_loadu_si128(reinterpret_cast<__m128i const*>(pixels + 32)), 4));
    __m128i f[2], s[2], t[2];
    fourByteLanes(_mm_add_epi8(q0, c.neg128), _mm_add_epi8(q1, c.neg128), f[0], s[0], t[0]);
    fourByteLanes(_mm_add_epi8(q2, c.neg128), _mm_add_epi8(q3, c.neg128), f[1], s[1], t[1]);
    if constexpr (kRedFirst)
        RR_GG_BB_to_Y_U_V_SSE2(f[0], f[1], s[0], s[1], t[0], t[1], y, u, v);
    else
        RR_GG_BB_to_Y_U_V_SSE2(t[0], t[1], s[0], s[1], f[0], f[1], y, u, v);
}

template <bool kRGB565>
inline void sixteenBitToYUV(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    // Adds the middle of the field's interval and the -128 bias in one step. A 5-bit field c at
    // the top of a lane is worth 256 * 8c; 0x8400 adds 256 * 4 and flips the sign bit. For c = 31,
    // 0xF800 + 0x8400 wraps to 0x7C00, which is 256 * (252 - 128). The 6-bit green takes 0x8200,
    // since its middle is 2 instead of 4.
    const __m128i bias84 = _mm_set1_epi16(static_cast<short>(0x8400));
    const __m128i bias82 = _mm_set1_epi16(static_cast<short>(0x8200));
    for (int row = 0; row < 8; ++row) {
        uint8_t const* p = src + std::ptrdiff_t(row) * rowBytes;
        __m128i r[2], g[2], b[2];
        for (int half = 0; half < 2; ++half) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<__m128i const*>(p + 16 * half));
            if constexpr (kRGB565) {
                // Every field is moved until its top bit is bit 15 of the lane, the place the bias
                // constants count on. Red is in the low five bits here; blue is already at the top
                // and needs no shift.
                r[half] = _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x001F)), 11), bias84);
                g[half] = _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x07E0)), 5), bias82);
                b[half] = _mm_add_epi16(_mm_and_si128(w, _mm_set1_epi16(static_cast<short>(0xF800))), bias84);
            } else {
                // Here blue is in the low bits and red in bits 10-14; the mask drops bit 15. Green
                // has five bits, so it takes bias84 like the others.
                r[half] = _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x7C00)), 1), bias84);
                g[half] = _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x03E0)), 6), bias84);
                b[half] = _mm_add_epi16(_mm_slli_epi16(_mm_and_si128(w, _mm_set1_epi16(0x001F)), 11), bias84);
            }
        }
        __m128i y, u, v;
        RR_GG_BB_to_Y_U_V_SSE2(r[0], r[1], g[0], g[1], b[0], b[1], y, u, v);
        store3(block, row, y, u, v);
    }
}

// Aligned loads, with the same demand on the planes as store3.
inline void loadRow(YUVBlock16x8 const& block, int row, __m128i& y, __m128i& u, __m128i& v) {
    y = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(0) + 16 * row));
    u = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(1) + 16 * row));
    v = _mm_load_si128(reinterpret_cast<__m128i const*>(block.plane(2) + 16 * row));
}

// Byte order of a 4-byte pixel given as the vectors in memory order.
inline void storeFourByteRow(uint8_t* p, __m128i c0, __m128i c1, __m128i c2, __m128i c3) {
    // Interleaves bytes into pairs and then pairs into 4-byte pixels, so the four stores hold
    // pixels 0-3, 4-7, 8-11 and 12-15. They are unaligned stores, so dst may have any alignment.
    const __m128i lo01 = _mm_unpacklo_epi8(c0, c1), hi01 = _mm_unpackhi_epi8(c0, c1);
    const __m128i lo23 = _mm_unpacklo_epi8(c2, c3), hi23 = _mm_unpackhi_epi8(c2, c3);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_unpacklo_epi16(lo01, lo23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16), _mm_unpackhi_epi16(lo01, lo23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 32), _mm_unpacklo_epi16(hi01, hi23));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48), _mm_unpackhi_epi16(hi01, hi23));
}

// Names list the channels from the lowest address up.
enum class FourByteOrder { RGBA, ARGB, BGRA };

template <FourByteOrder kOrder>
inline void yuvToFourByte(uint8_t* dst, int32_t rowBytes, YUVBlock16x8 const& block) {
    const __m128i a = g_constants.alpha;
    for (int row = 0; row < 8; ++row) {
        __m128i y, u, v, r, g, b;
        loadRow(block, row, y, u, v);
        Y_U_V_to_R_G_B_SSE2(y, u, v, r, g, b);
        uint8_t* p = dst + std::ptrdiff_t(row) * rowBytes;
        if constexpr (kOrder == FourByteOrder::RGBA)
            storeFourByteRow(p, r, g, b, a);
        else if constexpr (kOrder == FourByteOrder::ARGB)
            storeFourByteRow(p, a, r, g, b);
        else
            storeFourByteRow(p, b, g, r, a);
    }
}

// Packs a row by building 4-byte groups with a zero top byte in a local buffer and writing them 3
// bytes apart. The 4-byte copies rely on x86 storing the low byte first.
template <bool kRedFirst>
inline void yuvToThreeByte(uint8_t* dst, int32_t rowBytes, YUVBlock16x8 const& block) {
    const __m128i z = g_constants.zero;
    for (int row = 0; row < 8; ++row) {
        __m128i y, u, v, r, g, b;
        loadRow(block, row, y, u, v);
        Y_U_V_to_R_G_B_SSE2(y, u, v, r, g, b);
        const __m128i first = kRedFirst ? r : b, third = kRedFirst ? b : r;
        alignas(16) uint32_t groups[16];
        const __m128i lo01 = _mm_unpacklo_epi8(first, g), hi01 = _mm_unpackhi_epi8(first, g);
        const __m128i lo23 = _mm_unpacklo_epi8(third, z), hi23 = _mm_unpackhi_epi8(third, z);
        _mm_store_si128(reinterpret_cast<__m128i*>(groups), _mm_unpacklo_epi16(lo01, lo23));
        _mm_store_si128(reinterpret_cast<__m128i*>(groups + 4), _mm_unpackhi_epi16(lo01, lo23));
        _mm_store_si128(reinterpret_cast<__m128i*>(groups + 8), _mm_unpacklo_epi16(hi01, hi23));
        _mm_store_si128(reinterpret_cast<__m128i*>(groups + 12), _mm_unpackhi_epi16(hi01, hi23));
        uint8_t* p = dst + std::ptrdiff_t(row) * rowBytes;
        // Each 4-byte store overwrites the zero byte of the one before; the
        // last word is put together so nothing past byte 47 is written.
        for (int k = 0; k < 15; ++k)
            std::memcpy(p + 3 * k, &groups[k], 4);
        // The word covers bytes 44-47: the third byte of pixel 14, then the three bytes of pixel
        // 15. The loop's final copy, at 42, left a zero in byte 45, so this store must come after
        // the loop.
        const uint32_t last = (groups[14] >> 16 & 0xFF) | groups[15] << 8;
        std::memcpy(p + 44, &last, 4);
    }
}

} // namespace

// Gives other units access to the same table; it is a reference, not a second copy.
ConverterConstants const& g_converterConstants = g_constants;

// Lanes 0-7 and 8-15 are computed separately and packed into 16 bytes with unsigned saturation. y
// is written before the inputs are read again for u and v, so the outputs must not be the same
// variables as the inputs.
void RR_GG_BB_to_Y_U_V_SSE2(__m128i const& r0, __m128i const& r1, __m128i const& g0, __m128i const& g1,
                            __m128i const& b0, __m128i const& b1, __m128i& y, __m128i& u, __m128i& v) {
    ConverterConstants const& c = g_constants;
    y = _mm_packus_epi16(component(r0, g0, b0, c.cYR, c.cYG, c.cYB, c.yshift),
                         component(r1, g1, b1, c.cYR, c.cYG, c.cYB, c.yshift));
    u = _mm_packus_epi16(component(r0, g0, b0, c.cUR, c.cUG, c.cUB, c.ushift),
                         component(r1, g1, b1, c.cUR, c.cUG, c.cUB, c.ushift));
    v = _mm_packus_epi16(component(r0, g0, b0, c.cVR, c.cVG, c.cVB, c.vshift),
                         component(r1, g1, b1, c.cVR, c.cVG, c.cVB, c.vshift));
}

// Works in eighths of a level, as yuvToRGB does: adding 4 and shifting by 3 rounds to nearest, and
// the final unsigned pack does the job of clamp255. Y = 235 with U and V at 128 gives L = 2039,
// and 2043 >> 3 is 255. The inputs are passed by value, so r, g and b may be the caller's own y, u
// and v.
void Y_U_V_to_R_G_B_SSE2(__m128i y, __m128i u, __m128i v, __m128i& r, __m128i& g, __m128i& b) {
    ConverterConstants const& c = g_constants;
    // The saturating subtract stops at zero. A wrapping one would turn a Y of 15 into 255, that is
    // from near black to white.
    y = _mm_subs_epu8(y, c.sixteen);
    __m128i out[3][2];
    for (int half = 0; half < 2; ++half) {
        const __m128i yy = half ? _mm_unpackhi_epi8(y, c.zero) : _mm_unpacklo_epi8(y, c.zero);
        const __m128i uu =
            _mm_add_epi16(half ? _mm_unpackhi_epi8(u, c.zero) : _mm_unpacklo_epi8(u, c.zero), c.neg128_16);
        const __m128i vv =
            _mm_add_epi16(half ? _mm_unpackhi_epi8(v, c.zero) : _mm_unpacklo_epi8(v, c.zero), c.neg128_16);
        // Multiplying by 128 first makes the high half equal (4769 * y) >> 9. The largest y is
        // 239, and 239 * 128 = 30592 still fits a signed word; the chroma values, -128 to 127, fit
        // as well.
        const __m128i L = _mm_mulhi_epi16(_mm_slli_epi16(yy, 7), c.cL);
        const __m128i u7 = _mm_slli_epi16(uu, 7), v7 = _mm_slli_epi16(vv, 7);
        const __m128i rv = _mm_mulhi_epi16(v7, c.cRV);
        const __m128i gu = _mm_mulhi_epi16(u7, c.cGU);
        const __m128i gv = _mm_mulhi_epi16(v7, c.cGV);
        const __m128i bu = _mm_mulhi_epi16(u7, c.cBU);
        out[0][half] = _mm_srai_epi16(_mm_adds_epi16(_mm_adds_epi16(L, rv), c.four), 3);
        // The two green products are rounded down separately before they are added, as in
        // yuvToRGB; merging them could change the result by one.
        out[1][half] = _mm_srai_epi16(_mm_adds_epi16(_mm_adds_epi16(_mm_adds_epi16(L, gu), gv), c.four), 3);
        out[2][half] = _mm_srai_epi16(_mm_adds_epi16(_mm_adds_epi16(L, bu), c.four), 3);
    }
    r = _mm_packus_epi16(out[0][0], out[0][1]);
    g = _mm_packus_epi16(out[1][0], out[1][1]);
    b = _mm_packus_epi16(out[2][0], out[2][1]);
}

void RGBtoYUV16Pixels_SSE2(uint8_t const* pixels, __m128i& y, __m128i& u, __m128i& v) {
    threeBytePixels<true>(pixels, y, u, v);
}
void BGRtoYUV16Pixels_SSE2(uint8_t const* pixels, __m128i& y, __m128i& u, __m128i& v) {
    threeBytePixels<false>(pixels, y, u, v);
}

void RGBAtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    // Row starts are src plus multiples of rowBytes, so all are aligned when both have four zero
    // low bits. The cast keeps those bits for a negative rowBytes too.
    if (((reinterpret_cast<uintptr_t>(src) | static_cast<uint32_t>(rowBytes)) & 15) == 0)
        fourByteToYUV<true, true>(src, rowBytes, block);
    else
        fourByteToYUV<true, false>(src, rowBytes, block);
}

void BGRAtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    // Same test as in RGBAtoYUV16x8_SSE2: one unaligned row is enough to require the unaligned
    // loads.
    if (((reinterpret_cast<uintptr_t>(src) | static_cast<uint32_t>(rowBytes)) & 15) == 0)
        fourByteToYUV<false, true>(src, rowBytes, block);
    else
        fourByteToYUV<false, false>(src, rowBytes, block);
}

// Reads 48 bytes from each row and steps by rowBytes, so padding between rows is left unread.
void RGBtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    for (int row = 0; row < 8; ++row) {
        __m128i y, u, v;
        RGBtoYUV16Pixels_SSE2(src + std::ptrdiff_t(row) * rowBytes, y, u, v);
        store3(block, row, y, u, v);
    }
}

void BGRtoYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    for (int row = 0; row < 8; ++row) {
        __m128i y, u, v;
        BGRtoYUV16Pixels_SSE2(src + std::ptrdiff_t(row) * rowBytes, y, u, v);
        store3(block, row, y, u, v);
    }
}

void RGB565toYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    sixteenBitToYUV<true>(src, rowBytes, block);
}
void BGR555toYUV16x8_SSE2(uint8_t const* src, int32_t rowBytes, YUVBlock16x8& block) {
    sixteenBitToYUV<false>(src, rowBytes, block);
}

// The decoders only read the block, although it is passed as a non-const reference.
void YUVtoRGBA16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToFourByte<FourByteOrder::RGBA>(dst, rowBytes, block);
}
void YUVtoARGB16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToFourByte<FourByteOrder::ARGB>(dst, rowBytes, block);
}
void YUVtoBGRA16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToFourByte<FourByteOrder::BGRA>(dst, rowBytes, block);
}
void YUVtoRGB16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToThreeByte<true>(dst, rowBytes, block);
}
void YUVtoBGR16x8_SSE2(uint8_t* dst, int32_t rowBytes, YUVBlock16x8& block) {
    yuvToThreeByte<false>(dst, rowBytes, block);
}

} // namespace VtScreenCodec
