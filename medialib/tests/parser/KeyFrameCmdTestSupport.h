// A real project for keyframe command tests: clips of real files, a caption and a screen recording on
// their tracks, and for every parameter type of the keyframe commands a parameter a user has (a clip's,
// a track's, the timeline's, or the interpolator parameter that belongs to one of those). The few value
// types no clip animates get a parameter of the project's own. The state a round trip compares is the
// project document followed by the written form of the parameter under test. Test threads only.
#pragma once

#include "commands/RoundTrip.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/CaptionData.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/parameters/LeftInterpolater.h"
#include "medialib/parameters/LeftParameter.h"
#include "medialib/parameters/LinearInterpolater.h"
#include "medialib/parser/KeyFrameCmdInstances.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Caption.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMedia.h"
#include "support/DocumentText.h"
#include "support/RealClipKinds.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace VtKeyFrameTest {

using namespace VtMediaLib;
using VtTest::ClipKind;

struct Scene : VtTest::RealKindsProject {
    std::shared_ptr<Media> const& clip(ClipKind kind) {
        auto& placed = m_clips[kind];
        if (!placed)
            placed = place(kind, kind == ClipKind::ScreenRecording ? 1 : 0, 300, 60);
        return placed;
    }
    std::shared_ptr<VisualMedia> video() {
        return std::dynamic_pointer_cast<VisualMedia>(clip(ClipKind::Video));
    }
    std::shared_ptr<AudioMedia> audio() {
        return std::dynamic_pointer_cast<AudioMedia>(clip(ClipKind::Audio));
    }
    std::shared_ptr<Caption> caption() { return std::dynamic_pointer_cast<Caption>(clip(ClipKind::Caption)); }
    std::shared_ptr<ScreenVMFile> recording() {
        return std::dynamic_pointer_cast<ScreenVMFile>(clip(ClipKind::ScreenRecording));
    }
    std::shared_ptr<Timeline> timeline() { return std::const_pointer_cast<Timeline>(project->timeline()); }
    std::shared_ptr<AudioTrack> audioTrack() {
        return std::const_pointer_cast<AudioTrack>(
            std::dynamic_pointer_cast<AudioTrack const>(track(VtTest::TrackFamily::Audio, 0)));
    }

    // An interpolating parameter of the project that nothing else holds.
    template <class T> std::shared_ptr<InterpolatingParam<T>> own() {
        auto parameter = std::make_shared<InterpolatingParam<T>>(std::weak_ptr<ThreadSafe const>(project),
                                                                 "keyframed", nullptr);
        m_own.push_back(parameter);
        return parameter;
    }

    // The parameter whose written form follows the document in the state.
    void watch(std::shared_ptr<XMLable const> parameter) { m_watched = std::move(parameter); }

    std::string state() const {
        std::ostringstream out;
        out << document();
        if (m_watched) {
            XMLOptions options(out);
            m_watched->toXML(options, 0, std::string());
        }
        return VtTest::withoutObjectNumbers(out.str());
    }

private:
    std::map<ClipKind, std::shared_ptr<Media>> m_clips;
    std::vector<std::shared_ptr<ParameterInterface const>> m_own;
    std::shared_ptr<XMLable const> m_watched;
};

// Two distinct values of each value type.
template <class T> struct Values;
template <> struct Values<double> {
    static double first() { return 0.25; }
    static double second() { return 0.75; }
};
template <> struct Values<float> {
    static float first() { return 30.f; }
    static float second() { return 45.f; }
};
template <> struct Values<int> {
    static int first() { return 3; }
    static int second() { return 7; }
};
template <> struct Values<Point> {
    static Point first() { return Point(1, 2, 0); }
    static Point second() { return Point(5, 6, 0); }
};
template <> struct Values<Rect<float>> {
    static Rect<float> first() { return Rect<float>(1, 2, 3, 4); }
    static Rect<float> second() { return Rect<float>(5, 6, 7, 8); }
};
template <> struct Values<Color> {
    static Color first() { return Color(10, 20, 30, 255); }
    static Color second() { return Color(200, 100, 50, 128); }
};
template <> struct Values<AudioPosition> {
    static AudioPosition first() { return AudioPosition(0.5f, 0.25f, 1.f); }
    static AudioPosition second() { return AudioPosition(-0.5f, 0.75f, 1.f); }
};
template <> struct Values<std::string> {
    static std::string first() { return "Chapter <one> & \"more\""; }
    static std::string second() { return "Chapter two"; }
};
template <> struct Values<CaptionData> {
    static CaptionData first() { return CaptionData("Hello there", CaptionData::Lower); }
    static CaptionData second() { return CaptionData("Goodbye", CaptionData::Upper); }
};
template <class T> struct Values<std::shared_ptr<Interpolater<T>>> {
    static std::shared_ptr<Interpolater<T>> first() { return LeftInterpolater<T>::getInstance(); }
    static std::shared_ptr<Interpolater<T>> second() { return LinearInterpolater<T>::getInstance(); }
};

