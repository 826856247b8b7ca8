/*
 * Keeps a map from a track's clips to the objects that draw them, and serves rendering by looking
 * up in that map the clip found at a given time. POVisualTrack only forwards; the work is in
 * POVisualTrackImpl. Changes of the track and of watched sources both end in syncMedias, which has
 * m_sync offer clips to a BuildDispatcher, and this writes the new objects straight into
 * m_objects. The render-time methods build nothing: a clip without an entry is simply not drawn.
 * Clips are stored and looked up by the same pointer, the one the track itself holds.
 */
#include "engine/graph/POVisualTrack.h"

#include "engine/graph/ClipRenderObjects.h"
#include "engine/graph/TrackObjectSync.h"
#include "medialib/clipbin/Source.h"
#include "medialib/datatypes/Observer.h"
#include "medialib/timeline/AudioMedia.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/ConstMediaDispatcher.h"
#include "medialib/timeline/IMFile.h"
#include "medialib/timeline/ScreenIMFile.h"
#include "medialib/timeline/ScreenVMFile.h"
#include "medialib/timeline/StandardVMFile.h"
#include "medialib/timeline/TextBox.h"
#include "medialib/timeline/Track.h"
#include "medialib/timeline/UnifiedMedia.h"
#include "medialib/timeline/VisualMedia.h"
#include "medialib/vector/VectorNode.h"
#include "medialib/vector/VectorNodeAttribute.h"
#include "rendering/callouts/POBlurCallout.h"
#include "rendering/callouts/POCallout.h"
#include "rendering/callouts/POHighlightCallout.h"
#include "rendering/core/POVisualMedia.h"
#include "rendering/core/SubObserver.h"
#include "rendering/core/VisualTrackCachedData.h"
#include "rendering/core/VtRenderLibException.h"
#include "rendering/gl/ScopedCglContextLockAndMakeCurrent.h"
#include "rendering/shaders/SharedCGLData.h"
#include "rendering/text/POTextBox.h"

#include <exception>
#include <map>
#include <vector>

namespace VtRenderLib {

using VtMediaLib::Media;
using VtMediaLib::VisualMedia;

class POVisualTrack::POVisualTrackImpl : public VtMediaLib::Observer {
public:
    // m_sync is built from the member m_track, since the parameter has been moved from by then;
    // this works because m_track is declared before m_sync.
    POVisualTrackImpl(std::shared_ptr<VtMediaLib::Track const> track, std::shared_ptr<SharedCGLData> shared,
                      std::shared_ptr<TextureExtractorCache> pictures)
        : m_track(std::move(track)), m_sync(m_track), m_shared(std::move(shared)),
          m_cachedData(VisualTrackCachedData::create(std::move(pictures))) {
        // Attached last, when every member exists, because the track gets a bare pointer through
        // which it can call observerUpdate.
        m_track->attach(this);
    }
    ~POVisualTrackImpl() override {
        // Both routes back into this object are cut first: the source observers and the track hold
        // its bare address and could otherwise start a sync while the members below are being
        // emptied.
        m_sourceObservers.clear();
        m_track->detach(this);
        m_cachedData.reset();
        m_shared.reset();
        m_objects.clear();
    }
    POVisualTrackImpl(POVisualTrackImpl const&) = delete;
    POVisualTrackImpl& operator=(POVisualTrackImpl const&) = delete;

    void observerUpdate() override { syncMedias(true); }

