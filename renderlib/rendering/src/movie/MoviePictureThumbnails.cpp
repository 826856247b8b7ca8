/*
 * Makes scaled BGRA thumbnails of movie pictures and keeps them in a byte-budgeted list, most
 * recently used first. A request looks there first. On a miss, thumbnail decodes on the caller's
 * thread, while ask queues a job that a worker decodes and files as a finished answer, handed over
 * by answerFinished. m_mutex guards the kept list, the jobs and the answers, and is released
 * during decoding, so slow files don't hold up other requests. Callers and answers get copies, so
 * the kept bitmaps are never changed.
 */
#include "rendering/movie/MoviePictureThumbnails.h"

#include "rendering/core/CPBitmap.h"
#include "rendering/platform/MovieFrameDecoder.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace VtRenderLib {

// Two requests share a thumbnail only when picture, height and row order all match; the same
// picture at heights 90 and 120 is decoded and kept twice.
struct MoviePictureThumbnails::Key {
    MoviePicture picture;
    unsigned height = 0;
    bool topRowFirst = false;

    bool operator==(Key const& other) const {
        return picture == other.picture && height == other.height && topRowFirst == other.topRowFirst;
    }
};

struct MoviePictureThumbnails::Kept {
    Key key;
    std::shared_ptr<CPBitmap const> bitmap;
};

struct MoviePictureThumbnails::OpenFile {
    std::string path;
    // Null when the file could not be opened for decoding: it is not tried again while it stays open.
    std::unique_ptr<MovieFrameDecoder> decoder;
};

struct MoviePictureThumbnails::Job {
    struct Asker {
        Wanted wanted;
        Answer answer;
    };
    Key key;
    std::vector<Asker> askers;
};

struct MoviePictureThumbnails::Finished {
    Answer answer;
    // Null for a picture that could not be decoded.
    std::shared_ptr<CPBitmap const> bitmap;
};

namespace {

// The copy is made with the same size and format arguments as decode uses, so the source's buffer
// length fits it and the rows line up.
std::unique_ptr<CPBitmap> copyOf(CPBitmap const& bitmap) {
    auto copy = std::make_unique<CPBitmap>(bitmap.width(), bitmap.height(), 4, CPBitmap::kPixelFormatBGRA,
                                           CPBitmap::kDeviceRGB);
    std::memcpy(copy->pixels(), bitmap.pixels(), bitmap.bufferLength());
    return copy;
}

} // namespace

MoviePictureThumbnails::MoviePictureThumbnails() = default;

// Jobs still queued are dropped, but a worker in the middle of a decode finishes it and still
// calls the listener, so whatever the listener uses must live until the joins return.
MoviePictureThumbnails::~MoviePictureThumbnails() {
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        // Set under the lock so that a worker that has just tested the condition but is not yet
        // asleep cannot miss the wake-up.
        m_quit = true;
    }
    m_jobsWaiting.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

std::unique_ptr<CPBitmap> MoviePictureThumbnails::thumbnail(MoviePicture const& picture, unsigned height,
                                                            bool topRowFirst) {
    Key const key{picture, height, topRowFirst};
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        if (std::shared_ptr<CPBitmap const> const kept = findKept(key))
            return copyOf(*kept);
    }
    std::shared_ptr<CPBitmap const> bitmap;
    {
        // Callers take turns here because they share one set of decoders. m_mutex is not held
        // meanwhile, and the two locks are never held together, so they cannot deadlock.
        std::lock_guard<std::mutex> const lock(m_callerMutex);
        bitmap = decode(m_callerOpen, key);
    }
    // A failure is not kept, so the next request for the same picture tries to decode it again.
    if (!bitmap)
        return nullptr;
    std::lock_guard<std::mutex> const lock(m_mutex);
    keep(key, bitmap);
    return copyOf(*bitmap);
}

std::unique_ptr<CPBitmap> MoviePictureThumbnails::keptThumbnail(MoviePicture const& picture, unsigned height,
                                                                bool topRowFirst) {
    std::lock_guard<std::mutex> const lock(m_mutex);
    std::shared_ptr<CPBitmap const> const kept = findKept(Key{picture, height, topRowFirst});
    return kept ? copyOf(*kept) : nullptr;
}

