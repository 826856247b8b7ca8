// The picture converter on threads of its own gives exactly what it gives on one: into YUV as the
// encoders take drawn frames, and out of it, scaled or not and bottom row first, as pictures are
// drawn.
#include "moviewriter/platform/PictureConverter.h"

extern "C" {
#include <libavutil/imgutils.h>
}

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace VtRenderLib::FFmpeg;

namespace {

// A picture of the shape with every byte of every plane set from its position, so that no two
// neighbouring rows or columns are alike.
struct Picture {
    explicit Picture(PictureShape const& shape) {
        int const size = av_image_get_buffer_size(shape.format, shape.width, shape.height, 1);
        bytes.assign(std::size_t(size), 0);
        av_image_fill_arrays(planes, strides, bytes.data(), shape.format, shape.width, shape.height, 1);
    }
    // Rows from the last one upwards, as textures take them: the first plane (packed pixels only)
    // starts at its last row and steps back.
    void turnOver(int height) {
        planes[0] += static_cast<std::ptrdiff_t>(strides[0]) * (height - 1);
        strides[0] = -strides[0];
    }
    void fill() {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = std::uint8_t((i * 7 + (i / 1931) * 13) % 251);
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t* planes[4] = {};
    int strides[4] = {};
};

TEST(PictureConverterTest, ThreadsConvertToTheSameBytesAsOne) {
    PictureColours const hd{AVCOL_SPC_BT709, false};
    struct Case {
        char const* name;
        PictureShape from;
        PictureShape to;
        bool bottomRowFirst;
    };
    for (Case const& c : {Case{"drawn frame into the encoder's YUV",
                               {1920, 1080, AV_PIX_FMT_BGRA, hd},
                               {1920, 1080, AV_PIX_FMT_YUV420P, hd},
                               false},
                          Case{"movie picture out of YUV, scaled",
                               {1280, 720, AV_PIX_FMT_YUV420P, hd},
                               {640, 360, AV_PIX_FMT_RGBA, hd},
                               false},
                          Case{"movie picture out of YUV at its size, bottom row first, blue first",
                               {1920, 1080, AV_PIX_FMT_YUV420P, hd},
                               {1920, 1080, AV_PIX_FMT_BGRA, hd},
                               true}}) {
        SCOPED_TRACE(c.name);
        Picture source(c.from);
        source.fill();
        std::vector<std::uint8_t> converted[2];
        int index = 0;
        for (int const threads : {1, 4}) {
            PictureConverter converter(threads);
            Picture target(c.to);
            if (c.bottomRowFirst)
                target.turnOver(c.to.height);
            // Twice: the kept scaler converts the second picture as the first.
            for (int round = 0; round < 2; ++round)
                ASSERT_TRUE(converter.convert(c.from, source.planes, source.strides, c.to, target.planes,
                                              target.strides));
            converted[index++] = target.bytes;
        }
        EXPECT_TRUE(converted[0] == converted[1]);
        // Something was written: the bytes are not all as the target started.
        EXPECT_NE(converted[0], std::vector<std::uint8_t>(converted[0].size(), 0));
    }
}

} // namespace
