#include "rendering/movie/QuicktimeMovie.h"

#include "rendering/core/PerformanceCounter.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/movie/MovieHeader.h"
#include "vtlog/Log.h"

#include <utility>

namespace VtRenderLib {

// Given back from whichever thread drops the picture, taken on the movie's thread.
struct QuicktimeMovie::SpareStorage {
    std::vector<unsigned char> take() {
        std::lock_guard<std::mutex> const lock(mutex);
        for (std::vector<unsigned char>& slot : storage) {
            if (slot.capacity() != 0)
                return std::exchange(slot, {});
        }
        return {};
    }
    void give(std::vector<unsigned char>&& spare) {
        if (spare.capacity() == 0)
            return;
        std::lock_guard<std::mutex> const lock(mutex);
        for (std::vector<unsigned char>& slot : storage) {
            if (slot.capacity() == 0) {
                slot = std::move(spare);
                return;
            }
        }
    }

    std::mutex mutex;
    std::vector<unsigned char> storage[2];
};

QuicktimeMovie::QuicktimeMovie(std::string const& path)
    : m_spare(std::make_shared<SpareStorage>()), m_thread(std::this_thread::get_id()) {
    try {
        // A movie of sound alone opens too; it simply has no picture to hand over.
        m_movie = std::make_unique<MovieFrameDecoder>(path, MovieFrameDecoder::Pictures::kOptional);
        // Movies are mostly played: the picture the next task is expected to show is decoded and
        // converted while this one is drawn.
        m_movie->setDecodeAhead(true);
    } catch (UndecodablePicturesException const&) {
        // Pictures that are there but cannot be shown must not pass for a movie without pictures.
        throw;
    } catch (VtRenderLibException const& error) {
        VtLog::error("QuicktimeMovie: ", error.what());
        throw VtRenderLibException("Error creating FSRef");
    }
    m_time = QTMakeTime(0, timeScale());
    std::optional<MovieHeader> const header = MovieHeader::read(path);
    m_posterTime = header ? QTMakeTime(header->posterTime, static_cast<long>(header->timeScale)) : m_time;
}

QuicktimeMovie::~QuicktimeMovie() {
    attachToCurrentThreadIfNotAlready();
}

std::vector<QuicktimeMovie::Track> QuicktimeMovie::tracks() const {
    return m_movie->tracks();
}

ImageSize QuicktimeMovie::naturalSize() const {
    return ImageSize{static_cast<double>(m_movie->width()), static_cast<double>(m_movie->height())};
}

QTTime QuicktimeMovie::time() const {
    long const scale = timeScale();
    if (m_time.timeScale == scale || m_time.timeScale == 0)
        return QTMakeTime(m_time.timeValue, scale);
    // In the movie's own units, as the movie keeps its time, rounded down.
    __int128 const scaled = static_cast<__int128>(m_time.timeValue) * scale;
    __int128 quotient = scaled / m_time.timeScale;
    if (scaled % m_time.timeScale != 0 && (scaled < 0) != (m_time.timeScale < 0))
        --quotient;
    return QTMakeTime(static_cast<long long>(quotient), scale);
}

long QuicktimeMovie::timeScale() const {
    return static_cast<long>(m_movie->timeScale());
}

QTTime QuicktimeMovie::duration() const {
    return QTMakeTime(m_movie->duration(), timeScale());
}

void QuicktimeMovie::setTime(QTTime const& time) {
    m_time = time.timeScale != 0 ? time : QTMakeTime(time.timeValue, timeScale());
}

void QuicktimeMovie::gotoBeginning() {
    m_time = QTMakeTime(0, timeScale());
}

void QuicktimeMovie::task(long) const {
    if (!m_visualContext || !m_movie->hasPictures())
        return;
    if (isTaskedAtCurrentTime())
        return;
    m_movie->setOutputSize(m_visualContext->targetWidth(), m_visualContext->targetHeight());
    m_movie->setBottomRowFirst(m_visualContext->takesBottomRowFirst());
    m_movie->setBlueFirst(m_visualContext->takesBlueFirst());
    DecodedFrame frame;
    frame.rgba = m_spare->take();
    auto const giveBack = [spare =
                               std::weak_ptr<SpareStorage>(m_spare)](std::vector<unsigned char>&& storage) {
        if (auto const kept = spare.lock())
            kept->give(std::move(storage));
    };
    bool made = false;
    {
        // The picture's decoding and conversion as the caller waits for them, when profiled.
        PerformanceCounter const counter("Movie_Picture_Made");
        made = m_movie->frameAtTime(m_time.timeValue, m_time.timeScale, frame);
    }
    if (!made) {
        // Nothing is kept of a time whose picture did not come (a file not yet readable there, or
        // a decoding error): the next task at that time decodes again.
        m_spare->give(std::move(frame.rgba));
        return;
    }
    m_taskedTime = m_time;
    if (m_deliveredPicture == frame.displayTime) {
        m_spare->give(std::move(frame.rgba));
        return;
    }
    m_deliveredPicture = frame.displayTime;
    m_visualContext->deliverFrame(std::make_shared<PixelBuffer const>(
        frame.width, frame.height, std::move(frame.rgba), frame.timeSeconds, frame.opaque,
        frame.bottomRowFirst, giveBack, frame.blueFirst));
}

bool QuicktimeMovie::isTaskedAtCurrentTime() const {
    return m_taskedTime && m_taskedTime->timeValue == m_time.timeValue &&
           m_taskedTime->timeScale == m_time.timeScale;
}

void QuicktimeMovie::setVisualContext(std::shared_ptr<VisualContextHandle> const& visualContext) {
    if (!visualContext)
        throw VtRenderLibException("Error setting visual context");
    m_visualContext = visualContext;
    // A new context has not seen any picture yet.
    m_taskedTime.reset();
    m_deliveredPicture.reset();
}

bool QuicktimeMovie::isAttachedToCurrentThread(bool* attachedToAnyThread) const {
    std::lock_guard<std::mutex> const lock(m_threadMutex);
    if (attachedToAnyThread != nullptr)
        *attachedToAnyThread = m_thread.has_value();
    return m_thread == std::this_thread::get_id();
}

QTStatus QuicktimeMovie::attachToCurrentThread() const {
    std::lock_guard<std::mutex> const lock(m_threadMutex);
    if (m_thread && *m_thread != std::this_thread::get_id())
        return kQTMovieThreadErr;
    m_thread = std::this_thread::get_id();
    return kQTNoErr;
}

QTStatus QuicktimeMovie::detachFromCurrentThread() const {
    std::lock_guard<std::mutex> const lock(m_threadMutex);
    if (m_thread != std::this_thread::get_id())
        return kQTMovieThreadErr;
    m_thread.reset();
    return kQTNoErr;
}

QTStatus QuicktimeMovie::attachToCurrentThreadIfNotAlready() const {
    if (isAttachedToCurrentThread(nullptr))
        return kQTNoErr;
    QTStatus const status = attachToCurrentThread();
    if (status == kQTNoErr)
        setNeverIdle();
    return status;
}

QTStatus QuicktimeMovie::detachFromCurrentThreadIfNotAlready() const {
    if (!isAttachedToCurrentThread(nullptr))
        return kQTNoErr;
    return detachFromCurrentThread();
}

} // namespace VtRenderLib
