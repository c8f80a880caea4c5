// The wedge kernel written out step by step, as an oracle for the tests.
#ifndef TESTS_TERRAIN_LITERALKERNEL_H
#define TESTS_TERRAIN_LITERALKERNEL_H

#include "terrain/Kernel.h"

namespace literal {

float WEDGEG(float A, float B, float H);
float WEDGEG(float A, float B, float H, int& terms);
float LEGQ(float NU, float Z);
float GAMMAP(float X);
float HYPGEO(float A, float B, float C, float X);
float HYPGEO(float A, float B, float C, float X, int& terms);

}  // namespace literal

#endif
