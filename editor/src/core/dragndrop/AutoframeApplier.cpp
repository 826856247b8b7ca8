/*
 * Runs the engine on a second thread behind a modal progress window, then turns its rectangles
 * into project commands on the calling thread. The reporter links the two: clip and target size go
 * in; the plan, any caught error and the cancel flag come out, to be read once the modal wait is
 * over. The plan is then checked against the clip's actions, the user settles conflicts, and
 * removals and plan are joined into one undo step. Errors of both phases end in the same handlers.
 */
#include "editor/core/dragndrop/AutoframeApplier.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/AutoframeActionCmds.h"
#include "actionlib/commands/RemoveActionCmd.h"
#include "autoframe/AutoframeException.h"
#include "autoframe/AutoframeWorker.h"
#include "autoframe/Params.h"
#include "autoframe/ProgressReporter.h"
#include "autoframecmds/AutoframeCmdUtil.h"
#include "editor/core/application/Executor.h"
#include "editor/core/dispatchers/AutoframeCandidateFinder.h"
#include "editor/core/dragndrop/DragController.h"
#include "editor/core/factories/AbstractEditorObjectFactory.h"
#include "editor/core/factories/AbstractWidgetFactory.h"
#include "editor/core/factories/Dialogs.h"
#include "editor/core/util/Localizer.h"
#include "editor/core/widgets/ProgressWidget.h"
#include "editor/core/widgets/Widget.h"
#include "medialib/commands/CommandHistoryState.h"
#include "medialib/datatypes/Range.h"
#include "medialib/datatypes/RationalTime.h"
#include "medialib/timeline/VisualMedia.h"
#include "vtlog/Log.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>

namespace VtEditor {

namespace {

using AutoframeNS::AF_TIME_RECT;
using AutoframeNS::AF_TIME_RECT_LIST;
using AutoframeNS::AutoframeException;
using VisualPtr = std::shared_ptr<VtMediaLib::VisualMedia const>;

std::string localized(std::string const& key, std::string const& comment) {
    return Localizer::localizeString(key, comment);
}

// One run's link between the engine on its thread and the progress window on the main thread.
class AutoframeProgressReporter : public AutoframeNS::ProgressReporter, public ExporterCancelHandler {
public:
    // The widget is a raw pointer and the result a reference to the caller's list, so both must
    // stay alive until execute() has called stopModal.
    AutoframeProgressReporter(ProgressWidget* widget, VisualPtr clip, long long duration, int targetWidth,
                              int targetHeight, AF_TIME_RECT_LIST& result)
        : m_widget(widget), m_media(std::move(clip)), m_duration(duration), m_targetWidth(targetWidth),
          m_targetHeight(targetHeight), m_result(result) {}

    // The worker thread's body: it ends the modal wait in every case.
    void execute() {
        // An exception leaving this body would skip stopModal and keep the main thread waiting, so
        // the handlers go from the engine's own type down to catch (...).
        try {
            m_widget->setProgress(0.0, AutoframeApplier::progressStatus);
            auto const engine = std::make_shared<AutoframeNS::AutoframeWorker>();
            AutoframeNS::AutoframeCmdUtil::assertAutoframePossible(m_media);
            AutoframeNS::Params params;
            AutoframeNS::AutoframeCmdUtil::genAutoframeParams(m_media, &params, m_duration);
            // Set after genAutoframeParams, so that the canvas size stands whatever that call
            // wrote there.
            params.setTargetWidth(m_targetWidth);
            params.setTargetHeight(m_targetHeight);
            // Passing this gives the engine the progress and cancel calls, which therefore have to
            // work from the worker thread.
            m_result = engine->rectsForClip(&params, this);
        } catch (AutoframeException const& error) {
            // Kept as message and code, from which afException() builds a new exception to throw
            // on the main thread.
            m_afMessage = error.what();
            m_afCode = error.errorCode();
            m_afExceptionCaught = true;
        } catch (std::exception const& error) {
            // Only the text crosses back to the main thread, where the user is told what failed.
            m_message = error.what();
            m_exceptionCaught = true;
        } catch (...) {
            // The modal wait must end whatever was thrown; the failure is still reported.
            m_message = "an error of an unknown kind";
            m_exceptionCaught = true;
        }
        // Has to stay the last step: the main thread reads the result and the error fields once
        // runModal returns, so they must be complete by now.
        m_widget->stopModal(true);
    }

    void currentProgress(double percent) override {
        // The engine reports percent, the widget takes a fraction: 45 becomes 0.45.
        m_widget->setProgress(percent / 100.0, AutoframeApplier::progressStatus);
    }
    bool isCancelled() override { return m_cancelled; }
    // Only raises the flag; the run itself ends when the engine returns.
    void exportCancelled() override { m_cancelled = true; }

