// A window of the tests' own with the real inspector: the properties controller made by the process's
// properties factory over a real project, the panel container with its inspector in a 307-pixel
// column, shown on Qt's offscreen platform. Ticks are run by hand; main thread.
#pragma once

#include "editor/core/properties/PropertyParameter.h"
#include "editor/core/widgets/SharedValue.h"
#include "editor/qt/panels/ObjectRotationSliderControl.h"
#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/General/GeneralPropertiesPanel.h"
#include "editor/qt/properties/PanelController.h"
#include "editor/qt/properties/PropertiesController_CocoaImp.h"
#include "editor/qt/properties/PropertiesFactory_CocoaImp.h"
#include "editor/qt/properties/PropertiesViewController.h"
#include "editor/qt/properties/PropertyBindings.h"
#include "editor/qt/properties/PropertyPanelController.h"
#include "engine/playback/SharedPlayheadData.h"
#include "qt/support/QtTestApplication.h"
#include "support/EditorProject.h"
#include "support/TestEditorObjectFactory.h"

#include <QApplication>
#include <QTest>
#include <cmath>
#include <deque>
#include <memory>

namespace VtEditorCocoaTest {

// A point on the dial at the angle (degrees clockwise from 12 o'clock), 0.6 of the radius out.
inline QPoint pointOnDial(VtEditor::ObjectRotationSliderControl const& dial, double degrees) {
    double const theta = (90 - degrees) * 3.141592653589793 / 180;
    double const d = 0.6 * dial.radius();
    return (dial.centre() + QPointF(std::cos(theta) * d, -std::sin(theta) * d)).toPoint();
}

struct Inspector {
    Inspector() {
        qtApplication();
        controller =
            VtEditor::PropertiesFactory_CocoaImp::s_cocoaPropertiesFactoryP->createPropertiesController(
                p.zu, p.selection, playhead, nullptr, nullptr, globalEdit);
        native = dynamic_cast<VtEditor::PropertiesController_CocoaImp*>(controller.get());
        container = std::make_unique<VtEditor::PanelController>();
        container->configureForPropertiesPanel(p.zu, p.selection, playhead, nullptr, controller);
        container->resize(307, 900);
        container->show();
        QApplication::setActiveWindow(container.get());
        tick();
    }
    ~Inspector() { container.reset(); }

    VtEditor::PropertiesViewController* inspector() const { return native->viewController(); }
    void tick() {
        QApplication::processEvents();
        native->maintenanceTick();
        QApplication::processEvents();
    }
    void select(std::shared_ptr<VtMediaLib::Media const> const& clip) {
        p.selection->selectMedia(clip);
        tick();
    }
    template <typename T = VtEditor::BoundField> T* control(QString const& name) const {
        return container->findChild<T*>(name);
    }
    VtEditor::PropertyPanelController* panel(QString const& name) const {
        return inspector()->panelNamed(name);
    }
    // A count of the refreshes of the general panel's opacity value from now on, kept while the window
    // lives.
    int const& countOpacityRefreshes() {
        auto* property = static_cast<VtEditor::GeneralPropertiesPanel*>(panel("GeneralPropertiesPanel"))
                             ->opacityProperty();
        int& count = refreshCounts.emplace_back(0);
        property->onValueChanged(container.get(), [&count] { ++count; });
        return count;
    }
    // Types the text into the field and confirms it with Return, as a user does.
    void type(QWidget* field, QString const& text) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        tick();
    }
    // A clip's number parameter at a timeline time.
    double valueOf(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name,
                   long long time) {
        return VtEditor::PropertyParameterCreator<double>::createMediaPropertyParameter(
                   clip, name, p.zu->actionBin(), false)
            ->valueAtGlobalTime(time);
    }
    void setValue(std::shared_ptr<VtMediaLib::Media const> const& clip, std::string const& name, double value,
                  long long time = 0) {
        p.zu->zuExecute(VtEditor::PropertyParameterCreator<double>::createMediaPropertyParameter(
                            clip, name, p.zu->actionBin(), false)
                            ->commandToSetValueAtGlobalTime(value, time, false));
    }

    // Movies on tracks 0, 1, ... over [0, 100), each carrying a real effect of that name, all selected.
    struct EffectClips {
        std::vector<std::shared_ptr<VtMediaLib::Media>> clips;
        std::vector<std::shared_ptr<VtMediaLib::Effect const>> effects;
    };
    EffectClips selectMoviesWithEffect(std::string const& effect, int count = 1) {
        EffectClips made;
        std::vector<std::shared_ptr<VtMediaLib::Media const>> selected;
        for (int track = 0; track < count; ++track) {
            made.clips.push_back(p.movie(track, 0, 100));
            made.effects.push_back(p.addEffect(made.clips.back(), effect));
            selected.push_back(made.clips.back());
        }
        p.selection->selectMedias(selected);
        tick();
        return made;
    }
    // The inspector's panel of the effect, as its class.
    template <typename Panel> Panel* effectPanel(std::string const& effect) const {
        return static_cast<Panel*>(inspector()->effectPanel(effect));
    }
    // An effect's parameter on a clip at a timeline time, and its change through a command.
    template <typename T>
    T effectValue(std::shared_ptr<VtMediaLib::Media const> const& clip,
                  std::shared_ptr<VtMediaLib::Effect const> const& effect, std::string const& parameter,
                  long long time = 0) {
        auto const found = VtEditor::PropertyParameterCreator<T>::createEffectPropertyParameter(
            clip, effect, parameter, p.zu->actionBin(), false);
        return found ? found->valueAtGlobalTime(time) : T();
    }
    template <typename T>
    void setEffectValue(std::shared_ptr<VtMediaLib::Media const> const& clip,
                        std::shared_ptr<VtMediaLib::Effect const> const& effect, std::string const& parameter,
                        T const& value) {
        p.zu->zuExecute(VtEditor::PropertyParameterCreator<T>::createEffectPropertyParameter(
                            clip, effect, parameter, p.zu->actionBin(), false)
                            ->commandToSetValueAtGlobalTime(value, 0, false));
    }

    VtEditorTest::InstalledTestFactory installed;
    VtEditorTest::EditorProject p;
    std::shared_ptr<VtRenderLib::SharedPlayheadData> playhead =
        std::make_shared<VtRenderLib::SharedPlayheadData>();
    std::shared_ptr<VtEditor::SharedValue<bool>> globalEdit =
        std::make_shared<VtEditor::SharedValue<bool>>(false);
    std::shared_ptr<VtEditor::AbstractPropertiesController> controller;
    VtEditor::PropertiesController_CocoaImp* native = nullptr;
    std::unique_ptr<VtEditor::PanelController> container;
    std::deque<int> refreshCounts;
};

} // namespace VtEditorCocoaTest
