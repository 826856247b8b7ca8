// The scriptable face of one action of a clip ("Action" at ".../clip/<id>/action/<id>") and of its
// two keyframes, at the action's start and end (".../action/<id>/start" and
// ".../action/<id>/endFrame", named as the action's two properties), whose properties read and set the
// clip's visual parameters at those moments. Each set is one step through the clip's parameter core. The
// keyframe times are read from the action each time, so they follow it when it moves. Kept by the clip's
// object; main thread only.
#pragma once

#include "editor/qt/scripting/AppleScriptBus.h"

#include <memory>
#include <string>

namespace ZuMediaLib {
class Action;
}

namespace VtEditor {

class AppleScriptAction;
class AppleScriptMedia;

class AppleScriptKeyframe : public AppleScriptBusObject {
public:
    explicit AppleScriptKeyframe(AppleScriptAction& action) : m_action(action) {}

    // Ticks in the clip's time; 0 for a keyframe of no end.
    virtual long long actionTime() const { return 0; }
    // "start" or "endFrame".
    virtual QString key() const = 0;

    double x() const { return valueOf("translation0"); }
    double y() const { return valueOf("translation1"); }
    double z() const { return valueOf("translation2"); }
    double opacity() const { return valueOf("opacity"); }
    double leftCrop() const { return valueOf("geometryCrop0"); }
    double topCrop() const { return valueOf("geometryCrop1"); }
    double rightCrop() const { return valueOf("geometryCrop2"); }
    double bottomCrop() const { return valueOf("geometryCrop3"); }
    void setX(double value) { set("translation0", value); }
    void setY(double value) { set("translation1", value); }
    void setZ(double value) { set("translation2", value); }
    void setOpacity(double value) { set("opacity", value); }
    void setLeftCrop(double value) { set("geometryCrop0", value); }
    void setTopCrop(double value) { set("geometryCrop1", value); }
    void setRightCrop(double value) { set("geometryCrop2", value); }
    void setBottomCrop(double value) { set("geometryCrop3", value); }
    void setZRotation(double value) { set("rotation2", value); }
    // Degrees, stored in radians.
    void setYRotation(double degrees);
    void setScale(double value);

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;

protected:
    AppleScriptAction& m_action;

private:
    double valueOf(std::string const& name) const;
    void set(std::string const& name, double value);
};

class AppleScriptStartKeyframe : public AppleScriptKeyframe {
public:
    using AppleScriptKeyframe::AppleScriptKeyframe;
    long long actionTime() const override;
    QString key() const override { return "start"; }
};

class AppleScriptEndKeyframe : public AppleScriptKeyframe {
public:
    using AppleScriptKeyframe::AppleScriptKeyframe;
    long long actionTime() const override;
    QString key() const override { return "endFrame"; }
};

class AppleScriptAction : public AppleScriptBusObject {
public:
    AppleScriptAction(std::shared_ptr<ZuMediaLib::Action const> action, AppleScriptMedia& media);

    // NoSuchObject once the action has gone.
    std::shared_ptr<ZuMediaLib::Action const> action() const;
    AppleScriptMedia& media() const { return m_media; }
    std::shared_ptr<AppleScriptStartKeyframe> const& start() const { return m_start; }
    std::shared_ptr<AppleScriptEndKeyframe> const& endFrame() const { return m_end; }

    // The action's range in the clip's time, in whole ticks.
    long long startTime() const;
    long long endTime() const;
    // Its place among the clip's actions; their count when it is no longer among them.
    int index() const;
    // The action's id, from 1 over all clips of the run and never given twice, so that its path names
    // it alone, whatever is added before it.
    int uniqueID() const { return m_id; }

    void setScale(double value, long long time);
    bool setVisualParameterNamed(std::string const& name, double value, long long time);
    double doubleValueOfParameterNamed(std::string const& name, long long parameterTime) const;

    QString objectPath() const override;
    std::vector<AppleScriptInterface> interfaces() override;
    // The keyframes, "start" and "endFrame".
    std::shared_ptr<AppleScriptBusObject> member(QString const& name) override;
    QStringList elementKinds() override { return {}; }

private:
    // Weak: an action holds its clip, which must not outlive its project through this object.
    std::weak_ptr<ZuMediaLib::Action const> m_action;
    AppleScriptMedia& m_media;
    int m_id;
    std::shared_ptr<AppleScriptStartKeyframe> m_start;
    std::shared_ptr<AppleScriptEndKeyframe> m_end;
};

} // namespace VtEditor
