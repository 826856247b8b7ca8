// Converts between a property's model value and what a control shows: forward (model to display) and
// reverse (display to model). Transformers keep no state; a binding finds one by its class name in the
// registry, where each registers itself on first lookup. Main thread.
#pragma once

#include <QString>
#include <QVariant>

namespace VtEditor {

class ValueTransformer {
public:
    virtual ~ValueTransformer() = default;

    virtual QVariant transformedValue(QVariant const& value) const = 0;
    // The platform's default where a transformer has no reverse of its own: the value unchanged.
    virtual QVariant reverseTransformedValue(QVariant const& value) const { return value; }
    virtual bool allowsReverseTransformation() const { return true; }

    // The transformer registered under the name; a transformer class of ours is found by its class
    // name on first use. Null for an unknown name.
    static ValueTransformer const* valueTransformerForName(QString const& name);
    // Takes ownership; replaces what the name held.
    static void setValueTransformer(ValueTransformer* transformer, QString const& name);

protected:
    // A number's value; anything else raises "Value (%@) does not respond to -doubleValue.".
    static double doubleValue(QVariant const& value);
};

} // namespace VtEditor
