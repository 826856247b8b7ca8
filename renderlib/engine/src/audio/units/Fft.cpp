/*
 * Transforms complex data in place. The constructor prepares the bit-reversed order and the roots
 * of unity, and both directions then run through transform(), the inverse with conjugated roots
 * and a final scaling. The data must hold at least size() values, since no length is checked.
 */
#include "engine/audio/units/Fft.h"

#include <cmath>
#include <utility>

namespace VtRenderLib {

Fft::Fft(std::size_t size) : m_size(size), m_reversed(size), m_twiddles(size / 2) {
    std::size_t bits = 0;
    while ((std::size_t(1) << bits) < size)
        ++bits;
    // The bits of each index are read backwards: for size 8, index 3 (011) goes with 6 (110).
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t r = 0;
        for (std::size_t b = 0; b < bits; ++b)
            r |= ((i >> b) & 1u) << (bits - 1 - b);
        m_reversed[i] = r;
    }
    for (std::size_t i = 0; i < size / 2; ++i) {
        double const angle = -2.0 * 3.14159265358979323846 * double(i) / double(size);
        m_twiddles[i] = {float(std::cos(angle)), float(std::sin(angle))};
    }
}

void Fft::forward(std::vector<std::complex<float>>& data) const {
    transform(data, false);
}

void Fft::inverse(std::vector<std::complex<float>>& data) const {
    transform(data, true);
    float const scale = 1.0f / float(m_size);
    for (auto& v : data)
        v *= scale;
}

void Fft::transform(std::vector<std::complex<float>>& data, bool inverse) const {
    // Each pair is swapped once, from its lower index; a second swap would undo the first.
    for (std::size_t i = 0; i < m_size; ++i) {
        if (i < m_reversed[i])
            std::swap(data[i], data[m_reversed[i]]);
    }
    // Blocks double in length until one spans the whole data. The step picks the roots for that
    // length from the one table: for size 8 and length 4 it is 2, so entries 0 and 2 are used.
    for (std::size_t length = 2; length <= m_size; length <<= 1) {
        std::size_t const step = m_size / length;
        for (std::size_t start = 0; start < m_size; start += length) {
            for (std::size_t k = 0; k < length / 2; ++k) {
                std::complex<float> w = m_twiddles[k * step];
                if (inverse)
                    w = std::conj(w);
                std::complex<float> const a = data[start + k];
                std::complex<float> const b = data[start + k + length / 2] * w;
                data[start + k] = a + b;
                data[start + k + length / 2] = a - b;
            }
        }
    }
}

} // namespace VtRenderLib
