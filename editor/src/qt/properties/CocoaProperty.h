// One inspector value over every selected clip, bound by a panel control through its "value": it reads
// the value of each clip at the playhead, merges the readings into one shown value (or the no-selection
// or multiple-values marker), and turns an edit into one command per clip, gathered in one command list
// that the properties controller executes as one undo step. Writes within one gesture (one mouse press
// or key press anywhere in the application) join the property's own previous step. Before the inspector
// first changes a clip, the value it replaces is recorded in the clip's metadata so that a reset brings
// it back. Within a refresh, a property may read through what it kept from earlier refreshes (the
// clips' model parameters, their defaults) while the selection and the project's history are as they
// were when it was kept; any other change of either drops it. The panel owns its properties; main
// thread only.
#pragma once

#include "editor/qt/properties/PropertyMessageRelay.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VtMediaLib {
class Command;
class Media;
class SubProject;
} // namespace VtMediaLib

namespace ZuMediaLib {
class CommandListCmd;
class ZuCommand;
class ZuProject;
} // namespace ZuMediaLib

namespace VtEditor {

class AbstractCachedProjectState;
class PropertyPanelController;
class ZuSelectedObjects;

// The value that a selection without values, or with differing values, shows.
enum class PropertyMarker { NoSelection, MultipleValues };

using MediaConstPtr = std::shared_ptr<VtMediaLib::Media const>;
using ZuCommandPtr = std::shared_ptr<ZuMediaLib::ZuCommand>;

class CocoaProperty : public QObject, public PropertyMessageProtocol {
public:
    enum Type {
        e_PropertyTypeDouble = 0,
        e_PropertyTypeAttributedString = 1,
        e_PropertyTypeColor = 2,
        e_PropertyTypeString = 3,
        e_PropertyTypeBool = 4,
        e_PropertyTypeInt = 5,
    };

    // The panel registers the property's relay; a null default means no fixed default.
    CocoaProperty(PropertyPanelController* panel, int type, QVariant defaultValue = {});
    ~CocoaProperty() override;

    static QVariant noSelectionMarker();
    static QVariant multipleValuesMarker();
    static bool isMarker(QVariant const& value);
    static bool isNoSelection(QVariant const& value);
    static bool isMultipleValues(QVariant const& value);

    QString description() const;
    int type() const { return m_type; }
    unsigned precision() const { return m_precision; }
    void setPrecision(unsigned precision);
    PropertyPanelController* panel() const { return m_propertyPanel; }

    // --- context, from the panel's properties controller ---
    std::shared_ptr<AbstractPropertiesController> controller() const;
    std::shared_ptr<ZuMediaLib::ZuProject> project() const;
    std::shared_ptr<ZuSelectedObjects> selectedObjects() const;
    long long playheadTime() const;
    bool changeAllKeyFramesState() const;
    // Every selected object gives at most one clip, in the selection's order; a clip reached twice is
    // listed twice.
    std::vector<MediaConstPtr> selectedMediaAndCallouts() const;
    std::shared_ptr<AbstractCachedProjectState> tmpCachedProjectState() const {
        return m_tmpCachedProjectState;
    }
    bool nestedDelayGuard() const { return m_nestedDelayGuard > 0; }

    // --- reading ---
    QVariant value();
    QVariantList values();
    // values() as of the last refresh or write, kept until the next.
    QVariantList const& shownValues();
    QVariant valueFromArray(QVariantList const& values) const;
    bool propertyValue(QVariant const& first, QVariant const& second) const;
    QVariantList defaultValues();
    bool equalsDefaultValue();
    // Key-value validation: an empty proposal becomes the current value. False refuses the value.
    virtual bool validateValue(QVariant& value);

    // --- writing ---
    void setValue(QVariant const& value);
    void setValues(QVariantList const& values);
    virtual void resetValue();
    void executeCommand(std::shared_ptr<ZuMediaLib::CommandListCmd> const& list);
    virtual bool addCommandToList(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                  MediaConstPtr const& clip);
    virtual bool addCommandToResetValue(ZuMediaLib::CommandListCmd& list, QVariant const& value,
                                        MediaConstPtr const& clip);
    virtual bool addCommandToResetValueForMedia(ZuMediaLib::CommandListCmd& list, MediaConstPtr const& clip);

