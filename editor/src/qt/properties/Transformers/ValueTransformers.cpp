/*
 * Holds the conversions between model values and control values, and the registry that hands them
 * out by name. A lookup returns the registered transformer or makes it from the class table and
 * keeps it, so later lookups share one stateless object. The numeric transformers pass an absent
 * value on as absent and raise an error for one that is no number. The word transformers turn a
 * stored word into its menu position and back, falling back to a fixed entry when nothing matches.
 */
#include "editor/qt/properties/Transformers/ValueTransformers.h"

#include "editor/qt/properties/ClipSpeed/ClipSpeedTransformer.h"

#include <QHash>
#include <functional>
#include <memory>
#include <stdexcept>

namespace VtEditor {

namespace {

double const pi = 3.141592653589793;

QVariant number(double value) {
    return QVariant(value);
}

// Compares exactly, case included, and returns the position of the first match. An absent value
// reads as an empty string, so with these lists it gives the fallback position, not an absent
// result.
QVariant wordIndex(QVariant const& value, std::initializer_list<char const*> words, int otherwise) {
    QString const text = value.toString();
    int index = 0;
    for (char const* word : words) {
        if (text == word)
            return index;
        ++index;
    }
    return otherwise;
}

// Makes a new object at each call and leaves keeping it to the caller. A class missing from this
// table can be found only if it was registered under its name beforehand.
std::unique_ptr<ValueTransformer> makeByName(QString const& name) {
    static QHash<QString, std::function<ValueTransformer*()>> const classes = {
        {"RadiansToDegreesTransformer", [] { return new RadiansToDegreesTransformer(); }},
        {"DegreesToRadiansTransformer", [] { return new DegreesToRadiansTransformer(); }},
        {"OffsetRadiansToDegreesTransformer", [] { return new OffsetRadiansToDegreesTransformer(); }},
        {"ScaleByOneHundredTransformer", [] { return new ScaleByOneHundredTransformer(); }},
        {"ScaleByTenTransformer", [] { return new ScaleByTenTransformer(); }},
        {"ScaleAndShiftByOneHundredTransformer", [] { return new ScaleAndShiftByOneHundredTransformer(); }},
        {"VtTimeTransformer", [] { return new VtTimeTransformer(); }},
        {"VerticalAlignmentTransformer", [] { return new VerticalAlignmentTransformer(); }},
        {"StrokeStyleTransformer", [] { return new StrokeStyleTransformer(); }},
        {"ArrowAnchorStyleTransformer", [] { return new ArrowAnchorStyleTransformer(); }},
        {"FillStyleToHasGradientTransformer", [] { return new FillStyleToHasGradientTransformer(); }},
        {"FrameTypeTransformer", [] { return new FrameTypeTransformer(); }},
        {"ClipSpeedTransformer", [] { return new ClipSpeedTransformer(); }},
    };
    auto const found = classes.constFind(name);
    return found == classes.constEnd() ? nullptr : std::unique_ptr<ValueTransformer>(found.value()());
}

// Created at first use, so a lookup during static initialisation elsewhere finds it ready.
QHash<QString, std::shared_ptr<ValueTransformer>>& registry() {
    static QHash<QString, std::shared_ptr<ValueTransformer>> transformers;
    return transformers;
}

} // namespace

// The registry keeps ownership; the caller must not delete the result. An unknown name is not
// remembered, so it can still be registered later.
ValueTransformer const* ValueTransformer::valueTransformerForName(QString const& name) {
    auto& transformers = registry();
    auto found = transformers.find(name);
    if (found == transformers.end()) {
        auto made = makeByName(name);
        if (!made)
            return nullptr;
        found = transformers.insert(name, std::shared_ptr<ValueTransformer>(std::move(made)));
    }
    return found.value().get();
}

// Replacing a name releases the registry's hold on the earlier transformer, so pointers handed out
// for that name must no longer be in use.
void ValueTransformer::setValueTransformer(ValueTransformer* transformer, QString const& name) {
    registry().insert(name, std::shared_ptr<ValueTransformer>(transformer));
}

double ValueTransformer::doubleValue(QVariant const& value) {
    bool ok = false;
    double const result = value.toDouble(&ok);
    // QVariant would convert the string "12" to 12, so strings are refused by type even when the
    // conversion succeeds.
    if (!ok || value.typeId() == QMetaType::QString)
        throw std::logic_error(
            QString("Value (%1) does not respond to -doubleValue.").arg(value.typeName()).toStdString());
    return result;
}

// Each numeric transformer leaves an absent value absent.
#define VT_IF_NULL_RETURN(value)                                                                             \
    if (!(value).isValid() || (value).isNull())                                                              \
        return QVariant();

// The sign is turned as well as the unit: pi / 2 gives -90. Narrowing the result to float drops
// the small error of the conversion, so pi shows as -180 and not as a long fraction.
QVariant RadiansToDegreesTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>(v * -180 / pi));
}
// Stays in double, unlike the forward direction: -90 gives pi / 2 at full precision.
QVariant RadiansToDegreesTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(doubleValue(value) * -pi / 180);
}

