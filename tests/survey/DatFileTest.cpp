/*
 * Runs LoadDatFile and SaveResults end to end on GBK files written into a temporary folder.
 * Prepare rebuilds the state the open command leaves: one placeholder array selected with code 5,
 * stations cleared and nothing loaded. Load adds the reader call, while form.LoadDatAsOpened runs
 * the whole open path, including the folder's array. A stopped pump clock makes the
 * ProcessMessages counts depend only on the reader's rules. The cases cover header rejection, open
 * failures, choice of array, value bounds, curves of combined profiles, warnings, save formats,
 * round trips and malformed input.
 */
#include "TestFiles.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "support/MemoryForm.h"
#include "support/StoppedClock.h"
#include "survey/LoadDatFile.h"
#include "survey/ProfileTable.h"
#include "survey/SaveResults.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using TKind = TScriptedInteraction::TKind;

// The exact texts the reader is expected to show; ExpectOnlyBox compares them whole.
const char* const HeaderWarning = "文件操作失败！\n打开的文件不是有效的电法数据文件。";
const char* const ProfileWarning = "文件操作失败！\n打开的文件不是有效的电法剖面数据文件\n或者是目前不支持该功能的数据处理。";
const char* const NoDataWarning = "打开的剖面数据文件没有数据。";
const char* const StartText = "欢迎使用，请打开数据文件";

// A profile row with the given N, AB/2, RO, X1 and X2.
std::string Row(const std::string& n, const std::string& ab2 = "100", const std::string& ro = "50",
                const std::string& x1 = "1", const std::string& x2 = "1")
{
    // Twelve fields in the column order the saved title gives: N, AB/2, MN/2 fixed at 10, RO, then
    // M1 R TH TD ZP as 2 1 300 30 6, then X1, X2 and X3 fixed at 0. Row("7") gives "7 100 10 50 2
    // 1 300 30 6 1 1 0".
    return n + " " + ab2 + " 10 " + ro + " 2 1 300 30 6 " + x1 + " " + x2 + " 0\n";
}

// The state the .dat open command leaves before it calls the dispatcher.
class DatFileTest : public ::testing::Test {
protected:
    // The file goes under a named folder, by default RECTCL, which ConfigFromFolder maps to 5. The
    // placeholder item "folder" with code 5 lets a test see whether the reader replaced the array
    // or kept it.
    void Prepare(const std::string& text, bool isSounding = false, const std::string& name = "RECTCL/p.dat")
    {
        form.State.FileName = folder.File(name);
        WriteGbk(form.State.FileName, text);
        form.Configs.Clear();
        form.Configs.Add("folder");
        form.Configs.SetItemIndex(0);
        form.State.ConfigName = "folder";
        form.State.ConfigCode = 5;
        form.Stations.Clear();
        form.State.DataLoaded = false;
        form.State.IsSounding = isSounding;
    }
    void Load(const std::string& text, bool isSounding = false, const std::string& name = "RECTCL/p.dat")
    {
        Prepare(text, isSounding, name);
        LoadDatFile(form.State);
    }
    std::vector<data>& Records() { return form.State.Records; }
    // Requires exactly one message: a box with the warning caption and MB_OK | MB_ICONWARNING. The
    // owner tells whether the box was shown over the main window or with no owner.
    void ExpectOnlyBox(TMsgOwner owner, const std::string& text)
    {
        ASSERT_EQ(ui.Messages().size(), 1u);
        const auto shown = ui.Messages()[0];
        EXPECT_EQ(shown.Kind, TKind::Box);
        EXPECT_EQ(shown.Owner, owner);
        EXPECT_EQ(shown.Text, text);
        EXPECT_EQ(shown.Caption, "警告");
        EXPECT_EQ(shown.Flags, MB_OK | MB_ICONWARNING);
    }

    // The window's messages run only where the reader's rules call for them
    // at once, so the tests can count them on a machine of any speed.
    const TStoppedClock clock;
    TTempFolder folder;
    TMemoryForm form;
    // Records what the code shows and how often it runs the window's messages.
    TScriptedInteraction ui;
};

} // namespace

