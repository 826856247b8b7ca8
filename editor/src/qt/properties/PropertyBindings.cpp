/*
 * Ties a text field, a slider and a check box to one property each, so that an edit reaches the
 * property and a change of the property reaches the control. Reading goes from the property
 * through the optional transformer to the control; writing takes the reverse path and ends in the
 * property's setValue. Each control first fills itself in its constructor and again on the
 * property's change notice. The slider and the check box write at once, while the field holds
 * typed text until Return or loss of focus, then scans, limits and validates it.
 */
#include "editor/qt/properties/PropertyBindings.h"

#include "editor/qt/properties/CocoaProperty.h"
#include "editor/qt/properties/PropertiesTheme.h"
#include "editor/qt/properties/Transformers/ValueTransformer.h"
#include "medialib/datatypes/DocumentRanges.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>

namespace VtEditor {

namespace {

QString const multipleValuesText = "Multiple Values";

// The key becomes the object name, by which Qt can look the control up, as well as the accessible
// name. Strong focus lets both Tab and a click reach the control.
void nameControl(QWidget* control, QString const& key) {
    control->setObjectName(key);
    control->setAccessibleName(key);
    control->setFocusPolicy(Qt::StrongFocus);
}

} // namespace

// The markers for no selection and for multiple values pass by the transformer, so each control
// can still test for them.
QVariant PropertyBinding::shownValue() const {
    if (!m_property)
        return CocoaProperty::noSelectionMarker();
    QVariant const value = m_property->value();
    if (CocoaProperty::isMarker(value) || !m_transformer)
        return value;
    return m_transformer->transformedValue(value);
}

// A transformer that cannot be reversed is applied forwards here, so it acts as a filter on what
// is entered. Only finite doubles are held to the limit, with their sign kept; other types,
// infinities and NaN pass unchanged.
QVariant PropertyBinding::modelValue(QVariant const& shown) const {
    QVariant value = shown;
    if (m_transformer)
        value = m_transformer->allowsReverseTransformation() ? m_transformer->reverseTransformedValue(shown)
                                                             : m_transformer->transformedValue(shown);
    // A number the project could not save (a field's 1e308 degrees as radians) is held to the
    // largest one it can, as a field's own limits hold what it shows.
    if (value.typeId() == QMetaType::Double) {
        double const number = value.toDouble();
        double const largest = VtMediaLib::DocumentRanges::largestValue;
        if (std::isfinite(number) && std::fabs(number) > largest)
            return QVariant(std::copysign(largest, number));
    }
    return value;
}

void PropertyBinding::write(QVariant const& shown) const {
    if (m_property)
        m_property->setValue(modelValue(shown));
}

// --- field -------------------------------------------------------------------------------------------------

BoundField::BoundField(QString const& key, CocoaProperty* property, ValueTransformer const* transformer,
                       QWidget* parent)
    : QLineEdit(parent), m_binding(property, transformer) {
    nameControl(this, key);
    PropertiesTheme::useThemeKey(this, PropertiesTheme::valueKey);
    // The property is used here without a test, so it must not be null at construction, although
    // later calls allow for a binding that has none.
    property->onValueChanged(this, [this] {
        // What the user is typing stays until it is committed.
        if (!(hasFocus() && isModified()))
            restoreValueFromBinding();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(false); });
    restoreValueFromBinding();
}

void BoundField::setLimits(std::optional<double> minimum, std::optional<double> maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
}

// With two decimals, 1.50 becomes "1.5", 2.00 becomes "2" and -0.001 goes from "-0.00" to "0".
// Zeros are cut only after a decimal point, otherwise 100 with no decimals would shrink to "1".
QString BoundField::formatNumber(double value) const {
    QString text = QString::number(value, 'f', m_decimals);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0")
        text = "0";
    return text;
}

void BoundField::restoreValueFromBinding() {
    QVariant const shown = m_binding.shownValue();
    if (CocoaProperty::isNoSelection(shown)) {
        setText(QString());
        setPlaceholderText(QString());
        setEnabled(false);
    } else if (CocoaProperty::isMultipleValues(shown)) {
        setText(QString());
        setPlaceholderText(multipleValuesText);
        setEnabled(true);
    } else {
        setPlaceholderText(QString());
        setEnabled(true);
        bool number = false;
        double const value = shown.toDouble(&number);
        // Text that happens to look like a number stays as it is: a string "007" is not turned
        // into "7".
        setText(number && shown.typeId() != QMetaType::QString ? formatNumber(value) : shown.toString());
    }
    // An unmodified field is open to updates from the property and is not committed when focus
    // leaves.
    setModified(false);
}

// Tries ever shorter beginnings of the text, first by the user's locale and then in plain C
// notation: "12.5px" fails until "12.5" is left. Text with no leading number gives nothing. A
// number outside the limits gives the nearer limit, so 250 with a maximum of 100 yields 100.
std::optional<double> BoundField::scanNumber(QString const& text) const {
    // Spaces, line ends and a leading "+" do not matter; the number is read as far as it goes.
    QString cleaned;
    for (QChar const c : text) {
        if (!c.isSpace() && c != '+')
            cleaned.append(c);
    }
    QLocale const locale;
    std::optional<double> found;
    for (int length = cleaned.size(); length > 0 && !found; --length) {
        bool ok = false;
        double value = locale.toDouble(cleaned.left(length), &ok);
        if (!ok)
            value = cleaned.left(length).toDouble(&ok);
        if (ok && std::isfinite(value))
            found = value;
    }
    if (!found)
        return std::nullopt;
    if (m_maximum && *found > *m_maximum)
        return m_maximum;
    if (m_minimum && *found < *m_minimum)
        return m_minimum;
    return found;
}

// Returns true when there is nothing to write or the value was written, and false when the text
// was restored, corrected or refused. Return passes false for leaving, so pressing it in an
// untouched field writes nothing.
bool BoundField::commit(bool leaving) {
    CocoaProperty* property = m_binding.property();
    if (!property)
        return true;
    if (m_refuseNextEndEditing) {
        // The corrected or restored value is on show: leaving is refused once.
        m_refuseNextEndEditing = false;
        QApplication::beep();
        if (!isModified())
            return false;
    }
    if (!isModified() && !leaving)
        return true;
    bool const numeric = property->type() == CocoaProperty::e_PropertyTypeDouble ||
                         property->type() == CocoaProperty::e_PropertyTypeInt;
    QVariant shown = text();
    if (numeric) {
        auto const number = scanNumber(text());
        if (!number) {
            restoreValueFromBinding();
            return false;
        }
        shown = *number;
        setText(formatNumber(*number));
    }
    QVariant proposed = m_binding.modelValue(shown);
    // Validation may change the proposed value in place, so a copy is kept to tell a correction
    // from plain acceptance. Both are in the model's units, not the shown ones.
    QVariant const before = proposed;
    if (!property->validateValue(proposed)) {
        restoreValueFromBinding();
        m_refuseNextEndEditing = true;
        return false;
    }
    if (proposed != before) {
        // The model corrected the value: show it, keep editing once.
        QVariant const corrected =
            m_binding.transformer() ? m_binding.transformer()->transformedValue(proposed) : proposed;
        setText(numeric ? formatNumber(corrected.toDouble()) : corrected.toString());
        m_refuseNextEndEditing = true;
        return false;
    }
    property->setValue(proposed);
    setModified(false);
    // The change handler skips a focused field still marked as modified, so the stored value is
    // put on show here, once the mark is gone.
    restoreValueFromBinding();
    return true;
}

// Steps from the text on show, not from the stored value, so typing 12 and pressing Up gives 13. A
// step past a limit is refused whole rather than cut to fit: 99.5 plus 1 with a maximum of 100
// writes nothing. A limit that is NaN counts as none.
bool BoundField::adjustNumericPropertyByValue(double step) {
    bool ok = false;
    double const current = text().toDouble(&ok);
    if (!ok)
        return false;
    double const next = current + step;
    bool valid = true;
    if (m_minimum && !std::isnan(*m_minimum) && next < *m_minimum)
        valid = false;
    else if (m_maximum && !std::isnan(*m_maximum) && next > *m_maximum)
        valid = false;
    if (valid) {
        m_binding.write(next);
        restoreValueFromBinding();
    }
    return valid;
}

void BoundField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Restoring must come before the focus is given up: it clears the modified mark, and
        // without that the focus-out handler would commit the text being abandoned.
        restoreValueFromBinding();
        m_refuseNextEndEditing = false;
        clearFocus();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        CocoaProperty* property = m_binding.property();
        bool const numeric = property && (property->type() == CocoaProperty::e_PropertyTypeDouble ||
                                          property->type() == CocoaProperty::e_PropertyTypeInt);
        bool ok = false;
        text().toDouble(&ok);
        if (numeric && ok) {
            if (!adjustNumericPropertyByValue(event->key() == Qt::Key_Up ? 1.0 : -1.0))
                QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void BoundField::focusOutEvent(QFocusEvent* event) {
    if (isModified())
        commit(true);
    // A pending refusal ends with the focus, so it cannot meet the first commit of the next visit.
    m_refuseNextEndEditing = false;
    QLineEdit::focusOutEvent(event);
}

// --- slider ------------------------------------------------------------------------------------------------

namespace {
// QSlider holds whole numbers only, so the range of the property is spread over this many
// positions.
int const sliderSteps = 1000;
}

BoundSlider::BoundSlider(QString const& key, CocoaProperty* property, double minimum, double maximum,
                         ValueTransformer const* transformer, QWidget* parent)
    : QSlider(Qt::Horizontal, parent), m_binding(property, transformer), m_minimum(minimum),
      m_maximum(maximum) {
    nameControl(this, key);
    PropertiesTheme::useThemeKey(this, PropertiesTheme::valueKey);
    setRange(0, sliderSteps);
    setSingleStep(sliderSteps / 100);
    setPageStep(sliderSteps / 10);
    property->onValueChanged(this, [this] { refresh(); });
    connect(this, &QSlider::valueChanged, this, [this](int) {
        if (!m_updating)
            m_binding.write(doubleValue());
    });
    refresh();
}

double BoundSlider::doubleValue() const {
    // The product is formed in floating point before the division, so no fraction is lost: with a
    // range of 0 to 2, position 250 gives 0.5.
    return m_minimum + (m_maximum - m_minimum) * value() / sliderSteps;
}

void BoundSlider::refresh() {
    QVariant const shown = m_binding.shownValue();
    // Moving the thumb emits valueChanged; without this flag the rounded position would be written
    // back, and a third on a range of 0 to 1 would turn into 0.333.
    m_updating = true;
    setEnabled(!CocoaProperty::isNoSelection(shown));
    // For multiple values the thumb stays where it was. An empty range is skipped because it would
    // divide by zero. A value outside the range puts the thumb at the nearer end and leaves the
    // property alone.
    if (!CocoaProperty::isMarker(shown) && m_maximum > m_minimum) {
        double const fraction = (shown.toDouble() - m_minimum) / (m_maximum - m_minimum);
        setValue(static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * sliderSteps)));
    }
    m_updating = false;
}

