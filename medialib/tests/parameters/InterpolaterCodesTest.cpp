// The interpolator codes of the project document: every code reads back as the kind that writes it,
// for every keyframe value type; the stateless kinds are shared; unknown codes are refused without
// touching the target.
#include "medialib/parameters/InterpolaterCodes.h"

#include "ParameterTestSupport.h"
#include "medialib/datatypes/AudioPosition.h"
#include "medialib/datatypes/Color.h"
#include "medialib/datatypes/Point.h"
#include "medialib/datatypes/Rect.h"
#include "medialib/exceptions/VtMediaLibException.h"
#include "medialib/parameters/KeyFrame.h"
#include "support/XmlReadBack.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <typeinfo>

using namespace VtMediaLib;

namespace {

// The pointer starts out null, so an object that comes back can only have been set by the
// extraction. An exception thrown by the extraction passes through to the caller.
template <class T> std::shared_ptr<Interpolater<T>> readCodes(std::string const& code) {
    std::istringstream in(code);
    std::shared_ptr<Interpolater<T>> interpolater;
    in >> interpolater;
    return interpolater;
}

// What a code must read back as: the kind, its exponent for the power curves, whether every read
// gives the one shared object, and for a lead-in the kind it wraps.
template <class T> struct Expected {
    char const* code;
    std::type_info const* kind;
    // Zero for the kinds that have no exponent, which is also what exponentOf answers for them. In
    // a lead-in row it is the exponent of the wrapped curve.
    double exponent;
    bool shared;
    std::type_info const* wrapped;
};

// The order of the rows matters: ALeadInHoldsTheCurveItWasMadeWith takes row 8, counted from 0,
// and needs it to be "leadin-esIn".
template <class T> std::vector<Expected<T>> codeTable() {
    return {
        {"linr", &typeid(LinearInterpolater<T>), 0, true, nullptr},
        {"left", &typeid(LeftInterpolater<T>), 0, true, nullptr},
        {"esIn", &typeid(EaseInInterpolater<T>), 2.0, false, nullptr},
        {"esOt", &typeid(EaseOutInterpolater<T>), 0.5, false, nullptr},
        {"eios", &typeid(EaseInOutSinusoidalInterpolater<T>), 0, true, nullptr},
        {"eioe", &typeid(EaseInOutDoubleExponentialSigmoidInterpolater<T>), 0, true, nullptr},
        {"leadin-linr", &typeid(LeadInInterpolater<T>), 0, false, &typeid(LinearInterpolater<T>)},
        {"leadin-left", &typeid(LeadInInterpolater<T>), 0, false, &typeid(LeftInterpolater<T>)},
        {"leadin-esIn", &typeid(LeadInInterpolater<T>), 2.0, false, &typeid(EaseInInterpolater<T>)},
        {"leadin-esOt", &typeid(LeadInInterpolater<T>), 0.5, false, &typeid(EaseOutInterpolater<T>)},
        {"leadin-eios", &typeid(LeadInInterpolater<T>), 0, false,
         &typeid(EaseInOutSinusoidalInterpolater<T>)},
        {"leadin-eioe", &typeid(LeadInInterpolater<T>), 0, false,
         &typeid(EaseInOutDoubleExponentialSigmoidInterpolater<T>)},
    };
}

// Does not look through a lead-in: given one, it answers 0. expectKind therefore hands over the
// wrapped curve instead.
template <class T> double exponentOf(Interpolater<T> const& interpolater) {
    if (auto const* in = dynamic_cast<EaseInInterpolater<T> const*>(&interpolater))
        return in->exponent();
    if (auto const* out = dynamic_cast<EaseOutInterpolater<T> const*>(&interpolater))
        return out->exponent();
    return 0;
}

// Checks one interpolator against the row of its code.
template <class T> void expectKind(Expected<T> const& row, std::shared_ptr<Interpolater<T>> const& got) {
    SCOPED_TRACE(row.code);
    // A fatal assertion leaves only this helper, not the calling test. It has to come first,
    // because the lines after it dereference the pointer.
    ASSERT_TRUE(got);
    EXPECT_EQ(row.code, got->name());
    // typeid on the dereferenced pointer gives the dynamic type, so a class derived from the
    // expected one would not pass. Comparing the names rather than the type objects puts both into
    // the failure message.
    EXPECT_STREQ(row.kind->name(), typeid(*got).name());
    Interpolater<T> const* curve = got.get();
    if (row.wrapped) {
        auto const leadIn = std::dynamic_pointer_cast<LeadInInterpolater<T>>(got);
        ASSERT_TRUE(leadIn);
        ASSERT_TRUE(leadIn->wrapped());
        EXPECT_STREQ(row.wrapped->name(), typeid(*leadIn->wrapped()).name());
        curve = leadIn->wrapped().get();
    }
    // Exact comparison is fine here, as 0, 0.5 and 2.0 all have exact binary forms.
    EXPECT_EQ(row.exponent, exponentOf(*curve));
}

template <class T> class InterpolaterCodesTest : public testing::Test {};

using ValueTypes = testing::Types<double, int, float, Point, Color, AudioPosition, Rect<float>>;
// The typed tests run once for each of these value types; the plain tests that share the suite
// name run once, with double.
TYPED_TEST_SUITE(InterpolaterCodesTest, ValueTypes);

TYPED_TEST(InterpolaterCodesTest, EveryCodeReadsAsItsKind) {
    for (auto const& row : codeTable<TypeParam>()) {
        auto const first = readCodes<TypeParam>(row.code);
        auto const second = readCodes<TypeParam>(row.code);
        expectKind(row, first);
        // Both results are still held at this point, so a newly made second object cannot have
        // reused the address of the first. Different addresses therefore really mean different
        // objects.
        EXPECT_EQ(row.shared, first == second) << row.code;
    }
}

TYPED_TEST(InterpolaterCodesTest, TheCodeTableKnowsNoPrefix) {
    for (auto const& row : codeTable<TypeParam>()) {
        if (row.wrapped) {
            // The same prefixed codes are accepted by the stream extraction in
            // EveryCodeReadsAsItsKind. The prefix is thus a matter of the extraction, and the
            // plain lookup must refuse it.
            EXPECT_THROW(Interpolater<TypeParam>::stringToInterpolater(row.code), VtMediaLibException)
                << row.code;
        } else {
            expectKind(row, Interpolater<TypeParam>::stringToInterpolater(row.code));
        }
    }
}

TYPED_TEST(InterpolaterCodesTest, SharedKindsAreTheGetInstanceObjects) {
    // Shared pointers compare by address, so these checks ask for the very same object and not
    // merely for one of the same kind.
    EXPECT_EQ(LinearInterpolater<TypeParam>::getInstance(), readCodes<TypeParam>("linr"));
    EXPECT_EQ(LeftInterpolater<TypeParam>::getInstance(), readCodes<TypeParam>("left"));
    EXPECT_EQ(EaseInOutSinusoidalInterpolater<TypeParam>::getInstance(), readCodes<TypeParam>("eios"));
    EXPECT_EQ(EaseInOutDoubleExponentialSigmoidInterpolater<TypeParam>::getInstance(),
              readCodes<TypeParam>("eioe"));
}

// A keyframe writes its interpolator's code into its "interpolater" attribute; reading that text
// gives an equal interpolator.
TEST(InterpolaterCodesTest, KeyframeCodesReadBack) {
    auto const owner = std::make_shared<VtMediaLibTest::TestLockOwner>();
    for (auto const& row : codeTable<double>()) {
        KeyFrame<double> keyframe(owner, RationalTime(30), 0.5, RationalTime(10));
        keyframe.setInterpolater(readCodes<double>(row.code));
        VtTest::XmlElement const written = VtTest::parseXml(VtMediaLibTest::xmlOf(keyframe));
        // The written text is compared with the code first; only then does reading it back say
        // anything about the keyframe. For the kinds that are not shared, the object read back is
        // a new one that matches in kind and exponent.
        ASSERT_EQ(row.code, written.attribute("interpolater"));
        expectKind(row, readCodes<double>(written.attribute("interpolater")));
    }
}

TEST(InterpolaterCodesTest, ALeadInHoldsTheCurveItWasMadeWith) {
    // The exponent 3.0 differs on purpose from the 2.0 that reading "esIn" gives, so that the last
    // check can show which of the two survives the text.
    auto const easeIn = std::make_shared<EaseInInterpolater<double>>(3.0);
    LeadInInterpolater<double> const leadIn(easeIn);
    EXPECT_EQ("leadin-esIn", leadIn.name());
    EXPECT_EQ(easeIn, leadIn.wrapped());
    // The exponent is not in the code: the text reads back with the document's exponent.
    expectKind(codeTable<double>()[8], readCodes<double>(leadIn.name()));
}

class UnknownCodeTest : public testing::TestWithParam<char const*> {};

TEST_P(UnknownCodeTest, IsRefusedAndTheTargetKept) {
    std::istringstream in(GetParam());
    auto const before = LeftInterpolater<double>::getInstance();
    // The target starts on a real object instead of null, so that clearing it would be noticed as
    // well as replacing it.
    std::shared_ptr<Interpolater<double>> target = before;
    try {
        in >> target;
        // Not fatal, so the check of the target after the try block still runs when nothing was
        // thrown.
        ADD_FAILURE() << "read \"" << GetParam() << '"';
    } catch (VtMediaLibException const& e) {
        EXPECT_STREQ("trying to read an unknown interpolater", e.what());
    }
    EXPECT_EQ(before, target);
}

// Near misses of the valid codes: changed case, a prefix with nothing usable behind it, a doubled
// or misspelt prefix, and one extra character at either end. The last two show that the whole word
// has to match, not just a part of it.
INSTANTIATE_TEST_SUITE_P(Codes, UnknownCodeTest,
                         testing::Values("LINR", "Linr", "esin", "ESIN", "line", "", "   ", "leadin-",
                                         "leadin-leadin-linr", "leadin-LINR", "leadin", "lead-in-linr",
                                         "linr2", "xlinr"));

TEST(InterpolaterCodesTest, OneWordIsReadAndTheRestStays) {
    std::istringstream in("linr esIn\tmore");
    std::shared_ptr<Interpolater<double>> first, second;
    in >> first;
    EXPECT_EQ(LinearInterpolater<double>::getInstance(), first);
    // Looking without consuming shows that the first read stopped right after "linr". The blank is
    // left for the second read to skip.
    EXPECT_EQ(' ', in.peek());
    in >> second;
    EXPECT_EQ("esIn", second->name());
    std::string rest;
    std::getline(in, rest);
    // The tab is still part of the remainder, so the second read did not take the separator that
    // ended its word either.
    EXPECT_EQ("\tmore", rest);
}

TEST(InterpolaterCodesTest, LeadingBlanksAreSkippedWhenTheStreamSkipsThem) {
    // A new stream skips white space by default, so the two blanks and the tab are gone before the
    // prefix is matched.
    EXPECT_EQ("leadin-eios", readCodes<double>("  \tleadin-eios").get()->name());
}

} // namespace