TEST_F(DatFileTest, HeaderAndTypeLineChecksKeepThePreviousFile)
{
    // Only a file whose header is never recognised gives an unowned box; once the header is found
    // but no usable type line follows, the box belongs to the main window. A header preceded by
    // 300 other bytes is not taken as the header.
    const struct {
        std::string Text;
        TMsgOwner Owner;
    } cases[] = {
        {"", TMsgOwner::None},
        {"\n\n\n", TMsgOwner::None},
        {"电法数据\n测深\n", TMsgOwner::None},
        {"Z6电法数据\n", TMsgOwner::MainWindow},
        {"Z6电法数据", TMsgOwner::MainWindow},
        {"\nZ6电法数据\n\n\n", TMsgOwner::MainWindow},
        {"Z6电法数据\n\n剖面", TMsgOwner::MainWindow},  // found after empty lines, but the file ends there
        {std::string(300, 'x') + "Z6电法数据\n剖面\n", TMsgOwner::None},
    };
    for (const auto& c : cases) {
        // One record stands for the previous file. A rejected header must leave it in place, along
        // with the ticked AppRes box, the old status text and code 5.
        Records() = {data{}};
        Prepare(c.Text);
        form.AppRes.IsChecked = true;
        form.StatusBar.SetPanelText(1, "处理数据文件:old.dat");
        ui.Clear();
        LoadDatFile(form.State);
        ExpectOnlyBox(c.Owner, HeaderWarning);
        EXPECT_EQ(Records().size(), 1u);  // the previous file's records remain
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_TRUE(form.AppRes.IsChecked);
        EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:old.dat");
        EXPECT_EQ(form.State.ConfigCode, 5);
    }
}

// The message names the path and, on a line of its own, the system's reason.
TEST_F(DatFileTest, AFileThatCannotBeOpenedIsAPlainMessageWithTheReason)
{
    const std::string locked = folder.File("locked.dat");
    WriteGbk(locked, std::string(ProfileHead) + Row("1"));
    ::chmod(locked.c_str(), 0);
    const std::string fifo = folder.File("fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string File;
        std::string Reason;
    } cases[] = {
        {folder.File("missing.dat"), std::strerror(ENOENT)},
        {folder.Path(), std::strerror(EISDIR)},
        {fifo, "不是普通文件"},
        // Root reads whatever the rights say.
        {locked, ::geteuid() == 0 ? "" : std::strerror(EACCES)},
    };
    for (const auto& c : cases) {
        // Under root the locked file opens, so that case has no reason to check and is skipped.
        if (c.Reason.empty()) continue;
        SCOPED_TRACE(c.File);
        ui.Clear();
        form.State.FileName = c.File;
        LoadDatFile(form.State);
        // Shown is used here rather than Messages(), and the kind must be a plain message, not a
        // warning box.
        ASSERT_EQ(ui.Shown.size(), 1u);
        EXPECT_EQ(ui.Shown[0].Kind, TKind::Message);
        // The fixed prefix, then the path, then the reason, each on a line of its own. A FIFO gets
        // a fixed text of the program's own instead of a system reason.
        EXPECT_EQ(ui.Shown[0].Text, "无法打开数据文件:\n" + c.File + "\n" + c.Reason);
        EXPECT_FALSE(form.State.DataLoaded);
    }
}

// In the plain case the array name gets code 4, although ClassifyArrayType gives that name 0, so
// ConfigCode here is not what classifying the name would return.
TEST_F(DatFileTest, TypeLineChoosesTheArray)
{
    const struct {
        const char* TypeLine;
        const char* Name;
        int Code;
    } cases[] = {
        {"联合剖面 中梯", "联合剖面法", 3},
        {"联剖剖面", "联合剖面法", 3},
        {"中间梯度剖面", "中间梯度法", 5},
        {"中梯剖面", "中间梯度法", 5},
        {"剖面", "对称四极剖面法", 4},
    };
    for (const auto& c : cases) {
        // The header, the type line, a one-word title line and one row. Each case must leave only
        // the chosen name in the list, selected, and profile mode on.
        Load(std::string("Z6电法数据\n") + c.TypeLine + "\nN\n" + Row("1"));
        EXPECT_EQ(form.State.ConfigCode, c.Code) << c.TypeLine;
        EXPECT_EQ(form.State.ConfigName, c.Name) << c.TypeLine;
        EXPECT_EQ(form.Configs.Items, std::vector<std::string>{c.Name});
        EXPECT_EQ(form.Configs.ItemIndex(), 0);
        EXPECT_FALSE(form.State.IsSounding);
    }
}

