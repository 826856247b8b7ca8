// A radix-2 fast Fourier transform of one fixed size, for the spectral work of the restoration unit.
// Made once per unit; one thread at a time.
#pragma once

#include <complex>
#include <cstddef>
#include <vector>

namespace VtRenderLib {

class Fft {
public:
    // `size` is a power of two.
    explicit Fft(std::size_t size);

    std::size_t size() const { return m_size; }
    // In place; the inverse is scaled by 1/size.
    void forward(std::vector<std::complex<float>>& data) const;
    void inverse(std::vector<std::complex<float>>& data) const;

private:
    void transform(std::vector<std::complex<float>>& data, bool inverse) const;

    std::size_t m_size;
    std::vector<std::size_t> m_reversed;
    std::vector<std::complex<float>> m_twiddles;
};

} // namespace VtRenderLib
