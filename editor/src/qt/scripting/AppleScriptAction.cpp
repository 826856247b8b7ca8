/*
 * Turns script reads and writes on a clip's action, and on its start and end keyframes, into calls
 * on the clip's object. A keyframe stores no values: it asks its action for the current time, then
 * reads or changes the clip's parameters at that time. The action holds its model object weakly
 * and asks the clip's object for everything else. interfaces() supplies the property tables that
 * scripts work through, and member() hands out the keyframes those tables name by path.
 */
#include "editor/qt/scripting/AppleScriptAction.h"

#include "actionlib/Action.h"
#include "actionlib/ActionBin.h"
#include "actionlib/ZuProject.h"
#include "editor/qt/scripting/AppleScriptMedia.h"
#include "medialib/datatypes/RationalUtil.h"
#include "vtlog/Log.h"

#include <cmath>

namespace VtEditor {

// ----- keyframes ----------------------------------------------------------------------------------

long long AppleScriptStartKeyframe::actionTime() const {
    return m_action.startTime();
}

long long AppleScriptEndKeyframe::actionTime() const {
    return m_action.endTime();
}

// The time is worked out anew on each call, from the action's current range, so a read throws
// NoSuchObject once the action has gone.
double AppleScriptKeyframe::valueOf(std::string const& name) const {
    return m_action.doubleValueOfParameterNamed(name, actionTime());
}

// The time is found before the clip is touched: if the action has gone, actionTime() throws and
// nothing is changed.
void AppleScriptKeyframe::set(std::string const& name, double value) {
    m_action.media().changeVisualParameter(name, value, actionTime());
}

// atan2(1, 1) is a quarter of pi, the radians in 45 degrees, so dividing by 45 gives radians per
// degree: 90 becomes about 1.5708.
void AppleScriptKeyframe::setYRotation(double degrees) {
    set("rotation1", degrees * std::atan2(1.0, 1.0) / 45.0);
}

// Scale has its own call on the clip's object instead of a parameter name, so it does not go
// through set().
void AppleScriptKeyframe::setScale(double value) {
    m_action.setScale(value, actionTime());
}

// The last part must be a name that AppleScriptAction::member() accepts. For the end of action 7
// the path ends in "action/7/endFrame".
QString AppleScriptKeyframe::objectPath() const {
    return m_action.objectPath() + '/' + key();
}

// The table is built at each call, and its closures hold a bare pointer to this keyframe, so they
// must not be called after it is destroyed.
std::vector<AppleScriptInterface> AppleScriptKeyframe::interfaces() {
    AppleScriptInterface keyframe{"Keyframe", {}, {}};
    // The helper takes the table by reference only while filling it. The stored closures copy the
    // name and the member pointers, since the helper's arguments and the local table are gone by
    // the time a script calls them.
    auto const readWrite = [this, &keyframe](QString const& name, double (AppleScriptKeyframe::*read)() const,
                                             void (AppleScriptKeyframe::*write)(double)) {
        keyframe.properties.push_back({name, "d", [this, read] { return QVariant((this->*read)()); },
                                       [this, name, write](QVariant const& value) {
                                           (this->*write)(AppleScriptValue::number(value, name));
                                       }});
    };
    readWrite("x", &AppleScriptKeyframe::x, &AppleScriptKeyframe::setX);
    readWrite("y", &AppleScriptKeyframe::y, &AppleScriptKeyframe::setY);
    readWrite("z", &AppleScriptKeyframe::z, &AppleScriptKeyframe::setZ);
    // Opacity is held to the clip's own range, where x, y and z need only be numbers.
    keyframe.properties.push_back(
        {"opacity", "d", [this] { return QVariant(opacity()); },
         [this](QVariant const& value) {
             setOpacity(AppleScriptValue::within(value, "opacity", AppleScriptMedia::opacityRange.minimum,
                                                 AppleScriptMedia::opacityRange.maximum));
         }});
    // A crop cuts within the clip's picture, as the clip's own crops do.
    auto const crop = [this, &keyframe](QString const& name, double (AppleScriptKeyframe::*read)() const,
                                        void (AppleScriptKeyframe::*write)(double), bool across) {
        keyframe.properties.push_back({name, "d", [this, read] { return QVariant((this->*read)()); },
                                       [this, name, write, across](QVariant const& value) {
                                           (this->*write)(m_action.media().cropWithin(value, name, across));
                                       }});
    };
    // The last argument tells cropWithin which way the crop runs: true for left and right, false
    // for top and bottom.
    crop("leftCrop", &AppleScriptKeyframe::leftCrop, &AppleScriptKeyframe::setLeftCrop, true);
    crop("topCrop", &AppleScriptKeyframe::topCrop, &AppleScriptKeyframe::setTopCrop, false);
    crop("rightCrop", &AppleScriptKeyframe::rightCrop, &AppleScriptKeyframe::setRightCrop, true);
    crop("bottomCrop", &AppleScriptKeyframe::bottomCrop, &AppleScriptKeyframe::setBottomCrop, false);
    // The read function stays empty, which marks a property that can only be set. Code that lists
    // values must test for it before calling, as the announcer does.
    auto const writeOnly = [this, &keyframe](QString const& name,
                                             void (AppleScriptKeyframe::*write)(double)) {
        keyframe.properties.push_back({name, "d", {}, [this, name, write](QVariant const& value) {
                                           (this->*write)(AppleScriptValue::number(value, name));
                                       }});
    };
    writeOnly("zRotation", &AppleScriptKeyframe::setZRotation);
    writeOnly("yRotation", &AppleScriptKeyframe::setYRotation);
    keyframe.properties.push_back(
        {"scale", "d", {}, [this](QVariant const& value) {
             setScale(AppleScriptValue::within(value, "scale", AppleScriptMedia::scaleRange.minimum,
                                               AppleScriptMedia::scaleRange.maximum));
         }});
    return {keyframe};
}

// ----- the action ---------------------------------------------------------------------------------

namespace {

// One table serves the actions of all clips, made at first use, so two clips' actions do not share
// an id.
AppleScriptIds<ZuMediaLib::Action>& actionIds() {
    static AppleScriptIds<ZuMediaLib::Action> ids;
    return ids;
}

} // namespace

// The keyframes receive a reference to an action still being built. That is fine while their
// constructor only stores it, and they must not be used after this object is destroyed.
AppleScriptAction::AppleScriptAction(std::shared_ptr<ZuMediaLib::Action const> action,
                                     AppleScriptMedia& media)
    : m_action(action), m_media(media), m_id(actionIds().idFor(action)),
      m_start(std::make_shared<AppleScriptStartKeyframe>(*this)),
      m_end(std::make_shared<AppleScriptEndKeyframe>(*this)) {
    VtLog::debug("Created an AppleScriptAction");
}

// The returned pointer keeps the action alive while the caller reads it. Callers should hold it
// only briefly, since the member is weak on purpose.
std::shared_ptr<ZuMediaLib::Action const> AppleScriptAction::action() const {
    std::shared_ptr<ZuMediaLib::Action const> action = m_action.lock();
    if (!action)
        throw AppleScriptError(AppleScriptError::Kind::NoSuchObject, "the action has gone");
    return action;
}

long long AppleScriptAction::startTime() const {
    return VtMediaLib::RationalUtil::toVtTime(action()->parametricTimeRange().start());
}

long long AppleScriptAction::endTime() const {
    // The range is read once, and start and duration are added before the conversion, so only the
    // sum is turned into ticks. The end is thus the moment at which the duration has run out.
    auto const range = action()->parametricTimeRange();
    return VtMediaLib::RationalUtil::toVtTime(range.start() + range.duration());
}

int AppleScriptAction::index() const {
    auto const list = m_media.requiredZuProject()->actionBin()->mediasActions(m_media.media());
    if (!list)
        return 0;
    // This locks the weak pointer directly instead of calling action(), so an action that has gone
    // does not throw here. With three actions listed, the second gives 1, and one no longer listed
    // gives 3. A missing list gives 0, as an empty one would.
    auto const mine = m_action.lock();
    int i = 0;
    for (auto const& action : *list) {
        if (action == mine)
            return i;
        ++i;
    }
    return i;
}

void AppleScriptAction::setScale(double value, long long time) {
    m_media.setScale(value, time);
}

bool AppleScriptAction::setVisualParameterNamed(std::string const& name, double value, long long time) {
    return m_media.setVisualParameterNamed(name, value, time);
}

double AppleScriptAction::doubleValueOfParameterNamed(std::string const& name,
                                                      long long parameterTime) const {
    return m_media.doubleValueOfParameterNamed(name, VtMediaLib::RationalTime(parameterTime));
}

QString AppleScriptAction::objectPath() const {
    return AppleScriptBus::elementPath(m_media.objectPath(), "action", QString::number(m_id));
}

std::vector<AppleScriptInterface> AppleScriptAction::interfaces() {
    AppleScriptInterface action{"Action", {}, {}};
    action.properties.push_back(
        {"start", "o", [this] { return AppleScriptValue::path(m_start->objectPath()); }, {}});
    action.properties.push_back(
        {"endFrame", "o", [this] { return AppleScriptValue::path(m_end->objectPath()); }, {}});
    // Its span in ticks of the clip's own time.
    action.properties.push_back({"time", "d", [this] { return QVariant(double(startTime())); }, {}});
    // Ticks go out as doubles, which hold whole numbers exactly up to 2 to the power 53.
    action.properties.push_back({"endTime", "d", [this] { return QVariant(double(endTime())); }, {}});
    action.properties.push_back({"uniqueID", "i", [this] { return QVariant(m_id); }, {}});
    return {action};
}

// The same two keyframe objects are returned each time, and any other name gives null.
std::shared_ptr<AppleScriptBusObject> AppleScriptAction::member(QString const& name) {
    if (name == "start")
        return m_start;
    if (name == "endFrame")
        return m_end;
    return nullptr;
}

} // namespace VtEditor
