// The thumbnails of movie pictures that the timeline's clips show, shared by every clip of one file: a
// picture of the file at a time, at the size asked for, is decoded once (by a decoder of the file's
// own, scaled as it is converted, without the drawing context) and kept for every later ask of any
// clip that shows it, until the kept thumbnails pass their budget and the longest unasked go.
// Owned by a project window's preview. Pictures asked with `ask` are decoded on two worker threads of
// the object's own, each with decoders of its own, and answered on the asking thread at its next
// `answerFinished`; `thumbnail` decodes on the caller's thread. The kept thumbnails are shared by both
// ways under one lock; every member may be called from any thread.
#pragma once

#include "rendering/movie/POVMFile.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VtRenderLib {

class CPBitmap;
class MovieFrameDecoder;

class MoviePictureThumbnails {
public:
    // The bytes of thumbnails kept, and the files whose decoders stay open on each thread.
    static constexpr std::size_t kKeptBytes = 24u << 20;
    static constexpr std::size_t kOpenFiles = 2;
    // The worker threads that decode the pictures asked with `ask`.
    static constexpr int kWorkers = 2;

    // Whether the picture asked is still to be shown; called on a worker thread, under the object's
    // lock, right before its decode starts.
    using Wanted = std::function<bool()>;
    // Given the thumbnail, or null when the file cannot be decoded or holds no such picture.
    using Answer = std::function<void(std::unique_ptr<CPBitmap>)>;

    MoviePictureThumbnails();
    // Waits for the decodes in progress; asks not answered yet are dropped unanswered.
    ~MoviePictureThumbnails();
    MoviePictureThumbnails(MoviePictureThumbnails const&) = delete;
    MoviePictureThumbnails& operator=(MoviePictureThumbnails const&) = delete;

    // The picture `height` pixels high (its width following the picture's aspect as the preview's
    // clip images do: floor(height x width / height + 1)), B, G, R, A with the top row first when
    // `topRowFirst`, else the bottom row first, colours multiplied by alpha; a copy of the one kept
    // when it was made before. Null when the file cannot be decoded or holds no such picture: the
    // caller draws it another way.
    std::unique_ptr<CPBitmap> thumbnail(MoviePicture const& picture, unsigned height, bool topRowFirst);
    // A copy of the thumbnail `thumbnail` would give when it is kept already, else null; decodes nothing.
    std::unique_ptr<CPBitmap> keptThumbnail(MoviePicture const& picture, unsigned height, bool topRowFirst);
    // The thumbnail `thumbnail` would give, decoded on a worker thread and handed to `answer` at a later
    // `answerFinished`. Asks of one picture at one size while it waits or is decoded share its one
    // decode; a picture none of whose asks is wanted any more when a worker comes to it is not decoded,
    // and those asks are never answered.
    void ask(MoviePicture const& picture, unsigned height, bool topRowFirst, Wanted wanted, Answer answer);
    // Calls the answers of every ask finished since the last call, oldest first, on the calling
    // thread, outside the object's lock; returns how many.
    int answerFinished();
    // Whether answers wait for `answerFinished`.
    bool hasAnswersWaiting() const;
    // Called on a worker thread, outside the object's lock, each time asks have finished; empty for
    // none. Set it before the first ask, or while no worker can call it.
    void setFinishedListener(std::function<void()> listener);
    // How many pictures the decoders have made so far: each thumbnail kept cost one.
    int decodedCount() const { return m_decoded.load(); }

private:
    struct Kept;
    struct OpenFile;
    struct Key;
    struct Job;
    struct Finished;

    static MovieFrameDecoder* decoderOf(std::list<OpenFile>& open, std::string const& path);
    // The decoded picture (premultiplied), or null.
    std::shared_ptr<CPBitmap const> decode(std::list<OpenFile>& open, Key const& key);
    // Under m_mutex.
    std::shared_ptr<CPBitmap const> findKept(Key const& key);
    void keep(Key const& key, std::shared_ptr<CPBitmap const> bitmap);
    void startWorkers();
    void work();

    mutable std::mutex m_mutex;
    std::condition_variable m_jobsWaiting;
    // Most recently asked first.
    std::list<Kept> m_kept;
    std::size_t m_keptBytes = 0;
    // Asks waiting for a worker, oldest first, and those a worker decodes.
    std::list<Job> m_queued;
    std::list<Job> m_running;
    std::vector<Finished> m_finished;
    std::vector<std::thread> m_workers;
    bool m_quit = false;
    std::function<void()> m_listener;
    // The decoders of `thumbnail`'s callers, one caller at a time.
    std::mutex m_callerMutex;
    std::list<OpenFile> m_callerOpen;
    std::atomic<int> m_decoded{0};
};

} // namespace VtRenderLib
