#include "recorder/outputs/ImageDescription.h"

#include <memory>
#include <new>
#include <vector>

namespace KryCapture {

namespace {

constexpr uint32_t kImageDescriptionSize = 86;
constexpr uint32_t kLargestSide = 0xFFFF;
constexpr uint32_t kGamma22 = 0x00023333; // 2.2 as 16.16 fixed

void putU16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = uint8_t(value >> 8);
    bytes[at + 1] = uint8_t(value);
}

void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    putU16(bytes, at, value >> 16);
    putU16(bytes, at + 2, value);
}

} // namespace

VtRenderLib::SampleDescriptionHandle createImageDescription(VtBase::tagKryImageFormat const& format,
                                                            VtRenderLib::OSType codecType,
                                                            VtRenderLib::OSErr* error) {
    using VtRenderLib::fourCharCode;
    // The description stores the size in 16 bits: a larger one would be read as another size.
    if (format.width > kLargestSide || format.height > kLargestSide) {
        if (error)
            *error = VtRenderLib::OSErr(VtRenderLib::paramErr);
        return nullptr;
    }
    try {
        // The fields as a big-endian image description; the fields not named stay 0, among them the
        // data reference index, which the movie fills in when it stores the sample.
        std::vector<uint8_t> bytes(kImageDescriptionSize, 0);
        putU32(bytes, 0, kImageDescriptionSize);
        putU32(bytes, 4, codecType);
        putU16(bytes, 16, 2); // version
        putU32(bytes, 20, fourCharCode("Vobr"));
        putU16(bytes, 32, format.width);
        putU16(bytes, 34, format.height);
        putU32(bytes, 36, 0x00480000); // 72 dpi
        putU32(bytes, 40, 0x00480000);
        putU16(bytes, 48, 1); // frame count
        putU16(bytes, 82, 8 * format.bytesPerPixel);
        putU16(bytes, 84, 0xFFFF); // no colour table

        // The gamma property travels as an extension atom after the fixed fields.
        std::vector<uint8_t> gamma(4);
        putU32(gamma, 0, kGamma22);
        std::vector<uint8_t> atom = VtRenderLib::SampleDescription::atom(fourCharCode("gama"), gamma);
        bytes.insert(bytes.end(), atom.begin(), atom.end());
        putU32(bytes, 0, uint32_t(bytes.size()));

        if (error)
            *error = VtRenderLib::noErr;
        return std::make_shared<VtRenderLib::SampleDescription const>(
            VtRenderLib::SampleDescription::Kind::image, std::move(bytes));
    } catch (std::bad_alloc const&) {
        if (error)
            *error = VtRenderLib::OSErr(VtRenderLib::memFullErr);
        return nullptr;
    }
}

} // namespace KryCapture
