/*
 * Writes encoded H.264 and AAC packets from ElementaryStream sources into one MP4 file. A source
 * announces data through streamHasData; its packets pass through Impl::take, which sets their
 * times and filters the sound, and Impl::deliver, which queues them until the header can be
 * written. The header waits until each stream has given a packet or ended, because the codec
 * configuration may come with the first packet. Streams must therefore be added before that point,
 * and finish() must be called to flush the rest and write the trailer. The public methods share
 * the state in Impl under one lock.
 */
#include "export/platform/Mp4Muxer.h"

#include "moviewriter/platform/FFmpegHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
}

#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

namespace VtRenderLib::platform {

namespace {} // namespace

struct Mp4Muxer::Impl {
    struct Stream {
        // Not owned. Null once the source is gone, while the track itself stays in the file.
        ElementaryStream* source = nullptr;
        AVStream* stream = nullptr;
        // Set for AAC only; take() uses its presence to tell sound from video.
        std::unique_ptr<AVBSFContext, FFmpeg::BsfFree> filter;
        // Unit of the packet times as take() sets them; the muxer may choose another for the
        // track, and write() converts.
        AVRational timeBase{1, 1};
        std::int64_t nextSoundPts = 0;
        // Filtered packets that wait for the header.
        std::deque<AVPacket*> waiting;
        bool sawPacket = false;
        // No more packets will come, so the header need not wait for this stream.
        bool ended = false;
    };

    std::string path;
    AVFormatContext* format = nullptr;
    std::vector<std::unique_ptr<Stream>> streams;
    bool headerWritten = false;
    bool finished = false;
    // First failure met in streamGone, thrown later by finish().
    std::string error;
    // Recursive because the public methods call into the sources while holding it, and a call back
    // on the same thread must not deadlock.
    std::recursive_mutex lock;