// Dipole-dipole and borehole profiles keep their folder's array where the
// type line names none of the profile arrays; a type line that names one
// decides, whatever the folder. A save writes the array's name, which brings
// it back.
TEST_F(DatFileTest, TheFolderArrayStandsWhereTheTypeLineNamesNone)
{
    // A DIPOLE or IPBUR folder keeps 6 or 7 unless the type line names another profile array. A
    // 3PPRFL or RECTCL folder does not take the dipole or borehole array from the type line and
    // falls to 4. A path that merely contains DIPOLE gives way to a type line naming the symmetric
    // array.
    const struct {
        const char* File;
        const char* TypeLine;
        const char* Name;
        int Code;
    } cases[] = {
        {"DIPOLE/p.dat", "偶极-偶极剖面", "偶极-偶极法", 6},
        {"IPBUR/p.dat", "地井电法剖面", "地井电法", 7},
        {"DIPOLE/p.dat", "联合剖面", "联合剖面法", 3},
        {"IPBUR/p.dat", "中梯剖面", "中间梯度法", 5},
        {"3PPRFL/p.dat", "偶极-偶极剖面", "对称四极剖面法", 4},
        {"RECTCL/p.dat", "地井电法剖面", "对称四极剖面法", 4},
        {"王DIPOLE对比/对称四极/p.dat", "文件用途:对称四极剖面法电法剖面数据，用于绘制剖面图及综合剖面图.",
         "对称四极剖面法", 4},
        {"IPBUR/p.dat", "对称四极剖面 300线", "对称四极剖面法", 4},
        {"DIPOLE/p.dat", "剖面 300线", "偶极-偶极法", 6},
        {"DIPOLE/p.dat", "对称偶极剖面", "偶极-偶极法", 6},
        {"IPBUR/p.dat", "四极剖面", "地井电法", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.File) + " " + c.TypeLine);
        form.State.FileName = folder.File(c.File);
        WriteGbk(form.State.FileName, std::string("Z6电法数据\n") + c.TypeLine + "\nN\n" + Row("1", "100", "10", "1", "1"));
        // The second pass reads the file the first pass saved, so the saved header must bring back
        // the same array from a type line the program wrote itself.
        for (int pass = 0; pass < 2; ++pass) {
            form.State.DataLoaded = false;
            form.LoadDatAsOpened();
            ASSERT_TRUE(form.State.DataLoaded);
            EXPECT_EQ(form.State.ConfigCode, c.Code);
            EXPECT_EQ(form.State.ConfigName, c.Name);
            EXPECT_EQ(form.Configs.Items, std::vector<std::string>{c.Name});
            EXPECT_FALSE(form.State.IsSounding);
            ASSERT_TRUE(SaveResults(form.State));
            const std::string saved = ReadGbk(form.State.FileName);
            // Only the part before the column title is compared: two CRLF-ended lines naming the
            // array.
            EXPECT_EQ(saved.substr(0, saved.find("N  AB/2")), std::string("Z6电法数据处理软件文件.\r\n文件用途:") + c.Name +
                                                                  "电法剖面数据，用于绘制剖面图及综合剖面图.\r\n");
        }
    }
}