    // Making and dropping render objects makes and frees OpenGL objects: the context is held, also
    // when the render mixer already holds it on this thread, but only when some clip came or went or
    // a clip's file could not be read. The sources of those files are heard from, so that such a
    // clip is offered again when its source changes (relinked, back online); the observers are
    // renewed only by the track's own changes, never while one of them is telling.
    void syncMedias(bool renewSourceObservers) {
        // Returning here also leaves the source observers as they are, so a call with nothing to
        // do costs neither the context lock nor a renewal.
        if (!m_sync.due())
            return;
        // Held to the end of the function, so it covers the objects dropped by the sync as well as
        // those made by it.
        ScopedCglContextLockAndMakeCurrent const current(m_shared->cglContextObj());
        // No parent at this level: what the dispatcher builds is stored under the very clip that
        // was offered.
        BuildDispatcher dispatcher(*this, nullptr);
        // Keyed by address so that a source used by several unreadable clips is listed, and later
        // observed, once.
        std::map<VtMediaLib::Source const*, std::shared_ptr<VtMediaLib::Source const>> unreadable;
        m_sync.sync(m_objects, [&](std::shared_ptr<Media const> const& clip) {
            // The dispatcher serves all clips of this sync, so the marks of the previous clip are
            // wiped or this one would be reported unreadable too. The first failure is not wiped,
            // as it is needed after the loop.
            dispatcher.clearUnreadable();
            clip->receiveDispatcher(&dispatcher);
            for (std::shared_ptr<VtMediaLib::Source const> const& source : dispatcher.unreadableSources())
                unreadable.emplace(source.get(), source);
            return !dispatcher.unreadable();
        });
        // Done before the rethrow below, so that the unreadable sources are already being watched
        // when the caller gets the exception.
        if (renewSourceObservers)
            renewObservers(unreadable);
        // The failure still reaches whoever changed the track, now that every other clip has its object.
        if (std::exception_ptr const failure = dispatcher.firstFailure())
            std::rethrow_exception(failure);
    }

    void renewObservers(
        std::map<VtMediaLib::Source const*, std::shared_ptr<VtMediaLib::Source const>> const& unreadable) {
        // Observers still wanted are moved over instead of being made anew. With A and B observed
        // and B and C now unreadable, B's observer is moved, C gets a new one, and A's is
        // destroyed with the old map, which after the swap is the local one.
        std::map<VtMediaLib::Source const*, std::unique_ptr<SourceObserver>> kept;
        for (auto const& [key, source] : unreadable) {
            auto found = m_sourceObservers.find(key);
            kept.emplace(
                key, found != m_sourceObservers.end()
                         ? std::move(found->second)
                         : std::make_unique<SourceObserver>(this, &POVisualTrackImpl::sourceChanged, source));
        }
        m_sourceObservers.swap(kept);
    }

    // Takes no lock itself, unlike syncMedias. A clip that is not visual, or whose file could not
    // be read, has no object and draws nothing.
    void render(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                ProjectRenderInfo const& info) {
        std::shared_ptr<Media const> const clip = m_track->mediaAtTime(time).second;
        if (!clip)
            return;
        std::shared_ptr<POVisualMedia> const object =
            find(std::dynamic_pointer_cast<VisualMedia const>(clip));
        // Render objects count time from their clip's start: for a clip starting at 3000 on the
        // track, track time 3500 is passed on as 500.
        if (object)
            object->render(time - clip->trackRange().start(), framebuffer, info);
    }

    // Tells an empty track apart from a clip that merely has no object: the second still gives
    // anything as true, so a caller does not take the track for blank there.
    ShownClip shownAt(long long time) const {
        std::shared_ptr<Media const> const clip = m_track->mediaAtTime(time).second;
        if (!clip)
            return {};
        auto const visual = std::dynamic_pointer_cast<VisualMedia const>(clip);
        // A clip of sound alone shows nothing; any other clip may, with or without a render object.
        if (!visual && std::dynamic_pointer_cast<VtMediaLib::AudioMedia const>(clip))
            return {};
        // A clip that is neither visual nor sound arrives here with visual null; find turns that
        // into an empty object.
        return ShownClip{true, find(visual), time - clip->trackRange().start()};
    }

    // No clip or no render object gives false, so whatever lies beneath is not taken for hidden.
    bool coversCanvasAt(long long time, int canvasWidth, int canvasHeight) const {
        ShownClip const shown = shownAt(time);
        return shown.object && shown.object->coversCanvasOpaquely(shown.clipTime, canvasWidth, canvasHeight);
    }

    void prepareToExitRendering() {
        for (std::shared_ptr<Media const> const& clip : m_track->allMedias()) {
            if (std::shared_ptr<POVisualMedia> const object =
                    find(std::dynamic_pointer_cast<VisualMedia const>(clip)))
                object->prepareToExitRendering();
        }
    }

    // Accepts null because the callers pass on the result of a cast, which is null for a clip that
    // is not visual. It looks up without inserting, so asking about an unknown clip leaves the map
    // unchanged.
    std::shared_ptr<POVisualMedia> find(std::shared_ptr<VisualMedia const> const& clip) const {
        if (!clip)
            return nullptr;
        auto const found = m_objects.find(clip);
        return found == m_objects.end() ? nullptr : found->second;
    }

private:
    using SourceObserver = SubObserver<POVisualTrackImpl, VtMediaLib::Source const>;

