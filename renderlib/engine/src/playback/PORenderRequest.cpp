/*
 * Carries out each kind of render request when the queue's consumer calls performRequest. Frame
 * and clip image requests ask the preview for a bitmap, wrap it with the requested time and post
 * it to their receiver on the main thread. The command, combine, undo and redo requests change the
 * project they are handed, on the calling thread. Equality and isWanted let a caller drop
 * duplicates and skip images that nobody awaits.
 */
#include "engine/playback/PORenderRequest.h"

#include "engine/playback/PORenderedFrame.h"
#include "engine/playback/Preview.h"
#include "medialib/commands/Command.h"
#include "medialib/project/Project.h"
#include "rendering/core/CPBitmap.h"
#include "rendering/platform/ExecuteOnMainThreadObject.h"

namespace VtRenderLib {

namespace {

// The render thread does not wait: the posted call holds the target and the frame until it has run.
void deliverToMainThread(std::shared_ptr<RenderedFrameReceiver> const& target,
                         std::unique_ptr<CPBitmap> image, long long time) {
    // A null image becomes a null bitmap and is still posted, so the receiver hears of a failed or
    // refused request too.
    std::shared_ptr<CPBitmap> const bitmap(std::move(image));
    auto const frame = std::make_shared<PORenderedFrame const>(&bitmap, time);
    if (!target)
        return;
    // The lambda copies both shared pointers, because the request itself may be gone before the
    // main thread runs the call.
    ExecuteOnMainThreadObject::executeOnMainThread([target, frame] { target->receiveImageInfo(frame); },
                                                   target);
}

} // namespace

// The source project is left null here and for clip images; only the edit requests record one.
PORenderFrameRequest::PORenderFrameRequest(int width, int height, bool renderData, bool upright,
                                           long long time, std::shared_ptr<RenderedFrameReceiver> target)
    : PORenderRequest(nullptr, kRenderFrame), m_width(width), m_height(height), m_renderData(renderData),
      m_upright(upright), m_time(time), m_target(std::move(target)) {}

void PORenderFrameRequest::performRequest(std::shared_ptr<VtMediaLib::Project>, Preview& preview) const {
    // Negative sizes ask for nothing the preview can make.
    std::unique_ptr<CPBitmap> image;
    // Tested before the casts, since -1 would turn into 4294967295 as a 32-bit unsigned width.
    // Zero passes through to the preview.
    if (m_width >= 0 && m_height >= 0)
        image = preview.createFrameAtTime(m_time, static_cast<unsigned>(m_width),
                                          static_cast<unsigned>(m_height), m_renderData, m_upright);
    deliverToMainThread(m_target, std::move(image), m_time);
}

// A request without a target counts as wanted: it is still rendered, and its image is then dropped
// at delivery.
bool PORenderFrameRequest::isWanted() const {
    return !m_target || m_target->wantsFrame();
}

// Every field takes part, so requests that differ only in time, say 1000 and 1001, both stay
// queued.
bool PORenderFrameRequest::operator==(PORenderFrameRequest const& other) const {
    return m_width == other.m_width && m_height == other.m_height && m_renderData == other.m_renderData &&
           m_upright == other.m_upright && m_time == other.m_time && m_target == other.m_target;
}

PORenderMediaRequest::PORenderMediaRequest(std::shared_ptr<VtMediaLib::Media const> media, int width,
                                           int height, bool flip, long long time,
                                           std::shared_ptr<RenderedFrameReceiver> target)
    : PORenderRequest(nullptr, kRenderMedia), m_media(std::move(media)), m_width(width), m_height(height),
      m_flip(flip), m_time(time), m_target(std::move(target)) {}

// The clip image counterpart of the frame request, with the same rule for negative sizes: nothing
// is rendered, yet the target still receives an answer with no bitmap.
void PORenderMediaRequest::performRequest(std::shared_ptr<VtMediaLib::Project>, Preview& preview) const {
    std::unique_ptr<CPBitmap> image;
    if (m_width >= 0 && m_height >= 0)
        image = preview.mediaImageAtTime(m_media, m_time, static_cast<unsigned>(m_width),
                                         static_cast<unsigned>(m_height), m_flip);
    deliverToMainThread(m_target, std::move(image), m_time);
}

bool PORenderMediaRequest::isWanted() const {
    return !m_target || m_target->wantsFrame();
}

// Uses the request's own time, so the receiver cannot tell this image from one made by
// performRequest. It does not ask isWanted; a caller that cares must do so first.
void PORenderMediaRequest::deliver(std::unique_ptr<CPBitmap> image) const {
    deliverToMainThread(m_target, std::move(image), m_time);
}

bool PORenderMediaRequest::operator==(PORenderMediaRequest const& other) const {
    return m_media == other.m_media && m_width == other.m_width && m_height == other.m_height &&
           m_flip == other.m_flip && m_time == other.m_time && m_target == other.m_target;
}

PORenderMediaLibCmdRequest::PORenderMediaLibCmdRequest(std::shared_ptr<VtMediaLib::Project const> project,
                                                       std::shared_ptr<VtMediaLib::Command> command)
    : PORenderRequest(std::move(project), kRenderMediaLibCmd), m_command(std::move(command)) {}

// Runs on the project passed in, which is editable, and not on the const source project kept by
// the base class. It must not be null, as it is used unchecked; the same holds for combine, undo
// and redo.
void PORenderMediaLibCmdRequest::performRequest(std::shared_ptr<VtMediaLib::Project> project,
                                                Preview&) const {
    project->execute(m_command);
}

PORenderCombineRequest::PORenderCombineRequest(std::shared_ptr<VtMediaLib::Project const> project)
    : PORenderRequest(std::move(project), kRenderCombine) {}

// Acts on whatever commands came last when the request is served, so its place in the queue behind
// those commands matters.
void PORenderCombineRequest::performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview&) const {
    project->combineLastCommands();
}

PORenderUndoRequest::PORenderUndoRequest(std::shared_ptr<VtMediaLib::Project const> project)
    : PORenderRequest(std::move(project), kRenderUndo) {}

void PORenderUndoRequest::performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview&) const {
    project->undo();
}

PORenderRedoRequest::PORenderRedoRequest(std::shared_ptr<VtMediaLib::Project const> project)
    : PORenderRequest(std::move(project), kRenderRedo) {}

void PORenderRedoRequest::performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview&) const {
    project->redo();
}

} // namespace VtRenderLib
