/*
 * Checks the small expression language from text to number: parsing into a tree, evaluating it
 * against named values, writing it back and refusing bad input. A parse looks functions up in a
 * library map and also writes definitions into it, so a later parse against the same map can call
 * them. Symbols, in contrast, are looked up during evaluation. The tests that use the process-wide
 * library erase their definitions afterwards, because another test checks its exact size.
 */
#include "actionlib/ExpressionLibrary.h"
#include "actionlib/ExpressionNode.h"
#include "actionlib/ExpressionParser.h"
#include "actionlib/ExpressionValues.h"
#include "vtlog/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

using namespace ZuMediaLib;

namespace {

// Each case parses against a library of its own, so definitions never reach the process-wide one.
struct Outcome {
    // Either value is set and error is empty, or value is empty and error says why.
    std::optional<double> value;
    std::string error;
};

// Parsing and evaluation share one try block, so an unknown function, found while parsing, and an
// unknown symbol, found while evaluating, end up in the same field. Text that yields no tree, such
// as a lone definition, is reported as "<no node>", a marker made up here and not a message of the
// parser.
Outcome run(std::string const& text, ExpressionLibrary::FunctionMap& library,
            ExpressionValues const& values) {
    try {
        auto tree = ExpressionParser::parse(text, library);
        if (!tree)
            return {std::nullopt, "<no node>"};
        return {tree->eval(values), ""};
    } catch (std::runtime_error const& e) {
        return {std::nullopt, e.what()};
    }
}

// The error must be "" and never null, since the test reads its first character to choose between
// the two checks.
struct Case {
    char const* text;
    double value;      // ignored when error is set
    char const* error; // exact text, or "" for a value
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class ExpressionCases : public testing::TestWithParam<Case> {};

TEST_P(ExpressionCases, EvaluatesWithXBoundTo3) {
    Case const& c = GetParam();
    auto library = ExpressionLibrary::builtins();
    ExpressionValues values;
    values.add("x", 3.0);
    const Outcome outcome = run(c.text, library, values);
    if (*c.error) {
        EXPECT_EQ(outcome.error, c.error) << c.text;
        return;
    }
    ASSERT_TRUE(outcome.value) << c.text << ": " << outcome.error;
    // NaN is unequal to itself, so an expected NaN needs a check of its own.
    if (std::isnan(c.value))
        EXPECT_TRUE(std::isnan(*outcome.value)) << c.text;
    else
        EXPECT_EQ(*outcome.value, c.value) << c.text;
}

// An operator takes two operands and skips to the next ')': "(+ 1 2 3)" gives 3, while in "(+ 1 2
// (* 3 4))" the skip ends at position 13 and leaves the ')' at 14 over. A missing ')' at the end
// is accepted. A function name runs up to a blank, hence "+(*". In a branch not taken, an unknown
// function still fails, as it is looked up while parsing, but an unknown symbol does not. Of
// several expressions the last one counts.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpressionCases,
    testing::Values(
        Case{"", 0, "<no node>"}, Case{"  \t\n", 0, "unknown symbol:''"}, Case{"(+ 1 2 3)", 3, ""},
        Case{"(+ 1)", 0, "unknown symbol:''"}, Case{"(+ 1 2", 3, ""},
        Case{"(+(* 2 3) 1)", 0, "unknown function +(*"}, Case{"(foo 1)", 0, "unknown function foo"},
        Case{"()", 0, "unknown function "}, Case{"-2.5", -2.5, ""}, Case{"1e3", 1000, ""},
        Case{".5", 0, "unknown symbol:'.5'"}, Case{"2abc", 2, ""}, Case{"(/ 1 0)", kInf, ""},
        Case{"(mod 5 0)", kNaN, ""}, Case{"(mod -7 2)", -1, ""}, Case{"(<= (/ 0 0) 1)", 0, ""},
        Case{"(>= 2 2)", 1, ""}, Case{"(= 2 3)", 0, ""}, Case{"(if (/ 0 0) 1 2)", 1, ""},
        Case{"(if 0 (foo) 2)", 0, "unknown function foo"}, Case{"(if 0 y 2)", 2, ""},
        Case{"(min 4 x)", 3, ""}, Case{"(max 4 x)", 4, ""}, Case{"(ceiling 1.2)", 2, ""},
        Case{"(floor -1.2)", -2, ""}, Case{"(cos 0)", 1, ""}, Case{"(- 0 x)", -3, ""},
        Case{"(let1 y 4 (* y y))", 16, ""}, Case{"(let1 x 4 (* x x))", 16, ""},
        Case{"(defun f () (* x 2)) (f)", 6, ""}, Case{"(defun f () (* x 2))", 0, "<no node>"},
        Case{"(defun f (a) a)", 0, "Expected ')'"}, Case{"(defun f x)", 0, "Expected '('"},
        Case{"(defun + () 7) (+ 1 2)", 7, ""}, Case{"1 2 (+ x 1)", 4, ""},
        // What the language leaves open, decided here.
        Case{")", 0, "unbalanced ')' at position 0"}, Case{"(+ 1 2))", 0, "unbalanced ')' at position 7"},
        Case{"(+ 1 2 (* 3 4))", 0, "unbalanced ')' at position 14"}, Case{"-", 0, "not a number: -"},
        Case{"-abc", 0, "not a number: -abc"}, Case{"1e999", 0, "number out of range: 1e999"},
        Case{"(+ (defun g () 1) 2)", 0, "a definition cannot be an operand: (defun g"},
        Case{"(defun f () (defun g () 1))", 0, "a definition cannot be an operand: (defun g"}));

TEST(Expression, WritesBackWithSixDigitsAndSingleBlanks) {
    auto library = ExpressionLibrary::builtins();
    // Six significant digits are kept, so 1234567 comes back as 1.23457e+06 and writing is not
    // exact. A call of a user's function is written as the call, not as its body, and the
    // definition itself is not written.
    const std::pair<char const*, char const*> cases[] = {
        {"(if x (* x 5) (* 0.01 5))", "(if x (* x 5) (* 0.01 5))"},
        {"(+ x   3.14159265)", "(+ x 3.14159)"},
        {"(+   x \n 1234567)", "(+ x 1.23457e+06)"},
        {"(let1 y 0.0001 (sin y))", "(let1 y 0.0001 (sin y))"},
        {"(* 0.00001 1)", "(* 1e-05 1)"},
        {"(defun f () (* x 2)) (+ (f) 1)", "(+ ( f ) 1)"},
    };
    for (auto const& [text, code] : cases) {
        auto tree = ExpressionParser::parse(text, library);
        ASSERT_TRUE(tree) << text;
        EXPECT_EQ(tree->toCode(), code) << text;
        // A clone has to give the same text as the tree it was made from.
        EXPECT_EQ(tree->clone()->toCode(), code) << text;
    }
}

TEST(Expression, TreesAreWalkedByChildrenAndText) {
    auto library = ExpressionLibrary::builtins();
    auto tree = ExpressionParser::parse("(if x (* x 2) 0.5)", library);
    ASSERT_EQ(tree->numChildren(), 3);
    EXPECT_EQ(tree->stringValue(), "if");
    EXPECT_EQ(tree->child(1)->stringValue(), "*");
    EXPECT_EQ(tree->child(1)->child(1)->stringValue(), "2");
    // An index past the last child gives null instead of an error, so a walk may probe for the
    // end.
    EXPECT_EQ(tree->child(3), nullptr);
    EXPECT_EQ(tree->child(2)->numChildren(), 0);
}

TEST(Expression, LazySymbolIsComputedOnceAndWinsOverPlain) {
    auto library = ExpressionLibrary::builtins();
    int calls = 0;
    ExpressionValues values;
    // The same name is bound twice, plain and lazy. The sum tells which one is used: 20 from the
    // lazy 10, where the plain 1 would give 2.
    values.add("w", 1.0);
    values.add("w", ExpressionValues::Lazy([&calls] {
                   ++calls;
                   return 10.0;
               }));
    auto tree = ExpressionParser::parse("(+ w w)", library);
    EXPECT_EQ(tree->eval(values), 20.0);
    EXPECT_EQ(tree->eval(values), 20.0);
    // Two evaluations with two operands read the symbol four times, but the function runs once.
    EXPECT_EQ(calls, 1);
}

TEST(Expression, LetBindingIsSeenOnlyInsideAndLazyValuesComputedThereStayInTheCopy) {
    auto library = ExpressionLibrary::builtins();
    int calls = 0;
    ExpressionValues values;
    values.add("w", ExpressionValues::Lazy([&calls] { return ++calls; }));
    auto tree = ExpressionParser::parse("(let1 y 4 (* y w))", library);
    // let1 evaluates its body with a copy of the values. The lazy function runs there for the
    // first time and returns 1, so the result is 4 * 1.
    EXPECT_EQ(tree->eval(values), 4.0);
    EXPECT_THROW(values.value("y"), std::runtime_error);
    // The caller's values still hold the lazy binding: computed again, once, for them.
    EXPECT_EQ(values.value("w"), 2.0);
    EXPECT_EQ(values.value("w"), 2.0);
    EXPECT_EQ(calls, 2);
}

TEST(Expression, DefinitionsStayInTheMapTheyWereParsedAgainst) {
    auto mine = ExpressionLibrary::builtins();
    ExpressionValues values;
    values.add("x", 3.0);
    // A text made up of definitions gives no tree; its effect is the entry in the map.
    ASSERT_EQ(ExpressionParser::parse("(defun twice () (* x 2))", mine), nullptr);
    EXPECT_EQ(ExpressionParser::parse("(twice)", mine)->eval(values), 6.0);
    auto other = ExpressionLibrary::builtins();
    // The failure comes from parsing alone, without evaluating anything.
    EXPECT_THROW(ExpressionParser::parse("(twice)", other), std::runtime_error);
    EXPECT_EQ(ExpressionLibrary::get().functions().count("twice"), 0u);
    // Counts the built-in functions exactly, so a definition left in the process-wide library by
    // another test would fail here.
    EXPECT_EQ(ExpressionLibrary::get().functions().size(), 16u);
}

TEST(Expression, DefinitionBeforeAFailureIsKept) {
    auto library = ExpressionLibrary::builtins();
    // The first form is stored as soon as it has been read, and the failure of the second does not
    // take it back.
    EXPECT_THROW(ExpressionParser::parse("(defun k () 5) (nope)", library), std::runtime_error);
    ExpressionValues none;
    EXPECT_EQ(ExpressionParser::parse("(k)", library)->eval(none), 5.0);
}

TEST(Expression, UnknownSymbolNamesItAfterListingTheBindings) {
    ExpressionValues values;
    values.add("a", 1.5);
    values.add("b", ExpressionValues::Lazy([] { return 2.0; }));
    // The bindings are logged at debug level, so the threshold has to be lowered for the listing
    // to appear.
    VtLog::ScopedThreshold const logged(VtLog::Level::debug);
    testing::internal::CaptureStderr();
    try {
        values.value("zz");
        FAIL() << "no error";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "unknown symbol:'zz'");
    }
    // A lazy binding is listed as "func" and not computed, so writing the log does not run its
    // function.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Veltrano [debug] a:1.5\nVeltrano [debug] b:func\n");
}