    // Which source changed does not matter, as the whole track is synchronised. The false keeps
    // renewObservers from destroying the observer whose call is still running.
    void sourceChanged(std::shared_ptr<VtMediaLib::Source const> const&) { syncMedias(false); }

    // Builds the render object of a clip by its class; a joined clip's visual part is built under
    // the joined clip, which is what the track holds and the lookups find.
    class BuildDispatcher : public VtMediaLib::ConstMediaDispatcher {
    public:
        BuildDispatcher(POVisualTrackImpl& owner, std::shared_ptr<VisualMedia const> parent)
            : m_owner(owner), m_parent(std::move(parent)) {}

        // Whether the last clip's file could not be read, so that it got no object for now, and the
        // sources of the files that could not.
        bool unreadable() const { return m_unreadable; }
        std::vector<std::shared_ptr<VtMediaLib::Source const>> const& unreadableSources() const {
            return m_unreadableSources;
        }
        void clearUnreadable() {
            m_unreadable = false;
            m_unreadableSources.clear();
        }
        // What the first file that could not be read threw.
        std::exception_ptr firstFailure() const { return m_firstFailure; }

        // The empty overloads build nothing and leave the unreadable mark unset, so the sync is
        // told that such a clip is done with, not that it failed.
        void dispatchMedia(std::shared_ptr<VtMediaLib::AMFile const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::AudioTransition const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::Callout const> media) override {
            auto const drawing = media->vectorNode()->value();
            // A callout without a drawing gets an empty kind and so falls through to the plain
            // POCallout.
            std::string const kind = drawing ? drawing->kind() : std::string();
            if (kind == "blur-rectangle")
                store(media, POBlurCallout::create(media, m_owner.m_shared, m_owner.m_cachedData));
            else if (kind == "highlight-rectangle")
                store(media, POHighlightCallout::create(media, m_owner.m_shared, m_owner.m_cachedData));
            else
                store(media, POCallout::create(media, m_owner.m_shared, m_owner.m_cachedData));
        }
        void dispatchMedia(std::shared_ptr<VtMediaLib::Caption const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::Group const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::IMFile const> media) override { image(media); }
        void dispatchMedia(std::shared_ptr<VtMediaLib::ImageTransition const>) override {}
        void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenIMFile const> media) override { image(media); }
        void dispatchMedia(std::shared_ptr<VtMediaLib::ScreenVMFile const> media) override { movie(media); }
        void dispatchMedia(std::shared_ptr<VtMediaLib::StandardVMFile const> media) override { movie(media); }
        void dispatchMedia(std::shared_ptr<VtMediaLib::TextBox const> media) override {
            store(media, std::shared_ptr<POVisualMedia>(
                             POTextBox::create(media, m_owner.m_shared, m_owner.m_cachedData)));
        }
        void dispatchMedia(std::shared_ptr<VtMediaLib::UnifiedMedia const> media) override {
            media->accessInternals([&](std::shared_ptr<VtMediaLib::AudioMedia const> const&,
                                       std::shared_ptr<VisualMedia const> const& visual) {
                // A second dispatcher with the joined clip as parent makes store file the visual
                // part's object under the joined clip.
                BuildDispatcher parts(m_owner, media);
                // A joined clip may have no visual part; it then gets no object and counts as no
                // failure.
                if (visual)
                    visual->receiveDispatcher(&parts);
                // The part's outcome is copied up because syncMedias asks only the outer
                // dispatcher; without this an unreadable file inside a joined clip would pass as
                // built.
                m_unreadable = m_unreadable || parts.unreadable();
                m_unreadableSources.insert(m_unreadableSources.end(), parts.unreadableSources().begin(),
                                           parts.unreadableSources().end());
                // An earlier clip's failure is kept, so the exception thrown at the end is the
                // first one met.
                if (!m_firstFailure)
                    m_firstFailure = parts.firstFailure();
            });
        }

