// The text of a value inside a project-document attribute: strings (and the
// texts of caption data and rectangle lists) escaped, doubles with 17
// significant digits, floats with 9, integers in decimal, bools as 1/0, the
// composite values in their stream text with 6 digits. Pure functions; any thread.
#pragma once

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace VtMediaLib {

class CaptionData;
class IMFile;
class ScreenMetaData;
template <class T> class Rect;
template <class T> class Interpolater;

// Markup and control characters replaced by their references ("&amp;", "&#xa;", ...).
// Every text a writer puts into an attribute value or an element body passes
// through here, so that a name a user typed cannot break the document.
std::string xmlEscape(std::string_view text);

namespace XMLRepresentationDetail {
std::string doubleText(double value);
std::string floatText(float value);
std::string signedText(long long value);
std::string unsignedText(unsigned long long value);

template <class T> std::string streamText(T const& value) {
    std::ostringstream out; // precision 6: the fields of composite values
    out << value;
    if (out.fail())
        throw boost::bad_lexical_cast(typeid(T), typeid(std::string));
    return std::move(out).str();
}
} // namespace XMLRepresentationDetail

// Caption data is written as its stream text, escaped; an interpolator as its
// code ("linr", "left"), unescaped. The overloads below come first, so that
// the template also hands their types to them when it is called with an
// explicit type (xml_representation<T>(v)).

// "(" and the rectangles joined by ", ", escaped; no closing parenthesis.
std::string xml_representation(std::list<Rect<float>> const& rects);

// "0" for no object, "1" for an object: documents never rebuild these from text.
std::string xml_representation(std::shared_ptr<IMFile> const& file);
std::string xml_representation(std::shared_ptr<IMFile const> const& file);
std::string xml_representation(std::shared_ptr<ScreenMetaData const> const& data);

namespace XMLRepresentationDetail {
template <class T> struct IsInterpolaterPtr : std::false_type {};
template <class T> struct IsInterpolaterPtr<std::shared_ptr<Interpolater<T>>> : std::true_type {};
template <class T> struct IsInterpolaterPtr<std::shared_ptr<Interpolater<T> const>> : std::true_type {};
} // namespace XMLRepresentationDetail

template <class T> std::string xml_representation(T const& value) {
    using namespace XMLRepresentationDetail;
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, bool>)
        return value ? "1" : "0";
    else if constexpr (std::is_same_v<U, double>)
        return doubleText(value);
    else if constexpr (std::is_same_v<U, float>)
        return floatText(value);
    else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>)
        return signedText(value);
    else if constexpr (std::is_integral_v<U>)
        return unsignedText(value);
    else if constexpr (std::is_convertible_v<T const&, std::string_view>)
        return xmlEscape(std::string_view(value));
    else if constexpr (std::is_same_v<U, CaptionData>)
        return xmlEscape(streamText(value));
    else if constexpr (IsInterpolaterPtr<U>::value)
        return value->name();
    else if constexpr (std::is_same_v<U, std::list<Rect<float>>> ||
                       std::is_same_v<U, std::shared_ptr<IMFile>> ||
                       std::is_same_v<U, std::shared_ptr<IMFile const>> ||
                       std::is_same_v<U, std::shared_ptr<ScreenMetaData const>>)
        return VtMediaLib::xml_representation(static_cast<U const&>(value)); // the non-template overload
    else
        return streamText(value);
}

} // namespace VtMediaLib