// Text from users and documents must not exhaust the stack, the memory or the time.
TEST(Expression, HostileTextsEndInAClearError) {
    auto library = ExpressionLibrary::builtins();
    std::string deep;
    // The closing brackets are left out on purpose: the depth alone must stop the parser, long
    // before the end of the text.
    for (int i = 0; i < 100000; ++i)
        deep += "(+ 1 ";
    EXPECT_THROW(
        {
            try {
                ExpressionParser::parse(deep, library);
            } catch (std::runtime_error const& e) {
                EXPECT_STREQ(e.what(), "expression nested too deeply: more than 200 levels");
                // The inner handler checks the message, and throwing again lets EXPECT_THROW check
                // the type.
                throw;
            }
        },
        std::runtime_error);

    // "(" is an ordinary character inside a token: a run of them names one unknown function.
    EXPECT_THROW(ExpressionParser::parse(std::string(100000, '('), library), std::runtime_error);

    // Each redefinition calls the previous one twice: the tree doubles with every form.
    std::string doubling = "(defun f () x)";
    // Each form more than doubles the tree, from one node to at least 3, 7, 15 and so on, so about
    // sixteen forms pass the limit of 100000. All 64 could never be held in memory.
    for (int i = 0; i < 64; ++i)
        doubling += " (defun f () (+ (f) (f)))";
    doubling += " (f)";
    try {
        ExpressionParser::parse(doubling, library);
        FAIL() << "no error";
    } catch (std::runtime_error const& e) {
        EXPECT_STREQ(e.what(), "expression too large: more than 100000 nodes");
    }

    // Calls of a user function nest its body: the depth counts it.
    std::string nesting = "(defun g () x)";
    // The text of each form is shallow, but every redefinition puts one more sin around the
    // previous body, so 300 of them exceed the limit of 200 levels.
    for (int i = 0; i < 300; ++i)
        nesting += " (defun g () (sin (g)))";
    EXPECT_THROW(ExpressionParser::parse(nesting, library), std::runtime_error);
}

