// The process's peak caches: one per file track, shared by every reader of it, and kept while an open
// project uses it.
#include "editor/core/waveforms/WaveformReaderCollection.h"

#include "SoundProject.h"
#include "medialib/clipbin/Source.h"
#include "waveform/FileReader.h"
#include "waveform/MultiChannelCache.h"

#include <gtest/gtest.h>

using namespace VtEditor;
using namespace VtEditorWaveformTest;

namespace {

// The collection is one instance for the whole process, so whatever a test registers or caches
// would be seen by the next one unless it is cleared away.
class WaveformReaderCollectionTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The loop runs over a copy of the list, because unregistering removes elements from the
        // collection's own.
        for (auto const& project :
             std::list<std::shared_ptr<VtMediaLib::Project const>>(collection.projects()))
            collection.unregisterProject(project);
        // Unregistering does not remove entries made for an unregistered project; the reset does.
        collection.reset();
    }

    // Only the source is passed, not the project: the collection finds the using project from it
    // and lists it in the cache's entry if it is registered.
    std::unique_ptr<VtWaveformLib::FileReader> reader(SoundProject const& sound, int fileTrack) {
        return collection.createFileReader(sound.source, twoTrackSoundFile(), fileTrack);
    }

    WaveformReaderCollection& collection = WaveformReaderCollection::instance();
};

} // namespace

TEST_F(WaveformReaderCollectionTest, ReadersOfOneFileTrackShareOneCache) {
    SoundProject sound(30);
    collection.registerProject(sound.project);
    auto const first = reader(sound, 0);
    auto const second = reader(sound, 0);
    ASSERT_TRUE(first->cache());
    EXPECT_EQ(first->cache(), second->cache());
    auto const other = reader(sound, 1);
    EXPECT_NE(other->cache(), first->cache()) << "another track of the file has a cache of its own";

    ASSERT_EQ(collection.caches().size(), 2u);
    auto const& entry = collection.caches().front();
    EXPECT_EQ(entry.fileName, twoTrackSoundFile());
    EXPECT_EQ(entry.fileTrack, 0);
    EXPECT_EQ(entry.projects.size(), 1u) << "the same project is listed once";
    EXPECT_EQ(entry.projects.front(), sound.project);
    // Room for half as many peaks again as the track has samples.
    EXPECT_EQ(entry.cache->numChannels(), 2);
    // The track has 44100 * 4 = 176400 samples, so the room is 264600.
    EXPECT_EQ(entry.cache->numSamplesPerChannel(), kSampleRate * kFileSeconds * 3 / 2);
    // New entries go to the back, so this one belongs to track 1, the mono one.
    EXPECT_EQ(collection.caches().back().cache->numChannels(), 1);
}

TEST_F(WaveformReaderCollectionTest, AnEntryStaysUntilTheLastProjectUsingItGoes) {
    SoundProject a(30);
    SoundProject b(25);
    collection.registerProject(a.project);
    collection.registerProject(b.project);
    auto const readerA = reader(a, 0);
    auto const readerB = reader(b, 0);
    // The projects differ in edit rate, 30 and 25, yet share the entry: file and track identify a
    // cache, and the projects are only its users.
    ASSERT_EQ(collection.caches().size(), 1u);
    EXPECT_EQ(collection.caches().front().projects.size(), 2u);

    // A project never registered changes nothing.
    SoundProject stranger(30);
    collection.unregisterProject(stranger.project);
    EXPECT_EQ(collection.caches().front().projects.size(), 2u);
    EXPECT_EQ(collection.projects().size(), 2u);

    collection.unregisterProject(a.project);
    // One of two users has gone, so the entry stays with the other alone; it disappears with the
    // last one below.
    ASSERT_EQ(collection.caches().size(), 1u);
    EXPECT_EQ(collection.caches().front().projects.front(), b.project);
    collection.unregisterProject(b.project);
    EXPECT_TRUE(collection.caches().empty());
    EXPECT_TRUE(collection.projects().empty());

    // A reader keeps the cache it was given.
    EXPECT_TRUE(readerA->cache());
    // The collection is empty by now, so the readers themselves keep the shared cache alive.
    EXPECT_EQ(readerA->cache(), readerB->cache());
}

TEST_F(WaveformReaderCollectionTest, ACacheOfNoRegisteredProjectIsKeptUntilReset) {
    SoundProject unregistered(30);
    SoundProject registered(30);
    collection.registerProject(registered.project);
    auto const made = reader(unregistered, 1);
    ASSERT_EQ(collection.caches().size(), 1u);
    ASSERT_EQ(collection.caches().front().projects.size(), 1u);
    // The null stands for a user that is not registered. No later unregistering matches it, which
    // is why such an entry lasts until the reset.
    EXPECT_EQ(collection.caches().front().projects.front(), nullptr);

    // Its registered user joins the entry; unregistering it leaves the empty reference.
    auto const joined = reader(registered, 1);
    EXPECT_EQ(joined->cache(), made->cache());
    EXPECT_EQ(collection.caches().front().projects.size(), 2u);
    collection.unregisterProject(registered.project);
    // The users go from two to one, and the one left is the null reference, so the entry is not
    // yet unused.
    EXPECT_EQ(collection.caches().size(), 1u);

    collection.reset();
    EXPECT_TRUE(collection.caches().empty());
}

TEST_F(WaveformReaderCollectionTest, RegisteringTwiceKeepsTwoAndUnregisteringRemovesOne) {
    SoundProject sound(30);
    collection.registerProject(sound.project);
    collection.registerProject(sound.project);
    auto const made = reader(sound, 0);
    collection.unregisterProject(sound.project);
    // Registrations are not merged: two calls make two elements, and each unregistering takes one
    // away. Cache entries do not follow that count, so the project can still be registered while
    // its caches are gone.
    EXPECT_EQ(collection.projects().size(), 1u);
    EXPECT_TRUE(collection.caches().empty()) << "every use of the project goes with the first";
}
