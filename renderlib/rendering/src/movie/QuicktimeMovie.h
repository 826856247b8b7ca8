// One movie file opened for its pictures: its tracks, size, time scale and length, a current
// time, and a visual context that receives the picture shown at that time whenever the movie is
// tasked. Stands on FFmpeg here (MovieFrameDecoder): sequential times decode forward, a jump seeks
// to the key frame before it. A movie belongs to one thread at a time; the attach operations
// move it, and every other call comes from the thread it is attached to.
#pragma once

#include "rendering/core/VisualContext.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace VtRenderLib {

// A time as a value in units of a scale (units per second).
struct QTTime {
    long long timeValue = 0;
    long timeScale = 1;
};

inline QTTime QTMakeTime(long long timeValue, long timeScale) {
    return QTTime{timeValue, timeScale};
}

// Status codes of the attach operations: 0 is success.
using QTStatus = int;
constexpr QTStatus kQTNoErr = 0;
// The movie is attached to another thread, or not attached where it should be detached.
constexpr QTStatus kQTMovieThreadErr = -50;

class QuicktimeMovie {
public:
    using Track = MovieTrackInfo;

    // Opens the movie, attached to the calling thread. Throws VtRenderLibException "Error
    // creating FSRef" when the file cannot be opened as a movie, and UndecodablePicturesException
    // (naming the file and the codec) when its pictures have no decoder.
    explicit QuicktimeMovie(std::string const& path);
    // Attaches the movie to the destroying thread when it is not attached to it, then closes it.
    ~QuicktimeMovie();

    QuicktimeMovie(QuicktimeMovie const&) = delete;
    QuicktimeMovie& operator=(QuicktimeMovie const&) = delete;

    MovieFrameDecoder& movie() const { return *m_movie; }
    std::vector<Track> tracks() const;
    // The picture track's size; 0 x 0 for a movie without pictures.
    ImageSize naturalSize() const;
    QTTime time() const;
    long timeScale() const;
    QTTime duration() const;
    // The time whose picture stands for the movie, in the time scale of the movie's header; time 0
    // when the file's header names none.
    QTTime posterTime() const { return m_posterTime; }

    void setTime(QTTime const& time);
    void gotoBeginning();
    // Hands the visual context the picture shown at the current time when that picture is not
    // the one it was handed last. The picture is decoded within the call, whatever the limit.
    void task(long maxMilliseconds) const;
    // Whether the picture shown at the current time was decoded by a task, so that another task
    // would do nothing; false while the decoding there failed.
    bool isTaskedAtCurrentTime() const;
    // Throws VtRenderLibException "Error setting visual context" for an empty context.
    void setVisualContext(std::shared_ptr<VisualContextHandle> const& visualContext);

    // Whether the movie is attached to the calling thread; attachedToAnyThread (when given)
    // receives whether it is attached at all.
    bool isAttachedToCurrentThread(bool* attachedToAnyThread) const;
    QTStatus attachToCurrentThread() const;
    QTStatus detachFromCurrentThread() const;
    QTStatus attachToCurrentThreadIfNotAlready() const;
    QTStatus detachFromCurrentThreadIfNotAlready() const;
    // Decoding here runs only inside task(); there is no idle processing to stop.
    void setNeverIdle() const {}

private:
    struct SpareStorage;

    std::unique_ptr<MovieFrameDecoder> m_movie;
    // The storage of pictures the visual context is done with: a movie's pictures are all of one
    // size, and fresh memory for each costs more than decoding it.
    std::shared_ptr<SpareStorage> m_spare;
    QTTime m_time;
    QTTime m_posterTime;
    std::shared_ptr<VisualContextHandle> m_visualContext;
    // The time task() last decoded a picture for and the picture it last delivered, so that an
    // unmoved movie hands over nothing new.
    mutable std::optional<QTTime> m_taskedTime;
    mutable std::optional<long long> m_deliveredPicture;
    mutable std::mutex m_threadMutex;
    mutable std::optional<std::thread::id> m_thread;
};

} // namespace VtRenderLib
