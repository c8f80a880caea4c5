// The terrain-point dialog with its point files, and the gradient-array
// geometry dialog, driven as a user would drive them.
#include "app/Xy.h"
#include "app/Ztdx.h"

#include "platform/ScriptedInteraction.h"
#include "survey/SimulatedDisk.h"
#include "survey/TestFiles.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// After OK: accepted without a word, or exactly the expected message with the
// dialog still open.
void ExpectOkOutcome(const TScriptedInteraction& script, const QDialog& dialog, const std::string& message)
{
    if (message.empty()) {
        EXPECT_TRUE(script.Messages().empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    } else {
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, message);
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    }
}

// Each test gets its own temporary folder, scripted interaction and dialog, so file answers,
// message logs and table contents never carry over between tests.
class ChangeXYTest : public ::testing::Test {
protected:
    TTempFolder folder;
    TScriptedInteraction script;
    TChangeXY dialog;

    // Row 0 is the title row, so the table gets one row more than the points. For example, two
    // points give RowCount 3. Columns 1 to 3 take x, y and the block number; column 0 is left for
    // the dialog to fill.
    void Fill(const std::vector<std::array<const char*, 3>>& rows)
    {
        dialog.SetRowCount(static_cast<int>(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i)
            for (int col = 1; col <= 3; ++col) dialog.SetCell(col, static_cast<int>(i) + 1, rows[i][col - 1]);
    }
    // The queued name answers the scripted file dialog that Button2 (save) opens; with nothing
    // queued, that dialog acts as cancelled.
    void Save(const std::string& name)
    {
        script.FileAnswers.push_back(name);
        dialog.Button2Click();
    }
    void Load(const std::string& name)
    {
        script.FileAnswers.push_back(name);
        dialog.Button1Click();
    }
    // Returns data rows only, from row 1 to RowCount - 1, each with all four columns including
    // column 0.
    std::vector<std::vector<std::string>> Table() const
    {
        std::vector<std::vector<std::string>> rows;
        for (int row = 1; row < dialog.RowCount(); ++row)
            rows.push_back({dialog.Cell(0, row), dialog.Cell(1, row), dialog.Cell(2, row), dialog.Cell(3, row)});
        return rows;
    }
};

TEST_F(ChangeXYTest, DesignTimeState)
{
    EXPECT_EQ(dialog.windowTitle().toStdString(), "修改点位");
    EXPECT_EQ(dialog.RowCount(), 5);
    EXPECT_EQ(dialog.StringGrid1->columnCount(), 4);
    // The design-time grid has 5 rows including the title row, so TN starts at 4.
    EXPECT_EQ(dialog.TN->value(), 4);  // FormCreate: row count - 1
    EXPECT_EQ(dialog.TN->minimum(), 3);
    EXPECT_EQ(dialog.TN->maximum(), 30);
    EXPECT_EQ(dialog.Cell(1, 0), "x");
    EXPECT_EQ(dialog.Cell(3, 0), "块号");
    EXPECT_EQ(dialog.pEdit->text().toStdString(), "10");
    for (QWidget* hidden : std::initializer_list<QWidget*>{dialog.PST, dialog.pEdit, dialog.mST, dialog.RESET,
                                                          dialog.TNST, dialog.TN})
        EXPECT_TRUE(hidden->isHidden());
    EXPECT_TRUE(dialog.BitBtn1->isDefault());
    // Title row and number column are not edited.
    EXPECT_FALSE(dialog.StringGrid1->item(1, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(ChangeXYTest, SavedPointFileByteForByteAndLoadedAgain)
{
    // Only columns 1 to 3 are filled. The saved file shows that each point is written as its three
    // fields, each followed by one space, then CR LF.
    Fill({{"1", "105.5", "0"}, {"2", "107", "10"}});
    Save(folder.File("profile.txt"));
    ASSERT_EQ(script.FileDialogs.size(), 1u);
    EXPECT_EQ(script.FileDialogs[0].Filter, "保存点位文件(*.pos)|*.pos");
    EXPECT_EQ(script.FileDialogs[0].InitialDir, ".");
    // A .txt name is written as .pos.
    EXPECT_FALSE(std::filesystem::exists(folder.File("profile.txt")));
    EXPECT_EQ(ReadBytes(folder.File("profile.pos")), "x      y      SN\r\n1 105.5 0 \r\n2 107 10 \r\n");

    // A second dialog proves the table comes from the file alone. Its file answer is queued
    // directly because Load only drives the fixture's dialog.
    TChangeXY fresh;
    script.FileAnswers.push_back(folder.File("profile.pos"));
    fresh.Button1Click();
    EXPECT_EQ(script.FileDialogs.back().Filter, "点位文件(*.pos)|*.pos");
    // Column 0 holds the running row number, and column 1 holds the file's first field.
    EXPECT_EQ(fresh.RowCount(), 3);
    EXPECT_EQ(fresh.Cell(0, 1), "1");
    EXPECT_EQ(fresh.Cell(0, 2), "2");
    EXPECT_EQ(fresh.Cell(2, 1), "105.5");
    EXPECT_EQ(fresh.Cell(3, 2), "10");
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(ChangeXYTest, LoadingTakesEveryLineThatStartsWithTwoNumbers)
{
    // Only the first three fields of this line are kept; the padding and trailing words are
    // ignored.
    const std::string longLine = "7 120.5 70" + std::string(100, ' ') + "extra fields beyond the third";
    WriteBytes(folder.File("mixed.pos"), "x      y      SN\n"
                                         "1\t100\t0\r\n"
                                         "\n"
                                         "station 101 5\n"
                                         "3,108.2\n"
                                         "5  104  40\r\n" +
                                             longLine + "\n9 99");
    // Traced, the header, the blank line and the line starting with a word are skipped. The tab
    // line and the comma line are taken, and the comma line has no third field, so its block is
    // "". The last line has no line end and is still read. Column 0 is renumbered 1 to 5 in file
    // order.
    Load(folder.File("mixed.pos"));
    const std::vector<std::vector<std::string>> expected = {
        {"1", "1", "100", "0"}, {"2", "3", "108.2", ""}, {"3", "5", "104", "40"}, {"4", "7", "120.5", "70"},
        {"5", "9", "99", ""}};
    EXPECT_EQ(Table(), expected);
}

TEST_F(ChangeXYTest, UnreadableOrCancelledLoadLeavesTheTable)
{
    Fill({{"1", "2", "3"}});
    Load(folder.File("missing.pos"));
    // No file answer is queued, so this dialog is cancelled.
    dialog.Button1Click();  // cancelled dialog
    EXPECT_EQ(Table(), (std::vector<std::vector<std::string>>{{"", "1", "2", "3"}}));
}

TEST_F(ChangeXYTest, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    // A file-size limit fails the write as a full disk would, for any user.
    // The second name is too long for a temporary file beside it, so the
    // point file is written in place.
    for (const std::string& stem : {std::string("old"), std::string(251, 'p')}) {
        SCOPED_TRACE(stem.size());
        script.Clear();
        const std::string name = folder.File(stem + ".pos");
        WriteBytes(name, "old content");
        Fill({{"1", "105.5", "0"}, {"2", "107", "10"}});
        {
            // The 16-byte limit already stops the header line, which is 18 bytes with its CR LF.
            // The limit is lifted when this block ends, before the checks.
            const TFileSizeLimit limit(16);
            ASSERT_TRUE(limit.Applied());
            Save(name);
        }
        // Because the file exists, the first message is the replace question; the second is the
        // failure.
        ASSERT_EQ(script.Messages().size(), 2u);
        EXPECT_EQ(script.Messages()[1].Text, "保存文件失败！\nFile too large");
        EXPECT_EQ(ReadBytes(name), "old content");
        std::filesystem::remove(name);
        // Once the old file is removed, an empty folder shows that no temporary file was left
        // behind by either path.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
}

TEST_F(ChangeXYTest, APointFileWrittenInPlaceThatFailsPartWaySaysItIsDamaged)
{
    // The 255-character name again forces the in-place write.
    const std::string name = folder.File(std::string(251, 'q') + ".pos");
    WriteBytes(name, std::string(200, 'o'));
    Fill({{"1", "105.5", "0"}, {"2", "107", "10"}});
    {
        TSimulatedDisk disk;
        // The failure comes after 10 bytes, so part of the 200-byte old file is already
        // overwritten.
        disk.FailAfter = 10;
        Save(name);
    }
    ASSERT_EQ(script.Messages().size(), 2u);  // the question whether to replace it, then the failure
    EXPECT_EQ(script.Messages()[1].Text, "保存文件失败！\n点位文件已被部分改写，现已损坏:\n" + name +
                                             "\n表中的点位仍未保存。排除故障后请再次保存，以写出完整的文件。\n"
                                             "Input/output error");
    // The table is still there to be saved whole once the cause is mended.
    script.Clear();
    // The simulated disk ended with its block, so this retry succeeds. Its one message is the
    // replace question, and the file then holds the whole table.
    Save(name);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(ReadBytes(name), "x      y      SN\r\n1 105.5 0 \r\n2 107 10 \r\n");
}

TEST_F(ChangeXYTest, AFileThatCannotBeWrittenIsReported)
{
    // A directory named taken.pos makes the .txt case collide with a folder.
    std::filesystem::create_directories(folder.File("taken.pos"));
    const struct {
        std::string Name;
        const char* Reason;
    } cases[] = {
        {folder.Path() + "no/such/folder/p.pos", "No such file or directory"},
        {folder.File("taken.txt"), "Is a directory"},  // written as taken.pos
        {folder.File(std::string(253, 'p') + ".pos"), "File name too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        script.Clear();
        Fill({{"1", "2", "3"}});
        Save(c.Name);
        // Only the failure is reported here, with no replace question before it.
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, std::string("保存文件失败！\n") + c.Reason);
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("taken.pos")));
}

TEST_F(ChangeXYTest, OkChecksRowByRowThenTheSpacing)
{
    struct Case { int badRow; const char* spacing; std::string message; };
    const Case cases[] = {
        {4, "10", "第4行数据错误！\n请检查数据。"},
        {0, "ten", "输入的点号距离比例非法，请重新输入！"},
        {0, "0", "输入的点号距离比例非法，请重新输入！"},
        {0, "-1", "输入的点号距离比例非法，请重新输入！"},
        {0, "10", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        script.Clear();
        // The fourth row has no y, so row 4 fails first, whatever the spacing. When badRow is 0, a
        // y of "99" is filled in, and the spacing check is reached.
        Fill({{"0", "100", ""}, {"1", "110", ""}, {"2", "100", ""}, {"3", "", ""}});
        if (c.badRow == 0) dialog.SetCell(2, 4, "99");
        dialog.pEdit->setText(c.spacing);
        // The result is reset before each click, so Accepted can only come from this click.
        dialog.setResult(QDialog::Rejected);
        dialog.BitBtn1Click();
        ExpectOkOutcome(script, dialog, c.message);
    }
}

TEST_F(ChangeXYTest, ResetEmptiesTheTableToTheChosenSize)
{
    Fill({{"1", "2", "3"}});
    // TN counts points, so 12 gives 12 data rows plus the title row, which is 13.
    dialog.TN->setValue(12);
    dialog.RESETClick();
    EXPECT_EQ(dialog.RowCount(), 13);
    for (const auto& row : Table())
        for (size_t col = 1; col < 4; ++col) EXPECT_EQ(row[col], "");
}

TEST(SetZTPosTest, OkChecksTheEntriesInOrder)
{
    TScriptedInteraction script;
    // Each case builds a new dialog and changes only some fields, starting from the design-time
    // values. The expected message shows the check order: point spacing, A, main line, B, B above
    // A, line spacing, MN.
    struct Case { const char* what; std::function<void(TSetZTPos&)> edit; std::string message; };
    // The command presets A to 0 and B to 100.
    const auto valid = [](TSetZTPos& d) { d.Edit1->setText("0"); d.Edit3->setText("100"); };
    // A case with several bad fields expects the message of the field checked first.
    const Case cases[] = {
        {"presets", valid, ""},
        {"design-time: B at A", [](TSetZTPos&) {}, "B极点号须大于A极点号，请重新输入！"},
        {"spacing first", [](TSetZTPos& d) { d.pEdit->clear(); d.Edit1->setText("word"); },
         "输入的点号距离比例非法，请重新输入！"},
        {"A", [](TSetZTPos& d) { d.Edit1->setText("A1"); }, "输入的A极点号不是有效的数字，请重新输入！"},
        {"main line", [](TSetZTPos& d) { d.Edit2->setText("中梯300线"); d.Edit3->setText("x"); },
         "输入的主剖面编号不是有效的数字，请重新输入！"},
        {"B", [](TSetZTPos& d) { d.Edit3->setText("B"); }, "输入的B极点号不是有效的数字，请重新输入！"},
        {"line spacing", [&](TSetZTPos& d) { valid(d); d.Edit4->setText("?"); }, "输入的线号距离比例非法，请重新输入！"},
        {"MN", [&](TSetZTPos& d) { valid(d); d.Edit5->setText(""); }, "输入的MN长度不是有效的数字，请重新输入！"},
        {"a negative A and a main line of zero pass", [](TSetZTPos& d) { d.Edit1->setText("-5"); d.Edit2->setText("0"); },
         ""},
        {"B left of A, before a later field's error",
         [](TSetZTPos& d) { d.Edit1->setText("50"); d.Edit3->setText("20"); d.Edit4->setText("?"); },
         "B极点号须大于A极点号，请重新输入！"},
        {"B above A only as typed, not as a float",
         [](TSetZTPos& d) { d.Edit1->setText("16777216"); d.Edit3->setText("16777217"); },
         "B极点号须大于A极点号，请重新输入！"},
        {"MN of zero", [&](TSetZTPos& d) { valid(d); d.Edit5->setText("0"); }, "MN长度须大于0，请重新输入！"},
        {"MN below zero", [&](TSetZTPos& d) { valid(d); d.Edit5->setText("-20"); }, "MN长度须大于0，请重新输入！"},
        {"MN zero as a float", [&](TSetZTPos& d) { valid(d); d.Edit5->setText("1e-50"); }, "MN长度须大于0，请重新输入！"},
        {"a point spacing of zero", [](TSetZTPos& d) { d.pEdit->setText("0"); d.Edit1->setText("word"); },
         "输入的点号距离比例非法，请重新输入！"},
        {"a negative line spacing", [&](TSetZTPos& d) { valid(d); d.Edit4->setText("-10"); d.Edit5->setText(""); },
         "输入的线号距离比例非法，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.Clear();
        TSetZTPos dialog;
        // The line spacing starts at 10 in every new dialog, so cases that leave it alone pass
        // that check.
        EXPECT_EQ(dialog.Edit4->text().toStdString(), "10");
        // In the float case, 16777216 and 16777217 both become 16777216 as 32-bit floats. B is
        // then not greater than A, and the order error is shown. Likewise, 1e-50 becomes zero as a
        // float, so the MN case is rejected as not above zero.
        c.edit(dialog);
        dialog.BitBtn1Click();
        ExpectOkOutcome(script, dialog, c.message);
    }
}

TEST_F(ChangeXYTest, AFileWithoutAPointRowKeepsTheTableAndSaysSo)
{
    // Empty, header-only, word-only and binary files all yield no line that starts with two
    // numbers.
    const std::pair<const char*, std::string> files[] = {
        {"empty.pos", ""},
        {"header.pos", "x      y      SN\r\n"},
        {"words.pos", "station elevation\nA B C\n"},
        {"binary.pos", std::string("\x00\x01\xff\x1a", 4)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        script.Clear();
        Fill({{"1", "2", "3"}});
        WriteBytes(folder.File(name), bytes);
        Load(folder.File(name));
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, "点位文件中没有地形点数据: " + folder.File(name));
        // The earlier table survives, so a bad file never empties it.
        EXPECT_EQ(Table(), (std::vector<std::vector<std::string>>{{"", "1", "2", "3"}}));
    }
}

TEST_F(ChangeXYTest, AFileThatCannotBeReadNamesTheFileAndTheReason)
{
    std::filesystem::create_directories(folder.File("folder.pos"));
    const std::pair<std::string, std::string> cases[] = {
        {folder.File("folder.pos"), "Is a directory"},
        {folder.File("missing.pos"), "No such file or directory"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        script.Clear();
        Fill({{"1", "2", "3"}});
        Load(name);
        ASSERT_EQ(script.Messages().size(), 1u);
        // The message names the file and then the system's reason on a second line.
        EXPECT_EQ(script.Messages()[0].Text, "无法读取点位文件: " + name + "\n" + reason);
        EXPECT_EQ(Table(), (std::vector<std::vector<std::string>>{{"", "1", "2", "3"}}));
    }

    // A file the user may not read.
    folder.OpenToOthers();
    const std::string locked = folder.File("locked.pos");
    WriteBytes(locked, "1 100 0\n2 110 10\n3 100 20\n");
    // Only the owner's write bit is left, so the owner may not read the file.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_write);
    script.Clear();
    Fill({{"1", "2", "3"}});
    // The checks are folded into the lambda's return value, which AsOrdinaryUser hands back to the
    // EXPECT.
    EXPECT_TRUE(AsOrdinaryUser([&] {
        Load(locked);
        return script.Messages().size() == 1 &&
               script.Messages()[0].Text == "无法读取点位文件: " + locked + "\nPermission denied" &&
               Table() == std::vector<std::vector<std::string>>{{"", "1", "2", "3"}};
    }));
}

TEST_F(ChangeXYTest, EveryLineEndEndsALine)
{
    // LF, CR LF and a lone CR, as old editors wrote it.
    for (const char* end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(static_cast<int>(std::string(end).size()));
        const std::string e = end;
        // Each point line keeps the trailing space the dialog writes. Three points must come back
        // whatever the line end. If a lone CR did not end a line, the file would be read as one
        // line.
        WriteBytes(folder.File("ends.pos"), "x      y      SN" + e + "1 100 0 " + e + "2 110 10 " + e + "3 100 20 " + e);
        Load(folder.File("ends.pos"));
        const std::vector<std::vector<std::string>> expected = {
            {"1", "1", "100", "0"}, {"2", "2", "110", "10"}, {"3", "3", "100", "20"}};
        EXPECT_EQ(Table(), expected);
    }
}

TEST_F(ChangeXYTest, SavingAsksAboutThePointFileItReplaces)
{
    const std::string pos = folder.File("a.pos");
    struct Case { const char* chosen; int answer; bool replaced; };
    // Choosing a.txt targets a.pos, which already exists. A no keeps the old bytes and a yes
    // replaces them; choosing a.pos directly asks the same question.
    for (const Case c : {Case{"a.txt", IDNO, false}, Case{"a.txt", IDYES, true}, Case{"a.pos", IDNO, false}}) {
        SCOPED_TRACE(std::string(c.chosen) + (c.answer == IDYES ? " yes" : " no"));
        script.Clear();
        WriteBytes(pos, "old");
        Fill({{"1", "2", "3"}});
        script.BoxAnswers.push_back(c.answer);
        Save(folder.File(c.chosen));
        // The file dialog's own overwrite prompt is off; the question is asked about the .pos path
        // actually written, which can differ from the chosen name.
        EXPECT_FALSE(script.FileDialogs.back().ConfirmOverwrite);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, "点位文件已存在: " + pos + "\n是否替换?");
        EXPECT_EQ(ReadBytes(pos), c.replaced ? "x      y      SN\r\n1 2 3 \r\n" : "old");
    }
    // A new file is written without a question.
    script.Clear();
    // No b.pos exists yet, so nothing is asked and the .txt name is written as b.pos.
    Save(folder.File("b.txt"));
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(folder.File("b.pos")));
}

TEST_F(ChangeXYTest, OkNeedsThreePoints)
{
    for (int points : {0, 1, 2, 3}) {
        SCOPED_TRACE(points);
        script.Clear();
        // Every row has an x and a y, so only the count of points can fail.
        std::vector<std::array<const char*, 3>> rows(static_cast<size_t>(points), {"1", "100", ""});
        Fill(rows);
        dialog.setResult(QDialog::Rejected);
        dialog.BitBtn1Click();
        ExpectOkOutcome(script, dialog, points < 3 ? "地形点不足3个，无法进行地形改正！\n请检查数据。" : "");
        // A refused OK leaves the row count as filled, so it is one more than the points, even for
        // zero points.
        EXPECT_EQ(dialog.RowCount(), points + 1);
    }
}

} // namespace
