// Temporary until the survey layer lands.
#include "SurveyCommands.h"
int ClassifyArrayType(const std::string&) { return 0; }
void ConfigFromFolder(TSurveyState&) {}
void SortStationRows(TSurveyState&) {}
void LoadDatFile(TSurveyState&) {}
void LoadVesFile(TSurveyState&) {}
void SaveResults(TSurveyState&) {}