TEST_F(DatFileTest, LoadsAProfileUntickingTheBoxesInOrder)
{
    std::vector<std::string> clicks;
    const char* names[] = {"AppRes", "Etaes", "HalfLife", "DecayRate", "OffSet", "Eta"};
    for (int k = 0; k < 6; ++k) {
        form.Box(k).IsChecked = true;
        // names[k] labels panel k's box. Each handler appends its label, so the recorded list is
        // the order in which the reader clicks the boxes.
        form.Box(k).OnClick = [&clicks, name = names[k]] { clicks.push_back(name); };
    }
    Load(std::string(ProfileHead) + Row("10") + Row("12", "100", "60") + "14 100 10 70 2 1 300 30 6 1 1 0");
    // This differs from panel order: Eta, at panel 5, is clicked second.
    EXPECT_EQ(clicks, (std::vector<std::string>{"AppRes", "Eta", "Etaes", "HalfLife", "DecayRate", "OffSet"}));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].Labels, (std::vector<std::string>{"10", "12", "14"}));  // last line without a line end
    // RO is stored with 0.0001 added: 50 becomes 50.0001.
    EXPECT_EQ(Records()[0].RO, (std::vector<float>{50.0001f, 60.0001f, 70.0001f}));
    // In a profile X takes the row's N.
    EXPECT_EQ(Records()[0].X, (std::vector<float>{10, 12, 14}));
    EXPECT_TRUE(form.State.DataLoaded);
    // A profile has one blank station item, selected, and the station list is disabled.
    EXPECT_EQ(form.Stations.Items, std::vector<std::string>{""});
    EXPECT_EQ(form.Stations.ItemIndex(), 0);
    EXPECT_FALSE(form.Stations.Enabled());
    EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:p.dat");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DatFileTest, ProfileBoundsAsStated)
{
    const struct {
        std::string Line;
        const char* Label;  // nullptr: dropped
    } cases[] = {
        {Row("100000"), "100000"},   {Row("100001"), nullptr},  {Row("2.999"), "3"},
        {Row("-3"), "-3"},           {Row("-2.996"), "-3"},     {Row("12.996"), "13"},
        {Row("12.004"), "12"},       {Row("11.996"), "12"},     {Row("12.5"), nullptr},
        {Row("1", "0.0099"), nullptr}, {Row("1", "0.01"), "1"},
        {Row("1", "10000"), "1"},    {Row("1", "10000.0004"), nullptr}, {Row("1", "100", "0"), nullptr},
        {Row("1", "100", "0.0008"), nullptr}, {Row("1", "100", "0.0009"), "1"},
        {Row("1", "100", "50", "0"), nullptr}, {Row("1", "100", "50", "0.5"), nullptr},
        {Row("1", "100", "50", "-1"), "1"}, {Row("1", "100", "50", "-9999"), "1"},
    };
    for (const auto& c : cases) {
        TScriptedInteraction script;
        Records().clear();
        // Row 7 comes first so the record exists even when the tested line is dropped; the tested
        // line is then the second row.
        Load(ProfileHead + Row("7") + c.Line);
        ASSERT_EQ(Records().size(), 1u) << c.Line;
        const auto& labels = Records()[0].Labels;
        if (c.Label) {
            EXPECT_EQ(labels, (std::vector<std::string>{"7", c.Label})) << c.Line;
            // An accepted row runs no messages, and one rejected row runs them exactly once. Each
            // case has its own script, so its count starts at zero.
            EXPECT_EQ(script.ProcessMessagesCalls, 0) << c.Line;
        } else {
            EXPECT_EQ(labels, std::vector<std::string>{"7"}) << c.Line;
            EXPECT_EQ(script.ProcessMessagesCalls, 1) << c.Line;
        }
    }
}