// Joins a job with the same key if there is one, else answers from the kept thumbnails, else
// queues a new job. Only the last case wakes a worker.
void MoviePictureThumbnails::ask(MoviePicture const& picture, unsigned height, bool topRowFirst,
                                 Wanted wanted, Answer answer) {
    Key key{picture, height, topRowFirst};
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        // The threads start at the first ask, so an object used only through thumbnail never has
        // any.
        if (m_workers.empty())
            startWorkers();
        Job::Asker asker{std::move(wanted), std::move(answer)};
        // Running jobs can be joined too: the worker reads the askers only after its decode, with
        // the lock held again.
        for (std::list<Job>* jobs : {&m_running, &m_queued}) {
            for (Job& job : *jobs) {
                if (job.key == key) {
                    job.askers.push_back(std::move(asker));
                    return;
                }
            }
        }
        if (std::shared_ptr<CPBitmap const> kept = findKept(key)) {
            // Answered at the next call like any other, so that an answer never runs inside the ask.
            m_finished.push_back(Finished{std::move(asker.answer), std::move(kept)});
        } else {
            m_queued.push_back(Job{std::move(key), {}});
            m_queued.back().askers.push_back(std::move(asker));
            m_jobsWaiting.notify_one();
            return;
        }
    }
    // Reached only when the thumbnail was kept already, so here the listener runs on the asking
    // thread. It is copied under the lock and called outside it, which lets it call back into this
    // object.
    std::function<void()> listener;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        listener = m_listener;
    }
    if (listener)
        listener();
}

int MoviePictureThumbnails::answerFinished() {
    std::vector<Finished> finished;
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        // Taking the whole batch first lets an answer ask again without deadlock; what finishes
        // meanwhile waits for the next call.
        finished.swap(m_finished);
    }
    for (Finished& one : finished)
        one.answer(one.bitmap ? copyOf(*one.bitmap) : nullptr);
    return static_cast<int>(finished.size());
}

bool MoviePictureThumbnails::hasAnswersWaiting() const {
    std::lock_guard<std::mutex> const lock(m_mutex);
    return !m_finished.empty();
}

void MoviePictureThumbnails::setFinishedListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> const lock(m_mutex);
    m_listener = std::move(listener);
}

// Called with m_mutex held, so the new threads block at their first lock until the ask that
// started them has queued its job.
void MoviePictureThumbnails::startWorkers() {
    for (int worker = 0; worker < kWorkers; ++worker)
        m_workers.emplace_back([this] { work(); });
}

void MoviePictureThumbnails::work() {
    // This thread's own decoders: a decoder is never shared between threads.
    std::list<OpenFile> open;
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_jobsWaiting.wait(lock, [this] { return m_quit || !m_queued.empty(); });
        if (m_quit)
            return;
        Job job = std::move(m_queued.front());
        m_queued.pop_front();
        // An empty wanted counts as still wanted. The test runs under m_mutex, which is not
        // recursive, so a wanted that called back into this object would deadlock. Asks that join
        // after this point are answered without being tested.
        std::erase_if(job.askers, [](Job::Asker const& asker) { return asker.wanted && !asker.wanted(); });
        if (job.askers.empty())
            continue;
        // Asks of the same picture that come meanwhile join this one.
        m_running.push_back(std::move(job));
        // List iterators survive changes to other elements, so this one stays valid while the lock
        // is released and the other worker adds or removes its own job.
        auto const running = std::prev(m_running.end());
        Key const key = running->key;
        // The picture may have been kept since it was queued, for instance by a call of thumbnail.
        std::shared_ptr<CPBitmap const> bitmap = findKept(key);
        if (!bitmap) {
            lock.unlock();
            bitmap = decode(open, key);
            lock.lock();
            if (bitmap)
                keep(key, bitmap);
        }
        // Keeping the bitmap, filing the answers and erasing the job happen under one hold of the
        // lock, so a new ask finds either the job to join or its result.
        for (Job::Asker& asker : running->askers)
            m_finished.push_back(Finished{std::move(asker.answer), bitmap});
        m_running.erase(running);
        std::function<void()> const listener = m_listener;
        lock.unlock();
        if (listener)
            listener();
        lock.lock();
    }
}

