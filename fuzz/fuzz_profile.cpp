// The .dat dispatcher on any bytes as a profile table, then the writer and
// the dispatcher again: a saved profile must give back every reading.

#include "FuzzSupport.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "survey/LoadDatFile.h"
#include "survey/SaveResults.h"

namespace {

// Loads the path as a profile. Only a conversion error counts as failure; any other exception
// reaches the fuzzer as a crash.
bool Open(TMemoryForm& form, const std::string& path)
{
    form.State.FileName = path;
    form.State.IsSounding = false;
    form.State.DataLoaded = false;
    form.Stations.Clear();
    try {
        LoadDatFile(form.State);
    } catch (const EConvertError&) {
        return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const std::string path = FuzzFile(".dat");
    WriteFuzzFile(path, bytes, size);
    TScriptedInteraction ui;
    TMemoryForm form;
    const bool converted = Open(form, path);
    // Records are checked even after a failed conversion, and only the first must be non-empty.
    for (size_t i = 0; i < form.State.Records.size(); ++i) CheckRecord(form.State.Records[i], i > 0);
    if (!converted || !form.State.DataLoaded || form.State.IsSounding) return 0;
    // Configuration code 3 keeps two records; every other code keeps one.
    if (form.State.Records.size() != (form.State.ConfigCode == 3 ? 2u : 1u)) std::abort();

    SaveResults(form.State);
    TMemoryForm again;
    // The saved file must load without a conversion error and keep the configuration and each
    // record's reading count.
    if (!Open(again, path)) std::abort();
    if (again.State.ConfigCode != form.State.ConfigCode) std::abort();
    if (again.State.Records.size() != form.State.Records.size()) std::abort();
    for (size_t i = 0; i < form.State.Records.size(); ++i)
        if (again.State.Records[i].AB2.size() != form.State.Records[i].AB2.size()) std::abort();
    return 0;
}
