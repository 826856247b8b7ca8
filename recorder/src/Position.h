// An x, y pair: the base of the capture position, which may supply its values from elsewhere.
// Reference counted through Object; one thread at a time.
#pragma once

#include "vtbase/Object.h"

#include <cstdint>

class Position : public virtual VtBase::Object {
public:
    Position() = default;
    Position(double x, double y) : x(x), y(y) {}
    ~Position() override = default;

    virtual void getPosition(double* outX, double* outY);
    // Truncated toward zero.
    virtual void getPosition(int32_t* outX, int32_t* outY);

protected:
    double x = 0;
    double y = 0;
};
