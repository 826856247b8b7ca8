// Writes the seeds of the side files' fuzz target into the folder given: each file of a recording
// bundle as the recorder's own writers leave it (its stream data writer, the cursor data writer and the
// recording region's), behind the byte that picks its kind in
// screenmetadataloader/fuzz/SideFileFuzzer.cpp. Run once by hand; the seeds are kept beside that target.
#include "krycursordata/CrossPlatformWriter.h"
#include "krystreamdata/RecordingRegionFile.h"
#include "recorder/BinaryWriter.h"
#include "recorder/CaptureClock.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using KryStreamData::CGPoint;
using KryStreamData::CGRect;
using KryStreamData::DirtyRectArray;

namespace {

// The recorder's clock stopped at the moment the recording started.
class StartClock : public CaptureClock {
public:
    explicit StartClock(double start) : m_start(start) {}
    double now() override { return m_start; }
    void sleepMicroseconds(unsigned long) override {}
    void runEventLoop(double) override {}

private:
    double m_start;
};

struct NoInput {};

template <typename T>
void writeStream(fs::path const& path, double start, std::vector<std::pair<double, T>> const& samples) {
    StartClock clock(start);
    auto* writer = new KryCapture::BinaryWriter<NoInput, T>(path.string(), clock);
    writer->retain();
    writer->startCapture();
    for (auto const& [time, value] : samples) {
        KryCapture::Buffer<T> slot;
        slot.time = time;
        slot.value = value;
        slot.handshake.markFull();
        writer->event(nullptr, &slot);
    }
    writer->stopCapture();
    writer->release();
}

void writeCursors(fs::path const& path) {
    auto writer = KryCursorData::CrossPlatformWriter::create(path.string());
    writer->startWriting();
    std::vector<std::uint8_t> const pixels(4 * 4 * 4, 0xff);
    for (auto const& [count, id, opacity] :
         {std::tuple{0, 17, 255}, std::tuple{600, 3, 0}, std::tuple{619, 17, 128}})
        writer->writeCursor(KryCursorData::TimeStamp(count, 600), id, opacity, 4, 4, 16,
                            KryCursorData::Writer::kPixelFormatRGBA, pixels.data(), 1, 3);
    writer->finishWriting();
}

// The seed: the kind's byte, then the file.
void seed(fs::path const& file, fs::path const& out, char kind) {
    std::ifstream in(file, std::ios::binary);
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(out, std::ios::binary) << kind << bytes;
    fs::remove(file);
}

DirtyRectArray rects(std::vector<CGRect> const& list) {
    DirtyRectArray array;
    array.resize(int32_t(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        array.rects[i] = list[i];
    return array;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    fs::path const out = argv[1];
    fs::create_directories(out);
    fs::path const file = out / "side-file.dat";
    writeStream<CGRect>(file, 500.0, {{500.0, {10, 20, 300, 200}}, {502.0, {1.5f, 2, 3, 4}}});
    seed(file, out / "frontmost", 0);
    writeStream<CGPoint>(file, 500.0, {{500.1, {100.25f, 50}}, {501.0, {7, 8}}});
    seed(file, out / "cursorlocation", 1);
    writeStream<int32_t>(file, 500.0, {{500.5, 1}, {501.0, 256}, {501.5, 2}});
    seed(file, out / "cursoraction", 2);
    writeStream<DirtyRectArray>(file, 500.0,
                                {{500.0, rects({{0, 0, 10, 10}, {5, 6, 7, 8}})}, {500.5, rects({})}});
    seed(file, out / "dirtyrect", 3);
    writeStream<std::string>(file, 500.0, {{501.0, "Overview"}, {502.0, ""}});
    seed(file, out / "slideTitles", 4);
    KryStreamData::writeRecordingRegionFile(file.string(), CGRect{0, 0, 640, 480});
    seed(file, out / "recordingregion", 5);
    writeCursors(file);
    std::ifstream in(file, std::ios::binary);
    std::string const cursors{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(out / "cursorImageData", std::ios::binary) << char(6) << cursors;
    std::ofstream(out / "cursorOpacity", std::ios::binary) << char(7) << cursors;
    fs::remove(file);
    return 0;
}
