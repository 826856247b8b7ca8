// The kinds of render request. Frame and clip-image requests render through the preview and hand
// the image to their target on the main thread without waiting; the others run a model edit.
#pragma once

#include "engine/playback/RenderRequest.h"

#include <memory>

namespace VtMediaLib {
class Command;
class Media;
class Project;
} // namespace VtMediaLib

namespace VtRenderLib {

class CPBitmap;
class RenderedFrameReceiver;

class PORenderRequest : public RenderRequest {
public:
    PORenderRequest(std::shared_ptr<VtMediaLib::Project const> project, RequestType type)
        : m_sourceProject(std::move(project)), m_type(type) {}

    std::shared_ptr<VtMediaLib::Project const> const& sourceProject() const { return m_sourceProject; }
    RequestType requestType() const override { return m_type; }

private:
    std::shared_ptr<VtMediaLib::Project const> m_sourceProject;
    RequestType m_type;
};

// The timeline's frame at a time; renderData and upright as the preview's createFrameAtTime takes them.
class PORenderFrameRequest : public PORenderRequest {
public:
    PORenderFrameRequest(int width, int height, bool renderData, bool upright, long long time,
                         std::shared_ptr<RenderedFrameReceiver> target);

    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;
    bool isWanted() const override;
    // The same target object, not an equal one.
    bool operator==(PORenderFrameRequest const& other) const;

private:
    int m_width;
    int m_height;
    bool m_renderData;
    bool m_upright;
    long long m_time;
    std::shared_ptr<RenderedFrameReceiver> m_target;
};

// One clip alone at a time; a width or height of 0 follows the clip's aspect.
class PORenderMediaRequest : public PORenderRequest {
public:
    PORenderMediaRequest(std::shared_ptr<VtMediaLib::Media const> media, int width, int height, bool flip,
                         long long time, std::shared_ptr<RenderedFrameReceiver> target);

    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;
    // Unless its target no longer wants the image. Safe on any thread: the preview's thumbnail
    // workers ask it too.
    bool isWanted() const override;
    // The same clip and target objects.
    bool operator==(PORenderMediaRequest const& other) const;

    std::shared_ptr<VtMediaLib::Media const> const& media() const { return m_media; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool flip() const { return m_flip; }
    long long time() const { return m_time; }
    // Hands an image made apart from `performRequest` to the target, as `performRequest` does.
    void deliver(std::unique_ptr<CPBitmap> image) const;

private:
    std::shared_ptr<VtMediaLib::Media const> m_media;
    int m_width;
    int m_height;
    bool m_flip;
    long long m_time;
    std::shared_ptr<RenderedFrameReceiver> m_target;
};

class PORenderMediaLibCmdRequest : public PORenderRequest {
public:
    PORenderMediaLibCmdRequest(std::shared_ptr<VtMediaLib::Project const> project,
                               std::shared_ptr<VtMediaLib::Command> command);
    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;

private:
    std::shared_ptr<VtMediaLib::Command> m_command;
};

class PORenderCombineRequest : public PORenderRequest {
public:
    explicit PORenderCombineRequest(std::shared_ptr<VtMediaLib::Project const> project);
    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;
};

class PORenderUndoRequest : public PORenderRequest {
public:
    explicit PORenderUndoRequest(std::shared_ptr<VtMediaLib::Project const> project);
    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;
};

class PORenderRedoRequest : public PORenderRequest {
public:
    explicit PORenderRedoRequest(std::shared_ptr<VtMediaLib::Project const> project);
    void performRequest(std::shared_ptr<VtMediaLib::Project> project, Preview& preview) const override;
};

} // namespace VtRenderLib
