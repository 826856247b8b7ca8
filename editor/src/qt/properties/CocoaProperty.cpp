/*
 * Reads one value from each selected clip, merges them into what a control shows, and turns a
 * control's write into one command list for the selection. Reading runs from value() through
 * values() to valueForMedia(), and the result stays cached until the next write or refresh. A
 * write drops the caches, collects a command per clip, runs the list and then calls the followers,
 * which read back. A refresh reads inside a scope that keeps readings for later refreshes while
 * selection and history stand still. A static count of presses decides which writes share an undo
 * step.
 */
#include "editor/qt/properties/CocoaProperty.h"

#include "actionlib/Action.h"
#include "actionlib/EdgeTransition.h"
#include "actionlib/ZuProject.h"
#include "actionlib/commands/CommandListCmd.h"
#include "editor/core/project/CachedProjectState.h"
#include "editor/core/selection/ZuSelectedObjects.h"
#include "editor/core/timeline/ClipSpeedEffect.h"
#include "editor/core/util/Localizer.h"
#include "editor/qt/dialogs/AlertSupport.h"
#include "editor/qt/properties/PropertyPanelController.h"
#include "engine/playback/SharedPlayheadData.h"
#include "medialib/attributes/Attribute.h"
#include "medialib/attributes/SubProject.h"
#include "medialib/commands/CommandHistory.h"
#include "medialib/effects/Effect.h"
#include "medialib/timeline/Callout.h"
#include "medialib/timeline/Media.h"
#include "vtlog/Log.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <variant>

