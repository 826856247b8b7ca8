// The CPU-side picture into which rendered frames are read back (snapshots, grabbed frames,
// export, thumbnails). Every producer fills it with glReadPixels as B, G, R, A bytes, bottom row
// first, rows packed. Owned by whoever made it; a bitmap is never resized.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VtRenderLib {

class CPBitmap {
public:
    enum _PixelFormat { kPixelFormatBGRA = 2 };
    // The bits other than kDeviceColorSpace name the model; the bit chooses device colours.
    enum _ColorSpaceModel : std::uint32_t {
        kColorSpaceModelRGB = 2,
        kColorSpaceModelCMYK = 3,
        kDeviceColorSpace = 0x10000000,
        kDeviceRGB = 0x10000002,
    };

    CPBitmap(int width, int height, int bytesPerPixel, _PixelFormat pixelFormat,
             _ColorSpaceModel colorSpaceModel);

    CPBitmap(CPBitmap const&) = delete;
    CPBitmap& operator=(CPBitmap const&) = delete;

    unsigned char* pixels() { return m_pixels.data(); }
    unsigned char const* pixels() const { return m_pixels.data(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int bytesPerPixel() const { return m_bytesPerPixel; }
    _PixelFormat pixelFormat() const { return m_pixelFormat; }
    _ColorSpaceModel colorSpaceModel() const { return m_colorSpaceModel; }

    std::size_t bufferLength() const;
    // The 32-bit word starting at the pixel, in the machine's byte order; 0 outside the bitmap.
    std::uint32_t pixelAt(int x, int y) const;
    // Plain-text PPM of the red, green and blue bytes; a debugging aid. Nothing is written when
    // the file cannot be opened.
    void writePPM(std::string const& path) const;

private:
    // A byte of the buffer, 0 past its end (pixels narrower than a word).
    unsigned char byteAt(std::size_t index) const { return index < m_pixels.size() ? m_pixels[index] : 0; }

    std::vector<unsigned char> m_pixels;
    int m_width;
    int m_height;
    int m_bytesPerPixel;
    _PixelFormat m_pixelFormat;
    _ColorSpaceModel m_colorSpaceModel;
};

} // namespace VtRenderLib
