#pragma once

#include <string>
#include <string_view>
#include <vector>

// The most fields a line gives; fields after the hundredth are dropped (a
// line that long is never a data row or a point row anyway).
inline constexpr size_t MaxSplitFields = 100;

// Empties fields, then appends the trimmed fields of line. Blanks, commas,
// tabs and full-width commas separate fields; a run of them counts as one.
void SplitFields(std::string_view line, std::vector<std::string>& fields);

// The same fields as views of line, for the readers' row loops: no field is
// copied, and the views live as long as the text of line.
void SplitFieldViews(std::string_view line, std::vector<std::string_view>& fields);
