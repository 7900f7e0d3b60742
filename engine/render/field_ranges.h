// Range checks for the render components' number fields: a scene value outside its range is
// refused at load with the field's name, so the loader can say where it is.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

struct FloatRange {
    const char* name;
    float value, lo, hi;
};

// False (and the field and reason filled in) for the first value outside its range or NaN.
bool check_ranges(std::initializer_list<FloatRange> ranges, std::string& field, std::string& error);

}  // namespace engine
