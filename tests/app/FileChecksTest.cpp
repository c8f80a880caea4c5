// The open and save commands with files a little rougher than the samples:
// the warning after a load that left rows out, the question before a save
// that would drop them from the file, and the box for a file with nothing
// readable, each through the whole command on the real window.

#include "app/FigureHost.h"
#include "app/Main.h"

#include "platform/ScriptedInteraction.h"
#include "support/SampleWindowTest.h"
#include "survey/SaveResults.h"
#include "survey/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using TKind = TScriptedInteraction::TKind;

const char* const SoundingFile = "4PVES/101线测深.dat";
const char* const CollectionFile = "4PVES/东山测区.ves";

// A row of 312 bytes whose first 255 bytes read as a row of station 999.
std::string LongRow()
{
    const std::string row = "999 1.5 10 69.11 2.34 0.965 419.0 36.3 10.27 1 0 0";
    return row + std::string(312 - row.size() - 1, ' ') + "7\r\n";
}

// The file's bytes with text put in after its first lines lines.
std::string Inserted(const std::string& bytes, int lines, const std::string& text)
{
    size_t at = 0;
    for (int i = 0; i < lines; ++i) at = bytes.find('\n', at) + 1;
    return bytes.substr(0, at) + text + bytes.substr(at);
}

class FileChecksTest : public TSampleWindowTest {
protected:
    void Open(const std::string& path, bool ves = false)
    {
        script.FileAnswers.push_back(path);
        ves ? form->N4Click() : form->N3Click();
    }
    // As a drag leaves it: a changed value, not yet saved.
    void Edit()
    {
        form->State.Records[0].RO[0] += 1.0f;
        form->State.Saved = false;
        form->S1->setEnabled(true);
    }
    void ExpectFailureState()
    {
        EXPECT_FALSE(form->State.DataLoaded);
        EXPECT_TRUE(form->Figure().Figure().ParamCurves.empty());
        for (QCheckBox* box : {form->AppRes, form->Eta, form->HalfLife, form->DecayRate, form->OffSet, form->Etaes})
            EXPECT_FALSE(box->isEnabled());
        EXPECT_FALSE(form->S1->isEnabled());
        EXPECT_EQ(form->StatusPanels[1]->text().toStdString(), "欢迎使用，请打开数据文件");
        EXPECT_TRUE(form->FormCloseQuery());
    }
};

TEST_F(FileChecksTest, ALongRowIsToldAfterTheLoadAndTheSaveAsksBeforeTheFileLosesIt)
{
    const std::string file = Sample(SoundingFile);
    Open(file);
    const size_t stations = form->State.Records.size();
    const std::string rough = Inserted(ReadBytes(file), 60, LongRow());
    WriteBytes(file, rough);

    script.Clear();
    Open(file);
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "有 1 行数据没有载入：\n行太长：1 行（第 61 行）");
    EXPECT_EQ(script.Messages()[0].Owner, TMsgOwner::MainWindow);
    EXPECT_EQ(script.Messages()[0].Flags, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(form->State.Records.size(), stations);  // every station after the long row, none of 999
    EXPECT_EQ(form->Stations->findText("999"), -1);

    // No: nothing written, the results stay unsaved and the close query asks.
    Edit();
    script.Clear();
    script.BoxAnswers = {IDNO};
    form->acSaveExecute();
    ASSERT_EQ(script.Messages().size(), 1u);
    const auto question = script.Messages()[0];
    EXPECT_EQ(question.Text, "文件 101线测深.dat 中有 1 行数据没有载入，保存后文件将失去这 1 行。\n是否仍然保存?");
    EXPECT_EQ(question.Caption, "提示");
    EXPECT_EQ(question.Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(question.Owner, TMsgOwner::MainWindow);
    EXPECT_EQ(ReadBytes(file), rough);
    EXPECT_FALSE(form->State.Saved);
    EXPECT_TRUE(form->S1->isEnabled());

    // The close query's Yes asks too; No keeps the window open.
    script.Clear();
    script.BoxAnswers = {IDYES, IDNO};
    EXPECT_FALSE(form->FormCloseQuery());
    EXPECT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(ReadBytes(file), rough);

    // So does Yes at an open command's save prompt; No then opens nothing,
    // so the results are not dropped either.
    script.Clear();
    script.BoxAnswers = {IDYES, IDNO};
    form->N4Click();
    EXPECT_EQ(script.Messages().size(), 2u);
    EXPECT_TRUE(script.FileDialogs.empty());
    EXPECT_EQ(form->State.FileName, file);
    EXPECT_FALSE(form->State.Saved);
    EXPECT_EQ(ReadBytes(file), rough);

    // Yes writes what a save of these records writes, once asked.
    TSurveyState same = form->State;
    same.FileName = folder.File("expected.dat");
    same.LeftOut.Clear();
    ASSERT_TRUE(SaveResults(same));
    script.Clear();
    script.BoxAnswers = {IDYES};
    form->acSaveExecute();
    EXPECT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(ReadBytes(file), ReadBytes(same.FileName));
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
    // The file holds no such row any more: the next save asks nothing.
    Edit();
    script.Clear();
    form->acSaveExecute();
    EXPECT_TRUE(script.Messages().empty());
}

TEST_F(FileChecksTest, AFileWithNothingReadableSaysSoAndLeavesTheFailureState)
{
    std::string randomBytes;
    for (int i = 0; i < 4096; ++i) randomBytes += static_cast<char>((i * 7919 + 13) % 256);
    const std::string randomVes = folder.File("Data/4PVES/random.ves");
    WriteBytes(randomVes, randomBytes);
    const std::string rejectedDat = folder.File("Data/4PVES/rejected.dat");
    WriteGbk(rejectedDat, "Z6电法数据\r\n对称四极测深\r\nN AB/2\r\n" + LongRow() + LongRow());
    const struct {
        std::string File;
        bool Ves;
        std::string Box;  // how the box begins
    } cases[] = {
        {randomVes, true, "打开的测深数据文件没有数据。\n"},
        {rejectedDat, false, "打开的测深数据文件没有数据。\n有 2 行数据没有载入：\n行太长：2 行（第 4、5 行）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        Open(Sample(CollectionFile), true);
        form->AppRes->setChecked(true);
        script.Clear();
        Open(c.File, c.Ves);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text.rfind(c.Box, 0), 0u) << script.Messages()[0].Text;
        EXPECT_EQ(script.Messages()[0].Caption, "警告");
        ExpectFailureState();
    }
}

} // namespace
