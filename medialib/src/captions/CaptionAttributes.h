// The caption settings of one timeline: eleven attributes (shown or not, font, colours, language
// and presentation values) written as the timeline's "CaptionAttributes" child. Owned by its
// timeline, its attributes shared with whoever asks for them; the accessors may be called from any
// thread (they take the project's read lock), values change only through commands.
#pragma once

#include "medialib/captions/Language.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/ThreadSafe.h"
#include "medialib/datatypes/XMLable.h"

#include <memory>
#include <string>

namespace VtMediaLib {

template <class T> class Attribute;

class CaptionAttributes : public ThreadSafe, public XMLable {
public:
    explicit CaptionAttributes(std::weak_ptr<ThreadSafe const> projectMutex);
    // Every setting cloned: nothing is shared with the source.
    CaptionAttributes(CaptionAttributes const& other);
    CaptionAttributes& operator=(CaptionAttributes const&) = delete;
    ~CaptionAttributes() override;

    ReadWriteMutex& mutex() const override;

    // Each returns the same attribute object on every call.
    std::shared_ptr<Attribute<bool> const> enabledAttr() const;
    std::shared_ptr<Attribute<std::string> const> fontNameAttr() const;
    std::shared_ptr<Attribute<int> const> fontSizeAttr() const;
    std::shared_ptr<Attribute<Color> const> backgroundColorAttr() const;
    std::shared_ptr<Attribute<Color> const> foregroundColorAttr() const;
    std::shared_ptr<Attribute<Language> const> languageAttr() const;
    std::shared_ptr<Attribute<int> const> alignmentAttr() const;
    // A flag: whether the default font size is used.
    std::shared_ptr<Attribute<bool> const> defaultFontSizeAttr() const;
    std::shared_ptr<Attribute<double> const> opacityAttr() const;
    std::shared_ptr<Attribute<bool> const> backgroundEnabledAttr() const;
    std::shared_ptr<Attribute<bool> const> backgroundOnlyAroundTextAttr() const;

    void xmlName(XMLOptions& options) const override;
    void xmlAttributes(XMLOptions& options) const override;
    // The eleven settings as named "Attribute" children, at the body's own indent.
    void xmlBody(XMLOptions& options, int indent) const override;

private:
    template <class T>
    std::shared_ptr<Attribute<T> const> locked(std::shared_ptr<Attribute<T>> const& attr) const;

    std::weak_ptr<ThreadSafe const> m_projectMutex;
    std::shared_ptr<Attribute<bool>> m_enabled;
    std::shared_ptr<Attribute<std::string>> m_fontName;
    std::shared_ptr<Attribute<int>> m_fontSize;
    std::shared_ptr<Attribute<Color>> m_backgroundColor;
    std::shared_ptr<Attribute<Color>> m_foregroundColor;
    std::shared_ptr<Attribute<Language>> m_language;
    std::shared_ptr<Attribute<int>> m_alignment;
    std::shared_ptr<Attribute<bool>> m_defaultFontSize;
    std::shared_ptr<Attribute<double>> m_opacity;
    std::shared_ptr<Attribute<bool>> m_backgroundEnabled;
    std::shared_ptr<Attribute<bool>> m_backgroundOnlyAroundText;
};

} // namespace VtMediaLib
