// The ranges a clip element's attributes give a clip that is on no track yet: exact fractions for
// the media range and the scalar, whole ticks for the track length, which always starts at tick 0;
// and what a missing or unreadable value leaves behind.
#include "medialib/parser/ParserState.h"
#include "medialib/parser/states/MediasStateUtil.h"
#include "medialib/project/Project.h"
#include "medialib/timeline/Callout.h"

#include <boost/lexical_cast.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace VtMediaLib;

namespace {

struct Placement {
    std::shared_ptr<Project> project = Project::create(30, 1);
    std::shared_ptr<Callout> callout{
        Callout::create(Range<long long>(0, 1), std::weak_ptr<ThreadSafe const>(project))};
};

TEST(ClipPlacementTest, ATemporalClipTakesExactFractionsAndStartsAtTickZero) {
    Placement p;
    ParserState::AttributeMap map{{"mediaStart", "1/3"},
                                  {"mediaDuration", "60"},
                                  {"scalar", "3/2"},
                                  {"duration", "90"},
                                  {"start", "500"}};
    MediasStateUtil::trimAndScaleTemporalMedia(map, p.callout);
    EXPECT_EQ(p.callout->trackRange(), Range<long long>(0, 90));
    EXPECT_EQ(p.callout->rationalMediaRange(), Range<SafeRational>(SafeRational(1, 3), SafeRational(60, 1)));
    EXPECT_EQ(p.callout->rationalScalar(), SafeRational(3, 2));
}

// Every value is read before the clip is touched; a name the map lacks is then held empty.
TEST(ClipPlacementTest, AMissingOrUnreadableValueLeavesTheClipAsItWas) {
    struct Case {
        char const* what;
        ParserState::AttributeMap map;
        char const* absent;
        bool temporal;
    };
    Case const cases[] = {
        {"fractional ticks",
         {{"mediaStart", "0"}, {"mediaDuration", "10"}, {"scalar", "1"}, {"duration", "12.5"}},
         nullptr,
         true},
        {"no duration", {{"mediaStart", "0"}, {"mediaDuration", "10"}, {"scalar", "1"}}, "duration", true},
        {"no media start",
         {{"mediaDuration", "10"}, {"scalar", "1"}, {"duration", "10"}},
         "mediaStart",
         true},
        {"no trim", {{"scalar", "1"}, {"duration", "10"}}, "trimStartSum", false},
        {"no scalar", {{"trimStartSum", "0"}, {"duration", "10"}}, "scalar", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Placement p;
        ParserState::AttributeMap map = c.map;
        if (c.temporal)
            EXPECT_THROW(MediasStateUtil::trimAndScaleTemporalMedia(map, p.callout), boost::bad_lexical_cast);
        else
            EXPECT_THROW(MediasStateUtil::trimAndScaleStaticMedia(map, p.callout), boost::bad_lexical_cast);
        EXPECT_EQ(p.callout->trackRange(), Range<long long>(0, 1));
        if (c.absent) {
            ASSERT_EQ(map.count(c.absent), 1u);
            EXPECT_EQ(map.at(c.absent), "");
        }
    }
}

} // namespace