// N within 0.005 of a whole number, as typed, is that number in both tables,
// whatever binary value the digits come nearest to: 2.005 as 1.005, 2.995 as
// 1.995. One that is further off is no station or point number.
TEST_F(DatFileTest, NumbersWithinFiveThousandthsOfAWholeNumberAreTakenInBothTables)
{
    // The sounding table under 4PVES has a bound of 20000, the profile table under RECTCL one of
    // 100000, each with its own causes for a number that is not whole and one above the bound.
    const struct {
        const char* File;
        const char* Head;
        int Bound;
        std::string NotWhole;
        std::string AboveBound;
    } tables[] = {
        {"4PVES/n.dat", SoundingHead, 20000, "测点号不是整数", "测点号大于 20000"},
        {"RECTCL/n.dat", ProfileHead, 100000, "点号不是整数", "点号大于 100000"},
    };
    for (const auto& table : tables) {
        // For the profile these are "100000", "99999" and "100001". So "99999.995" is taken as
        // 100000, while "100000.995" rounds to 100001 and is above the bound.
        const std::string bound = std::to_string(table.Bound);
        const std::string below = std::to_string(table.Bound - 1);
        const std::string above = std::to_string(table.Bound + 1);
        const struct {
            std::string N;
            std::string Label;  // "": left out for Cause
            std::string Cause = {};
        } cases[] = {
            {"1.005", "1"},     {"2.005", "2"},       {"3.005", "3"},        {"0.995", "1"},
            {"1.995", "2"},     {"2.995", "3"},       {"9.995", "10"},       {"12.004", "12"},
            {"11.996", "12"},   {"+3.005", "3"},      {"1.2005e1", "12"},    {"1200.5E-2", "12"},
            {"-2.005", "-2"},   {"-2.995", "-3"},     {"-9.995", "-10"},     {"-0.004", "0"},
            {"0e30", "0"},      {"12.005000", "12"},  {"1e-40", "0"},
            {"12.5", "", table.NotWhole},          {"12.006", "", table.NotWhole},
            {"11.994", "", table.NotWhole},        {"12.0050001", "", table.NotWhole},
            {"-12.006", "", table.NotWhole},       {"2.9949", "", table.NotWhole},
            {bound + ".005", bound},               {below + ".995", bound},
            {bound + ".004", bound},               {bound + ".006", "", table.NotWhole},
            {bound + ".995", "", table.AboveBound}, {above + ".005", "", table.AboveBound},
            {"2147483647.996", "", "数值超出范围"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(table.File) + " N = " + c.N);
            form.State.FileName = folder.File(table.File);
            WriteGbk(form.State.FileName, table.Head + Row("7") + Row(c.N));
            form.State.DataLoaded = false;
            // The full open path, so the folder decides between sounding and profile.
            form.LoadDatAsOpened();
            std::vector<std::string> labels;
            // A sounding makes one record per station, so the labels are gathered across all
            // records.
            for (const data& record : Records()) labels.insert(labels.end(), record.Labels.begin(), record.Labels.end());
            if (c.Label.empty()) {
                EXPECT_EQ(labels, std::vector<std::string>{"7"});
                EXPECT_EQ(form.State.LeftOut.Report(), c.Cause + "：1 行（第 5 行）");
            } else {
                EXPECT_EQ(labels, (std::vector<std::string>{"7", c.Label}));
                EXPECT_TRUE(form.State.LeftOut.Empty());
            }
        }
    }
}

TEST_F(DatFileTest, OtherFieldCountsAreSkippedWithoutProcessingMessages)
{
    // The first row has eleven fields and the second thirteen. Both are skipped without counting
    // as rejects that run messages, so only row 3 loads.
    Load(std::string(ProfileHead) + "1 100 10 50 2 1 300 30 6 1 1\n1 100 10 50 2 1 300 30 6 1 1 0 0\n" + Row("3"));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].Labels, std::vector<std::string>{"3"});
    EXPECT_EQ(ui.ProcessMessagesCalls, 0);
}

TEST_F(DatFileTest, CombinedProfilingSplitsCurvesByX2)
{
    // X2 1 goes to curve A and X2 2 to curve B; 0.9999 still counts as 1, so row 3 joins curve A,
    // and X2 3 is dropped.
    Load(std::string(CombinedHead) + Row("1", "100", "10", "1", "1") + Row("1", "100", "20", "1", "2") +
         Row("2", "100", "30", "1", "3") + Row("3", "100", "40", "1", "0.9999") + Row("4", "100", "50", "1", "2"));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0].Labels, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(Records()[1].Labels, (std::vector<std::string>{"1", "4"}));
    // Curve B holds RO 20 and 50, each stored plus 0.0001.
    EXPECT_EQ(Records()[1].RO, (std::vector<float>{20.0001f, 50.0001f}));
    EXPECT_EQ(ui.ProcessMessagesCalls, 0);  // X2 3 is dropped without it
    // The combined array lists its two curves as enabled stations, the first selected.
    EXPECT_EQ(form.Stations.Items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(form.Stations.ItemIndex(), 0);
    EXPECT_TRUE(form.Stations.Enabled());
    EXPECT_EQ(form.State.ConfigCode, 3);

    // Curve A alone: curve B is kept empty.
    Load(std::string(CombinedHead) + Row("1", "100", "10", "1", "1"));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_TRUE(Records()[1].AB2.empty());
    EXPECT_EQ(form.Stations.Items, (std::vector<std::string>{"A", "B"}));

    // Other arrays put every row in curve A, whatever its X2.
    Load(std::string(ProfileHead) + Row("1", "100", "10", "1", "2") + Row("2", "100", "10", "1", "7"));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0].Labels.size(), 2u);
}

