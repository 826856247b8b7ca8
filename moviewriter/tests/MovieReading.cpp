/*
 * Paints test pictures that carry their own number and reads finished movies back through FFmpeg.
 * paintFrameNumber and readNumber are a pair: the stripes one draws are what the other samples, so
 * a change to either layout must be made in both. readMovie gathers chapters, codecs, frames,
 * sound and text in a single pass over the packets, while readFirstPicture decodes one picture and
 * sets the track's colour tags beside those of the coded stream.
 */
#include "MovieReading.h"

#include "FFmpegReadback.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

#include <algorithm>

using namespace VtBase;

namespace MovieWriterTest {

// Draws eight upright stripes, the highest bit on the left, white for 1 and black for 0. Number 5,
// 00000101, gives white as the sixth and eighth stripes. Only the low eight bits are drawn, so 256
// looks like 0.
void paintFrameNumber(KryImage& image, int number) {
    for (uint32_t y = 0; y < image.height(); ++y)
        for (uint32_t x = 0; x < image.width(); ++x) {
            int bit = 7 - int(x * 8 / image.width());
            uint8_t v = ((number >> bit) & 1) ? 255 : 0;
            uint8_t* p = image.data() + (size_t(y) * image.width() + x) * 4;
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
}

namespace {

// FFmpeg's name functions return null for a value they do not know, and a std::string must not be
// built from null.
std::string named(char const* name) {
    return name ? name : "unknown";
}

int readNumber(AVFrame const& frame, VtMovieReadback::PictureConverter& converter) {
    std::vector<uint8_t> const gray = converter.convert(frame, AV_PIX_FMT_GRAY8);
    int number = 0;
    int y = frame.height / 2;
    for (int bit = 0; bit < 8; ++bit) {
        // The middle of the stripe, away from edges that lossy coding blurs: for a width of 64
        // these are 4, 12, 20 and so on. The threshold of 128 allows for black and white that have
        // drifted.
        int x = (bit * frame.width) / 8 + frame.width / 16;
        number = number << 1 | (gray[size_t(y * frame.width + x)] > 128 ? 1 : 0);
    }
    return number;
}

} // namespace

MovieContents readMovie(std::string const& path) {
    VtMovieReadback::MovieFile movie(path);
    AVFormatContext* format = movie.format();
    MovieContents contents;
    for (unsigned i = 0; i < format->nb_chapters; ++i) {
        AVChapter const* c = format->chapters[i];
        AVDictionaryEntry* title = av_dict_get(c->metadata, "title", nullptr, 0);
        contents.chapters.push_back(
            {title ? title->value : "", c->start * av_q2d(c->time_base), c->end * av_q2d(c->time_base)});
    }
    int video = movie.bestStream(AVMEDIA_TYPE_VIDEO);
    int audio = -1;
    int text = -1;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* st = format->streams[i];
        if (st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            AVCodec const* codec = avcodec_find_decoder(st->codecpar->codec_id);
            contents.videoCodecs.push_back(codec ? codec->name : "none");
        }
        if (st->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audio < 0)
            audio = int(i);
        // Takes the first subtitle stream that the demuxer has not marked to be discarded.
        if (st->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE && text < 0 && st->discard != AVDISCARD_ALL)
            text = int(i);
    }
    if (audio >= 0) {
        contents.audioChannels = format->streams[audio]->codecpar->ch_layout.nb_channels;
        contents.audioRate = format->streams[audio]->codecpar->sample_rate;
    }
    VtMovieReadback::PictureConverter converter;
    bool firstAudio = true;
    VtMovieReadback::Decoding how;
    how.skipWithoutDecoder = true;
    movie.decode(
        {video, audio},
        [&](int index, AVFrame& frame) {
            double t = frame.best_effort_timestamp * av_q2d(format->streams[index]->time_base);
            if (index == video) {
                contents.frames.push_back({readNumber(frame, converter), t});
            } else {
                if (firstAudio)
                    contents.audioStart = t;
                firstAudio = false;
                contents.audioSamples += frame.nb_samples;
            }
        },
        how,
        [&](AVPacket& packet) {
            // A text sample is a two-byte length, high byte first, and then the text: 00 05 before
            // Hello. Packets under two bytes have no length to read, and the smaller of the two
            // sizes keeps a length that is too large inside the packet.
            if (packet.stream_index == text && packet.size >= 2) {
                size_t length = size_t(packet.data[0] << 8 | packet.data[1]);
                contents.texts.emplace_back(reinterpret_cast<char const*>(packet.data + 2),
                                            std::min(length, size_t(packet.size - 2)));
            }
        });
    // Puts the frames in order of presentation time, so that tests can compare the numbers in
    // sequence.
    std::sort(contents.frames.begin(), contents.frames.end(),
              [](DecodedFrame const& a, DecodedFrame const& b) { return a.seconds < b.seconds; });
    return contents;
}

FirstPicture readFirstPicture(std::string const& path) {
    // Not probed: probing would fill in the track's description from what the coded stream says.
    VtMovieReadback::MovieFile movie(path, nullptr, false);
    int const video = av_find_best_stream(movie.format(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // FFmpeg reports a missing stream as a negative number, which must be caught before it is used
    // as an index.
    VtMovieReadback::check(video, "a video track in " + path);
    AVCodecParameters const* track = movie.stream(video).codecpar;
    FirstPicture picture;
    picture.trackPrimaries = named(av_color_primaries_name(track->color_primaries));
    picture.trackTransfer = named(av_color_transfer_name(track->color_trc));
    picture.trackMatrix = named(av_color_space_name(track->color_space));

    VtMovieReadback::Decoding how;
    // Only what the coded stream says, not the track's tags.
    how.configure = [](AVCodecContext& decoder) {
        decoder.color_primaries = AVCOL_PRI_UNSPECIFIED;
        decoder.color_trc = AVCOL_TRC_UNSPECIFIED;
        decoder.colorspace = AVCOL_SPC_UNSPECIFIED;
        decoder.color_range = AVCOL_RANGE_UNSPECIFIED;
    };
    VtMovieReadback::FrameHolder const frame = movie.firstFrame(video, how);
    picture.codedPrimaries = named(av_color_primaries_name(frame->color_primaries));
    picture.codedTransfer = named(av_color_transfer_name(frame->color_trc));
    picture.codedMatrix = named(av_color_space_name(frame->colorspace));
    picture.codedRange = named(av_color_range_name(frame->color_range));
    picture.width = frame->width;
    picture.height = frame->height;
    // Converts with the matrix from the track's tags, not the one the coded stream gives.
    picture.rgb =
        VtMovieReadback::PictureConverter().convertAsPlayers(*frame, AV_PIX_FMT_RGB24, track->color_space);
    return picture;
}

} // namespace MovieWriterTest
