#pragma once

#include "astro/AngleMath.h"

// Sine, cosine and arctangent in extended precision for the inner loop of
// the chart, which turns every object's position into a vector and back
// again. The standard library's extended-precision functions are several
// times slower than these; results agree with them to a few units in the
// last place of a long double (about 1e-19 rad).

namespace astro {

// sin x and cos x from one argument reduction. Arguments beyond a few
// thousand radians go to the standard library.
void FastSinCos(Extended x, Extended& sine, Extended& cosine);

// Full-circle arctangent of y/x in (−π, π], with the conventions of
// ArcTan2 for zeros and non-finite arguments.
Extended FastArcTan2(Extended y, Extended x);

}  // namespace astro