namespace VtEditor {

namespace {

// Shared by all properties: executeCommand compares it with the count at its own last step to tell
// whether a new gesture has begun.
int s_userActions = 0;

// Counts each left or right mouse press and each key press before it is dispatched, anywhere in the
// application: the start of a user's gesture.
class GestureMonitor : public QObject {
public:
    explicit GestureMonitor(QObject* application) : QObject(application) {}

protected:
    // As the application's filter this sees events ahead of their targets. The base's eventFilter
    // returns false, so each event still goes on to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto const type = event->type();
        bool const press = type == QEvent::KeyPress ||
                           ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
                            (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton ||
                             static_cast<QMouseEvent*>(event)->button() == Qt::RightButton));
        if (press && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            auto const timestamp = static_cast<QInputEvent*>(event)->timestamp();
            // A press a child left unanswered goes on to its parents: still the same press.
            bool const propagated = type == m_lastType && timestamp == m_lastTimestamp && m_lastTarget &&
                                    widget != m_lastTarget && widget->isAncestorOf(m_lastTarget);
            if (!propagated)
                CocoaProperty::userActionInitiated();
            // Remembered for a propagated press too, so the next parent up is compared with the
            // widget just visited: a press that climbs from a label to its box to the panel counts
            // once.
            m_lastType = type;
            m_lastTimestamp = timestamp;
            m_lastTarget = widget;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type m_lastType = QEvent::None;
    quint64 m_lastTimestamp = 0;
    // Guarded, so a widget deleted since the last press reads as null and the next press counts as
    // new.
    QPointer<QWidget> m_lastTarget;
};

// One monitor per application object, which owns it.
void installGestureMonitor() {
    // Every property's constructor comes here; the first installs the monitor and the rest return.
    // The pointer turns null when the application object deletes the monitor, so a later
    // application gets its own.
    static QPointer<QObject> monitor;
    if (monitor || !qApp)
        return;
    monitor = new GestureMonitor(qApp);
    qApp->installEventFilter(monitor);
}

VtMediaLib::SubProject const* metaDataOf(MediaConstPtr const& clip) {
    return dynamic_cast<VtMediaLib::SubProject const*>(clip.get());
}

QString colourText(QColor const& colour) {
    return QString("(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

// Reads back what colourText writes: "(255,128,0,255)" loses its brackets and splits into four
// numbers. Any other count of parts gives an invalid QColor.
QColor colourFromText(QString text) {
    text.remove('(').remove(')');
    QStringList const parts = text.split(',');
    if (parts.size() != 4)
        return {};
    return QColor(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(),
                  parts[3].trimmed().toInt());
}

} // namespace

// Marks the property as writing for as long as the guard lives, and unmarks it on an exception
// too. setValue and setValues return at once while the mark stands, so controls that follow the
// change cannot start another write.
class CocoaProperty::NestedDelayGuard {
public:
    explicit NestedDelayGuard(CocoaProperty& property) : m_property(property) {
        ++m_property.m_nestedDelayGuard;
    }
    ~NestedDelayGuard() { --m_property.m_nestedDelayGuard; }
    NestedDelayGuard(NestedDelayGuard const&) = delete;
    NestedDelayGuard& operator=(NestedDelayGuard const&) = delete;

private:
    CocoaProperty& m_property;
};

class CocoaProperty::ScopedCachedProjectState {
public:
    explicit ScopedCachedProjectState(std::shared_ptr<AbstractCachedProjectState>& state) : m_state(state) {
        if (!m_state)
            m_state = std::make_shared<CachedProjectState>();
    }
    ~ScopedCachedProjectState() { m_state.reset(); }
    ScopedCachedProjectState(ScopedCachedProjectState const&) = delete;
    ScopedCachedProjectState& operator=(ScopedCachedProjectState const&) = delete;

private:
    std::shared_ptr<AbstractCachedProjectState>& m_state;
};

// Open for one refresh: readings kept from earlier refreshes are used, and what is read is kept. The kept
// readings go first when the selection or the history moved since they were made.
class CocoaProperty::KeptReadingsScope {
public:
    explicit KeptReadingsScope(CocoaProperty& property) : m_property(property) {
        ModelStamp const stamp = property.modelStamp();
        // m_keptStamp is empty after forgetKeptReadings, which differs from every stamp, so the
        // first refresh after a write starts over. The playhead is no part of the stamp, so a move
        // of it alone leaves the kept readings in place.
        if (property.m_keptStamp != stamp) {
            property.forgetKeptReadings();
            property.m_keptStamp = stamp;
        }
        property.m_keepReadings = true;
    }
    ~KeptReadingsScope() { m_property.m_keepReadings = false; }
    KeptReadingsScope(KeptReadingsScope const&) = delete;
    KeptReadingsScope& operator=(KeptReadingsScope const&) = delete;

private:
    CocoaProperty& m_property;
};

CocoaProperty::CocoaProperty(PropertyPanelController* panel, int type, QVariant defaultValue)
    : m_defaultValue(std::move(defaultValue)), m_propertyPanel(panel), m_type(type) {
    // Both checks come before the registration, so a rejected property is never left in the
    // panel's list.
    if (!panel)
        throw std::invalid_argument("Invalid parameter not satisfying: panelController != Nil");
    if (type < 0 || type > e_PropertyTypeInt)
        throw std::logic_error("Unexpected property type");
    installGestureMonitor();
    m_propertyMsgRelayer = PropertyMessageRelay::newPropertyMessageRelay(panel->modelController(), this);
    panel->addProperty(m_propertyMsgRelayer.get());
}

CocoaProperty::~CocoaProperty() {
    if (m_propertyPanel)
        m_propertyPanel->removeProperty(m_propertyMsgRelayer.get());
}

// Markers travel in the same QVariant as real values and are told apart by their metatype. They
// are valid variants, so value() caches them like any other result, and setValue has to refuse
// them explicitly.
QVariant CocoaProperty::noSelectionMarker() {
    return QVariant::fromValue(PropertyMarker::NoSelection);
}

QVariant CocoaProperty::multipleValuesMarker() {
    return QVariant::fromValue(PropertyMarker::MultipleValues);
}

bool CocoaProperty::isMarker(QVariant const& value) {
    return value.metaType() == QMetaType::fromType<PropertyMarker>();
}

bool CocoaProperty::isNoSelection(QVariant const& value) {
    return isMarker(value) && value.value<PropertyMarker>() == PropertyMarker::NoSelection;
}

bool CocoaProperty::isMultipleValues(QVariant const& value) {
    return isMarker(value) && value.value<PropertyMarker>() == PropertyMarker::MultipleValues;
}

QString CocoaProperty::description() const {
    return QString("property: %1.%2").arg(m_propertyPanel->name(), QString::fromStdString(propertyName()));
}

void CocoaProperty::setPrecision(unsigned precision) {
    if (m_type != e_PropertyTypeDouble)
        throw std::logic_error("setPrecision is only valid for e_PropertyTypeDouble");
    m_precision = precision;
}

// --- context -----------------------------------------------------------------------------------------------

std::shared_ptr<AbstractPropertiesController> CocoaProperty::controller() const {
    return m_propertyPanel->modelController();
}

std::shared_ptr<ZuMediaLib::ZuProject> CocoaProperty::project() const {
    return controller()->project();
}

std::shared_ptr<ZuSelectedObjects> CocoaProperty::selectedObjects() const {
    return controller()->selectedObjects();
}

long long CocoaProperty::playheadTime() const {
    return controller()->playhead()->playheadTime();
}

bool CocoaProperty::changeAllKeyFramesState() const {
    return controller()->changeAllKeyframesState();
}

// Maps every selected object to the clip it belongs to and skips those with none, such as an
// effect whose parent is gone. Nothing removes duplicates: a clip selected together with one of
// its effects comes twice.
std::vector<MediaConstPtr> CocoaProperty::selectedMediaAndCallouts() const {
    std::vector<MediaConstPtr> clips;
    for (SelectedObject const& entry : selectedObjects()->selectedSet()) {
        MediaConstPtr clip = std::visit(
            [](auto const& item) -> MediaConstPtr {
                using Item = std::decay_t<decltype(item)>;
                if constexpr (std::is_same_v<Item, std::shared_ptr<VtMediaLib::Media const>>)
                    return item;
                else if constexpr (std::is_same_v<Item, std::shared_ptr<ZuMediaLib::Action const>>)
                    return item ? item->parametric() : nullptr;
                else if constexpr (std::is_same_v<Item, std::shared_ptr<ZuMediaLib::EdgeTransition const>>)
                    return item ? item->media() : nullptr;
                else if constexpr (std::is_same_v<Item, std::shared_ptr<VtMediaLib::Effect const>>)
                    return item ? std::dynamic_pointer_cast<VtMediaLib::Media const>(
                                      item->parentEffectable().lock())
                                : nullptr;
                else if constexpr (std::is_same_v<Item, std::shared_ptr<ClipSpeedEffect const>>)
                    return item ? item->media() : nullptr;
                else if constexpr (std::is_same_v<Item, CalloutVectorNode>)
                    return item.first;
                else
                    return nullptr;
            },
            entry);
        if (clip)
            clips.push_back(std::move(clip));
    }
    return clips;
}

// --- reading -----------------------------------------------------------------------------------------------

QVariant CocoaProperty::value() {
    // An invalid m_cachedValue means not read yet. Markers are valid, so an empty selection is
    // cached as well.
    if (!m_cachedValue.isValid())
        m_cachedValue = valueFromArray(shownValues());
    return m_cachedValue;
}

// The list behind the merged value, kept so that value() and equalsDefaultValue() work from the
// same readings.
QVariantList const& CocoaProperty::shownValues() {
    if (!m_cachedValues)
        m_cachedValues = values();
    return *m_cachedValues;
}

std::vector<MediaConstPtr> CocoaProperty::clipsToRead() {
    if (!m_keepReadings)
        return selectedMediaAndCallouts();
    if (!m_keptClips)
        m_keptClips = selectedMediaAndCallouts();
    return *m_keptClips;
}

// Clips without the value are left out, so the list can be shorter than the selection, and a
// position in it need not be the clip's position there.
QVariantList CocoaProperty::values() {
    QVariantList result;
    for (auto const& clip : clipsToRead()) {
        QVariant const value = valueForMedia(clip);
        if (value.isValid())
            result.append(value);
    }
    return result;
}

// Every value is compared with the first. When all agree at the property's precision the last one
// is returned, so doubles may still differ from it in digits past that precision.
QVariant CocoaProperty::valueFromArray(QVariantList const& values) const {
    if (values.isEmpty())
        return noSelectionMarker();
    for (QVariant const& value : values) {
        if (!propertyValue(value, values.front()))
            return multipleValuesMarker();
    }
    return values.back();
}

bool CocoaProperty::propertyValue(QVariant const& first, QVariant const& second) const {
    if (!first.isValid())
        throw std::logic_error("Invalid parameter not satisfying: Nil!=obj1");
    if (!second.isValid())
        throw std::logic_error("Invalid parameter not satisfying: Nil!=obj2");
    switch (m_type) {
    // With a precision of 2, 1.239 and 1.231 become 123.9 and 123.1, are both cut to 123 and count
    // as equal; 1.239 and 1.241 are cut to 123 and 124 and differ.
    case e_PropertyTypeDouble: {
        double const scale = std::pow(10.0, m_precision);
        double a = first.toDouble() * scale;
        double b = second.toDouble() * scale;
        // The first operand's sign decides whether both are cut down or up.
        if (a > 0) {
            a = std::floor(a);
            b = std::floor(b);
        } else {
            a = std::ceil(a);
            b = std::ceil(b);
        }
        return static_cast<std::int32_t>(a) == static_cast<std::int32_t>(b);
    }
    case e_PropertyTypeColor:
        return first.value<QColor>() == second.value<QColor>();
    case e_PropertyTypeAttributedString:
    case e_PropertyTypeString:
        return first.toString() == second.toString();
    case e_PropertyTypeBool:
        return first.toBool() == second.toBool();
    case e_PropertyTypeInt:
        return first.toInt() == second.toInt();
    default:
        throw std::logic_error("Unexpected property type");
    }
}

QVariantList CocoaProperty::defaultValues() {
    // Recorded defaults change only with an edit, which moves the history.
    if (m_keepReadings && m_keptDefaultValues)
        return *m_keptDefaultValues;
    QVariantList result;
    for (auto const& clip : clipsToRead()) {
        QVariant const value = defaultValueForMedia(clip);
        if (value.isValid())
            result.append(value);
    }
    if (m_keepReadings)
        m_keptDefaultValues = result;
    return result;
}

// Pairs the shown values with the defaults by position. Lists of different length, as when some
// clips have no default, are not compared and the answer is true.
bool CocoaProperty::equalsDefaultValue() {
    QVariantList const current = shownValues();
    QVariantList const defaults = defaultValues();
    if (current.size() != defaults.size())
        return true;
    for (int i = 0; i < current.size(); ++i) {
        if (!propertyValue(current[i], defaults[i]))
            return false;
    }
    return true;
}

bool CocoaProperty::validateValue(QVariant& value) {
    if (!value.isValid())
        value = this->value();
    return true;
}

// --- writing -----------------------------------------------------------------------------------------------

void CocoaProperty::setValue(QVariant const& value) {
    // A write that arrives while this property writes (a control's echo of the write) is dropped.
    if (nestedDelayGuard())
        return;
    // The guard lives to the end of the method, so it also covers the triggerKVO() call, where the
    // controls show the new value and may send it back.
    NestedDelayGuard guard(*this);
    // What was read before the edit is dropped first, so the followers called at the end read the
    // changed model.
    forgetKeptReadings();
    m_cachedValue = QVariant();
    m_cachedValues.reset();
    try {
        auto list = ZuMediaLib::CommandListCmd::create();
        {
            // The lookups are shared only while the commands are collected; the block ends before
            // the list runs, so this write carries none of them past the edit.
            ScopedCachedProjectState scoped(m_tmpCachedProjectState);
            // An invalid value or a marker writes nothing, but the followers are still told.
            if (value.isValid() && !isMarker(value)) {
                for (auto const& clip : selectedMediaAndCallouts()) {
                    // A clip that holds the value already is left alone: a control that writes back
                    // what it shows (a dial pressed where its grabber is) changes nothing.
                    if (clipHoldsValue(clip, value))
                        continue;
                    // The order matters: addCommandToList only makes the command, so the default
                    // recorded next is still the old value. A clip that gives no command records
                    // no default.
                    if (addCommandToList(*list, value, clip))
                        updateDefaultValueForMedia(clip);
                }
            }
        }
        // Nothing to change is no step of the project's history.
        if (!list->empty())
            executeCommand(list);
    } catch (std::exception const& error) {
        // A failure ends here instead of reaching the control that wrote. The alert is modal, and
        // triggerKVO() after it lets the controls return to what the model holds.
        VtLog::error("[CocoaProperty setValue:] - ", error.what());
        QMessageBox alert(QMessageBox::Critical, QString(),
                          QString::fromStdString(Localizer::localizeString(
                              "Veltrano was unable to complete your operation.", "CocoaProperty")),
                          QMessageBox::NoButton, m_propertyPanel->window());
        alert.setObjectName("CocoaPropertyErrorAlert");
        alert.addButton(QString::fromStdString(Localizer::localizeString("Close", "")),
                        QMessageBox::AcceptRole);
        alert.setInformativeText(QString());
        prepareAlert(alert);
        alert.exec();
    }
    triggerKVO();
}

// Hands the values out in order to the clips that accept one, just as values() leaves out the
// clips without any. With clips A, B and C where B gives no command, the values 1 and 2 go to A
// and C. Unlike setValue, it lets exceptions through to the caller; one thrown while the commands
// are collected means that the list does not run.
void CocoaProperty::setValues(QVariantList const& newValues) {
    if (nestedDelayGuard())
        return;
    NestedDelayGuard guard(*this);
    forgetKeptReadings();
    m_cachedValue = QVariant();
    m_cachedValues.reset();
    auto const clips = selectedMediaAndCallouts();
    if (newValues.isEmpty())
        throw std::logic_error("CocoaProperty::setValues - values array is empty");
    if (static_cast<std::size_t>(newValues.size()) > clips.size())
        throw std::logic_error("Invalid parameter not satisfying: [newValues count] <= mediaVector.size()");
    auto list = ZuMediaLib::CommandListCmd::create();
    std::size_t index = 0;
    for (QVariant const& value : newValues) {
        bool added = false;
        while (!added) {
            if (index >= clips.size())
                throw std::logic_error("CocoaProperty::setValues - indexValue out of range.");
            auto const& clip = clips[index++];
            added = addCommandToList(*list, value, clip);
            if (added)
                updateDefaultValueForMedia(clip);
        }
    }
    executeCommand(list);
    triggerKVO();
}

// Writes each clip's default, a recorded one before the fixed one, and skips clips with neither.
// It records no defaults itself, so the value recorded first stays the target of later resets.
void CocoaProperty::resetValue() {
    forgetKeptReadings();
    m_cachedValue = QVariant();
    m_cachedValues.reset();
    auto list = ZuMediaLib::CommandListCmd::create();
    {
        ScopedCachedProjectState scoped(m_tmpCachedProjectState);
        for (auto const& clip : selectedMediaAndCallouts())
            addCommandToResetValueForMedia(*list, clip);
    }
    executeCommand(list);
    triggerKVO();
}

// An inactive property runs nothing, though its callers still tell the followers.
void CocoaProperty::executeCommand(std::shared_ptr<ZuMediaLib::CommandListCmd> const& list) {
    if (!m_active)
        return;
    auto const controller = this->controller();
    // Has to come before executeCommand, since it speaks of the next command.
    if (!shouldStopPlaybackOnChange())
        controller->nextCommandShouldNotStopPlayback();
    auto const history = project()->commandHistory();
    // Comparing the top of the undo stack before and after tells whether the list left a step. The
    // shared pointer holds the old step, so its address cannot be reused by the new one.
    std::shared_ptr<VtMediaLib::Command const> const before = history->getCurrentUndoStackTop();
    controller->executeCommand(list);
    std::shared_ptr<VtMediaLib::Command const> const after = history->getCurrentUndoStackTop();
    if (after == before)
        return; // nothing was recorded
    // Within one gesture a write joins the previous step, but only when that step is this
    // property's own and still the newest: never an unrelated edit made in between.
    bool const sameGesture = numberOfUserActionsInitiated() == m_numberOfUserActionsInitiated;
    // Say a press that starts a drag sets the count to 7: the first write records step A and keeps
    // 7, the second finds the count still 7 and A on top, and the two become one step. A new press
    // makes it 8, and the next write stands alone.
    if (sameGesture && before && m_lastStep.lock() == before)
        controller->combineLastCommands();
    else
        m_numberOfUserActionsInitiated = numberOfUserActionsInitiated();
    // Read again, because combining can leave another command on top than the one seen in after.
    m_lastStep = history->getCurrentUndoStackTop();
}

// True when a command was added. An empty command from the setter means that the clip has no such
// value, and the list is left as it was.
bool CocoaProperty::addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                     MediaConstPtr const& clip) {
    ZuCommandPtr command;
    switch (m_type) {
    case e_PropertyTypeDouble:
        command = setDoubleValueCmd(value.toDouble(), clip);
        break;
    case e_PropertyTypeAttributedString:
        command = setAttributedStringValueCmd(value.toString(), clip);
        break;
    case e_PropertyTypeColor:
        command = setColorValueCmd(value.value<QColor>(), clip);
        break;
    case e_PropertyTypeString:
        command = setStringValueCmd(value.toString(), clip);
        break;
    case e_PropertyTypeBool:
        command = setBoolValueCmd(value.toBool(), clip);
        break;
    case e_PropertyTypeInt:
        command = setIntValueCmd(value.toInt(), clip);
        break;
    default:
        throw std::logic_error("CocoaProperty:: addCommandToList unsupported type.");
    }
    if (!command)
        return false;
    list.addCommand(std::move(command));
    return true;
}

bool CocoaProperty::addCommandToResetValue(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                           MediaConstPtr const& clip) {
    return addCommandToList(list, value, clip);
}

bool CocoaProperty::addCommandToResetValueForMedia(ZuMediaLib::CommandListCmd& list,
                                                   MediaConstPtr const& clip) {
    QVariant const defaultValue = defaultValueForMedia(clip);
    if (!defaultValue.isValid())
        return false;
    return addCommandToResetValue(list, defaultValue, clip);
}

// --- per-clip defaults
// ---------------------------------------------------------------------------------------

QVariant CocoaProperty::defaultValueForMedia(MediaConstPtr const& clip) {
    if (!clip) {
        VtLog::error("***In CocoaProperty::defaultValueForMedia:media is NULL***");
        return {};
    }
    // A recorded default goes before the fixed one; with neither the result is invalid and the
    // clip is left out of defaultValues().
    QVariant const recorded = defaultValueStoredInMetaDataForMedia(clip);
    return recorded.isValid() ? recorded : m_defaultValue;
}

// Has to be called before the command runs, while valueForMedia still gives the value about to be
// replaced. A clip that gave a command has to give a value too, or this throws.
void CocoaProperty::updateDefaultValueForMedia(MediaConstPtr const& clip) {
    QVariant const current = valueForMedia(clip);
    if (!current.isValid())
        throw std::logic_error("updateDefaultValueForMedia should NOT be called if there is no currentValue");
    setMetaDataAttribute(defaultMetaDataAttributeName(), current, clip, m_type);
}

void CocoaProperty::setMetaDataAttribute(std::string const& name, QVariant const& value,
                                         MediaConstPtr const& clip, int type) {
    // The first value ever replaced stays; a property with a fixed default records nothing.
    if (m_defaultValue.isValid() || name.empty())
        return;
    auto const* metaData = metaDataOf(clip);
    if (!metaData)
        return;
    if (metaData->metaDataPtr() && metaData->metaDataAttribute(name))
        return;
    QString text;
    switch (type) {
    case e_PropertyTypeAttributedString:
    case e_PropertyTypeString:
        text = value.toString();
        break;
    case e_PropertyTypeColor:
        text = colourText(value.value<QColor>());
        break;
    case e_PropertyTypeDouble:
        // The shortest digits that read back as the same double: 0.1 is stored as 0.1, and a long
        // fraction keeps every digit it needs.
        text = QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        break;
    case e_PropertyTypeBool:
        text = value.toBool() ? "1" : "0";
        break;
    case e_PropertyTypeInt:
        text = QString::number(value.toInt());
        break;
    default:
        break;
    }
    metaData->addMetaData<std::string>(name, text.toStdString());
}

QVariant CocoaProperty::defaultValueStoredInMetaDataForMedia(MediaConstPtr const& clip) const {
    // Within a refresh (the property is whole) the name is made once; it never changes.
    if (!m_keepReadings) {
        std::string const name = defaultMetaDataAttributeName();
        return name.empty() ? QVariant() : defaultValueStored(clip, name, m_type);
    }
    if (!m_keptDefaultName)
        m_keptDefaultName = defaultMetaDataAttributeName();
    if (m_keptDefaultName->empty())
        return {};
    return defaultValueStoredIn(m_tmpCachedProjectState ? m_tmpCachedProjectState->metaDataOf(clip)
                                                        : metaDataOf(clip),
                                *m_keptDefaultName, m_type);
}

QVariant CocoaProperty::defaultValueStored(MediaConstPtr const& clip, std::string const& name, int type) {
    return defaultValueStoredIn(metaDataOf(clip), name, type);
}

// Missing metadata and a missing attribute both give an invalid value, which is how
// defaultValueForMedia tells no record from a recorded 0 or an empty text.
QVariant CocoaProperty::defaultValueStoredIn(VtMediaLib::SubProject const* metaData, std::string const& name,
                                             int type) {
    if (!metaData || !metaData->metaDataPtr())
        return {};
    auto const attribute = metaData->metaDataAttribute(name);
    if (!attribute)
        return {};
    QString const text = QString::fromStdString(attribute->value());
    switch (type) {
    case e_PropertyTypeDouble:
        // Read back in full precision, so that a reset restores exactly the recorded number.
        return text.toDouble();
    case e_PropertyTypeAttributedString:
    case e_PropertyTypeString:
        return text;
    case e_PropertyTypeColor:
        return colourFromText(text);
    case e_PropertyTypeBool:
        // setMetaDataAttribute writes 1 or 0; yes and true in any letter case, and any other
        // nonzero number, are read as true as well.
        return text.toInt() != 0 || text.compare("yes", Qt::CaseInsensitive) == 0 ||
               text.compare("true", Qt::CaseInsensitive) == 0;
    case e_PropertyTypeInt:
        return text.toInt();
    default:
        return {};
    }
}

// --- refreshing
// ----------------------------------------------------------------------------------------------

void CocoaProperty::adjustUserInterfaceToPlayheadPropertyMessage(
    std::shared_ptr<AbstractCachedProjectState> const& state) {
    m_cachedValue = QVariant();
    m_cachedValues.reset();
    // The lookup state and the scope last only for the followers' reads, which happen inside
    // triggerKVO(). The scope closes first, then the state is released.
    m_tmpCachedProjectState = state;
    {
        KeptReadingsScope kept(*this);
        triggerKVO();
    }
    m_tmpCachedProjectState.reset();
}

void CocoaProperty::deactivatePropertyMessage() {
    m_active = false;
    // A hidden panel holds no clips.
    forgetKeptReadings();
}

// Two numbers stand for everything the kept readings rest on: the selection's revision and the
// history's transaction number. A change to a clip that moves neither would leave the next refresh
// on the old readings.
CocoaProperty::ModelStamp CocoaProperty::modelStamp() const {
    return {selectedObjects()->revision(), project()->commandHistory()->transactionNumber()};
}

// The virtual dropKeptReadings() lets subclasses drop their own readings too; the emptied stamp
// makes the next refresh start over even if selection and history look unchanged.
void CocoaProperty::forgetKeptReadings() {
    dropKeptReadings();
    m_keptStamp.reset();
}

void CocoaProperty::dropKeptReadings() {
    m_keptClips.reset();
    m_keptDefaultValues.reset();
    m_keptSelectionHoldsEffects.reset();
}

bool CocoaProperty::selectionHoldsEffects() const {
    if (m_keepReadings && m_keptSelectionHoldsEffects)
        return *m_keptSelectionHoldsEffects;
    bool holds = false;
    for (SelectedObject const& entry : selectedObjects()->selectedSet()) {
        if (std::holds_alternative<std::shared_ptr<VtMediaLib::Effect const>>(entry)) {
            holds = true;
            break;
        }
    }
    if (m_keepReadings)
        m_keptSelectionHoldsEffects = holds;
    return holds;
}

// The context decides whether the follower is called: triggerKVO() passes over an entry whose
// context is null.
void CocoaProperty::onValueChanged(QObject* context, std::function<void()> follower) {
    m_followers.emplace_back(context, std::move(follower));
}

void CocoaProperty::triggerKVO() {
    // A follower may add followers; those hear the next change.
    auto const followers = m_followers;
    for (auto const& [context, follower] : followers) {
        if (context)
            follower();
    }
}

// --- hooks
// -----------------------------------------------------------------------------------------------------

QVariant CocoaProperty::valueForMedia(MediaConstPtr const&) {
    return {};
}
bool CocoaProperty::clipHoldsValue(MediaConstPtr const&, QVariant const&) {
    return false;
}
// An empty command makes addCommandToList pass the clip over, so a subclass overrides just the
// setter that its type calls.
ZuCommandPtr CocoaProperty::setDoubleValueCmd(double, MediaConstPtr const&) {
    return {};
}
ZuCommandPtr CocoaProperty::setAttributedStringValueCmd(QString const&, MediaConstPtr const&) {
    return {};
}
ZuCommandPtr CocoaProperty::setColorValueCmd(QColor const&, MediaConstPtr const&) {
    return {};
}
ZuCommandPtr CocoaProperty::setStringValueCmd(QString const&, MediaConstPtr const&) {
    return {};
}
ZuCommandPtr CocoaProperty::setBoolValueCmd(bool, MediaConstPtr const&) {
    return {};
}
ZuCommandPtr CocoaProperty::setIntValueCmd(int, MediaConstPtr const&) {
    return {};
}

int CocoaProperty::numberOfUserActionsInitiated() {
    return s_userActions;
}

// Each call ends the current gesture for every property, so the next write of each starts an undo
// step of its own.
void CocoaProperty::userActionInitiated() {
    ++s_userActions;
}

} // namespace VtEditor
