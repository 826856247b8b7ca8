// Sources with made-up file statistics for the file-backed clip tests: a stand-in project (lock and
// edit rate 30/1) and sources built from statistics the test writes, one tick per statistics unit.
#pragma once

#include "clipbin/SourceTestSupport.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/XMLable.h"
#include "medialib/parameters/Parametric.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/MediaDispatcher.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace VtFileClipTest {

using namespace VtMediaLib;
using ParameterPtr = Parametric::ParameterPtr;

inline MediaFileStats::TrackStats track(int type, Range<long long> range = Range<long long>(0, 300)) {
    return VtMediaLibTest::trackStats(type, range, MediaFileStats::Rate(30, 1));
}

inline MediaFileStats::TrackStats videoTrack(Rect<int> rect = Rect<int>(0, 0, 640, 480),
                                             std::string file = {}) {
    MediaFileStats::TrackStats t = track(MediaFileStats::Video);
    t.rect = rect;
    t.filename = std::move(file);
    return t;
}

inline MediaFileStats::TrackStats stillTrack(Rect<int> rect = Rect<int>(0, 0, 320, 200)) {
    MediaFileStats::TrackStats t = track(MediaFileStats::StillImage, Range<long long>(0, 1));
    t.rect = rect;
    return t;
}

inline MediaFileStats::TrackStats audioTrack(int channels = 2, std::string file = {}) {
    MediaFileStats::TrackStats t = track(MediaFileStats::Audio);
    t.numChannels = channels;
    t.sampleRate = MediaFileStats::Rate(44100, 1);
    t.bitDepth = 16;
    t.filename = std::move(file);
    return t;
}

inline std::string xmlOf(XMLable const& object) {
    std::stringstream out;
    object.toXML(out);
    return out.str();
}

// The value of the first attribute of that name, "<missing>" when there is none.
inline std::string attributeOf(std::string const& xml, std::string const& name) {
    std::string const key = " " + name + "=\"";
    auto const at = xml.find(key);
    if (at == std::string::npos)
        return "<missing>";
    auto const begin = at + key.size();
    return xml.substr(begin, xml.find('"', begin) - begin);
}

// Writes the kind of each overload a clip calls ("IMFile const;IMFile;") and keeps the last clip.
class DispatchLog : public ConstMediaDispatcher, public MediaDispatcher {
public:
#define VT_LOG_KIND(Kind)                                                                                    \
    void dispatchMedia(std::shared_ptr<Kind const> m) override {                                             \
        note(#Kind " const;", m);                                                                            \
    }                                                                                                        \
    void dispatchMedia(std::shared_ptr<Kind> m) override {                                                   \
        note(#Kind ";", m);                                                                                  \
    }
    VT_LOG_KIND(AMFile)
    VT_LOG_KIND(AudioTransition)
    VT_LOG_KIND(Callout)
    VT_LOG_KIND(Caption)
    VT_LOG_KIND(Group)
    VT_LOG_KIND(IMFile)
    VT_LOG_KIND(ImageTransition)
    VT_LOG_KIND(ScreenIMFile)
    VT_LOG_KIND(ScreenVMFile)
    VT_LOG_KIND(StandardVMFile)
    VT_LOG_KIND(TextBox)
    VT_LOG_KIND(UnifiedMedia)
#undef VT_LOG_KIND

    // Both overloads of a clip, const first.
    template <class Clip> static std::string of(std::shared_ptr<Clip> const& clip, DispatchLog& log) {
        std::shared_ptr<Clip const>(clip)->receiveDispatcher(static_cast<ConstMediaDispatcher*>(&log));
        clip->receiveDispatcher(static_cast<MediaDispatcher*>(&log));
        return log.seen;
    }

    std::string seen;
    void const* clip = nullptr;

private:
    void note(char const* kind, std::shared_ptr<void const> const& m) {
        seen += kind;
        clip = m.get();
    }
};

class FileClipTest : public testing::Test {
protected:
    // A source over the given tracks of "/media/movie.mov"; its statistics stay reachable through
    // `stats` so that a test can give a track side files after the source has made its clips.
    std::shared_ptr<Source> sourceOf(std::vector<MediaFileStats::TrackStats> const& tracks,
                                     std::string const& file = "/media/movie.mov") {
        stats = VtMediaLibTest::statsFor(file, tracks);
        stats->setRect(Rect<int>(0, 0, 640, 480));
        return Source::create(project, project, stats);
    }

    std::shared_ptr<VtMediaLibTest::TestProject> project = VtMediaLibTest::TestProject::create();
    std::shared_ptr<MediaFileStats> stats;
};

} // namespace VtFileClipTest