    // --- per-clip defaults ---
    virtual QVariant defaultValueForMedia(MediaConstPtr const& clip);
    virtual void updateDefaultValueForMedia(MediaConstPtr const& clip);
    void setMetaDataAttribute(std::string const& name, QVariant const& value, MediaConstPtr const& clip,
                              int type);
    QVariant defaultValueStoredInMetaDataForMedia(MediaConstPtr const& clip) const;
    static QVariant defaultValueStored(MediaConstPtr const& clip, std::string const& name, int type);

    // --- refreshing ---
    void adjustUserInterfaceToPlayheadPropertyMessage(
        std::shared_ptr<AbstractCachedProjectState> const& state) override;
    void activatePropertyMessage() override { m_active = true; }
    void deactivatePropertyMessage() override;
    void triggerKVO();

    // --- what subclasses supply ---
    virtual QVariant valueForMedia(MediaConstPtr const& clip);
    // Whether writing the value to the clip would leave it as it is; false unless a property knows.
    virtual bool clipHoldsValue(MediaConstPtr const& clip, QVariant const& value);
    virtual std::string propertyName() const { return "unknown"; }
    // Empty: no per-clip default is recorded.
    virtual std::string defaultMetaDataAttributeName() const { return {}; }
    virtual bool shouldStopPlaybackOnChange() const { return false; }
    virtual ZuCommandPtr setDoubleValueCmd(double value, MediaConstPtr const& clip);
    virtual ZuCommandPtr setAttributedStringValueCmd(QString const& rtf, MediaConstPtr const& clip);
    virtual ZuCommandPtr setColorValueCmd(QColor const& value, MediaConstPtr const& clip);
    virtual ZuCommandPtr setStringValueCmd(QString const& value, MediaConstPtr const& clip);
    virtual ZuCommandPtr setBoolValueCmd(bool value, MediaConstPtr const& clip);
    virtual ZuCommandPtr setIntValueCmd(int value, MediaConstPtr const& clip);

    // The user-action counter: one more at every left or right mouse press and every key press.
    static int numberOfUserActionsInitiated();
    static void userActionInitiated();

    // The shown value (and whether it equals the default) may have changed: bound controls read again.
    // Each follower is called while its context object lives.
    void onValueChanged(QObject* context, std::function<void()> follower);

protected:
    // Whether a refresh is running that may read through what the property kept from earlier
    // refreshes.
    bool keepsReadings() const { return m_keepReadings; }
    // Forgets everything kept from earlier refreshes; subclasses that keep more drop it too.
    virtual void dropKeptReadings();
    // Whether the selection holds an effect (when not, no effect is selected); asked of the selection
    // once within a refresh.
    bool selectionHoldsEffects() const;

    QVariant m_defaultValue;

private:
    class NestedDelayGuard;
    class ScopedCachedProjectState;
    class KeptReadingsScope;

    // The selection's revision and the history's transaction number.
    using ModelStamp = std::pair<std::uint64_t, std::int32_t>;
    ModelStamp modelStamp() const;
    static QVariant defaultValueStoredIn(VtMediaLib::SubProject const* metaData, std::string const& name,
                                         int type);
    void forgetKeptReadings();
    // selectedMediaAndCallouts(), kept within a refresh.
    std::vector<MediaConstPtr> clipsToRead();

    PropertyPanelController* m_propertyPanel;
    std::unique_ptr<PropertyMessageRelay> m_propertyMsgRelayer;
    int m_numberOfUserActionsInitiated = 0;
    bool m_active = false;
    unsigned m_precision = 3;
    QVariant m_cachedValue;
    // The selected clips' values the shown value was merged from, read once per refresh.
    std::optional<QVariantList> m_cachedValues;
    int m_type;
    std::shared_ptr<AbstractCachedProjectState> m_tmpCachedProjectState;
    int m_nestedDelayGuard = 0;
    // The history's newest command after this property's last step: a write joins only its own step.
    std::weak_ptr<VtMediaLib::Command const> m_lastStep;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_followers;
    bool m_keepReadings = false;
    // The model as it was when the kept readings were made; empty when nothing is kept.
    std::optional<ModelStamp> m_keptStamp;
    std::optional<std::vector<MediaConstPtr>> m_keptClips;
    std::optional<QVariantList> m_keptDefaultValues;
    mutable std::optional<std::string> m_keptDefaultName;
    mutable std::optional<bool> m_keptSelectionHoldsEffects;
};

} // namespace VtEditor

Q_DECLARE_METATYPE(VtEditor::PropertyMarker)