TEST_F(DatFileTest, ProfileWithoutCurveAWarnsAndLoadsNothing)
{
    // The box also tells the rows it left out, in the same box.
    const struct {
        std::string Text;
        std::string Warning;
    } cases[] = {
        // Curve B rows alone: the box says what is missing and counts them.
        {std::string(CombinedHead) + Row("1", "100", "10", "1", "2") + Row("2", "100", "10", "1", "2"),
         "打开的联合剖面数据文件没有A曲线数据（X2 为 1 的行）。\nB曲线（X2 为 2）的 2 行数据没有载入。"},
        {std::string(CombinedHead) + Row("1", "100", "10", "1", "3"),
         std::string(NoDataWarning) + "\n有 1 行数据没有载入：\nX2 不是 1 或 2：1 行（第 4 行）"},
        {std::string(ProfileHead) + Row("1", "100", "0") + "\n\n",
         std::string(NoDataWarning) + "\n有 1 行数据没有载入：\nRO 不大于 0.001：1 行（第 4 行）"},
        {std::string("Z6电法数据\n剖面"), NoDataWarning},
    };
    // In each case the main window gets the one warning, no records remain, nothing counts as
    // loaded, and the stations fall back to one disabled blank item while the status text stays as
    // it was. The two trailing empty lines of the RO case are not reported as rows left out.
    for (const auto& [text, warning] : cases) {
        ui.Clear();
        form.StatusBar.SetPanelText(1, StartText);
        Load(text);
        ExpectOnlyBox(TMsgOwner::MainWindow, warning);
        EXPECT_TRUE(Records().empty());
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_EQ(form.Stations.Items, std::vector<std::string>{""});
        EXPECT_FALSE(form.Stations.Enabled());
        EXPECT_EQ(form.StatusBar.PanelText(1), StartText);
    }
}

TEST_F(DatFileTest, ProfileWithMisplacedLinesIsRefused)
{
    // Empty lines before the header or the type line pass the dispatcher, but
    // the profile reader takes physical line 2.
    for (const char* text : {"\nZ6电法数据\n剖面\nN\n1 100 10 50 2 1 300 30 6 1 1 0\n",
                             "Z6电法数据\n\n剖面\nN\n1 100 10 50 2 1 300 30 6 1 1 0\n"}) {
        ui.Clear();
        Load(text);
        ExpectOnlyBox(TMsgOwner::None, ProfileWarning);
        EXPECT_TRUE(Records().empty());
        EXPECT_FALSE(form.State.DataLoaded);
        EXPECT_EQ(form.State.ConfigCode, 5);  // as the caller set it
    }
}

TEST_F(DatFileTest, AnEmptyLineBeforeTheTitleMakesItADataRowAndEndsTheCommand)
{
    // The empty third line sits where the title is expected, so the real title arrives as a
    // twelve-field row, and its "N" fails conversion with EConvertError.
    Prepare("Z6电法数据\n联合剖面\n\nN AB/2 MN/2 RO M1 R TH TD ZP X1 X2 X3\n" + Row("1"));
    form.AppRes.IsChecked = true;
    form.StatusBar.SetPanelText(1, StartText);
    EXPECT_THROW(LoadDatFile(form.State), EConvertError);
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(form.State.DataLoaded);
    // The code from the type line is already set when the throw ends the load. The stations are
    // reset while the AppRes box and the status text stay as they were.
    EXPECT_EQ(form.State.ConfigCode, 3);
    EXPECT_EQ(form.Stations.Items, std::vector<std::string>{""});
    EXPECT_FALSE(form.Stations.Enabled());
    EXPECT_TRUE(form.AppRes.IsChecked);
    EXPECT_EQ(form.StatusBar.PanelText(1), StartText);
}

