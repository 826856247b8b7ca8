// Sample values of every keyframed value type, with the texts the project
// document holds for them, for the tests that run once per value type.
#pragma once

#include "medialib/parameters/ParameterInstances.h"

#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <string>

namespace VtMediaLibTest {

// Sample sets that the typed tests look up by value type. The primary template is only declared,
// so a typed test run for a type without a specialization fails to compile instead of running on
// made-up values. Each specialization pairs three distinct values with the text the document holds
// for them, and first and second are the two ends that half lies between. A type added to
// KeyframedTypes needs a specialization here, and one added to BlendedTypes needs half as well.
template <class T> struct ValueSamples;

// Blended types also give the value halfway between first and second.
template <> struct ValueSamples<int> {
    static int first() { return 2; }
    static int second() { return 12; }
    static int third() { return -7; }
    // Midway without rounding: 2 + (12 - 2) / 2 = 7. An odd distance between first and second
    // would make the expected value depend on how integers are rounded.
    static int half() { return 7; }
    static std::string firstText() { return "2"; }
    static std::string secondText() { return "12"; }
    static std::string thirdText() { return "-7"; }
};

template <> struct ValueSamples<float> {
    static float first() { return 1.5f; }
    static float second() { return 3.5f; }
    // 0.1 has no exact binary form, unlike 1.5, 3.5 and 2.5, so this value shows how many digits
    // the text keeps.
    static float third() { return 0.1f; }
    static float half() { return 2.5f; }
    static std::string firstText() { return "1.5"; }
    static std::string secondText() { return "3.5"; }
    // Nine significant digits, enough to bring any float back bit for bit; "0.1" would be equal in
    // value but not the same text.
    static std::string thirdText() { return "0.100000001"; }
};

template <> struct ValueSamples<double> {
    static double first() { return 1.0; }
    static double second() { return 3.0; }
    static double third() { return 0.1; }
    static double half() { return 2.0; }
    static std::string firstText() { return "1"; }
    static std::string secondText() { return "3"; }
    // Seventeen significant digits, the count a double needs to survive the way through text and
    // back.
    static std::string thirdText() { return "0.10000000000000001"; }
};

template <> struct ValueSamples<VtMediaLib::Point> {
    using P = VtMediaLib::Point;
    static P first() { return P(0, 0, 0); }
    static P second() { return P(10, 20, 30); }
    // Seven digits in the first coordinate, one more than the text form of a point keeps.
    static P third() { return P(1234567, 0.5, 0); }
    static P half() { return P(5, 10, 15); }
    static std::string firstText() { return "(0,0,0)"; }
    static std::string secondText() { return "(10,20,30)"; }
    // Coordinates are written with six significant digits, so 1234567 becomes 1.23457e+06, which
    // reads as 1234570. This text therefore does not lead back to third(), while the texts of
    // first and second do lead back to their values.
    static std::string thirdText() { return "(1.23457e+06,0.5,0)"; }
};

template <> struct ValueSamples<VtMediaLib::Rect<float>> {
    using R = VtMediaLib::Rect<float>;
    static R first() { return R(0, 0, 100, 50); }
    static R second() { return R(100, 100, 200, 150); }
    // A negative number and two fractions that binary floats hold exactly; all four fit in six
    // digits, so the text loses nothing.
    static R third() { return R(0.25f, -1, 1920, 1080.5f); }
    // Each of the four numbers is blended on its own: (0+100)/2, (0+100)/2, (100+200)/2 and
    // (50+150)/2.
    static R half() { return R(50, 50, 150, 100); }
    static std::string firstText() { return "(0,0,100,50)"; }
    static std::string secondText() { return "(100,100,200,150)"; }
    static std::string thirdText() { return "(0.25,-1,1920,1080.5)"; }
};

template <> struct ValueSamples<VtMediaLib::AudioPosition> {
    using A = VtMediaLib::AudioPosition;
    static A first() { return A(0, 0, 1); }
    static A second() { return A(1, 0.5f, 0); }
    // The float nearest to one third, which needs more digits than the text below gives it.
    static A third() { return A(0.333333343f, 2, 3); }
    // The last number falls from 1 to 0 while the other two rise, so blending is covered in both
    // directions.
    static A half() { return A(0.5f, 0.25f, 0.5f); }
    static std::string firstText() { return "(0,0,1)"; }
    static std::string secondText() { return "(1,0.5,0)"; }
    // Six digits again: 0.333333 reads back as a different float than the one in third().
    static std::string thirdText() { return "(0.333333,2,3)"; }
};

template <> struct ValueSamples<VtMediaLib::CaptionData> {
    using C = VtMediaLib::CaptionData;
    static C first() { return C("Hello", C::Lower); }
    static C second() { return C("a<b", C::Upper); }
    // Shares its words with first and its position with second, so a comparison that looked at
    // just one of the two would take it for one of them.
    static C third() { return C("Hello", C::Upper); }
    // The form is the length of the words, the words themselves, then the position, where Lower is
    // 0 and Upper is 1.
    static std::string firstText() { return "{5,Hello,0}"; }
    // The count is taken before escaping: "a<b" has 3 characters, although its escaped form takes
    // up 6.
    static std::string secondText() { return "{3,a&lt;b,1}"; }
    static std::string thirdText() { return "{5,Hello,1}"; }
};

template <> struct ValueSamples<std::string> {
    static std::string first() { return "intro"; }
    // Holds an ampersand and double quotes, which cannot stand as they are inside a double-quoted
    // XML attribute.
    static std::string second() { return "Tom & \"Jerry\""; }
    static std::string third() { return ""; }
    static std::string firstText() { return "intro"; }
    static std::string secondText() { return "Tom &amp; &quot;Jerry&quot;"; }
    static std::string thirdText() { return ""; }
};

template <> struct ValueSamples<std::list<VtMediaLib::Rect<float>>> {
    using R = VtMediaLib::Rect<float>;
    using L = std::list<R>;
    static L first() { return L{R(1, 2, 3, 4)}; }
    // Starts with the same rectangle as first, so the two lists differ only by the added element,
    // and comparing just the front would not tell them apart.
    static L second() { return L{R(1, 2, 3, 4), R(5, 6, 7, 8.5f)}; }
    static L third() { return L{}; }
    // The document's list form opens with "(" and leaves the closing one out.
    static std::string firstText() { return "((1,2,3,4)"; }
    // Rectangles are separated by a comma and a space, the numbers inside one by a comma alone.
    static std::string secondText() { return "((1,2,3,4), (5,6,7,8.5)"; }
    // With no rectangles, only the opening parenthesis remains.
    static std::string thirdText() { return "("; }
};

// Interpolator values are compared by identity: the shared linear and step
// instances, and a separate linear object that is equal to neither.
template <class X> struct ValueSamples<std::shared_ptr<VtMediaLib::Interpolater<X>>> {
    using I = std::shared_ptr<VtMediaLib::Interpolater<X>>;
    static I first() { return VtMediaLib::LinearInterpolater<X>::getInstance(); }
    static I second() { return VtMediaLib::LeftInterpolater<X>::getInstance(); }
    static I third() {
        // The static local keeps one object per X for the whole run. Because values are compared
        // by identity, a new object on each call would make third() unequal to itself; taking
        // getInstance() would make it equal to first().
        static const I other = std::make_shared<VtMediaLib::LinearInterpolater<X>>();
        return other;
    }
    static std::string firstText() { return "linr"; }
    static std::string secondText() { return "left"; }
    // The same text as first: it names the kind of interpolator and not the object, so the text
    // alone cannot tell the two apart.
    static std::string thirdText() { return "linr"; }
};

// Equality as the parameters compare values (identity for interpolators).
template <class T> bool sameValue(const T& a, const T& b) {
    // Both arguments must have exactly the same type, because T is deduced from each of them.
    return VtMediaLib::InterpolationTraits<T>::equal(a, b);
}

using KeyframedTypes =
    ::testing::Types<int, float, double, VtMediaLib::Point, VtMediaLib::Rect<float>,
                     VtMediaLib::AudioPosition, VtMediaLib::CaptionData, std::string,
                     std::list<VtMediaLib::Rect<float>>, std::shared_ptr<VtMediaLib::Interpolater<int>>,
                     std::shared_ptr<VtMediaLib::Interpolater<float>>,
                     std::shared_ptr<VtMediaLib::Interpolater<double>>,
                     std::shared_ptr<VtMediaLib::Interpolater<VtMediaLib::Point>>,
                     std::shared_ptr<VtMediaLib::Interpolater<VtMediaLib::Rect<float>>>,
                     std::shared_ptr<VtMediaLib::Interpolater<VtMediaLib::AudioPosition>>>;

using BlendedTypes = ::testing::Types<int, float, double, VtMediaLib::Point, VtMediaLib::Rect<float>,
                                      VtMediaLib::AudioPosition>;

// Readable names for the typed test cases.
struct ValueTypeNames {
    // GoogleTest calls this with each type's index in the list, which is not needed here since the
    // type alone decides the name.
    template <class T> static std::string GetName(int) {
        // The comparisons are exact, so their order does not matter. The final else takes whatever
        // is left, which today is only the AudioPosition interpolator; a type added to a list
        // without its own branch would be reported under that name too.
        if constexpr (std::is_same_v<T, int>)
            return "int";
        else if constexpr (std::is_same_v<T, float>)
            return "float";
        else if constexpr (std::is_same_v<T, double>)
            return "double";
        else if constexpr (std::is_same_v<T, VtMediaLib::Point>)
            return "Point";
        else if constexpr (std::is_same_v<T, VtMediaLib::Rect<float>>)
            return "RectFloat";
        else if constexpr (std::is_same_v<T, VtMediaLib::AudioPosition>)
            return "AudioPosition";
        else if constexpr (std::is_same_v<T, VtMediaLib::CaptionData>)
            return "CaptionData";
        else if constexpr (std::is_same_v<T, std::string>)
            return "Text";
        else if constexpr (std::is_same_v<T, std::list<VtMediaLib::Rect<float>>>)
            return "RectList";
        else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Interpolater<int>>>)
            return "IntInterpolater";
        else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Interpolater<float>>>)
            return "FloatInterpolater";
        else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Interpolater<double>>>)
            return "DoubleInterpolater";
        else if constexpr (std::is_same_v<T, std::shared_ptr<VtMediaLib::Interpolater<VtMediaLib::Point>>>)
            return "PointInterpolater";
        else if constexpr (std::is_same_v<T,
                                          std::shared_ptr<VtMediaLib::Interpolater<VtMediaLib::Rect<float>>>>)
            return "RectInterpolater";
        else
            return "AudioPositionInterpolater";
    }
};

} // namespace VtMediaLibTest
