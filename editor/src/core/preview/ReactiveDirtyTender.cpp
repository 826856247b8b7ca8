#include "editor/core/preview/ReactiveDirtyTender.h"

#include "actionlib/ZuProject.h"
#include "editor/core/application/ExecutionGuard.h"
#include "editor/core/application/Executor.h"
#include "editor/core/application/ModifierFlagMonitor.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/widgets/MouseHandler.h"
#include "editor/core/widgets/PreviewWidget.h"
#include "editor/core/widgets/ResizeEventHandler.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/core/widgets/WidgetObserver.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/commands/CommandObserver.h"
#include "medialib/datatypes/Observer.h"
#include "vtlog/Log.h"

namespace VtEditor {

namespace {

using Flag = std::atomic<bool>;

// Marks the tender dirty at every notification of its subject while it lives.
class DirtyObserver : public VtMediaLib::Observer {
public:
    DirtyObserver(VtMediaLib::Observable const* subject, std::shared_ptr<void const> keep,
                  ReactiveDirtyTender* tender)
        : m_subject(subject), m_keep(std::move(keep)), m_tender(tender) {
        m_subject->attach(this);
    }
    ~DirtyObserver() override { m_subject->detach(this); }
    DirtyObserver(DirtyObserver const&) = delete;
    DirtyObserver& operator=(DirtyObserver const&) = delete;
    void observerUpdate() override { m_tender->setIsDirty(); }

private:
    VtMediaLib::Observable const* m_subject;
    // Holds a shared subject for as long as the observer is attached to it.
    std::shared_ptr<void const> m_keep;
    ReactiveDirtyTender* m_tender;
};

// Marks the tender dirty at a change of the modifier keys while the pointer is over the canvas,
// where a held key changes what the canvas draws (its handles, its snapping guides). Away from the
// canvas the keys belong to another part of the window (the timeline's zoom and scroll keys): the
// canvas would render the same picture again for each press and release.
class ModifierObserver : public VtMediaLib::Observer {
public:
    ModifierObserver(ModifierFlagMonitor* monitor, bool const* pointerOverCanvas, ReactiveDirtyTender* tender)
        : m_monitor(monitor), m_pointerOverCanvas(pointerOverCanvas), m_tender(tender) {
        m_monitor->attach(this);
    }
    ~ModifierObserver() override { m_monitor->detach(this); }
    ModifierObserver(ModifierObserver const&) = delete;
    ModifierObserver& operator=(ModifierObserver const&) = delete;
    void observerUpdate() override {
        if (*m_pointerOverCanvas)
            m_tender->setIsDirty();
    }

private:
    ModifierFlagMonitor* m_monitor;
    bool const* m_pointerOverCanvas;
    ReactiveDirtyTender* m_tender;
};

template <typename T>
std::unique_ptr<DirtyObserver> watch(std::shared_ptr<T> const& subject, ReactiveDirtyTender* tender) {
    if (!subject)
        return nullptr;
    return std::make_unique<DirtyObserver>(subject.get(), subject, tender);
}

class CommandWatcher : public VtMediaLib::CommandObserver {
public:
    CommandWatcher(std::shared_ptr<ZuMediaLib::ZuProject> project, ReactiveDirtyTender* tender)
        : m_project(std::move(project)), m_tender(tender) {
        m_project->attachCommandObserver(this);
    }
    ~CommandWatcher() override { m_project->detachCommandObserver(this); }
    CommandWatcher(CommandWatcher const&) = delete;
    CommandWatcher& operator=(CommandWatcher const&) = delete;
    void preCommandNotify(std::shared_ptr<VtMediaLib::Command>) override {}
    void postCommandNotify() override { m_tender->setIsDirty(); }
    // A restored history changes the timeline as an undo does, without a command's notices.
    void commandStateRestored() override { m_tender->setIsDirty(); }

private:
    std::shared_ptr<ZuMediaLib::ZuProject> m_project;
    ReactiveDirtyTender* m_tender;
};

// Forgets the canvas when it is destroyed first, and withdraws only from a canvas still there.
class CanvasWatcher : public WidgetObserver {
public:
    explicit CanvasWatcher(PreviewWidget* canvas) : m_canvas(canvas) { m_canvas->addObserver(this); }
    ~CanvasWatcher() override {
        if (m_canvas)
            m_canvas->removeObserver(this);
    }
    CanvasWatcher(CanvasWatcher const&) = delete;
    CanvasWatcher& operator=(CanvasWatcher const&) = delete;
    void widgetDeleted(Widget*) override { m_canvas = nullptr; }

protected:
    PreviewWidget* m_canvas;
};

class DirtyResizeHandler : public ResizeEventHandler, public CanvasWatcher {
public:
    DirtyResizeHandler(PreviewWidget* canvas, ReactiveDirtyTender* tender)
        : CanvasWatcher(canvas), m_tender(tender) {
        m_canvas->addResizeEventHandler(this);
    }
    ~DirtyResizeHandler() override {
        if (m_canvas)
            m_canvas->removeResizeEventHandler(this);
    }
    void resizeEvent(Widget*, Size const&) override { m_tender->setIsDirty(); }

private:
    ReactiveDirtyTender* m_tender;
};

// Also notes whether the pointer is over the canvas: a press, a drag, a wheel turn or a move there
// says it is, an exit that it is not.
class DirtyMouseHandler : public MouseHandler<PreviewWidget>, public CanvasWatcher {
public:
    DirtyMouseHandler(PreviewWidget* canvas, ReactiveDirtyTender* tender, bool* pointerOverCanvas)
        : CanvasWatcher(canvas), m_tender(tender), m_pointerOverCanvas(pointerOverCanvas) {
        m_canvas->addMouseHandler(this);
    }
    ~DirtyMouseHandler() override {
        if (m_canvas)
            m_canvas->removeMouseHandler(this);
    }
    // Never taken here: the canvas hands every event to all its handlers in any case.
    bool mousePressEvent(PreviewWidget*, MouseEvent*) override {
        over(true);
        return false;
    }
    void mouseDragEvent(PreviewWidget*, MouseEvent*) override { over(true); }
    void mouseReleaseEvent(PreviewWidget*, MouseEvent*) override { m_tender->setIsDirty(); }
    bool mouseWheelEvent(PreviewWidget*, MouseWheelEvent*) override {
        over(true);
        return false;
    }
    void mouseMoveEvent(PreviewWidget*, MouseEvent*) override { over(true); }
    void mouseExitEvent(PreviewWidget*, MouseEvent*) override { over(false); }

private:
    void over(bool inside) {
        *m_pointerOverCanvas = inside;
        m_tender->setIsDirty();
    }

