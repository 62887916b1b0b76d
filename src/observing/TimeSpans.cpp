#include "observing/TimeSpans.h"

#include <algorithm>
#include <cmath>

namespace observing {

using astro::Extended;

namespace {

constexpr Extended Second = 1.0L / 86400;

// The instant of the change between a (where the test gave atA) and b.
Extended changeBetween(const std::function<bool(Extended)>& holds, Extended a, Extended b, bool atA) {
    while (b - a > Second / 4) {
        const Extended middle = (a + b) / 2;
        if (holds(middle) == atA) a = middle;
        else b = middle;
    }
    return (a + b) / 2;
}

}  // namespace

std::vector<Extended> StepInstants(const TTimeSpan& span, Extended step) {
    std::vector<Extended> instants{span.from};
    const int steps = std::max(1, static_cast<int>(std::ceil((span.to - span.from) / step)));
    for (int i = 1; i < steps; ++i) instants.push_back(span.from + i * step);
    instants.push_back(span.to);
    return instants;
}

std::vector<TTimeSpan> SpansWhere(const std::function<bool(Extended)>& holds, const std::vector<Extended>& instants,
                                  const std::vector<bool>& answers) {
    std::vector<TTimeSpan> spans;
    if (instants.size() < 2 || instants.back() <= instants.front()) return spans;
    Extended start = instants.front();
    for (std::size_t i = 1; i < instants.size(); ++i) {
        if (answers[i] == answers[i - 1]) continue;
        const Extended change = changeBetween(holds, instants[i - 1], instants[i], answers[i - 1]);
        if (answers[i]) start = change;
        else spans.push_back({start, change});
    }
    if (answers.back()) spans.push_back({start, instants.back()});
    return spans;
}

std::vector<TTimeSpan> SpansWhere(const std::function<bool(Extended)>& holds, const TTimeSpan& span, Extended step) {
    if (span.to <= span.from) return {};
    const std::vector<Extended> instants = StepInstants(span, step);
    std::vector<bool> answers;
    answers.reserve(instants.size());
    for (Extended jd : instants) answers.push_back(holds(jd));
    return SpansWhere(holds, instants, answers);
}

std::vector<TTimeSpan> SpanWithout(const TTimeSpan& span, const std::vector<TTimeSpan>& taken) {
    std::vector<TTimeSpan> parts;
    Extended from = span.from;
    for (const TTimeSpan& gap : taken) {
        if (gap.to <= from || gap.from >= span.to) continue;
        if (gap.from > from) parts.push_back({from, gap.from});
        from = std::max(from, gap.to);
    }
    if (from < span.to) parts.push_back({from, span.to});
    return parts;
}

std::vector<TTimeSpan> Intersection(const std::vector<TTimeSpan>& a, const std::vector<TTimeSpan>& b) {
    std::vector<TTimeSpan> parts;
    for (const TTimeSpan& x : a)
        for (const TTimeSpan& y : b) {
            const TTimeSpan both{std::max(x.from, y.from), std::min(x.to, y.to)};
            if (both.from < both.to) parts.push_back(both);
        }
    std::sort(parts.begin(), parts.end(), [](const TTimeSpan& p, const TTimeSpan& q) { return p.from < q.from; });
    return parts;
}

double TotalMinutes(const std::vector<TTimeSpan>& spans) {
    Extended days = 0;
    for (const TTimeSpan& span : spans) days += span.to - span.from;
    return static_cast<double>(days * 1440);
}

}  // namespace observing
