// The station-collection reader on any bytes, then the writer and the reader
// again: a saved collection must give back every station, reading and pair.

#include "FuzzSupport.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "survey/SaveResults.h"
#include "survey/StationCollection.h"
#include "survey/TStationTexts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const std::string path = FuzzFile(".ves");
    WriteFuzzFile(path, bytes, size);
    TScriptedInteraction ui;
    TMemoryForm form;
    form.State.FileName = path;
    try {
        LoadVesFile(form.State);
    } catch (const EConvertError&) {
        if (!form.State.Records.empty()) std::abort();
        return 0;
    }
    for (const data& r : form.State.Records) {
        CheckRecord(r, false);
        if (r.AB2.size() > 200 || r.AuxX.size() > 200) std::abort();
    }
    if (form.State.DataLoaded != !form.State.Records.empty()) std::abort();
    if (!form.State.DataLoaded) return 0;

    SaveResults(form.State);
    TMemoryForm again;
    again.State.FileName = path;
    LoadVesFile(again.State);
    const auto& before = form.State.Records;
    const auto& after = again.State.Records;
    if (after.size() != before.size()) std::abort();
    if (again.State.StationTexts.size() != after.size()) std::abort();
    for (size_t i = 0; i < before.size(); ++i) {
        // A station's texts come back as the file's bytes. The names as shown
        // may not: how they are decoded depends on the whole file, and the
        // saved file lacks the stations that were left out.
        if (again.State.StationTexts[i] != form.State.StationTexts[i]) std::abort();
        if (after[i].AB2.size() != before[i].AB2.size() || after[i].AuxX.size() != before[i].AuxX.size()) std::abort();
    }
    return 0;
}