    ReactiveDirtyTender* m_tender;
    bool* m_pointerOverCanvas;
};

} // namespace

struct ReactiveDirtyTender::Impl {
    // The flags come first: the watchers point at them and go before them.
    Flag dirtyLock{false};
    Flag dirty{true};
    // Marks made on the main thread wait until the event that made them is handled.
    Executor* executor = nullptr;
    std::shared_ptr<ExecutionGuard> guard = std::make_shared<ExecutionGuard>();
    Flag publishPosted{false};
    // The main thread's marks so far, and how many of them had been made when a frame was last taken:
    // a refresh renders what the project is when it takes the frame, so a mark made before shows in
    // it. Marks beyond those seen wait for their publication.
    std::atomic<unsigned long long> marks{0};
    std::atomic<unsigned long long> seen{0};
    // Main thread only: whether the canvas's last mouse event left the pointer over it.
    bool pointerOverCanvas = false;
    std::unique_ptr<ModifierObserver> modifierWatcher;
    std::unique_ptr<CommandWatcher> commandWatcher;
    std::unique_ptr<DirtyObserver> playheadWatcher;
    std::unique_ptr<DirtyObserver> selectionWatcher;
    std::unique_ptr<DirtyResizeHandler> resizeWatcher;
    std::unique_ptr<DirtyMouseHandler> mouseWatcher;
    std::unique_ptr<DirtyObserver> scaleWatcher;
    std::unique_ptr<DirtyObserver> cropWatcher;
};

ReactiveDirtyTender::ReactiveDirtyTender() : m_impl(std::make_unique<Impl>()) {}

ReactiveDirtyTender::~ReactiveDirtyTender() {
    // A publication still posted finds the tender gone and is dropped.
    m_impl->guard->setIsSafe(false);
}

ReactiveDirtyTender* ReactiveDirtyTender::create(PreviewWidget* canvas, ModifierFlagMonitor* monitor,
                                                 std::shared_ptr<ZuMediaLib::ZuProject> project,
                                                 std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead,
                                                 std::shared_ptr<ZuSelectedObjects> selection,
                                                 std::shared_ptr<SharedValue<double>> previewScale,
                                                 std::shared_ptr<SharedValue<bool>> cropMode,
                                                 Executor* executor) {
    auto* tender = new ReactiveDirtyTender();
    Impl& impl = *tender->m_impl;
    impl.executor = executor;
    if (monitor)
        impl.modifierWatcher = std::make_unique<ModifierObserver>(monitor, &impl.pointerOverCanvas, tender);
    if (project)
        impl.commandWatcher = std::make_unique<CommandWatcher>(std::move(project), tender);
    impl.playheadWatcher = watch(playhead, tender);
    impl.selectionWatcher = watch(selection, tender);
    if (canvas) {
        impl.resizeWatcher = std::make_unique<DirtyResizeHandler>(canvas, tender);
        impl.mouseWatcher = std::make_unique<DirtyMouseHandler>(canvas, tender, &impl.pointerOverCanvas);
    }
    impl.scaleWatcher = watch(previewScale, tender);
    impl.cropWatcher = watch(cropMode, tender);
    tender->setIsDirty();
    return tender;
}

bool ReactiveDirtyTender::isDirty() {
    // The main thread's own question takes back the marks of the event it is handling too.
    Impl& impl = *m_impl;
    bool const waiting = onMainThread() && impl.seen.load() != impl.marks.load();
    bool const dirty = impl.dirty.exchange(false) || waiting;
    // Read after the frame is taken: every change marked by now is in place for the frame.
    if (dirty)
        impl.seen = impl.marks.load();
    return dirty;
}

bool ReactiveDirtyTender::onMainThread() const {
    return m_impl->executor && m_impl->executor->isOnMainThread();
}

void ReactiveDirtyTender::setIsDirty() {
    Impl& impl = *m_impl;
    if (!onMainThread()) {
        publish();
        return;
    }
    // One change is often heard by several watchers at different points of one event (a step of the
    // playhead by the tender and by the preview's waker, a command and the selection it changes). A
    // refresh between two of them would render the same frame twice, so the marks of one event are
    // published together once it is handled, and not at all when a frame was taken after the last of
    // them (the window's first, as its view shows): that frame already shows their changes.
    ++impl.marks;
    if (!impl.publishPosted.exchange(true))
        impl.executor->executeOnMainThread(
            [this] {
                Impl& posted = *m_impl;
                posted.publishPosted = false;
                if (posted.seen.load() != posted.marks.load())
                    publish();
            },
            impl.guard, false);
}

void ReactiveDirtyTender::publish() {
    m_impl->dirty = true;
    tellDirty();
}

void ReactiveDirtyTender::toggleDirtyLock() {
    bool const locked = !m_impl->dirtyLock;
    m_impl->dirtyLock = locked;
    if (locked)
        VtLog::warn("*** Warning - turning rendering off (only available for DEBUG) ***");
}

bool ReactiveDirtyTender::dirtyLocked() {
    return m_impl->dirtyLock;
}

} // namespace VtEditor
