// A drag from another program, as a file manager starts one: a client of the shared test X server of
// its own holds the button down on a small window of its own, offers its data through the XDND
// protocol (version 5) and moves the real pointer through XTest in steps to the last point, where it
// lets go. The drag runs on a thread of its own, so that a target in the same process may wait for
// the data while the source answers. Made and read on one thread; the drag's own thread is joined by
// the destructor.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace KryCaptureTest {

class XdndDragSource {
public:
    // One type the source offers and its bytes.
    struct Offer {
        std::string type;
        std::string data;
    };
    // What the target answered.
    struct Outcome {
        // Whether a window that takes drags was under the pointer at some step.
        bool reachedTarget = false;
        // The target's answers to the positions over it, in order: true where it would take the drop.
        std::vector<bool> accepted;
        // Let go over a target that would take it, and the target's word that the drop was taken.
        bool dropped = false;
        bool finishedAccepted = false;
        // The types the target read, in order.
        std::vector<std::string> requested;
        // Why the drag could not run; empty when it ran.
        std::string failure;
    };

    explicit XdndDragSource(std::vector<Offer> offers);
    ~XdndDragSource();
    XdndDragSource(XdndDragSource const&) = delete;
    XdndDragSource& operator=(XdndDragSource const&) = delete;

    // A file manager's offer of local files: their "file://" URIs, one a line.
    static Offer uriList(std::vector<std::string> const& paths);

    // Starts the drag from the first root point through the others (points beyond the screen's edges
    // taken at the edge); returns at once.
    void start(std::vector<std::pair<int, int>> path);
    bool finished() const { return m_finished.load(); }
    // Once finished.
    Outcome const& outcome() const { return m_outcome; }

private:
    void run(std::vector<std::pair<int, int>> path);

    std::vector<Offer> m_offers;
    Outcome m_outcome;
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

} // namespace KryCaptureTest
