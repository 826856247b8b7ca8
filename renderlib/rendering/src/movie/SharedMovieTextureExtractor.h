// The extractor a texture extractor cache hands out for one file, shared by every clip that shows
// it: behind it a few decoders of the file, each kept at the time it last showed. A clip asking for
// the time one decoder already shows gets that picture without decoding it again; a clip playing on
// takes the decoder that stands just before its time; others take a decoder not used in the current
// frame, or a new one, up to kMostDecoders, after which the least recently used one is moved. The
// operations after an extraction describe the decoder that extraction used. Decoders are opened when
// first needed and closed by the cache's MovieDecoderBudget while idle; a closed decoder's last
// picture is made again when its texture is asked for. Made by the cache; used on its rendering
// thread with the drawing context locked and current.
#pragma once

#include "rendering/movie/MovieTextureExtractor.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VtRenderLib {

class MovieDecoderBudget;

class SharedMovieTextureExtractor : public MovieTextureExtractor {
public:
    using Opener = std::function<std::unique_ptr<MovieTextureExtractor>()>;
    // Decoders one file may have at a time.
    static constexpr std::size_t kMostDecoders = 4;

    // Opens the first decoder at once, so that a file that cannot be read throws here (what the
    // opener throws); bytesPerDecoder is what one open decoder is reckoned to take.
    SharedMovieTextureExtractor(Opener opener, std::shared_ptr<MovieDecoderBudget> budget,
                                std::size_t bytesPerDecoder);
    ~SharedMovieTextureExtractor() override;

    bool extractFrameAtTime(VtMediaLib::RationalTime const& time, bool premultiply) override;
    GLuint textureName() const override;
    PixelBuffer const* pictureNotInTexture() const override;
    GLuint textureNameAsItIs() const override;
    GLenum textureTarget() const override;
    TextureCoordinates textureCoordinates() const override;
    bool textureIsFlipped() const override;
    bool textureIsOpaque() const override;
    bool picturesAreOpaque() const override { return m_picturesAreOpaque; }
    void detachFromCurrentThreadIfNotAlready() const override;

    // Which picture the texture now holds: another value for each new picture and each change of
    // decoder, so that a clip can tell a picture new to it from one another clip had written.
    unsigned long long pictureSerial() const;
    // Open decoders now.
    std::size_t openDecoders() const;

    // For the budget: the open decoders not used since the frame usedSince (or, without frames, not
    // the one in use), with their last use for least-recently-used order; and closing one.
    struct IdleDecoder {
        unsigned long long lastUse = 0;
        std::size_t bytes = 0;
        SharedMovieTextureExtractor* owner = nullptr;
        std::size_t slot = 0;
    };
    void collectIdle(unsigned long long usedSince, std::vector<IdleDecoder>& idle) const;
    void closeDecoder(std::size_t slot);

private:
    struct Slot {
        std::unique_ptr<MovieTextureExtractor> decoder;
        // Where the decoder stands: the last time asked of it and how.
        std::optional<VtMediaLib::RationalTime> time;
        bool premultiply = true;
        unsigned long long lastFrame = 0;
        unsigned long long lastUse = 0;
        unsigned long long serial = 0;
        // What its texture showed when it was closed, kept for the picture made again.
        TextureCoordinates coordinates;
        bool opaque = false;
    };

    std::size_t pick(VtMediaLib::RationalTime const& time, bool premultiply);
    bool usedThisFrame(Slot const& slot) const;
    // The decoder of the slot, opened (and put back at its time) when closed; null when the file
    // cannot be opened any more.
    MovieTextureExtractor* openSlot(std::size_t slot) const;
    // The decoder of the slot in use, opened when closed, and marked used in this frame.
    MovieTextureExtractor* current() const;

    Opener m_opener;
    std::shared_ptr<MovieDecoderBudget> m_budget;
    std::size_t m_bytesPerDecoder;
    bool m_picturesAreOpaque = false;
    mutable std::vector<Slot> m_slots;
    std::size_t m_current = 0;
};

} // namespace VtRenderLib
