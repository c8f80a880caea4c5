#pragma once

// What every fuzz target shares: the input as a data file on disk, and the
// checks that each reader leaves records a later command can rely on.

#include "survey/data.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

inline std::string FuzzFile(const char* extension)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/ohmplot-fuzz-" + std::to_string(::getpid()) + extension;
}

inline void WriteFuzzFile(const std::string& path, const uint8_t* bytes, size_t size)
{
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, out) != size) std::abort();
    std::fclose(out);
}

// Labels .. ZP grow together, AuxX and AuxY together.
inline void CheckRecord(const data& r, bool mayBeEmpty)
{
    const size_t n = r.Labels.size();
    for (size_t size : {r.X.size(), r.Y.size(), r.AB2.size(), r.MN2.size(), r.RO.size(), r.M1.size(), r.R.size(),
                        r.TH.size(), r.TD.size(), r.ZP.size()})
        if (size != n) std::abort();
    if (r.AuxX.size() != r.AuxY.size()) std::abort();
    if (n == 0 && !mayBeEmpty) std::abort();
}

inline size_t Readings(const std::vector<data>& records)
{
    size_t n = 0;
    for (const data& r : records) n += r.AB2.size();
    return n;
}
