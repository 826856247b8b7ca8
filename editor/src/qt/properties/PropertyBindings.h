// The controls of the panels, each bound to one property's value through an optional value
// transformer: the control shows the property's merged value (empty and disabled without a selection,
// "Multiple Values" over differing values) and writes edits back through the property. A bound field
// follows the panels' editing rules: stray characters and out-of-range numbers are cleaned up or
// clamped, a value the model refuses or corrects is shown and the field keeps editing once (with a
// beep), the up and down arrows step by one within the limits, and Escape gives up the edit and the
// focus (so the window's Undo and Redo apply again). Each control's object name and
// accessible name is its key ("positionXProperty"). Main thread.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSlider>
#include <optional>

namespace VtEditor {

class CocoaProperty;
class ValueTransformer;

// The control's view of a bound property: forward and reverse through the transformer.
class PropertyBinding {
public:
    PropertyBinding(CocoaProperty* property, ValueTransformer const* transformer)
        : m_property(property), m_transformer(transformer) {}

    CocoaProperty* property() const { return m_property; }
    ValueTransformer const* transformer() const { return m_transformer; }
    // The property's value as the control shows it (markers pass unchanged).
    QVariant shownValue() const;
    // A shown value turned back into a model value.
    QVariant modelValue(QVariant const& shown) const;
    void write(QVariant const& shown) const;

private:
    QPointer<CocoaProperty> m_property;
    ValueTransformer const* m_transformer;
};

class BoundField : public QLineEdit {
public:
    BoundField(QString const& key, CocoaProperty* property, ValueTransformer const* transformer = nullptr,
               QWidget* parent = nullptr);

    // The number formatter's limits and fraction digits.
    void setLimits(std::optional<double> minimum, std::optional<double> maximum);
    void setDecimals(int decimals) { m_decimals = decimals; }
    std::optional<double> minimum() const { return m_minimum; }
    std::optional<double> maximum() const { return m_maximum; }
    PropertyBinding const& binding() const { return m_binding; }

    // Shows the model's value again.
    void restoreValueFromBinding();
    QString formatNumber(double value) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Reads the typed text; false when it must stay in the field. `leaving` refuses once.
    bool commit(bool leaving);
    bool adjustNumericPropertyByValue(double step);
    // The number in the text after spaces, line ends and "+", clamped; none when there is none.
    std::optional<double> scanNumber(QString const& text) const;

    PropertyBinding m_binding;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    int m_decimals = 2;
    bool m_refuseNextEndEditing = false;
};

// A horizontal slider over [minimum, maximum] in display units, written on every step; one press
// and drag is one undo step.
class BoundSlider : public QSlider {
public:
    BoundSlider(QString const& key, CocoaProperty* property, double minimum, double maximum,
                ValueTransformer const* transformer = nullptr, QWidget* parent = nullptr);

    double minValue() const { return m_minimum; }
    double doubleValue() const;
    void refresh();

private:
    PropertyBinding m_binding;
    double m_minimum;
    double m_maximum;
    bool m_updating = false;
};

class BoundCheckBox : public QCheckBox {
public:
    BoundCheckBox(QString const& key, QString const& title, CocoaProperty* property,
                  QWidget* parent = nullptr);
    void refresh();

private:
    PropertyBinding m_binding;
    bool m_updating = false;
};

} // namespace VtEditor