    private:
        template <class Clip> void movie(std::shared_ptr<Clip const> const& media) {
            storeFileClip(media, [&] {
                return ClipRenderObjects::makeMovie(media, m_owner.m_shared, m_owner.m_cachedData);
            });
        }
        template <class Clip> void image(std::shared_ptr<Clip const> const& media) {
            storeFileClip(media, [&] {
                return ClipRenderObjects::makeImage(media, m_owner.m_shared, m_owner.m_cachedData);
            });
        }
        // A file that cannot be read now (a recording still being finished, a damaged file) leaves
        // its clip without an object, offered again at the track's next sync; the other clips of the
        // sync get theirs before the failure goes on to the caller.
        template <class Clip, class Make>
        void storeFileClip(std::shared_ptr<Clip const> const& media, Make const& make) {
            try {
                // If make throws, store is never entered and the map stays untouched. Only
                // VtRenderLibException is held back here; any other exception leaves at once.
                store(media, make());
            } catch (VtRenderLibException const&) {
                if (!m_firstFailure)
                    m_firstFailure = std::current_exception();
                m_unreadable = true;
                // A clip without a source is still marked unreadable, but there is nothing to
                // observe for it.
                if (auto source = media->source())
                    m_unreadableSources.push_back(std::move(source));
            }
        }
        // An empty object leaves no entry, so lookups for the clip give null; an object already
        // stored under the same key is replaced.
        void store(std::shared_ptr<VisualMedia const> const& media, std::shared_ptr<POVisualMedia> object) {
            if (object)
                m_owner.m_objects[m_parent ? m_parent : media] = std::move(object);
        }

        // A plain reference is enough, since dispatchers are locals of a sync run by this owner.
        POVisualTrackImpl& m_owner;
        std::shared_ptr<VisualMedia const> m_parent;
        bool m_unreadable = false;
        std::vector<std::shared_ptr<VtMediaLib::Source const>> m_unreadableSources;
        std::exception_ptr m_firstFailure;
    };

    std::shared_ptr<VtMediaLib::Track const> m_track;
    // The keys share ownership, so a clip lives at least as long as its entry here. Written by
    // BuildDispatcher::store and handed to m_sync for each sync.
    std::map<std::shared_ptr<VisualMedia const>, std::shared_ptr<POVisualMedia>> m_objects;
    TrackObjectSync<VisualMedia> m_sync;
    std::shared_ptr<SharedCGLData> m_shared;
    // Given to every render object the dispatcher makes, so the clips of the track share one
    // cache.
    std::shared_ptr<VisualTrackCachedData> m_cachedData;
    // The sources of the files of clips that could not be read, by address.
    std::map<VtMediaLib::Source const*, std::unique_ptr<SourceObserver>> m_sourceObservers;
};

POVisualTrack::POVisualTrack(std::shared_ptr<POVisualTrackImpl> impl) : m_impl(std::move(impl)) {}

POVisualTrack::~POVisualTrack() = default;

POVisualTrack* POVisualTrack::create(std::shared_ptr<VtMediaLib::Track const> track,
                                     std::shared_ptr<SharedCGLData> shared,
                                     std::shared_ptr<TextureExtractorCache> pictures) {
    // Held by a unique_ptr until init has succeeded: if init throws, the destructor runs and
    // detaches the observer that the constructor attached to the track.
    std::unique_ptr<POVisualTrack> made(new POVisualTrack(
        std::make_shared<POVisualTrackImpl>(std::move(track), std::move(shared), std::move(pictures))));
    made->init();
    return made.release();
}

void POVisualTrack::init() {
    // True is right here because this call does not come from a source observer, so replacing the
    // observers is allowed.
    m_impl->syncMedias(true);
}

void POVisualTrack::render(long long time, std::shared_ptr<FBOContext const> const& framebuffer,
                           ProjectRenderInfo const& info) {
    m_impl->render(time, framebuffer, info);
}

ShownClip POVisualTrack::shownAt(long long time) const {
    return m_impl->shownAt(time);
}

bool POVisualTrack::coversCanvasAt(long long time, int canvasWidth, int canvasHeight) const {
    return m_impl->coversCanvasAt(time, canvasWidth, canvasHeight);
}

void POVisualTrack::prepareToExitRendering() {
    m_impl->prepareToExitRendering();
}

std::shared_ptr<POVisualMedia>
POVisualTrack::findVisualMediaforMedia(std::shared_ptr<Media const> const& clip) const {
    return m_impl->find(std::dynamic_pointer_cast<VisualMedia const>(clip));
}

std::shared_ptr<POVisualMedia>
POVisualTrack::findPOVisualMediaforVMedia(std::shared_ptr<VisualMedia const> const& clip) const {
    return m_impl->find(clip);
}

} // namespace VtRenderLib
