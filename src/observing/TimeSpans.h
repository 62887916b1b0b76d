#pragma once

#include "observing/TonightList.h"

#include <functional>
#include <vector>

// Stretches of time where something holds: found by looking at steps and
// narrowing each change down, for what moves (the Moon, the planets), and
// taken apart or summed up.

namespace observing {

// The stretches of the span in which the test holds, in order: the test is
// asked at the span's ends and every step between, and each change between
// two asks is narrowed down to a second. A stretch shorter than a step that
// begins and ends between two asks is not seen.
std::vector<TTimeSpan> SpansWhere(const std::function<bool(astro::Extended jdUT)>& holds, const TTimeSpan& span,
                                  astro::Extended step);

// The same from the test's answers at instants given in order (the first
// and the last are the span's ends), asking it again only to narrow each
// change down.
std::vector<TTimeSpan> SpansWhere(const std::function<bool(astro::Extended jdUT)>& holds,
                                  const std::vector<astro::Extended>& instants, const std::vector<bool>& answers);

// The span's ends and every step between, in order.
std::vector<astro::Extended> StepInstants(const TTimeSpan& span, astro::Extended step);

// The span less the stretches (in order, not overlapping): none, one or more parts.
std::vector<TTimeSpan> SpanWithout(const TTimeSpan& span, const std::vector<TTimeSpan>& taken);

// The parts of the spans that lie in the others (both in order).
std::vector<TTimeSpan> Intersection(const std::vector<TTimeSpan>& a, const std::vector<TTimeSpan>& b);

// Minutes, together.
double TotalMinutes(const std::vector<TTimeSpan>& spans);

}  // namespace observing
