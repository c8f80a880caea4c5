// The sample files shipped in Data/ open as the program opens them.

#include "TestFiles.h"

#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "survey/ArrayType.h"
#include "survey/LoadDatFile.h"
#include "survey/StationCollection.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A copy of the sample, in a folder of the same name: the readers want a
// file they could write back, which a read-only checkout would not give.
std::string DataFile(const TTempFolder& scratch, const std::string& folder, const std::string& extension)
{
    // Takes the first entry with the wanted extension; directory order is unspecified, so if a
    // folder held two such files either one could be chosen.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(OHMPLOT_SOURCE_DIR) + "/Data/" + folder)) {
        if (entry.path().extension() != extension) continue;
        const std::string copy = scratch.File(folder + "/" + entry.path().filename().string());
        // Bytes are copied unchanged, so the sample is read in the encoding it ships in.
        WriteBytes(copy, ReadBytes(entry.path().string()));
        return copy;
    }
    // An empty name means no sample matched; each caller asserts on it before loading.
    return {};
}

} // namespace

TEST(SampleData, TablesOpenWithTheirArrays)
{
    // Per sample: the folder, the array code the load must settle on, the number of records, the
    // fewest AB/2 readings any record may hold, and the station names listed on the form; two
    // samples expect a single empty name.
    const struct {
        const char* Folder;
        int Code;
        size_t Records;
        size_t MinReadings;
        std::vector<std::string> Stations;
    } cases[] = {
        {"4PVES", 1, 6, 15, {"101", "102", "103", "104", "105", "106"}},
        {"4PPRFL", 3, 2, 20, {"A", "B"}},
        {"RECTCL", 5, 1, 20, {""}},
        {"3PPRFL", 4, 1, 20, {""}},
    };
    for (const auto& c : cases) {
        // Each case gets its own interaction, form and scratch folder, so messages and state from
        // one sample cannot reach the next.
        TScriptedInteraction ui;
        TMemoryForm form;
        TTempFolder scratch;
        form.State.FileName = DataFile(scratch, c.Folder, ".dat");
        ASSERT_FALSE(form.State.FileName.empty()) << c.Folder;
        form.LoadDatAsOpened();
        EXPECT_TRUE(ui.Messages().empty()) << c.Folder;
        EXPECT_TRUE(form.State.DataLoaded) << c.Folder;
        EXPECT_EQ(form.State.ConfigCode, c.Code) << c.Folder;
        EXPECT_EQ(form.State.Records.size(), c.Records) << c.Folder;
        EXPECT_EQ(form.Stations.Items, c.Stations) << c.Folder;
        for (const data& r : form.State.Records) EXPECT_GE(r.AB2.size(), c.MinReadings) << c.Folder;
    }
}

TEST(SampleData, StationCollectionOpens)
{
    TScriptedInteraction ui;
    TMemoryForm form;
    TTempFolder scratch;
    // The collection sample goes through LoadVesFile directly; every record must bring at least 15
    // readings and some auxiliary pairs.
    form.State.FileName = DataFile(scratch, "4PVES", ".ves");
    ASSERT_FALSE(form.State.FileName.empty());
    LoadVesFile(form.State);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(form.State.DataLoaded);
    ASSERT_GE(form.State.Records.size(), 3u);
    for (const data& r : form.State.Records) {
        EXPECT_GE(r.AB2.size(), 15u);
        EXPECT_FALSE(r.AuxX.empty());
    }
}
