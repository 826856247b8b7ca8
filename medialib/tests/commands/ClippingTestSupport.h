// What the clipping command tests share: a real project with video tracks (and, on request, an audio
// mixer with audio tracks), a handler that passes every primitive on to the project and keeps the
// clippings that commands put on its clip board, and the state every round trip compares: the written
// project document together with the written contents of the clip board. Single-threaded test use.
#pragma once

#include "CommandTestSupport.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/clipbin/ClipBoard.h"
#include "medialib/clipbin/Clipping.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/VisualMixer.h"
#include "medialib/vector/VectorNode.h"
#include "timeline/AudioClipTestSupport.h"

#include <gtest/gtest.h>
#include <list>
#include <regex>
#include <string>
#include <vector>

namespace VtTest {

using namespace VtMediaLib;

// A sound clip that audio tracks take; its media is ticks 0 to 1000 at speed 1.
class TrackAudio : public VtClipTest::TestAudioClip, public TrackClip {
public:
    // Media is a virtual base, so this most derived class has to initialise it itself; the call in
    // TestAudioClip's constructor is ignored here.
    TrackAudio(std::shared_ptr<TestLockOwner> const& lock, long long mediaStart, long long duration)
        : Media(), TestAudioClip(lock, Range<long long>(mediaStart, duration)) {}
    // Media must be named here too. Left out, the virtual base would be default constructed and
    // the copy would lose the state kept there.
    TrackAudio(TrackAudio const& other) : Media(other), TestAudioClip(other), TrackClip(other) {}
    // The caller owns the new object.
    TrackAudio* clone() const override { return new TrackAudio(*this); }

    MediaKind mediaKind() const override { return MediaKind::AMFile; }
    bool isInstanceOf(std::shared_ptr<Source const> const&) const override { return false; }
};

// Passes everything on to the project; the clip board primitives are also noted, so that a test can
// name the clippings lying there (the clip board itself hands none out).
class ClipBoardWatch : public CommandHandler {
public:
    // Only a reference is kept, so the project must outlive the watch or at least every call made
    // through it.
    explicit ClipBoardWatch(CommandHandler& project) : m_project(project) {}

    std::list<std::shared_ptr<Clipping>> const& clippings() const { return m_clippings; }

    // The project comes first: if it throws, the list stays as it was and still matches the board.
    // The pointer is copied for the project and moved into the list afterwards.
    void addClipping(std::shared_ptr<Clipping> clipping) override {
        m_project.addClipping(clipping);
        m_clippings.push_back(std::move(clipping));
    }
    // Same order as for adding. The parameter is held by value, so list::remove never compares
    // against an element that it has just erased.
    void removeClipping(std::shared_ptr<Clipping> clipping) override {
        m_project.removeClipping(clipping);
        m_clippings.remove(clipping);
    }