// The interpolating parameter of each value type a user has: the opacity of a movie clip, the camera's
// field of view, an audio track's position; the project's own for the value types nothing animates.
template <class T> std::shared_ptr<InterpolatingParam<T>> interpolating(Scene& s) {
    return s.own<T>();
}
template <> inline std::shared_ptr<InterpolatingParam<double>> interpolating<double>(Scene& s) {
    return s.video()->opacity();
}
template <> inline std::shared_ptr<InterpolatingParam<float>> interpolating<float>(Scene& s) {
    return s.timeline()->fovParam();
}
template <> inline std::shared_ptr<InterpolatingParam<AudioPosition>> interpolating<AudioPosition>(Scene& s) {
    return s.audioTrack()->paramPosition();
}

// The parameter of class P under test, with its name in test output.
template <class P> struct Host;
template <class T> struct Host<InterpolatingParam<T>> {
    static std::shared_ptr<InterpolatingParam<T> const> of(Scene& s) { return interpolating<T>(s); }
};
template <class T> struct Host<Parameter<std::shared_ptr<Interpolater<T>>>> {
    static std::shared_ptr<Parameter<std::shared_ptr<Interpolater<T>>> const> of(Scene& s) {
        return interpolating<T>(s)->interpolaterParam();
    }
};
template <class T> struct Host<LeftParameter<std::shared_ptr<Interpolater<T>>>> {
    static std::shared_ptr<LeftParameter<std::shared_ptr<Interpolater<T>>> const> of(Scene& s) {
        return interpolating<T>(s)->paramInterpolater();
    }
};
// Seen through their typed face: an audio clip's volume, the recorded cursor streams of a screen
// recording (edit layers over the recorded values) and a caption's table-of-contents entry.
template <> struct Host<Parameter<double>> {
    static std::shared_ptr<Parameter<double> const> of(Scene& s) { return s.audio()->volume(); }
};
template <> struct Host<Parameter<int>> {
    static std::shared_ptr<Parameter<int> const> of(Scene& s) { return s.recording()->cursorAction(); }
};
template <> struct Host<Parameter<Point>> {
    static std::shared_ptr<Parameter<Point> const> of(Scene& s) { return s.recording()->cursorLocation(); }
};
template <> struct Host<Parameter<Rect<float>>> {
    static std::shared_ptr<Parameter<Rect<float>> const> of(Scene& s) {
        return s.recording()->recordingRegion();
    }
};
template <> struct Host<Parameter<std::string>> {
    static std::shared_ptr<Parameter<std::string> const> of(Scene& s) { return s.caption()->toc(); }
};
template <> struct Host<LeftParameter<std::string>> {
    static std::shared_ptr<LeftParameter<std::string> const> of(Scene& s) {
        return s.timeline()->markerParam();
    }
};
template <> struct Host<LeftParameter<CaptionData>> {
    static std::shared_ptr<LeftParameter<CaptionData> const> of(Scene& s) { return s.caption()->captions(); }
};

template <class P> using ValuesOf = Values<typename P::type>;

// Test names of the parameter classes.
template <class T> std::string valueName();
template <> inline std::string valueName<double>() {
    return "double";
}
template <> inline std::string valueName<float>() {
    return "float";
}
template <> inline std::string valueName<int>() {
    return "int";
}
template <> inline std::string valueName<Point>() {
    return "Point";
}
template <> inline std::string valueName<Rect<float>>() {
    return "Rect";
}
template <> inline std::string valueName<Color>() {
    return "Color";
}
template <> inline std::string valueName<AudioPosition>() {
    return "AudioPosition";
}
template <> inline std::string valueName<std::string>() {
    return "string";
}
template <> inline std::string valueName<CaptionData>() {
    return "CaptionData";
}

