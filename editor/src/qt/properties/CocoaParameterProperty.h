// A property over one named, keyframed parameter of each selected clip ("translation0", "opacity", a
// parameter of an effect or of a callout's drawing): read at the playhead through a property parameter
// and written at the playhead, or on every keyframe in global edit mode. Subclasses decide where the
// parameter is found and which action bin the edits keep consistent. A refresh keeps each clip's
// property parameter for the next (see CocoaProperty), and the value of one that holds one value at
// every time. Main thread.
#pragma once

#include "editor/core/properties/PropertyParameter.h"
#include "editor/qt/properties/CocoaProperty.h"

#include <unordered_map>

namespace VtEditor {

class CocoaParameterProperty : public CocoaProperty {
public:
    CocoaParameterProperty(PropertyPanelController* panel, std::string parameterName, int type,
                           QVariant defaultValue = {});

    std::string const& parameterName() const { return m_parameterName; }
    std::string propertyName() const override { return m_parameterName; }
    std::string defaultMetaDataAttributeName() const override { return "default-" + m_parameterName; }

    // Empty where the clip has no such value.
    virtual std::shared_ptr<PropertyParameter<double>>
    doublePropertyParameterForMedia(MediaConstPtr const& clip);
    virtual std::shared_ptr<PropertyParameter<int>> intPropertyParameterForMedia(MediaConstPtr const& clip);
    virtual std::shared_ptr<PropertyParameter<VtMediaLib::Color>>
    colorPropertyParameterForMedia(MediaConstPtr const& clip);
    virtual std::shared_ptr<PropertyParameter<std::string>>
    stringPropertyParameterForMedia(MediaConstPtr const& clip);
    // The bin of the actions that animate clips of the property's kind.
    virtual ActionBinPtr actionBin() const;

    QVariant valueForMedia(MediaConstPtr const& clip) override;
    // A number the clip's parameter has at the playhead already.
    bool clipHoldsValue(MediaConstPtr const& clip, QVariant const& value) override;
    ZuCommandPtr setDoubleValueCmd(double value, MediaConstPtr const& clip) override;
    ZuCommandPtr setIntValueCmd(int value, MediaConstPtr const& clip) override;
    ZuCommandPtr setColorValueCmd(QColor const& value, MediaConstPtr const& clip) override;
    ZuCommandPtr setStringValueCmd(QString const& value, MediaConstPtr const& clip) override;
    ZuCommandPtr setAttributedStringValueCmd(QString const& rtf, MediaConstPtr const& clip) override;
    ZuCommandPtr setBoolValueCmd(bool value, MediaConstPtr const& clip) override;

    static QColor toQColor(VtMediaLib::Color const& colour);
    static VtMediaLib::Color toModelColor(QColor const& colour);

protected:
    // Whether the parameter made for the clip stays the one to read at any playhead while the
    // selection and the history stay as they are.
    virtual bool keepsParameterForMedia(MediaConstPtr const&) { return true; }
    void dropKeptReadings() override;

private:
    // One clip's parameter as a refresh made it.
    struct KeptParameter {
        MediaConstPtr clip;
        bool kept = false;
        std::shared_ptr<PropertyParameter<double>> number;
        std::shared_ptr<PropertyParameter<int>> integer;
        std::shared_ptr<PropertyParameter<VtMediaLib::Color>> colour;
        std::shared_ptr<PropertyParameter<std::string>> text;
        // The value read last, kept while the parameter holds one value.
        QVariant value;
    };
    QVariant keptValueForMedia(MediaConstPtr const& clip, long long time);
    QVariant readValueForMedia(MediaConstPtr const& clip, long long time);

    std::string m_parameterName;
    // By the clip's address; the entry holds the clip.
    std::unordered_map<VtMediaLib::Media const*, KeptParameter> m_keptParameters;
};

// The clip's own parameter; a text parameter is also looked for in a callout's drawing.
class MediaProperty : public CocoaParameterProperty {
public:
    using CocoaParameterProperty::CocoaParameterProperty;

    std::shared_ptr<PropertyParameter<double>>
    doublePropertyParameterForMedia(MediaConstPtr const& clip) override;
    std::shared_ptr<PropertyParameter<std::string>>
    stringPropertyParameterForMedia(MediaConstPtr const& clip) override;
};

// Edits kept consistent with the project's visual action bin.
class VisualMediaProperty : public MediaProperty {
public:
    using MediaProperty::MediaProperty;
    ActionBinPtr actionBin() const override;
};

// Edits kept consistent with the project's audio action bin.
class AudioMediaProperty : public MediaProperty {
public:
    using MediaProperty::MediaProperty;
    ActionBinPtr actionBin() const override;
};

} // namespace VtEditor