    // From here on each call goes unchanged to the project and nothing is noted. A primitive added
    // to CommandHandler needs its forward here as well, otherwise commands run through the watch
    // would not reach the project with it.
    std::shared_ptr<Timeline const> timeline() const override { return m_project.timeline(); }
    std::shared_ptr<VisualMixer const> visualMixer() const override { return m_project.visualMixer(); }
    std::shared_ptr<AudioMixer const> audioMixer() const override { return m_project.audioMixer(); }
    std::shared_ptr<VisualMixer> newVisualMixer(float w, float h) override {
        return m_project.newVisualMixer(w, h);
    }
    std::shared_ptr<VisualMixer> newVisualMixer(std::shared_ptr<VisualMixer> m) override {
        return m_project.newVisualMixer(std::move(m));
    }
    std::shared_ptr<VisualMixer> removeVisualMixer() override { return m_project.removeVisualMixer(); }
    std::shared_ptr<AudioMixer> newAudioMixer(unsigned rate, unsigned depth, unsigned channels) override {
        return m_project.newAudioMixer(rate, depth, channels);
    }
    std::shared_ptr<AudioMixer> newAudioMixer(std::shared_ptr<AudioMixer> m) override {
        return m_project.newAudioMixer(std::move(m));
    }
    std::shared_ptr<AudioMixer> removeAudioMixer() override { return m_project.removeAudioMixer(); }
    // This overload creates a mixer by name and returns it, while the next one takes an existing
    // mixer and returns nothing. Each has to reach its own counterpart in the project.
    std::shared_ptr<Mixer> newMixer(std::string const& name) override { return m_project.newMixer(name); }
    void newMixer(std::string const& name, std::shared_ptr<Mixer> m) override {
        m_project.newMixer(name, std::move(m));
    }
    void removeMixer(std::shared_ptr<Mixer> m) override { m_project.removeMixer(std::move(m)); }
    std::shared_ptr<VisualTrack> newVisualTrack(int index) override {
        return m_project.newVisualTrack(index);
    }
    std::shared_ptr<ImageTrack> newImageTrack(int index) override { return m_project.newImageTrack(index); }
    std::shared_ptr<AudioTrack> newAudioTrack(int index) override { return m_project.newAudioTrack(index); }
    std::shared_ptr<Track> newTrack(std::shared_ptr<Mixer const> m, int index) override {
        return m_project.newTrack(std::move(m), index);
    }
    std::shared_ptr<Track> addTrack(std::shared_ptr<Mixer const> m, std::shared_ptr<Track> t,
                                    int index) override {
        return m_project.addTrack(std::move(m), std::move(t), index);
    }
    // The returned information is handed back untouched, since the calling command may need it to
    // put the track back.
    RemoveTrackInfo removeTrack(std::shared_ptr<Mixer const> m, std::shared_ptr<Track const> t) override {
        return m_project.removeTrack(std::move(m), std::move(t));
    }
    void swapTrackOrder(std::shared_ptr<Mixer const> m, std::shared_ptr<Track const> a,
                        std::shared_ptr<Track const> b) override {
        m_project.swapTrackOrder(std::move(m), std::move(a), std::move(b));
    }
    void addMedia(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                  long long start) override {
        m_project.addMedia(std::move(t), std::move(media), start);
    }
    // This form returns what was removed, while the one below also takes a start and returns
    // nothing. They must not be folded into one, because callers depend on the difference.
    std::shared_ptr<RemovedMedia> removeMedia(std::shared_ptr<Track const> t,
                                              std::shared_ptr<Media const> media) override {
        return m_project.removeMedia(std::move(t), std::move(media));
    }
    void removeMedia(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                     long long start) override {
        m_project.removeMedia(std::move(t), std::move(media), start);
    }
    void move(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media, long long offset) override {
        m_project.move(std::move(t), std::move(media), offset);
    }
    void trimStart(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                   long long offset) override {
        m_project.trimStart(std::move(t), std::move(media), offset);
    }
    void trimEnd(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                 long long offset) override {
        m_project.trimEnd(std::move(t), std::move(media), offset);
    }
    double stretch(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                   double factor) override {
        return m_project.stretch(std::move(t), std::move(media), factor);
    }
    // Kept apart from the double version so that a rational factor reaches the project exactly. A
    // factor of 1/3 would be rounded if it went through a double.
    double stretch(std::shared_ptr<Track const> t, std::shared_ptr<Media const> media,
                   SafeRational factor) override {
        return m_project.stretch(std::move(t), std::move(media), factor);
    }
    void addLink(std::shared_ptr<Media const> a, std::shared_ptr<Media const> b) override {
        m_project.addLink(std::move(a), std::move(b));
    }
    void removeLink(std::shared_ptr<Media const> a, std::shared_ptr<Media const> b) override {
        m_project.removeLink(std::move(a), std::move(b));
    }
    void addEffect(std::shared_ptr<Effectable const> target, std::shared_ptr<Effect const> effect) override {
        m_project.addEffect(std::move(target), std::move(effect));
    }
    void insertEffect(std::shared_ptr<Effectable const> target, std::shared_ptr<Effect const> effect,
                      int index) override {
        m_project.insertEffect(std::move(target), std::move(effect), index);
    }
    void swapEffectOrder(std::shared_ptr<Effectable const> target, int first, int second) override {
        m_project.swapEffectOrder(std::move(target), first, second);
    }
    // The pair holds the removed effect and an index, and both go back to the caller as the
    // project gave them.
    std::pair<std::shared_ptr<Effect>, int> removeEffect(std::shared_ptr<Effectable const> target,
                                                         std::shared_ptr<Effect const> effect) override {
        return m_project.removeEffect(std::move(target), std::move(effect));
    }
    void changeEffectParameterRange(std::shared_ptr<Effect const> effect,
                                    Range<RationalTime> range) override {
        m_project.changeEffectParameterRange(std::move(effect), range);
    }
    void moveParameterKeyFrame(std::shared_ptr<Parametric const> owner,
                               std::shared_ptr<ParameterInterface const> parameter, SafeRational from,
                               SafeRational to) override {
        m_project.moveParameterKeyFrame(std::move(owner), std::move(parameter), from, to);
    }
    std::shared_ptr<Source const> loadSource(std::string const& path) override {
        return m_project.loadSource(path);
    }
    void loadSource(std::shared_ptr<Source const> source) override {
        m_project.loadSource(std::move(source));
    }
    void unloadSource(std::shared_ptr<Source const> source) override {
        m_project.unloadSource(std::move(source));
    }
    std::shared_ptr<Source const> loadedSource(std::string const& path) const override {
        return m_project.loadedSource(path);
    }
    bool holdsSource(std::shared_ptr<Source const> const& source) const override {
        return m_project.holdsSource(source);
    }
    // Hands out the project's own handler, so calls made on that object go past the watch. This
    // does not disturb the list as long as no clippings are added or removed there.
    EdgeModCommandHandler* edgeModCommandHandler() override { return m_project.edgeModCommandHandler(); }
    // Vector nodes are counted by refcount_ptr and not by shared_ptr, but are moved along in the
    // same way.
    void addVectorNodeChild(refcount_ptr<VectorNode const> parent, refcount_ptr<VectorNode> child) override {
        m_project.addVectorNodeChild(std::move(parent), std::move(child));
    }
    refcount_ptr<VectorNode> removeVectorNodeChild(refcount_ptr<VectorNode const> parent,
                                                   refcount_ptr<VectorNode const> child) override {
        return m_project.removeVectorNodeChild(std::move(parent), std::move(child));
    }
    // The state object is passed through as it is, so what a command saves here can be given back
    // to restoreMediaState() below.
    std::shared_ptr<MediaState> mediaState(std::shared_ptr<Media const> media) override {
        return m_project.mediaState(std::move(media));
    }
    void restoreMediaState(std::shared_ptr<Media const> media, std::shared_ptr<MediaState> state) override {
        m_project.restoreMediaState(std::move(media), std::move(state));
    }

private:
    CommandHandler& m_project;
    // Kept in the order of adding. The list shares ownership, so a clipping noted here stays alive
    // until it is removed or the watch is destroyed.
    std::list<std::shared_ptr<Clipping>> m_clippings;
};

// Object numbers differ between writes; everything else must match.
inline std::string withoutIds(std::string const& text) {
    // The pattern includes the space in front, so <A id="7" x="1"> becomes <A x="1">, and an
    // attribute whose name merely ends in id is left alone. Being static, the expression is
    // compiled only once.
    static std::regex const ids(" id=\"[0-9]+\"");
    return std::regex_replace(text, ids, "");
}

// The written document of a clipping: its name and its own timeline.
inline std::string writtenClipping(Clipping& clipping) {
    std::ostringstream out;
    // The name is written on a line of its own, so two clippings with equal timelines but
    // different names still compare as different. The name object must not be null.
    out << "clipping \"" << clipping.name()->value() << "\"\n";
    XMLOptions options(out);
    clipping.timeline()->toXML(options, 0, std::string());
    return withoutIds(out.str());
}

// The clip board's contents as the watch saw them, each clipping written; also checks that the watch
// saw every change of the project's clip board.
inline std::string writtenBoard(ClipBoardWatch const& watch, InternalProject& project) {
    // Only the counts are compared. A difference means that some change to the project's board did
    // not pass through the watch. The check is not fatal, so the text is still completed.
    EXPECT_EQ(watch.clippings().size(), project.clipBoard()->size());
    // Written for an empty board too, so the boundary between the project document and the board
    // is always present in the state.
    std::string text = "--- clip board ---\n";
    for (auto const& clipping : watch.clippings())
        text += writtenClipping(*clipping);
    return text;
}

// Clips come in the track's own order, each with a space after it. Since the end is start plus
// duration, adjoining clips share a number: 0..50 followed by 50..80 gives "0..50 50..80 ".
inline std::string clipsOf(Track const& track) {
    std::string text;
    for (auto it = track.mediaBegin(); it != track.mediaEnd(); ++it) {
        auto const r = it->second->trackRange();
        text += std::to_string(r.start()) + ".." + std::to_string(r.end()) + ' ';
    }
    return text;
}

// The clips of every track of a timeline's visual mixer, then of its audio mixer ("|" between them).
inline std::string layout(Timeline const& timeline) {
    std::string text;
    // Takes a bare pointer so that one function serves both kinds of mixer; a null mixer adds
    // nothing. An empty track still gives "[]", which keeps the positions of the others readable.
    auto const add = [&](Mixer const* mixer) {
        if (mixer)
            for (auto it = mixer->trackBegin(); it != mixer->trackEnd(); ++it)
                text += "[" + clipsOf(**it) + "]";
    };
    add(timeline.visualMixer().get());
    // The bar appears only when there is an audio mixer, even one without tracks. "[0..50 ]" and
    // "[0..50 ]|" therefore tell a project without such a mixer from one where it is empty.
    if (auto const audio = timeline.audioMixer()) {
        text += "|";
        add(audio.get());
    }
    return text;
}

// A project with `numTracks` video tracks and `numAudioTracks` audio tracks (an audio mixer only when
// asked for one), whose commands run through a ClipBoardWatch.
struct ClippingProject : CommandFixture {
    explicit ClippingProject(int numTracks = 3, int numAudioTracks = -1)
        : CommandFixture(numTracks, Runner::Project) {
        // Zero is a valid request: it makes an audio mixer with no tracks, whereas the default of
        // -1 makes no mixer at all.
        if (numAudioTracks >= 0) {
            // The mixer and tracks are made by a command because the primitives are reached
            // through its handler. This runs before the watch is installed. Capturing by reference
            // is fine, since the function is called while the constructor is still running.
            project->execute(std::make_shared<SetUpCommand>([&](CommandHandler& h) {
                h.newAudioMixer(44100, 16, 2);
                for (int i = 0; i < numAudioTracks; ++i)
                    audioTracks.push_back(h.newAudioTrack(-1));
            }));
        }
        // Commands run from here on receive the watch as their handler. The watch is already built
        // at this point, because members are initialised before the constructor's body.
        project->setCommandHandler(&watch);
    }
    // The watch is destroyed before the base fixture that holds the project. Without this reset
    // the project would be left for a while with a pointer to a destroyed handler.
    ~ClippingProject() { project->setCommandHandler(project.get()); }

    // A new sound clip covering [start, start + duration) of audio track `index`.
    std::shared_ptr<Media> placeAudio(int index, long long start, long long duration,
                                      long long mediaStart = 100) {
        // With the default media start of 100 and a duration of 300, the clip uses 100..400 of its
        // 1000 ticks of media, which leaves some on both sides for a trim to uncover.
        auto media = std::make_shared<TrackAudio>(lock, mediaStart, duration);
        // Goes straight to the track and not through a command, so placing a clip adds no step to
        // undo. An index without a track throws.
        audioTracks.at(index)->addMedia(media, start);
        return media;
    }

    // The written project document followed by the clip board's contents.
    std::string state() const { return written() + writtenBoard(watch, *project); }

    // Needs the project from the base class, which is constructed before any member of this one.
    ClipBoardWatch watch{*project};
    std::vector<std::shared_ptr<AudioTrack>> audioTracks;
};

} // namespace VtTest
