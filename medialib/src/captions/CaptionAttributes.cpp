/*
 * Holds a timeline's caption settings as separate attributes that all use the project's lock,
 * reached through a weak reference. The constructor fills in the defaults and the copy constructor
 * clones each setting, so no setting pointer is empty afterwards. The accessors all go through
 * locked(), which copies the pointer under the read lock, and xmlBody writes the settings through
 * those same accessors. A new setting has to be added to both constructors as well as to xmlBody.
 */
#include "medialib/captions/CaptionAttributes.h"

#include "medialib/attributes/Attribute.h"
#include "medialib/datatypes/XMLOptions.h"
#include "medialib/exceptions/DanglingWeakPtrException.h"

namespace VtMediaLib {

namespace {

// clone() returns a raw pointer that the caller owns; the shared pointer takes it over at once.
template <class T> std::shared_ptr<Attribute<T>> cloneOf(std::shared_ptr<Attribute<T>> const& attr) {
    return std::shared_ptr<Attribute<T>>(attr->clone());
}

// The name goes into the attribute text as it stands, without escaping, so it must be a plain word
// like the literals in xmlBody.
template <class T>
void writeNamed(std::shared_ptr<Attribute<T> const> const& attr, XMLOptions& options, int indent,
                char const* name) {
    attr->toXML(options, indent, std::string("name=\"") + name + "\"");
}

} // namespace

// m_projectMutex is declared before the attributes and so is initialised first. That order
// matters: the parameter has been moved from by then, and each attribute is given the member
// instead. The font size starts at 32 with the default-size flag set, and the opacity starts at
// 0.5.
CaptionAttributes::CaptionAttributes(std::weak_ptr<ThreadSafe const> projectMutex)
    : m_projectMutex(std::move(projectMutex)),
      m_enabled(std::make_shared<Attribute<bool>>(true, m_projectMutex)),
      m_fontName(std::make_shared<Attribute<std::string>>("Arial", m_projectMutex)),
      m_fontSize(std::make_shared<Attribute<int>>(32, m_projectMutex)),
      m_backgroundColor(std::make_shared<Attribute<Color>>(Color(0, 0, 0, 255), m_projectMutex)),
      m_foregroundColor(std::make_shared<Attribute<Color>>(Color(255, 255, 255, 255), m_projectMutex)),
      m_language(std::make_shared<Attribute<Language>>(Language(), m_projectMutex)),
      m_alignment(std::make_shared<Attribute<int>>(0, m_projectMutex)),
      m_defaultFontSize(std::make_shared<Attribute<bool>>(true, m_projectMutex)),
      m_opacity(std::make_shared<Attribute<double>>(0.5, m_projectMutex)),
      m_backgroundEnabled(std::make_shared<Attribute<bool>>(true, m_projectMutex)),
      m_backgroundOnlyAroundText(std::make_shared<Attribute<bool>>(true, m_projectMutex)) {}

// The copy refers to the same project owner as its source, so both use one lock, while changing a
// setting of one leaves the other alone. A setting left out of this list would start as an empty
// pointer, and xmlBody would then call through null.
CaptionAttributes::CaptionAttributes(CaptionAttributes const& other)
    : ThreadSafe(other), XMLable(other), m_projectMutex(other.m_projectMutex),
      m_enabled(cloneOf(other.m_enabled)), m_fontName(cloneOf(other.m_fontName)),
      m_fontSize(cloneOf(other.m_fontSize)), m_backgroundColor(cloneOf(other.m_backgroundColor)),
      m_foregroundColor(cloneOf(other.m_foregroundColor)), m_language(cloneOf(other.m_language)),
      m_alignment(cloneOf(other.m_alignment)), m_defaultFontSize(cloneOf(other.m_defaultFontSize)),
      m_opacity(cloneOf(other.m_opacity)), m_backgroundEnabled(cloneOf(other.m_backgroundEnabled)),
      m_backgroundOnlyAroundText(cloneOf(other.m_backgroundOnlyAroundText)) {}

CaptionAttributes::~CaptionAttributes() = default;

// The project must still exist; asking after it is gone is reported like every other model
// object's lock look-up, not left to dereference nothing.
ReadWriteMutex& CaptionAttributes::mutex() const {
    std::shared_ptr<ThreadSafe const> const owner = m_projectMutex.lock();
    if (!owner)
        throw DanglingWeakPtrException<ThreadSafe const>(m_projectMutex);
    // The owner is held only until the return, so the reference is good just as long as something
    // else keeps the project alive.
    return owner->mutex();
}

// The lock covers the copying of the pointer, not later reads of the value behind it. The returned
// pointer is built before the lock is released, and it turns the attribute const, so callers can
// read a setting but not change it through this handle. Once the project is gone, mutex() throws
// before any lock is taken.
template <class T>
std::shared_ptr<Attribute<T> const>
CaptionAttributes::locked(std::shared_ptr<Attribute<T>> const& attr) const {
    ReadWriteMutex::ScopedReadLock lock(mutex());
    return attr;
}

// This accessor and the ones below hand out the stored attribute itself, not a copy, so a holder
// sees later changes of its value.
std::shared_ptr<Attribute<bool> const> CaptionAttributes::enabledAttr() const {
    return locked(m_enabled);
}
std::shared_ptr<Attribute<std::string> const> CaptionAttributes::fontNameAttr() const {
    return locked(m_fontName);
}
std::shared_ptr<Attribute<int> const> CaptionAttributes::fontSizeAttr() const {
    return locked(m_fontSize);
}
std::shared_ptr<Attribute<Color> const> CaptionAttributes::backgroundColorAttr() const {
    return locked(m_backgroundColor);
}
std::shared_ptr<Attribute<Color> const> CaptionAttributes::foregroundColorAttr() const {
    return locked(m_foregroundColor);
}
std::shared_ptr<Attribute<Language> const> CaptionAttributes::languageAttr() const {
    return locked(m_language);
}
std::shared_ptr<Attribute<int> const> CaptionAttributes::alignmentAttr() const {
    return locked(m_alignment);
}
std::shared_ptr<Attribute<bool> const> CaptionAttributes::defaultFontSizeAttr() const {
    return locked(m_defaultFontSize);
}
std::shared_ptr<Attribute<double> const> CaptionAttributes::opacityAttr() const {
    return locked(m_opacity);
}
std::shared_ptr<Attribute<bool> const> CaptionAttributes::backgroundEnabledAttr() const {
    return locked(m_backgroundEnabled);
}
std::shared_ptr<Attribute<bool> const> CaptionAttributes::backgroundOnlyAroundTextAttr() const {
    return locked(m_backgroundOnlyAroundText);
}

void CaptionAttributes::xmlName(XMLOptions& options) const {
    options.outStream() << "CaptionAttributes";
}

// Empty because the settings are written as child elements by xmlBody, so the opening tag carries
// nothing of its own.
void CaptionAttributes::xmlAttributes(XMLOptions&) const {}

// The names are what tells the children apart in the document, since several share a value type:
// enabled, default size and the two background flags are all bool. Renaming one changes the
// written format. The language is the one setting named without the "captions" prefix. Each
// accessor takes and releases the read lock for itself.
void CaptionAttributes::xmlBody(XMLOptions& options, int indent) const {
    writeNamed(enabledAttr(), options, indent, "captionsEnabled");
    writeNamed(fontNameAttr(), options, indent, "captionsFontName");
    writeNamed(fontSizeAttr(), options, indent, "captionsFontSize");
    writeNamed(backgroundColorAttr(), options, indent, "captionsBackgroundColor");
    writeNamed(foregroundColorAttr(), options, indent, "captionsForegroundColor");
    writeNamed(languageAttr(), options, indent, "lang");
    writeNamed(alignmentAttr(), options, indent, "captionsAlignment");
    writeNamed(defaultFontSizeAttr(), options, indent, "captionsDefaultFontSize");
    writeNamed(opacityAttr(), options, indent, "captionsOpacity");
    writeNamed(backgroundEnabledAttr(), options, indent, "captionsBackgroundEnabled");
    writeNamed(backgroundOnlyAroundTextAttr(), options, indent, "captionsBackgroundOnlyAroundText");
}

} // namespace VtMediaLib