    bool cancelled() const { return m_cancelled; }
    bool exceptionCaught() const { return m_exceptionCaught; }
    std::string const& exceptionMessage() const { return m_message; }
    bool afExceptionCaught() const { return m_afExceptionCaught; }
    AutoframeException afException() const { return AutoframeException(m_afMessage, m_afCode); }

private:
    ProgressWidget* m_widget;
    VisualPtr m_media;
    long long m_duration;
    int m_targetWidth;
    int m_targetHeight;
    AF_TIME_RECT_LIST& m_result;
    bool m_exceptionCaught = false;
    std::string m_message;
    std::string m_afMessage;
    AutoframeNS::AFERR_CODES m_afCode = AutoframeNS::AFERR_UNKNOWN;
    bool m_afExceptionCaught = false;
    // Atomic because it is written by the cancel handler while the run on the other thread may
    // read it. The other fields are plain: the main thread reads them after the modal wait.
    std::atomic<bool> m_cancelled{false};
};

} // namespace

std::string AutoframeApplier::engineErrorText(AutoframeException const& error) {
    // Codes 7, 2 and 1 have causes the user can act on, a short recording or an unsuitable canvas
    // size; all the others share one general text.
    switch (error.errorCode()) {
    case 7: {
        std::string const key =
            "Autoframe was unable to generate any animations.  The recording duration may be "
            "too short to apply any Autoframe animations.";
        return localized(key, key);
    }
    case 2:
        return localized(
            "Autoframe was unable to generate any animations because your canvas size is too big. "
            "Try decreasing the size of your canvas and apply Autoframe again.",
            "Canvas size is too big so the target for Autoframe is too big");
    case 1:
        return localized(
            "Autoframe was unable to generate any animations because your canvas size is too small. "
            "Try increasing the size of the canvas and apply Autoframe again.",
            "Canvas size is too small so the target for Autoframe is too small");
    default:
        // The engine's code means nothing to the user: it goes to the log, the alert says what failed.
        VtLog::error("Autoframe failed with the engine's code ", static_cast<int>(error.errorCode()));
        return localized("Veltrano was unable to apply any Autoframe animations.",
                         "An unknown Autoframe exception occurred");
    }
}

namespace {

void showAutoframeError(AbstractWidgetFactory& widgets, std::string const& text) {
    // The dialog is owned here and deleted on return. When the factory gives none, the text is not
    // shown.
    std::unique_ptr<ErrorDialog> const dialog(widgets.createErrorDialog());
    if (dialog)
        dialog->show(localized("Autoframe Error", "Autoframe Error"), text, "autoframe");
}

// Orders by time alone, so a set with this order treats two rectangles of equal time as one entry
// and keeps the first inserted.
struct ByTime {
    bool operator()(AF_TIME_RECT const& a, AF_TIME_RECT const& b) const { return a.time < b.time; }
};

} // namespace

bool AutoframeApplier::applyAutoframe(AbstractEditorObjectFactory const& factory,
                                      std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                      MediaPtr const& clip, long long transitionDuration,
                                      Size const& canvasSize, bool combine) {
    // Done before the factory's widgets and executor are checked, so the capture is released even
    // when the run cannot start.
    if (DragController* const drags = factory.dragController())
        drags->releaseMouse();
    AbstractWidgetFactory* const widgets = factory.widgetFactory();
    Executor* const executor = factory.executor();
    if (!widgets || !executor)
        return false;
    return applyAutoframe(*widgets, *executor, project, clip, transitionDuration, canvasSize, combine);
}

// Returns false without a message when there is no candidate, when the progress window is
// cancelled or when the conflict dialog is cancelled; a failure shows the error dialog first.
bool AutoframeApplier::applyAutoframe(AbstractWidgetFactory& widgets, Executor& executor,
                                      std::shared_ptr<ZuMediaLib::ZuProject> const& project,
                                      MediaPtr const& clip, long long transitionDuration,
                                      Size const& canvasSize, bool combine) {
    AutoframeCandidateFinder finder;
    finder.addQuery(clip);
    auto const& candidates = finder.getResults();
    if (candidates.empty())
        return false;
    // One run plans one clip: the first candidate, however many the finder holds.
    VisualPtr const visual = *candidates.begin();

    ProgressWidget* const widget =
        widgets.createProgressWidget(Rect(0, 0, 200, 200), "ProgressWindow", nullptr);
    widget->setProgress(0.0, progressStatus);
    AF_TIME_RECT_LIST result;
    // The casts cut off fractions: 1279.9 becomes 1279. The engine and the command that adds the
    // actions get the same two integers.
    int const width = static_cast<int>(canvasSize.width());
    int const height = static_cast<int>(canvasSize.height());
    AutoframeProgressReporter reporter(widget, visual, transitionDuration, width, height, result);
    // Registered before the thread starts, so that a cancel is heard from the beginning of the
    // run.
    widget->setCancelHandler(&reporter);
    // The lambda refers to a reporter on this stack, so the function must not go on past runModal
    // until execute() is through.
    executor.executeOnNewThread([&reporter] { reporter.execute(); });
    widget->runModal(1.0);
    // The handler is a local object, so the widget lets go of it before either is destroyed.
    widget->setCancelHandler(nullptr);
    Widget::deleteWidget(widget);

    // Tested before the error flags: if the engine throws because it was cancelled, no error
    // dialog appears. The project has not been changed yet.
    if (reporter.cancelled())
        return false;
    // A failed run takes back what it did (the removal of conflicting animations included).
    VtMediaLib::CommandHistoryState const before = project->commandState();
    bool changed = false;
    int removals = 0;
    try {
        // Errors from the worker are thrown again inside this try, so they reach the same handlers
        // as errors of the commands below.
        if (reporter.afExceptionCaught())
            throw reporter.afException();
        if (reporter.exceptionCaught())
            throw std::runtime_error(reporter.exceptionMessage());
        // A null list becomes an empty one, since the loop and the searches below dereference it.
        if (!result)
            result = std::make_unique<std::vector<AF_TIME_RECT>>();

        auto const bin = project->actionBin();
        VtMediaLib::RationalTime const d(transitionDuration);
        std::set<std::shared_ptr<ZuMediaLib::Action const>> conflictingActions;
        std::set<AF_TIME_RECT, ByTime> conflictingRects;
        auto const actions = bin->mediasActions(visual);
        for (AF_TIME_RECT const& rect : *result) {
            // The animation ends at the rectangle's time and starts one duration earlier: time 300
            // with a duration of 60 covers 240 to 300.
            VtMediaLib::Range<VtMediaLib::RationalTime> const transition(
                VtMediaLib::RationalTime(rect.time) - d, d);
            // A null action list counts as a clip without actions.
            for (auto const& action : actions ? *actions : ZuMediaLib::ActionBin::ActionList()) {
                auto const range = action->parameterTimeRange();
                // Touching counts as conflict too. Against 240 to 300, an action from 180 to 240
                // conflicts by its end and one starting at 300 by its start.
                if (range.intersects(transition) || range.start() + range.duration() == transition.start() ||
                    range.start() == transition.start() + transition.duration()) {
                    // A set, so an action that meets several rectangles is removed once.
                    conflictingActions.insert(action);
                    conflictingRects.insert(rect);
                    break;
                }
            }
        }
        if (!conflictingActions.empty() || !conflictingRects.empty()) {
            std::unique_ptr<ChoiceDialog> const dialog(widgets.createChoiceDialog());
            // The branches below follow the order of the labels: 0 is Remove, 1 is Skip, and every
            // other answer counts as Cancel.
            int const answer = dialog->choose(
                localized("Autoframe Conflict", "Autoframe Conflict"),
                localized("Some animations on the timeline overlap with the Autoframe animations. What would "
                          "you like to do with the animations that conflict with the Autoframe animations?",
                          "Autoframe animations conflict with existing animations."),
                localized("Remove", "Remove Conflicting Actions"),
                localized("Skip", "Skip Autoframe Actions That Conflict"),
                localized("Cancel", "Cancel Application of Autoframe"));
            if (answer == 1) {
                // A plan at 100, 300 and 500 with a conflict at 300 keeps 100 and 500. If all
                // conflict, the empty plan still goes to the command.
                for (AF_TIME_RECT const& rect : conflictingRects) {
                    auto const found = std::find(result->begin(), result->end(), rect);
                    if (found != result->end())
                        result->erase(found);
                }
            } else if (answer == 0) {
                // Each removal is its own step until the plan is in: a failure can then take them back.
                for (auto const& action : conflictingActions) {
                    // Only removals reported as done are counted, because the count decides how
                    // many steps are merged below.
                    if (project->zuExecute(ZuMediaLib::RemoveActionCmd::create(action)))
                        ++removals;
                    changed = true;
                }
            } else {
                // Nothing has been executed on this path, so there is no state to restore.
                return false;
            }
        }
        // The list is handed over to the command here; result must not be read afterwards.
        bool const added = project->zuExecute(ZuMediaLib::AutoframeAddActionsWithKeyFramesCmd::create(
            visual, std::move(result), transitionDuration, bin, width, height));
        // The removals and the plan are one step, merged into the one before when asked.
        int const steps = removals + (added ? 1 : 0);
        // Joining n steps takes n - 1 merges: two removals and the plan are 3 steps, so the loop
        // runs twice.
        for (int i = 1; i < steps; ++i)
            project->combineLastCommands();
        // Without the steps test, a run that executed nothing would merge two commands made before
        // it.
        if (combine && steps > 0)
            project->combineLastCommands();
        return true;
    } catch (AutoframeException const& error) {
        // The removed animations come back before the dialog opens.
        if (changed)
            project->restoreCommandState(before);
        showAutoframeError(widgets, engineErrorText(error));
    } catch (std::exception const& error) {
        if (changed)
            project->restoreCommandState(before);
        // The error's own text is appended in angle brackets, for example "<an error of an unknown
        // kind>".
        showAutoframeError(widgets, localized("Veltrano was unable to apply any Autoframe animations.",
                                              "An unknown exception occurred while applying Autoframe") +
                                        "<" + error.what() + ">");
    }
    return false;
}

} // namespace VtEditor