// Runs without m_mutex; the list of open files must belong to the calling thread or be guarded by
// m_callerMutex.
std::shared_ptr<CPBitmap const> MoviePictureThumbnails::decode(std::list<OpenFile>& open, Key const& key) {
    MovieFrameDecoder* const decoder = decoderOf(open, key.picture.path);
    if (!decoder || key.height == 0 || decoder->width() <= 0 || decoder->height() <= 0)
        return nullptr;
    // A 1920 x 1080 movie at height 90 gives 90 x 1920 / 1080 + 1 = 161 pixels of width.
    auto const width = static_cast<unsigned>(
        std::floor(key.height * static_cast<double>(decoder->width()) / decoder->height() + 1));
    // The decoder is reused for requests of other sizes and row orders, so all its settings are
    // made anew before each frame.
    decoder->setOutputSize(static_cast<int>(width), static_cast<int>(key.height));
    decoder->setBottomRowFirst(!key.topRowFirst);
    decoder->setBlueFirst(true);
    DecodedFrame frame;
    if (!decoder->frameAtTime(key.picture.numerator, key.picture.denominator, frame) ||
        frame.width != static_cast<int>(width) || frame.height != static_cast<int>(key.height))
        return nullptr;
    ++m_decoded;
    auto bitmap = std::make_shared<CPBitmap>(frame.width, frame.height, 4, CPBitmap::kPixelFormatBGRA,
                                             CPBitmap::kDeviceRGB);
    unsigned char* out = bitmap->pixels();
    std::memcpy(out, frame.rgba.data(), bitmap->bufferLength());
    if (!frame.opaque) {
        // Multiplies the three colours by alpha, rounding to nearest: 3 at alpha 128 gives (384 +
        // 127) / 255 = 2, where plain division would give 1. At alpha 255 a colour is unchanged.
        for (std::size_t at = 0; at + 3 < bitmap->bufferLength(); at += 4) {
            unsigned const alpha = out[at + 3];
            for (int channel = 0; channel < 3; ++channel)
                out[at + channel] = static_cast<unsigned char>((out[at + channel] * alpha + 127) / 255);
        }
    }
    return bitmap;
}

// The returned pointer belongs to the list and holds until a later call drops its entry. With room
// for two files, opening A, B, A and then C drops B, the one unused longest.
MovieFrameDecoder* MoviePictureThumbnails::decoderOf(std::list<OpenFile>& open, std::string const& path) {
    for (auto file = open.begin(); file != open.end(); ++file) {
        if (file->path == path) {
            open.splice(open.begin(), open, file);
            return open.front().decoder.get();
        }
    }
    OpenFile opened{path, nullptr};
    try {
        opened.decoder = std::make_unique<MovieFrameDecoder>(path, MovieFrameDecoder::Pictures::kRequired,
                                                             MovieFrameDecoder::Threads::kAlone);
    } catch (VtRenderLibException const&) {
        // Left to the caller's other way, which tells what is wrong with the file.
    }
    open.push_front(std::move(opened));
    while (open.size() > kOpenFiles)
        open.pop_back();
    return open.front().decoder.get();
}

std::shared_ptr<CPBitmap const> MoviePictureThumbnails::findKept(Key const& key) {
    for (auto kept = m_kept.begin(); kept != m_kept.end(); ++kept) {
        if (kept->key == key) {
            m_kept.splice(m_kept.begin(), m_kept, kept);
            return m_kept.front().bitmap;
        }
    }
    return nullptr;
}

// The newest thumbnail stays even when it alone exceeds the budget, since the loop stops at one
// entry.
void MoviePictureThumbnails::keep(Key const& key, std::shared_ptr<CPBitmap const> bitmap) {
    m_keptBytes += bitmap->bufferLength();
    m_kept.push_front(Kept{key, std::move(bitmap)});
    while (m_keptBytes > kKeptBytes && m_kept.size() > 1) {
        // Subtracted before the pop, while the entry's length can still be read.
        m_keptBytes -= m_kept.back().bitmap->bufferLength();
        m_kept.pop_back();
    }
}

} // namespace VtRenderLib
