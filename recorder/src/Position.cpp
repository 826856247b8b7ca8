#include "recorder/Position.h"

void Position::getPosition(double* outX, double* outY) {
    *outX = x;
    *outY = y;
}

void Position::getPosition(int32_t* outX, int32_t* outY) {
    *outX = static_cast<int32_t>(x);
    *outY = static_cast<int32_t>(y);
}
