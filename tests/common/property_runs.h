#pragma once

#include <algorithm>
#include <cstdlib>

namespace ampliq::test {

// How many random cases a property test tries: its full count, scaled by
// AMPLIQ_PROPERTY_SCALE (a fraction; the sanitizer preset sets 0.1, where
// each case costs ten times as much), and at least one.
inline int PropertyRuns(int full) {
    const char* scale = std::getenv("AMPLIQ_PROPERTY_SCALE");
    if (scale == nullptr || *scale == '\0') return full;
    char* end = nullptr;
    const double factor = std::strtod(scale, &end);
    if (*end != '\0' || !(factor > 0) || factor > 1) return full;
    return std::max(1, static_cast<int>(full * factor));
}

}  // namespace ampliq::test