    // Queued packets are raw pointers and are freed by hand. pb is null after a finish() that
    // closed the file; otherwise it is closed here, since freeing the context would not do it.
    ~Impl() {
        for (auto& s : streams)
            for (AVPacket* p : s->waiting)
                av_packet_free(&p);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    Stream* find(ElementaryStream& source) {
        for (auto& s : streams)
            if (s->source == &source)
                return s.get();
        return nullptr;
    }

    // Needs the header written, as only then is the track's time base final. The packet's data
    // goes to the muxer, but the AVPacket itself stays the caller's to free.
    void write(Stream& s, AVPacket* packet) {
        packet->stream_index = s.stream->index;
        av_packet_rescale_ts(packet, s.timeBase, s.stream->time_base);
        int status = av_interleaved_write_frame(format, packet);
        if (status < 0)
            throw Mp4MuxerError("cannot write " + path + ": " + FFmpeg::errorText(status));
    }

    // Does nothing while any stream has neither given a packet nor ended. If video has queued
    // three packets and the sound none, all three wait; the first sound packet then lets the
    // header out, followed by both queues. The muxer interleaves them by time.
    void writeHeaderWhenReady() {
        if (headerWritten)
            return;
        for (auto& s : streams)
            if (!s->sawPacket && !s->ended)
                return;
        int status = avformat_write_header(format, nullptr);
        if (status < 0)
            throw Mp4MuxerError("cannot write " + path + ": " + FFmpeg::errorText(status));
        headerWritten = true;
        for (auto& s : streams) {
            while (!s->waiting.empty()) {
                AVPacket* p = s->waiting.front();
                s->waiting.pop_front();
                // Owned from the moment it leaves the queue, so it is freed even when write()
                // throws. Those still queued are left to ~Impl.
                std::unique_ptr<AVPacket, FFmpeg::PacketFree> owned(p);
                write(*s, p);
            }
        }
    }

    // Takes over the packet. The first one of a stream may carry the codec configuration as side
    // data, which has to be in codecpar before the header is written. Configuration given in
    // addStream takes precedence.
    void deliver(Stream& s, AVPacket* filtered) {
        if (!s.sawPacket) {
            s.sawPacket = true;
            size_t size = 0;
            uint8_t* extradata = av_packet_get_side_data(filtered, AV_PKT_DATA_NEW_EXTRADATA, &size);
            if (extradata && size > 0 && s.stream->codecpar->extradata_size == 0) {
                // FFmpeg's parsers may read past the end of extradata, so it needs zeroed padding;
                // extradata_size leaves the padding out.
                s.stream->codecpar->extradata =
                    static_cast<uint8_t*>(av_mallocz(size + AV_INPUT_BUFFER_PADDING_SIZE));
                if (!s.stream->codecpar->extradata)
                    throw Mp4MuxerError("out of memory");
                std::memcpy(s.stream->codecpar->extradata, extradata, size);
                s.stream->codecpar->extradata_size = static_cast<int>(size);
            }
        }
        if (headerWritten) {
            std::unique_ptr<AVPacket, FFmpeg::PacketFree> owned(filtered);
            write(s, filtered);
        } else {
            // Queued before the header is tried, so that this packet leaves through the queue
            // behind the earlier ones of its stream.
            s.waiting.push_back(filtered);
            writeHeaderWhenReady();
        }
    }

    // Copies one encoded packet into an AVPacket, gives it its times and passes it on. Any
    // exception from here is an Mp4MuxerError, which streamGone relies on.
    void take(Stream& s, EncodedPacket& encoded) {
        std::unique_ptr<AVPacket, FFmpeg::PacketFree> packet(av_packet_alloc());
        if (!packet || av_new_packet(packet.get(), static_cast<int>(encoded.data.size())) < 0)
            throw Mp4MuxerError("out of memory");
        std::memcpy(packet->data, encoded.data.data(), encoded.data.size());
        if (s.filter) {
            StreamFormat const& f = s.source->format();
            // Sound times are counted here and the packet's own are not used. With 1024 frames per
            // packet and 2112 priming frames the packets start at -2112, -1088, -64 and 960. Each
            // call advances by one packet, so each EncodedPacket must hold exactly one.
            packet->pts = packet->dts = s.nextSoundPts;
            packet->duration = f.framesPerPacket;
            s.nextSoundPts += f.framesPerPacket;
            packet->flags |= AV_PKT_FLAG_KEY;
            int status = av_bsf_send_packet(s.filter.get(), packet.get());
            if (status < 0)
                throw Mp4MuxerError("malformed AAC stream: " + FFmpeg::errorText(status));
            // The filter must be emptied before it takes the next packet. EAGAIN is the usual end:
            // it has given all it had.
            for (;;) {
                std::unique_ptr<AVPacket, FFmpeg::PacketFree> out(av_packet_alloc());
                status = av_bsf_receive_packet(s.filter.get(), out.get());
                if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                    break;
                if (status < 0)
                    throw Mp4MuxerError("malformed AAC stream: " + FFmpeg::errorText(status));
                deliver(s, out.release());
            }
        } else {
            // Video times come from the encoder, since with reordered frames pts and dts differ.
            packet->pts = encoded.pts;
            packet->dts = encoded.dts;
            packet->duration = encoded.duration;
            if (encoded.keyFrame)
                packet->flags |= AV_PKT_FLAG_KEY;
            deliver(s, packet.release());
        }
    }
};

// The file is opened before the muxer is made, so a bad path is reported as Step::openFile. Until
// io is handed to the format nothing else owns it, hence the close by hand when making the muxer
// fails.
Mp4Muxer::Mp4Muxer(std::string const& path) : m_impl(std::make_unique<Impl>()) {
    m_impl->path = path;
    AVIOContext* io = nullptr;
    int status = avio_open(&io, path.c_str(), AVIO_FLAG_WRITE);
    if (status < 0)
        throw Failure(Step::openFile, "cannot create " + path + ": " + FFmpeg::errorText(status));
    status = avformat_alloc_output_context2(&m_impl->format, nullptr, "mp4", path.c_str());
    if (status < 0 || !m_impl->format) {
        avio_closep(&io);
        throw Failure(Step::createMux, "cannot make an MP4 file: " + FFmpeg::errorText(status));
    }
    m_impl->format->pb = io;
}

// Detaches the sources that are still there; those that went first have a null pointer. The lock
// ends with this body, before m_impl and the mutex inside it are destroyed.
Mp4Muxer::~Mp4Muxer() {
    std::lock_guard<std::recursive_mutex> lock(m_impl->lock);
    for (auto& s : m_impl->streams)
        if (s->source)
            s->source->detach();
}

// Takes the source's last packets while it still exists, then forgets it. The track remains, and
// its ended flag keeps it from holding back the header.
void Mp4Muxer::streamGone(ElementaryStream& source) {
    std::lock_guard<std::recursive_mutex> lock(m_impl->lock);
    Impl::Stream* s = m_impl->find(source);
    if (!s)
        return;
    if (!m_impl->finished) {
        // Called from the stream's destructor: a failure is kept for finish() to report.
        try {
            auto packets = source.takeAll();
            for (auto& packet : packets)
                m_impl->take(*s, packet);
        } catch (Mp4MuxerError const& e) {
            if (m_impl->error.empty())
                m_impl->error = e.what();
        }
    }
    s->ended = true;
    // Neither finish() nor the destructor may touch the dead source, and find() must not match a
    // later one at the same address.
    s->source = nullptr;
}

// Describes the track from the source's format, H.264 or else AAC, and attaches to the source. It
// is refused once the header is out, because the header fixes the set of tracks.
void Mp4Muxer::addStream(ElementaryStream& source) {
    std::lock_guard<std::recursive_mutex> lock(m_impl->lock);
    if (m_impl->headerWritten || m_impl->finished)
        throw Mp4MuxerError("streams must be added before the first packet");
    auto s = std::make_unique<Impl::Stream>();
    s->source = &source;
    s->stream = avformat_new_stream(m_impl->format, nullptr);
    if (!s->stream)
        throw Mp4MuxerError("out of memory");
    StreamFormat const& f = source.format();
    AVCodecParameters* par = s->stream->codecpar;
    if (f.kind == StreamFormat::Kind::h264) {
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_H264;
        par->width = f.width;
        par->height = f.height;
        par->format = AV_PIX_FMT_YUV420P;
        par->color_range = AVCOL_RANGE_MPEG;
        par->color_space = f.bt709 ? AVCOL_SPC_BT709 : AVCOL_SPC_SMPTE170M;
        par->color_primaries = f.bt709 ? AVCOL_PRI_BT709 : AVCOL_PRI_SMPTE170M;
        par->color_trc = f.bt709 ? AVCOL_TRC_BT709 : AVCOL_TRC_SMPTE170M;
        // One tick is one frame, so the frame rate below is the time base turned over: 1001/30000
        // second per frame gives 30000/1001 frames per second.
        s->timeBase = AVRational{f.timeBaseNumerator, f.timeBaseDenominator};
        s->stream->time_base = s->timeBase;
        s->stream->avg_frame_rate = AVRational{f.timeBaseDenominator, f.timeBaseNumerator};
        if (!f.extradata.empty()) {
            par->extradata =
                static_cast<uint8_t*>(av_mallocz(f.extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
            if (!par->extradata)
                throw Mp4MuxerError("out of memory");
            std::memcpy(par->extradata, f.extradata.data(), f.extradata.size());
            par->extradata_size = static_cast<int>(f.extradata.size());
        }
    } else {
        par->codec_type = AVMEDIA_TYPE_AUDIO;
        par->codec_id = AV_CODEC_ID_AAC;
        par->sample_rate = f.sampleRate;
        av_channel_layout_default(&par->ch_layout, f.channels);
        par->frame_size = f.framesPerPacket;
        s->timeBase = AVRational{1, f.sampleRate};
        s->stream->time_base = s->timeBase;
        // The priming packets lie before time 0: the muxer's edit list starts the sound after them, so
        // the first frame given plays at 0 as the first picture does.
        s->nextSoundPts = -f.primingFrames;
        AVBitStreamFilter const* bsf = av_bsf_get_by_name("aac_adtstoasc");
        AVBSFContext* filter = nullptr;
        if (!bsf || av_bsf_alloc(bsf, &filter) < 0)
            throw Mp4MuxerError("the aac_adtstoasc filter is not available");
        s->filter.reset(filter);
        // The filter needs the input parameters and time base before av_bsf_init, which checks and
        // uses them.
        avcodec_parameters_copy(filter->par_in, par);
        filter->time_base_in = s->timeBase;
        int status = av_bsf_init(filter);
        if (status < 0)
            throw Mp4MuxerError("cannot start the aac_adtstoasc filter: " + FFmpeg::errorText(status));
    }
    // Stored before attaching, so that find() already knows the source if data is announced at
    // once.
    m_impl->streams.push_back(std::move(s));
    source.attach(this);
}

void Mp4Muxer::streamHasData(ElementaryStream& source) {
    std::lock_guard<std::recursive_mutex> lock(m_impl->lock);
    Impl::Stream* s = m_impl->find(source);
    if (!s || m_impl->finished)
        return;
    auto packets = source.takeAll();
    for (auto& packet : packets)
        m_impl->take(*s, packet);
    // A source that ends without a packet may have been the last one the header waited for, so the
    // header is tried again.
    if (source.ended() && !s->ended) {
        s->ended = true;
        m_impl->writeHeaderWhenReady();
    }
}

void Mp4Muxer::finish() {
    std::lock_guard<std::recursive_mutex> lock(m_impl->lock);
    if (m_impl->finished)
        return;
    // Marked finished before the throw, so the error is reported once and later calls return at
    // once. No trailer is written; ~Impl closes the file.
    if (!m_impl->error.empty()) {
        m_impl->finished = true;
        throw Mp4MuxerError(m_impl->error);
    }
    // Fetches what the sources have not announced yet. Once each stream is marked ended the header
    // can wait for nothing, so it is written below even if a stream never gave a packet;
    // av_write_trailer needs it.
    for (auto& s : m_impl->streams) {
        if (s->source) {
            auto packets = s->source->takeAll();
            for (auto& packet : packets)
                m_impl->take(*s, packet);
        }
        s->ended = true;
    }
    m_impl->writeHeaderWhenReady();
    m_impl->finished = true;
    // The file is closed before either result is looked at, so a failed trailer does not leave it
    // open. If both fail, the trailer's error is the one reported.
    int status = av_write_trailer(m_impl->format);
    int closed = avio_closep(&m_impl->format->pb);
    if (status < 0)
        throw Mp4MuxerError("cannot finish " + m_impl->path + ": " + FFmpeg::errorText(status));
    if (closed < 0)
        throw Mp4MuxerError("cannot finish " + m_impl->path + ": " + FFmpeg::errorText(closed));
}

} // namespace VtRenderLib::platform
