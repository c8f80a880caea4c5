#pragma once

#include <cstdint>
#include <vector>

// A list of number pairs of a station block: the sounding curve or the
// auxiliary list. Count is the count as read, also one refused for being
// above 200.
struct xy {
    int32_t Count = 0;
    std::vector<float> X;  // first value of each pair, in file order
    std::vector<float> Y;  // second value of each pair
};