// The two directions of RadiansToDegreesTransformer exchanged, with the same change of sign.
QVariant DegreesToRadiansTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(doubleValue(value) * -pi / 180);
}
QVariant DegreesToRadiansTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>(v * -180 / pi));
}

// Measures from a quarter turn and in the opposite sense: 0 gives 90, and pi / 2 gives 0.
QVariant OffsetRadiansToDegreesTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>((pi / 2 - v) * 180 / pi));
}
// Solves the forward formula for the angle: 90 gives 0, and 0 gives pi / 2.
QVariant OffsetRadiansToDegreesTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(doubleValue(value) * -pi / 180 + pi / 2);
}

// A fraction becomes a percentage: 0.25 gives 25, and the reverse turns 25 back into 0.25.
QVariant ScaleByOneHundredTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(static_cast<float>(doubleValue(value) * 100));
}
QVariant ScaleByOneHundredTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>(v / 100));
}

QVariant ScaleByTenTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(static_cast<float>(doubleValue(value) * 10));
}
QVariant ScaleByTenTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>(v / 10));
}

// Shows a factor as its percentage change from 1: 1.25 gives 25, 1 gives 0 and 0.5 gives -50.
QVariant ScaleAndShiftByOneHundredTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(static_cast<float>((doubleValue(value) - 1) * 100));
}
// The shift is undone before the scale: 25 becomes 125, then 1.25.
QVariant ScaleAndShiftByOneHundredTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>((v + 100) / 100));
}

// Divides by 30, so 45 gives 1.5; the reverse multiplies and need not give a whole number.
QVariant VtTimeTransformer::transformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    double const v = static_cast<float>(doubleValue(value));
    return number(static_cast<float>(v / 30));
}
QVariant VtTimeTransformer::reverseTransformedValue(QVariant const& value) const {
    VT_IF_NULL_RETURN(value)
    return number(static_cast<float>(doubleValue(value) * 30));
}

// An unknown or absent word gives 2, the position of "center".
QVariant VerticalAlignmentTransformer::transformedValue(QVariant const& value) const {
    return wordIndex(value, {"top", "bottom", "center"}, 2);
}
// Positions other than 0 and 1 give "center", matching the forward fallback.
QVariant VerticalAlignmentTransformer::reverseTransformedValue(QVariant const& value) const {
    switch (value.toInt()) {
    case 0:
        return QString("top");
    case 1:
        return QString("bottom");
    default:
        return QString("center");
    }
}

namespace {
// The order is the menu order: a word inserted in the middle shifts the positions after it, so the
// menu entries must change with it.
std::initializer_list<char const*> const strokeStyles = {"solid", "dash", "dot", "dashdot", "dashdotdot"};
std::initializer_list<char const*> const arrowAnchorStyles = {"arrow", "triangle", "circle", "diamond",
                                                              "none"};

// The word at a menu position; the first word for a position off the list.
QVariant wordAt(QVariant const& value, std::initializer_list<char const*> const& words) {
    // A value that cannot be read as a number becomes 0 and so gives the first word. With the five
    // stroke styles, 4 gives "dashdotdot" and 5 gives "solid".
    int const index = value.toInt();
    if (index < 0 || index >= static_cast<int>(words.size()))
        return QString(*words.begin());
    return QString(*(words.begin() + index));
}
} // namespace

QVariant StrokeStyleTransformer::transformedValue(QVariant const& value) const {
    return wordIndex(value, strokeStyles, 0);
}
QVariant StrokeStyleTransformer::reverseTransformedValue(QVariant const& value) const {
    return wordAt(value, strokeStyles);
}

QVariant ArrowAnchorStyleTransformer::transformedValue(QVariant const& value) const {
    return wordIndex(value, arrowAnchorStyles, 0);
}
QVariant ArrowAnchorStyleTransformer::reverseTransformedValue(QVariant const& value) const {
    return wordAt(value, arrowAnchorStyles);
}

QVariant FillStyleToHasGradientTransformer::transformedValue(QVariant const& value) const {
    return wordIndex(value, {"solid", "gradient"}, 0);
}
// Only position 1 means a gradient; every other value gives "solid".
QVariant FillStyleToHasGradientTransformer::reverseTransformedValue(QVariant const& value) const {
    return value.toInt() == 1 ? QString("gradient") : QString("solid");
}

namespace {
std::initializer_list<char const*> const frameTypes = {"iPhone_4",        "iPad_2",
                                                       "iMac_2010",       "MacBookPro_2010",
                                                       "MacBookAir_2010", "ThunderBoltDisplay_2010",
                                                       "iPhone_4_white",  "iPad_2_white"};
}

// The fallback 3 is the position of "MacBookPro_2010" in the list above, the word the reverse
// names for a position off the list. Reordering the list means changing this number too.
QVariant FrameTypeTransformer::transformedValue(QVariant const& value) const {
    return wordIndex(value, frameTypes, 3);
}
QVariant FrameTypeTransformer::reverseTransformedValue(QVariant const& value) const {
    int const index = value.toInt();
    if (index < 0 || index >= static_cast<int>(frameTypes.size()))
        return QString("MacBookPro_2010");
    return QString(*(frameTypes.begin() + index));
}

} // namespace VtEditor
