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

template <class T> std::string xml_representation(T const& value) {
    using namespace XMLRepresentationDetail;
    if constexpr (std::is_same_v<T, bool>)
        return value ? "1" : "0";
    else if constexpr (std::is_same_v<T, double>)
        return doubleText(value);
    else if constexpr (std::is_same_v<T, float>)
        return floatText(value);
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return signedText(value);
    else if constexpr (std::is_integral_v<T>)
        return unsignedText(value);
    else if constexpr (std::is_convertible_v<T const&, std::string_view>)
        return xmlEscape(std::string_view(value));
    else
        return streamText(value);
}

// The caption data's stream text, escaped (a template so that this header
// needs only the declaration of CaptionData).
// clang-format off
template <class C>
    requires std::is_same_v<std::remove_cv_t<C>, CaptionData>
std::string xml_representation(C const& value) {
    return xmlEscape(XMLRepresentationDetail::streamText(value));
}
// clang-format on

// "(" and the rectangles joined by ", ", escaped; no closing parenthesis.
std::string xml_representation(std::list<Rect<float>> const& rects);

// "0" for no object, "1" for an object: documents never rebuild these from text.
std::string xml_representation(std::shared_ptr<IMFile> const& file);
std::string xml_representation(std::shared_ptr<IMFile const> const& file);
std::string xml_representation(std::shared_ptr<ScreenMetaData const> const& data);

// An interpolator is written as its code ("linr", "left"), unescaped.
template <class T> std::string xml_representation(std::shared_ptr<Interpolater<T>> const& interpolater) {
    return interpolater->name();
}

template <class T>
std::string xml_representation(std::shared_ptr<Interpolater<T> const> const& interpolater) {
    return interpolater->name();
}

} // namespace VtMediaLib
