// The range check's message.
#include "engine/render/field_ranges.h"

#include <cstdio>

namespace engine {

namespace {
// Checks values in the order listed and stops at the first bad one, so later ones go unreported;
// both ends of a range are allowed.
std::string number(float v) {
    char buf[32];
    // %g drops trailing zeros: 2.0f reads "2".
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
}  // namespace

bool check_ranges(std::initializer_list<FloatRange> ranges, std::string& field, std::string& error) {
    for (const FloatRange& r : ranges) {
        if (r.value >= r.lo && r.value <= r.hi) continue;  // NaN fails both
        field = r.name;
        error = "runs from " + number(r.lo) + " to " + number(r.hi) + ", not " + number(r.value);
        return false;
    }
    return true;
}

}  // namespace engine
