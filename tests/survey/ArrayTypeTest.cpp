/*
 * Checks three survey helpers on in-memory forms: ClassifyArrayType's table from array name to
 * code, ConfigFromFolder's choice of array from the folder part of the file name, and
 * SortStationRows' reordering of one sounding. Each ConfigFromFolder and sort case builds its own
 * TMemoryForm, so no state carries from one case to the next. Sounding records come from
 * SoundingRecord, whose members encode each reading's original position, so a sort that moved one
 * member without the others would show in the expected vectors.
 */
#include "survey/ArrayType.h"
#include "survey/SortStationRows.h"
#include "support/MemoryForm.h"

#include <gtest/gtest.h>

TEST(ClassifyArrayType, FirstRuleInCodeOrderWins)
{
    const struct {
        const char* Name;
        int Code;
    } cases[] = {
        {"四极垂向电测深", 1}, {"五极纵轴测深", 2},   {"三极垂向电测深", 2}, {"三极垂向", 2},
        {"联合剖面法", 3},     {"四极动源", 3},       {"三极动源", 4},       {"中间梯度法", 5},
        {"矩形", 5},           {"偶极-偶极法", 6},    {"地井电法", 7},       {"五极纵轴", 8},
        {"二极法", 9},         {"对称四极剖面法", 0}, {"未知装置类型", 0},   {"", 0},
    };
    // Each name is streamed into the failure message so that a wrong row can be found; unknown
    // names and the empty name must both give 0.
    for (const auto& c : cases) EXPECT_EQ(ClassifyArrayType(c.Name), c.Code) << c.Name;
}

TEST(ConfigFromFolder, SearchesTheFolderPartOnlyCaseSensitively)
{
    const struct {
        const char* FileName;
        int Code;
        const char* Name;
    } cases[] = {
        {"/home/u/Data/4PVES/line1.dat", 1, "四极垂向电测深"},
        {"/home/u/3PVES/4PPRFL/a.dat", 2, "三极垂向"},  // both names: code order decides
        {"/home/u/Data/4pves/a.dat", 0, "未知装置类型"},
        {"/home/u/Data/4PVES.dat", 0, "未知装置类型"},  // only the file's own name holds it
        {"/home/u/X4PVES2/a.dat", 1, "四极垂向电测深"},
        {"/d/RECTCL/a.dat", 5, "中间梯度法"},
        {"/d/2PPRFL/a.dat", 9, "二极法"},
        {"a.dat", 0, "未知装置类型"},
    };
    for (const auto& c : cases) {
        // The form is seeded with a selected "old" item and ConfigName "kept". The checks require
        // ConfigFromFolder to replace the list with exactly the detected name, leave nothing
        // selected and never touch ConfigName. The folder name only has to contain the tag:
        // "/home/u/X4PVES2/a.dat" gives 1.
        TMemoryForm form;
        form.Configs.Add("old");
        form.Configs.SetItemIndex(0);
        form.State.ConfigName = "kept";
        form.State.FileName = c.FileName;
        ConfigFromFolder(form.State);
        EXPECT_EQ(form.State.ConfigCode, c.Code) << c.FileName;
        ASSERT_EQ(form.Configs.Items.size(), 1u);
        EXPECT_EQ(form.Configs.Items[0], c.Name);
        EXPECT_EQ(form.Configs.ItemIndex(), -1);  // the caller selects
        EXPECT_EQ(form.State.ConfigName, "kept");
    }
}

namespace {

// Builds one station's record with a reading per AB2 value, in the given order. Labels, X and Y
// are the same for every reading, so only the members that carry a value can show a move.
data SoundingRecord(std::initializer_list<float> ab2)
{
    data record;
    int i = 0;
    for (const float a : ab2) {
        record.Labels.push_back("7");
        record.X.push_back(7);
        record.Y.push_back(0);
        record.AB2.push_back(a);
        // Every other member carries its reading's position, so moves show.
        record.MN2.push_back(100.0f + static_cast<float>(i));
        record.RO.push_back(200.0f + static_cast<float>(i));
        record.M1.push_back(300.0f + static_cast<float>(i));
        record.R.push_back(400.0f + static_cast<float>(i));
        record.TH.push_back(500.0f + static_cast<float>(i));
        record.TD.push_back(600.0f + static_cast<float>(i));
        record.ZP.push_back(700.0f + static_cast<float>(i));
        ++i;
    }
    // Two auxiliary entries whatever the number of readings; the sort test expects them to stay
    // where they are.
    record.AuxX = {3, 1};
    record.AuxY = {4, 2};
    return record;
}

} // namespace

TEST(SortStationRows, SortsTheSelectedSoundingKeepingEachReadingTogether)
{
    TMemoryForm form;
    form.State.IsSounding = true;
    // Two records, with station 1 selected: the three-reading record is sorted only if the
    // selection picks the record to sort.
    form.State.Records = {SoundingRecord({9}), SoundingRecord({10, 1, 5})};
    form.Stations.Items = {"a", "b"};
    form.Stations.SetItemIndex(1);
    SortStationRows(form.State);
    const data& r = form.State.Records[1];
    // AB2 10, 1, 5 at positions 0, 1, 2 sorts to 1, 5, 10, which are positions 1, 2, 0, so every
    // other member must read its base plus 1, 2, 0.
    EXPECT_EQ(r.AB2, (std::vector<float>{1, 5, 10}));
    EXPECT_EQ(r.MN2, (std::vector<float>{101, 102, 100}));
    EXPECT_EQ(r.RO, (std::vector<float>{201, 202, 200}));
    EXPECT_EQ(r.M1, (std::vector<float>{301, 302, 300}));
    EXPECT_EQ(r.R, (std::vector<float>{401, 402, 400}));
    EXPECT_EQ(r.TH, (std::vector<float>{501, 502, 500}));
    EXPECT_EQ(r.TD, (std::vector<float>{601, 602, 600}));
    EXPECT_EQ(r.ZP, (std::vector<float>{701, 702, 700}));
    EXPECT_EQ(r.AuxX, (std::vector<float>{3, 1}));
}

TEST(SortStationRows, IsNotStableForEqualSpacings)
{
    TMemoryForm form;
    form.State.IsSounding = true;
    form.State.Records = {SoundingRecord({2, 2, 1})};
    form.Stations.Items = {"7"};
    form.Stations.SetItemIndex(0);
    SortStationRows(form.State);
    // 1, then the second reading, then the first.
    EXPECT_EQ(form.State.Records[0].AB2, (std::vector<float>{1, 2, 2}));
    EXPECT_EQ(form.State.Records[0].RO, (std::vector<float>{202, 201, 200}));
}

TEST(SortStationRows, LeavesProfilesSortedRecordsAndMissingSelectionsAlone)
{
    const data unsorted = SoundingRecord({10, 1, 5});
    const data sorted = SoundingRecord({1, 5, 10});
    const struct {
        bool IsSounding;
        data Record;
        int Index;
    } cases[] = {{false, unsorted, 0}, {true, sorted, 0}, {true, unsorted, -1}, {true, unsorted, 1}};
    for (const auto& c : cases) {
        TMemoryForm form;
        form.State.IsSounding = c.IsSounding;
        form.State.Records = {c.Record};
        form.Stations.Items = {"7", "8"};
        form.Stations.Index = c.Index;
        SortStationRows(form.State);
        EXPECT_EQ(form.State.Records[0].AB2, c.Record.AB2);
        EXPECT_EQ(form.State.Records[0].RO, c.Record.RO);
    }
}