template <class P> struct ClassName;
template <class T> struct ClassName<InterpolatingParam<T>> {
    static std::string get() { return "InterpolatingParam_" + valueName<T>(); }
};
template <class T> struct ClassName<LeftParameter<T>> {
    static std::string get() { return "LeftParameter_" + valueName<T>(); }
};
template <class T> struct ClassName<Parameter<T>> {
    static std::string get() { return "Parameter_" + valueName<T>(); }
};
template <class T> struct ClassName<Parameter<std::shared_ptr<Interpolater<T>>>> {
    static std::string get() { return "InterpolaterParameter_" + valueName<T>(); }
};
template <class T> struct ClassName<LeftParameter<std::shared_ptr<Interpolater<T>>>> {
    static std::string get() { return "InterpolaterLeftParameter_" + valueName<T>(); }
};

struct ParameterClassNames {
    template <class P> static std::string GetName(int) { return ClassName<P>::get(); }
};

// The parameter classes whose keyframes the add and remove commands edit.
using AddRemoveClasses = ::testing::Types<
    InterpolatingParam<double>, InterpolatingParam<float>, InterpolatingParam<int>, InterpolatingParam<Point>,
    InterpolatingParam<Rect<float>>, InterpolatingParam<Color>, InterpolatingParam<AudioPosition>,
    LeftParameter<CaptionData>, LeftParameter<std::string>, Parameter<double>, Parameter<int>,
    Parameter<Point>, Parameter<Rect<float>>, Parameter<std::string>,
    Parameter<std::shared_ptr<Interpolater<double>>>, Parameter<std::shared_ptr<Interpolater<float>>>,
    Parameter<std::shared_ptr<Interpolater<int>>>, Parameter<std::shared_ptr<Interpolater<Point>>>,
    Parameter<std::shared_ptr<Interpolater<Rect<float>>>>, Parameter<std::shared_ptr<Interpolater<Color>>>,
    Parameter<std::shared_ptr<Interpolater<AudioPosition>>>>;

// The parameter classes whose keyframe values the change command edits.
using ChangeClasses = ::testing::Types<
    InterpolatingParam<double>, InterpolatingParam<float>, InterpolatingParam<int>, InterpolatingParam<Point>,
    InterpolatingParam<Rect<float>>, InterpolatingParam<Color>, InterpolatingParam<AudioPosition>,
    LeftParameter<std::shared_ptr<Interpolater<double>>>, LeftParameter<std::shared_ptr<Interpolater<float>>>,
    LeftParameter<std::shared_ptr<Interpolater<int>>>, LeftParameter<std::shared_ptr<Interpolater<Point>>>,
    LeftParameter<std::shared_ptr<Interpolater<Rect<float>>>>,
    LeftParameter<std::shared_ptr<Interpolater<Color>>>,
    LeftParameter<std::shared_ptr<Interpolater<AudioPosition>>>>;

using InterpolatingClasses =
    ::testing::Types<InterpolatingParam<double>, InterpolatingParam<float>, InterpolatingParam<int>,
                     InterpolatingParam<Point>, InterpolatingParam<Rect<float>>, InterpolatingParam<Color>,
                     InterpolatingParam<AudioPosition>>;

// A scene and its parameter of class P, watched by the state.
template <class P> class KeyFrameCmdTest : public ::testing::Test {
protected:
    using Value = typename P::type;

    KeyFrameCmdTest() : param(Host<P>::of(scene)) { scene.watch(param); }

    // The keyframe a user put at the time beforehand.
    std::shared_ptr<KeyFrame<Value> const> keyFrameAt(long long time, Value const& value) {
        EXPECT_FALSE(param->hasKeyFrameAtTime(time));
        scene.edit([&](CommandHandler& h) { h.addParameterKeyFrame(param, time, value, RationalTime(0)); });
        return param->keyframeAtTime(time);
    }

    Scene scene;
    std::shared_ptr<P const> param;
};

// Runs the newest command of the project's history through a copy of the history, as a copied project
// does: its undo and redo must give the same states as the original's.
inline void expectCopiedHistoryRunsLikeTheOriginal(Scene& s, std::string const& before,
                                                   std::string const& after) {
    CommandHistory copy(*s.project->commandHistory());
    copy.setCommandHandler(s.project.get());
    s.edit([&](CommandHandler&) { copy.undo(); });
    std::string const undone = s.state();
    EXPECT_TRUE(undone == before) << VtTest::firstDifference(before, undone);
    s.edit([&](CommandHandler&) { copy.redo(); });
    std::string const redone = s.state();
    EXPECT_TRUE(redone == after) << VtTest::firstDifference(after, redone);
}

} // namespace VtKeyFrameTest
