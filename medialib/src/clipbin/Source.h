// One media file imported into a project: the facts read from the file, the span all its tracks
// cover in project ticks, and one ready-made clip per usable file track, each alone on a track of
// the source's own timeline and all linked together. Held by shared pointer by the project's
// source bin (and by the clips cut from it); never copied. Readers on any thread use the locked
// accessors; changes of its file run on the editing thread inside commands.
#pragma once

#include "medialib/attributes/SubProject.h"
#include "medialib/clipbin/MediaFileStats.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/datatypes/Subject.h"

#include <map>
#include <memory>
#include <string>

namespace VtMediaLib {

class AudioMedia;
class Media;
class ProjectEditRate;
class ScreenMetaData;
class ThreadSafe;
class Timeline;
class VMFile;
class VisualMedia;

class Source : public SubProject, public Subject, public std::enable_shared_from_this<Source> {
public:
    using ScreenMetaDataMap = std::map<std::shared_ptr<VMFile>, std::shared_ptr<ScreenMetaData>>;
    using MediaByTrackMap = std::map<unsigned, std::shared_ptr<Media>>;

    // Walks the clips of a source by position while holding the project's read lock (every copy
    // holds its own). A thread holding one must not execute a command.
    class MediaIterator {
    public:
        MediaIterator(Source const* source, int index, std::weak_ptr<ThreadSafe const> const& projectMutex);
        MediaIterator(MediaIterator const& other);
        MediaIterator& operator=(MediaIterator const&) = delete;
        virtual ~MediaIterator();

        // Same source object and same position; the element type is not compared.
        bool operator==(MediaIterator const& other) const;
        bool operator!=(MediaIterator const& other) const { return !(*this == other); }

        MediaIterator& operator++();
        MediaIterator& operator--();
        int trackIndex() const;

        // The clip at the position, resolved afresh each time: audio tracks first, then visual
        // ones. IndexException for a position outside them.
        std::shared_ptr<Media const> currentMedia() const;
        // Over the visual (audio) mixer only; empty when the source has no such mixer.
        std::shared_ptr<VisualMedia const> currentVisualMedia() const;
        std::shared_ptr<AudioMedia const> currentAudioMedia() const;

    private:
        class MediaIteratorImpl;
        std::unique_ptr<MediaIteratorImpl> m_impl;
    };

    // T is Media const, VisualMedia const or AudioMedia const.
    template <class T> class Iterator : public MediaIterator {
    public:
        Iterator(Source const* source, int index, std::weak_ptr<ThreadSafe const> const& projectMutex)
            : MediaIterator(source, index, projectMutex) {}
        ~Iterator() override = default;

        std::shared_ptr<T> operator*() const;
        std::shared_ptr<T> operator->() const { return **this; }
    };

    // --- creation ---------------------------------------------------------------------
    // From facts already known (the project reader's offline sources): online only when the file
    // named in the facts exists and is compatible with them.
    static std::shared_ptr<Source> create(std::shared_ptr<ProjectEditRate const> const& editRate,
                                          std::weak_ptr<ThreadSafe const> const& projectMutex,
                                          std::shared_ptr<MediaFileStats> const& stats);
    // From a file, read through the registered statistics loaders; online.
    static std::shared_ptr<Source> create(std::shared_ptr<ProjectEditRate const> const& editRate,
                                          std::weak_ptr<ThreadSafe const> const& projectMutex,
                                          std::string const& path);

    Source(Source const&) = delete;
    Source& operator=(Source const&) = delete;
    ~Source() override;

    // --- accessors -------------------------------------------------------------------------
    std::shared_ptr<Timeline> timeline();
    // Waits while a command runs.
    std::shared_ptr<Timeline const> timeline() const;
    bool isOnline() const;
    Range<long long> const& timeRange() const;
    // Read under the project's read lock; the facts themselves never change.
    MediaFileStats const* mediaFileStats() const;
    // IndexException for an index that is not a track of the facts.
    Rect<float> trackRect(unsigned track) const;

    // The clip made from that file track; empty when none was made.
    std::shared_ptr<Media const> mediaForTrackNumber(unsigned track) const;

    template <class T> Iterator<T> mediaBegin() const;
    template <class T> Iterator<T> mediaEnd() const;

    // --- changing the file (no lock of its own: called inside commands) -------------------------
    // Replaces the file by a compatible one (same track kinds and lengths) and re-points the
    // screen recordings' side files from the old path to the new one.
    void changeFile(std::string const& path);
    // The same file under a new name; side files are left alone.
    void renameFile(std::string const& path);
    // Reads the current file again; VtMediaLibException "unable to bring source online." when it
    // cannot be read or no longer matches.
    void bringOnline();
    void dropOffline();

    // --- project ---------------------------------------------------------------------------
    std::string description() const override;
    std::weak_ptr<ThreadSafe const> projectMutex() const override;
    void generateMetaDataMap() const override;
    MetaDataMap* metaDataPtr() const override;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    enum class Origin { Stats, Path };
    Source(Origin origin, std::shared_ptr<MediaFileStats> stats,
           std::weak_ptr<ThreadSafe const> projectMutex);
    void init(std::shared_ptr<ProjectEditRate const> const& editRate);
    void replaceStats(std::string const& path, char const* incompatibleMessage, bool repointSideFiles);

    std::shared_ptr<Timeline> m_timeline;
    std::shared_ptr<MediaFileStats> m_stats;
    bool m_online = false;
    Range<long long> m_timeRange;
    ScreenMetaDataMap m_screenMetaData;
    std::weak_ptr<ThreadSafe const> m_projectMutex;
    mutable std::unique_ptr<MetaDataMap> m_metaData;
    MediaByTrackMap m_mediaByTrack;
};

// Defined for the three element types in the source's implementation.
template <> std::shared_ptr<Media const> Source::Iterator<Media const>::operator*() const;
template <> std::shared_ptr<VisualMedia const> Source::Iterator<VisualMedia const>::operator*() const;
template <> std::shared_ptr<AudioMedia const> Source::Iterator<AudioMedia const>::operator*() const;
template <> Source::Iterator<Media const> Source::mediaEnd<Media const>() const;
template <> Source::Iterator<VisualMedia const> Source::mediaEnd<VisualMedia const>() const;
template <> Source::Iterator<AudioMedia const> Source::mediaEnd<AudioMedia const>() const;
extern template Source::Iterator<Media const> Source::mediaBegin<Media const>() const;
extern template Source::Iterator<VisualMedia const> Source::mediaBegin<VisualMedia const>() const;
extern template Source::Iterator<AudioMedia const> Source::mediaBegin<AudioMedia const>() const;

} // namespace VtMediaLib