// --- check box ---------------------------------------------------------------------------------------------

BoundCheckBox::BoundCheckBox(QString const& key, QString const& title, CocoaProperty* property,
                             QWidget* parent)
    : QCheckBox(title, parent), m_binding(property, nullptr) {
    nameControl(this, key);
    PropertiesTheme::useThemeKey(this, PropertiesTheme::valueKey);
    property->onValueChanged(this, [this] { refresh(); });
    // The clicked signal comes from a click, not from setCheckState, so showing a value does not
    // write it. A click on a partly checked box moves it to checked, which writes true.
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_updating)
            m_binding.write(checked);
    });
    refresh();
}

void BoundCheckBox::refresh() {
    QVariant const shown = m_binding.shownValue();
    m_updating = true;
    setEnabled(!CocoaProperty::isNoSelection(shown));
    // The third state exists only while the values differ; otherwise clicks would cycle through
    // the partial state too. With no selection the box is unchecked and disabled.
    setTristate(CocoaProperty::isMultipleValues(shown));
    if (CocoaProperty::isMultipleValues(shown))
        setCheckState(Qt::PartiallyChecked);
    else
        setCheckState(!CocoaProperty::isMarker(shown) && shown.toBool() ? Qt::Checked : Qt::Unchecked);
    m_updating = false;
}

} // namespace VtEditor
