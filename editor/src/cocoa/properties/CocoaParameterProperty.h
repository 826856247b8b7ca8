// A property over one named, keyframed parameter of each selected clip ("translation0", "opacity", a
// parameter of an effect or of a callout's drawing): read at the playhead through a property parameter
// and written at the playhead, or on every keyframe in global edit mode. Subclasses decide where the
// parameter is found and which action bin the edits keep consistent. Main thread.
#pragma once

#include "editor/cocoa/properties/CocoaProperty.h"
#include "editor/core/properties/PropertyParameter.h"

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
    ZuCommandPtr setDoubleValueCmd(double value, MediaConstPtr const& clip) override;
    ZuCommandPtr setIntValueCmd(int value, MediaConstPtr const& clip) override;
    ZuCommandPtr setColorValueCmd(QColor const& value, MediaConstPtr const& clip) override;
    ZuCommandPtr setStringValueCmd(QString const& value, MediaConstPtr const& clip) override;
    ZuCommandPtr setAttributedStringValueCmd(QString const& rtf, MediaConstPtr const& clip) override;
    ZuCommandPtr setBoolValueCmd(bool value, MediaConstPtr const& clip) override;

    static QColor toQColor(VtMediaLib::Color const& colour);
    static VtMediaLib::Color toModelColor(QColor const& colour);

private:
    std::string m_parameterName;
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
