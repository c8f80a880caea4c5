// The sounding-table reader on any bytes, then the writer and the reader
// again: a saved table must give back every reading.

#include "FuzzSupport.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "survey/SaveResults.h"
#include "survey/SoundingTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const std::string path = FuzzFile(".dat");
    WriteFuzzFile(path, bytes, size);
    TScriptedInteraction ui;
    TMemoryForm form;
    form.State.FileName = path;
    form.State.IsSounding = true;
    bool converted = true;
    try {
        LoadSoundingFile(form.State);
    } catch (const EConvertError&) {
        converted = false;
    }
    for (const data& r : form.State.Records) CheckRecord(r, false);
    if (form.State.DataLoaded != !form.State.Records.empty()) std::abort();
    if (!converted || form.State.Records.empty()) return 0;

    SaveResults(form.State);
    TMemoryForm again;
    again.State.FileName = path;
    LoadSoundingFile(again.State);
    if (Readings(again.State.Records) != Readings(form.State.Records)) std::abort();
    return 0;
}
