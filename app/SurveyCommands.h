#pragma once

// The survey layer's operations on the open file, as the window calls them.
#include "survey/SurveyState.h"

#include <string>

int ClassifyArrayType(const std::string& arrayName);
void ConfigFromFolder(TSurveyState& state);
void SortStationRows(TSurveyState& state);
void LoadDatFile(TSurveyState& state);
void LoadVesFile(TSurveyState& state);
void SaveResults(TSurveyState& state);
