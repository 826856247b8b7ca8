// A recording bundle as the recorder leaves it, for the tests: real movie and sound files written into
// a "vlrec" folder and the recorder's project that lays them out on its tracks.
#pragma once

#include "actionlib/LumrecProjectStats.h"
#include "fixtures/MediaFixtures.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/clipbin/Source.h"
#include "medialib/commands/AddSourceCmd.h"
#include "medialib/commands/LoadSourceCmd.h"
#include "medialib/project/InternalProject.h"
#include "medialib/timeline/AbstractVisualTrack.h"
#include "medialib/timeline/AudioMixer.h"
#include "medialib/timeline/AudioTrack.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Timeline.h"
#include "medialib/timeline/VisualMixer.h"
#include "support/FunctionCommand.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace ZuTest {

using namespace VtMediaLib;
using VtMediaLibTest::AudioShape;
using VtMediaLibTest::VideoShape;

inline constexpr int kFps = 30;

// A bundle folder and the recorder's project over the files laid into it.
class Bundle {
    VtMediaLibTest::ScratchFolder m_folder;

public:
    Bundle() : path(m_folder.file("take.vlrec")), m_project(InternalProject::create(EditRate(kFps, 1))) {
        std::filesystem::create_directory(path);
        edit([&](CommandHandler& h) {
            h.newVisualMixer(800.7f, 600.2f);
            h.newAudioMixer(44100, 16, 2);
            for (int i = 0; i < 2; ++i) {
                m_visual.push_back(h.newVisualTrack(-1));
                m_audio.push_back(h.newAudioTrack(-1));
            }
        });
    }

    using EditRate = ProjectEditRate::EditRate;

    // A movie of `frames` frames written into the bundle and laid whole on visual track `track`.
    void addMovie(std::string const& name, int track, long long start, int frames = 30) {
        VtMediaLibTest::writeMedia(file(name), {VideoShape{frames, 64, 48, kFps, "libx264"}}, {});
        lay(file(name), track, start, true);
    }
    void addSound(std::string const& name, int track, long long start, int sampleRate = 22050) {
        VtMediaLibTest::writeMedia(file(name), {}, {AudioShape{sampleRate, sampleRate, 1, "pcm_s16le"}});
        lay(file(name), track, start, false);
    }
    void addPicture(std::string const& name, int track, long long start) {
        VtMediaLibTest::writePng(file(name), 16, 12);
        lay(file(name), track, start, true);
    }
    void addCallout(int track, long long start) {
        std::shared_ptr<Media const> const callout(
            Callout::create(Range<long long>(0, 20), std::weak_ptr<ThreadSafe const>(m_project)));
        edit([&](CommandHandler& h) { h.addMedia(m_visual.at(track), callout, start); });
    }
    void touch(std::string const& name) const { VtMediaLibTest::writeText(file(name), "x"); }
    std::string file(std::string const& name) const { return path + "/" + name; }

    // Writes the project into the bundle as "project.xml", which makes the folder loadable.
    void save() const {
        std::ofstream out(file("project.xml"));
        m_project->toXML(out);
    }

    // The statistics of the bundle's project as the loader takes them from the document it reads.
    MediaFileStats stats() const {
        MediaFileStats stats;
        addLumrecProjectStats(*m_project, &stats);
        return stats;
    }

    std::string const path;

    // Lays the first clip of the kind from `file` whole on track `track` of that kind.
    void lay(std::string const& file, int track, long long start, bool video) {
        layClip(file, track, start, video);
    }

private:
    void edit(std::function<void(CommandHandler&)> run) {
        m_project->execute(std::make_shared<VtTest::FunctionCommand>(std::move(run)));
    }
    void layClip(std::string const& file, int track, long long start, bool video) {
        auto const load = LoadSourceCmd::create(file);
        m_project->execute(load);
        auto const source = load->source();
        ASSERT_TRUE(source) << file;
        auto const own = source->timeline();
        auto const length = video
                                ? own->visualMixer()->trackAtIndex(0)->medias().begin()->second->trackRange()
                                : own->audioMixer()->trackAtIndex(0)->medias().begin()->second->trackRange();
        auto const command = AddSourceCmd::create(source, start, length);
        if (video)
            command->addTrackMap<AbstractVisualTrack>(
                std::dynamic_pointer_cast<AbstractVisualTrack const>(own->visualMixer()->trackAtIndex(0)),
                m_visual.at(track));
        else
            command->addTrackMap<AudioTrack>(
                std::dynamic_pointer_cast<AudioTrack const>(own->audioMixer()->trackAtIndex(0)),
                m_audio.at(track));
        m_project->execute(command);
    }

    std::shared_ptr<InternalProject> m_project;
    std::vector<std::shared_ptr<AbstractVisualTrack const>> m_visual;
    std::vector<std::shared_ptr<AudioTrack const>> m_audio;
};

} // namespace ZuTest