TEST(Expression, DeepButAllowedTreeEvaluates) {
    auto library = ExpressionLibrary::builtins();
    std::string text;
    // One form fewer than the limit, plus the innermost 0, reaches exactly the allowed depth.
    // Every form adds 1, so the result equals the number of forms.
    for (int i = 0; i < ExpressionParser::kMaxDepth - 1; ++i)
        text += "(+ 1 ";
    text += "0";
    ExpressionValues none;
    EXPECT_EQ(ExpressionParser::parse(text, library)->eval(none), ExpressionParser::kMaxDepth - 1);
}

TEST(Expression, ProcessWideLibraryKeepsDefinitionsForLaterParses) {
    ExpressionValues values;
    values.add("x", 3.0);
    // Without a library argument, the parser reads from and writes to the process-wide one.
    ASSERT_EQ(ExpressionParser::parse("(defun expression-test-triple () (* x 3))"), nullptr);
    EXPECT_EQ(ExpressionParser::parse("(expression-test-triple)")->eval(values), 9.0);
    // Takes the definition out again, since the library outlives this test.
    ExpressionLibrary::get().functions().erase("expression-test-triple");
}

// A project read on a thread of its own parses its actions' expressions while the main thread parses
// the program's built-in ones: each thread's definitions are there for its later parses.
TEST(Expression, ParsesOnTwoThreadsAtOnceEachFindTheirDefinitions) {
    constexpr int kDefinitions = 200;
    // Defines and at once calls one function after another; function i returns 1 + i. Each thread
    // passes a prefix and a sum of its own, so the library is the one thing they share.
    auto defineAndCall = [](std::string const& prefix, double& sum) {
        ExpressionValues values;
        values.add("x", 1.0);
        for (int i = 0; i < kDefinitions; ++i) {
            std::string const name = prefix + std::to_string(i);
            ExpressionParser::parse("(defun " + name + " () (+ x " + std::to_string(i) + "))");
            sum += ExpressionParser::parse("(" + name + ")")->eval(values);
        }
    };
    double first = 0;
    double second = 0;
    std::thread other([&] { defineAndCall("expression-test-a", first); });
    defineAndCall("expression-test-b", second);
    // Both sums and the library are read only after the join, when no other thread is using them.
    other.join();
    // The sum of 1 + i for i from 0 to 199 is 200 + 19900 = 20100. These are whole numbers, so the
    // comparison can be exact.
    double const expected = kDefinitions + kDefinitions * (kDefinitions - 1) / 2.0;
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    // Cleans the process-wide library, and the count of 1 for each name also shows that no
    // definition was lost while both threads were writing.
    for (int i = 0; i < kDefinitions; ++i)
        for (char const* prefix : {"expression-test-a", "expression-test-b"})
            EXPECT_EQ(ExpressionLibrary::get().functions().erase(prefix + std::to_string(i)), 1u);
}

} // namespace