TEST_F(DatFileTest, TypeLineWithSoundingKeywordReadsASoundingAfterAProfile)
{
    Load(std::string(ProfileHead) + Row("1"));
    // The state still says profile from the first load; the type line's sounding keyword alone
    // switches it. Each distinct N becomes a station, so 5 and 6 make two records.
    Load("Z6电法数据\n剖面 测深\nN\n5 1.5 0.5 100 1 1 1 1 1 1 0 0\n6 1.5 0.5 100 1 1 1 1 1 1 0 0\n");
    EXPECT_TRUE(form.State.IsSounding);
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(form.Stations.Items, (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(form.Stations.ItemIndex(), 0);
    EXPECT_TRUE(form.Stations.Enabled());
    EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:p.dat");

    // The folder's sounding array reads a profile-looking table as a sounding too.
    Load("Z6电法数据\n剖面\nN\n5 1.5 0.5 100 1 1 1 1 1 1 0 0\n", true, "4PVES/s.dat");
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_EQ(form.StatusBar.PanelText(1), "处理数据文件:s.dat");
}

TEST_F(DatFileTest, ReadOnlyTablesOpenForViewing)
{
    const struct {
        std::string Text;
        bool IsSounding;
        std::vector<std::string> Stations;
    } cases[] = {
        {std::string(ProfileHead) + Row("1"), false, {""}},
        {"Z6电法数据\n测深\nN\n5 1.5 0.5 100 1 1 1 1 1 1 0 0\n", true, {"5"}},
    };
    // Lets the ordinary user reach the folder's files.
    folder.OpenToOthers();
    int made = 0;
    for (const auto& c : cases) {
        // A file of its own each: the last one is read-only by now.
        Prepare(c.Text, c.IsSounding, "RECTCL/p" + std::to_string(made++) + ".dat");
        MakeReadOnly(form.State.FileName);
        ui.Clear();
        // The checks run inside the callable, whose result reports whether any of them failed.
        EXPECT_TRUE(AsOrdinaryUser([&] {
            LoadDatFile(form.State);
            EXPECT_TRUE(ui.Messages().empty()) << c.Text;
            EXPECT_TRUE(form.State.DataLoaded) << c.Text;
            EXPECT_EQ(Records().size(), 1u) << c.Text;
            EXPECT_EQ(form.Stations.Items, c.Stations) << c.Text;
            return !::testing::Test::HasFailure();
        })) << c.Text;
    }
}

// A name of 248 to 255 bytes leaves no room for a temporary name beside it;
// such a table saves all the same, as a short-named one does.
TEST_F(DatFileTest, TablesWithNamesUpToTheLongestAllowedSave)
{
    const std::string text = std::string(ProfileHead) + Row("1") + Row("2", "100", "75.5");
    Load(text, false, "RECTCL/short.dat");
    ASSERT_TRUE(SaveResults(form.State));
    // The bytes of the short-named save are the reference that the long names must match.
    const std::string expected = ReadBytes(form.State.FileName);
    for (const size_t bytes : {248u, 255u}) {
        // Six bytes of Chinese: the limit counts bytes, not characters.
        const std::string name = "剖面" + std::string(bytes - 6 - 4, 'a') + ".dat";
        ASSERT_EQ(name.size(), bytes);
        SCOPED_TRACE(bytes);
        ui.Clear();
        Load(text, false, "RECTCL/" + name);
        ASSERT_TRUE(form.State.DataLoaded);
        EXPECT_TRUE(SaveResults(form.State));
        EXPECT_TRUE(ui.Messages().empty());
        EXPECT_EQ(ReadBytes(form.State.FileName), expected);
    }
}

TEST_F(DatFileTest, WritesProfileTablesAsStated)
{
    // Two readings, one of them labelled "x", with values already raised by 0.0001 as the reader
    // stores them.
    data a;
    a.Labels = {"100", "x"};
    a.X = a.Y = {0, 0};
    // As the reader stores them: each value plus 0.0001.
    a.AB2 = {150.0001f, 150.0001f};
    a.MN2 = {10.0001f, 10.0001f};
    a.RO = {246.3701f, 0.1001f};
    a.M1 = a.R = a.TH = a.TD = a.ZP = {1.5001f, 0.0001f};
    form.State.IsSounding = false;
    // The saved header takes the array name from the selected Configs item.
    form.Configs.Items = {"联合剖面法"};
    form.Configs.SetItemIndex(0);
    form.State.FileName = folder.File("w.dat");
    form.State.Records = {a};
    EXPECT_TRUE(SaveResults(form.State));
    const std::string head = "Z6电法数据处理软件文件.\r\n"
                             "文件用途:联合剖面法电法剖面数据，用于绘制剖面图及综合剖面图.\r\n"
                             "N  AB/2  MN/2  RO  M1   R   TH  TD   ZP  X1  X2  X3\r\n";
    // A label that is not an integer is written as the reading's index.
    EXPECT_EQ(ReadGbk(form.State.FileName), head +
                                                "100 150 10 246.37 1.5 1.5 1.5 1.5 1.5 -9999 -9999 -9999\r\n"
                                                "1 150 10 0.1 0 0 0 0 0 -9999 -9999 -9999\r\n");
    // With more than one record, X2 carries each written record's curve number, 1 or 2.
    form.State.Records = {a, a, a};
    SaveResults(form.State);
    EXPECT_EQ(ReadGbk(form.State.FileName), head +
                                                "100 150 10 246.37 1.5 1.5 1.5 1.5 1.5 -9999 1 -9999\r\n"
                                                "1 150 10 0.1 0 0 0 0 0 -9999 1 -9999\r\n"
                                                "100 150 10 246.37 1.5 1.5 1.5 1.5 1.5 -9999 2 -9999\r\n"
                                                "1 150 10 0.1 0 0 0 0 0 -9999 2 -9999\r\n");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DatFileTest, SavingAProfileWithoutRecordsLeavesTheFileAlone)
{
    form.State.FileName = folder.File("keep.dat");
    WriteBytes(form.State.FileName, "the user's table\r\n");
    form.State.Records.clear();
    EXPECT_TRUE(SaveResults(form.State));  // nothing to write is no failure
    EXPECT_EQ(ReadBytes(form.State.FileName), "the user's table\r\n");
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(DatFileTest, CombinedProfileRoundTrip)
{
    Load(std::string(CombinedHead) + Row("1", "150", "246.37", "1", "1") + Row("1", "150", "80.5", "1", "2") +
         Row("3", "150", "1234.5", "1", "1") + Row("-3", "150", "12", "1", "2"));
    // A copy taken before saving, to compare with what the reload reads back.
    const std::vector<data> first = Records();
    SaveResults(form.State);
    // The saved file is read back as if it were newly opened, so its own header must again select
    // the combined array.
    Load(ReadGbk(form.State.FileName));
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(form.State.ConfigCode, 3);
    EXPECT_EQ(Records()[1].Labels, (std::vector<std::string>{"1", "-3"}));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Records()[i].Labels, first[i].Labels);
        // The float members must come back exactly, not just close.
        for (auto member : {&data::AB2, &data::MN2, &data::RO, &data::M1, &data::ZP})
            EXPECT_EQ(Records()[i].*member, first[i].*member);
    }
}

TEST_F(DatFileTest, BadInputEndsWithoutCrashOrHang)
{
    std::string garbage;
    // 100000 bytes that cycle through every byte value in a fixed pattern, with no header.
    for (int i = 0; i < 100000; ++i) garbage += static_cast<char>((i * 7919 + 13) % 256);
    // Random bytes, a 10 MiB single-field line, a line of 5000 commas followed by mixed
    // separators, and a header followed by 10 MiB with no line end.
    const std::string inputs[] = {
        garbage,
        std::string(ProfileHead) + std::string(10 * 1024 * 1024, '7') + "\n" + Row("1"),
        std::string(ProfileHead) + std::string(5000, ',') + "\n ，\t,\n",
        "Z6电法数据\n" + std::string(10 * 1024 * 1024, 'x'),
    };
    for (const std::string& bytes : inputs) {
        Prepare("");
        // Prepare sets the state; the file is then overwritten with the input converted to GBK.
        WriteBytes(form.State.FileName, Utf8ToGbk(bytes));
        try {
            // EConvertError is an accepted way for a load to end here; any other exception fails
            // the test.
            LoadDatFile(form.State);
        } catch (const EConvertError&) {
        }
        // Whatever the input, the load ends with at most one record.
        EXPECT_LE(Records().size(), 1u);
    }
}
