// A small audio clip kind for tests, built on AudioMediaImpl with temporal editors; its parameter
// time is media start + t / scalar, as for the audio file clip.
#pragma once

#include "medialib/datatypes/XMLOptions.h"
#include "medialib/parameters/InterpolatingParam.h"
#include "medialib/timeline/AudioMediaImpl.h"
#include "medialib/timeline/RationalTemporalEditor.h"
#include "medialib/timeline/TemporalEditor.h"
#include "support/TestLockOwner.h"

#include <memory>

namespace VtClipTest {

using namespace VtMediaLib;

// Supplies what AudioMediaImpl leaves open, chiefly the two editors that carry out moves and trims
// and the conversion of parameter time. Splitting and dispatching do nothing here.
class TestAudioClip : public AudioMediaImpl {
public:
    // The lower media limit comes before the upper one, the reverse of AMFile's constructor.
    TestAudioClip(std::shared_ptr<VtTest::TestLockOwner> const& lock, Range<long long> range,
                  unsigned rate = 44100, unsigned depth = 16, double minStart = 0, double maxEnd = 1000)
        : AudioMediaImpl(range, rate, depth, minStart, maxEnd, lock) {}
    // Media is a virtual base, so this most derived class has to copy it itself; left out, its
    // default constructor would be used. The editors are not mentioned on purpose: their
    // initialisers run again and bind to the new clip.
    TestAudioClip(TestAudioClip const& other) : Media(other), AudioMediaImpl(other) {}

    MediaEditor* mediaEditor() override { return &m_editor; }
    MediaEditor const* mediaEditor() const override { return &m_editor; }
    RationalMediaEditor* rationalMediaEditor() override { return &m_rationalEditor; }
    RationalMediaEditor const* rationalMediaEditor() const override { return &m_rationalEditor; }

    int numChannels() const override { return 2; }
    std::vector<std::shared_ptr<AudioMedia>> splitChannels() const override { return {}; }
    void receiveDispatcher(ConstMediaDispatcher*) const override {}
    void receiveDispatcher(MediaDispatcher*) override {}
    std::unique_ptr<ParameterList> parameterVector() const override {
        auto list = std::make_unique<ParameterList>(projectMutex());
        list->push_back(volume());
        return list;
    }
    RationalTime toParameterTime(ParameterPtr, SafeRational t) const override {
        // For media start 10 and scalar 4, clip time 8 becomes 10 + 8/4 = 12, and the inverse
        // gives (12 - 10) * 4 = 8.
        return rationalMediaRange().start() + t / rationalScalar();
    }
    SafeRational fromParameterTime(ParameterPtr, RationalTime t) const override {
        return (t.asRational() - rationalMediaRange().start()) * rationalScalar();
    }
    TestAudioClip* clone() const override { return new TestAudioClip(*this); }
    void xmlName(XMLOptions& options) const override { options.outStream() << "TestAudio"; }

private:
    // Each editor keeps working on the clip it was made with, so copying one from another clip
    // would redirect edits to that clip.
    TemporalEditor m_editor{this};
    RationalTemporalEditor m_rationalEditor{this};
};

} // namespace VtClipTest
