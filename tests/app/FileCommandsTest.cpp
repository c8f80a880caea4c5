#include "app/FigureHost.h"
#include "app/Main.h"

#include "platform/ScriptedInteraction.h"
#include "platform/SysUtils.h"
#include "support/LateClock.h"
#include "support/SampleWindowTest.h"
#include "survey/SimulatedDisk.h"
#include "support/SendClick.h"
#include "survey/TestFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QWindow>
#include <QCoreApplication>
#include <QLabel>
#include <QImage>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

using TKind = TScriptedInteraction::TKind;

const char* const SoundingFile = "4PVES/101线测深.dat";
const char* const CollectionFile = "4PVES/东山测区.ves";
const char* const CombinedFile = "4PPRFL/联剖200线.dat";
const char* const GradientFile = "RECTCL/中梯300线.dat";

// The main window over a private copy of the sample data.
class FileCommandsTest : public TSampleWindowTest {
protected:

    void Open(const char* name, bool ves = false)
    {
        script.FileAnswers.push_back(Sample(name));
        ves ? form->N4Click() : form->N3Click();
    }

    std::vector<QCheckBox*> Boxes() const
    {
        return {form->AppRes, form->Eta, form->HalfLife, form->DecayRate, form->OffSet, form->Etaes};
    }

    // The sounding sample under a name of 248 bytes, too long for a
    // temporary file's beside it, so that it is saved in place; its path
    // under Data/.
    std::string LongNamedSounding() const
    {
        const std::string name = std::string("4PVES/") + std::string(244, 'a') + ".dat";
        fs::copy_file(Sample(SoundingFile), Sample(name.c_str()));
        return name;
    }

    // A clean sounding table of at least the given size under Data/4PVES/,
    // which the reader takes in 64 KiB chunks; its path.
    std::string CleanTable(size_t bytes) const
    {
        std::string table = SoundingHead;
        while (table.size() < bytes) table += "1 10 1 100 1 1 1 1 1 1 1 1\n";
        const std::string file = folder.File("Data/4PVES/clean.dat");
        WriteGbk(file, table);
        return file;
    }

    // Opens a table with hook run at every run of the window's messages
    // during the load, then lets the messages left after it run.
    void OpenWhile(const std::string& file, std::function<void()> hook)
    {
        script.OnProcessMessages = std::move(hook);
        script.FileAnswers.push_back(file);
        form->N3Click();
        script.OnProcessMessages = nullptr;
        QCoreApplication::processEvents();
    }

    // As a drag would leave it: a changed value, not yet saved.
    void Edit()
    {
        form->State.Records[0].RO[0] += 1.0f;
        form->State.Saved = false;
    }
};

TEST_F(FileCommandsTest, OpeningEachSampleTable)
{
    struct Case { const char* file; const char* array; int code; bool sounding; int records; };
    const Case cases[] = {
        {SoundingFile, "四极垂向电测深", 1, true, 0},
        {CombinedFile, "联合剖面法", 3, false, 2},
        {GradientFile, "中间梯度法", 5, false, 1},
        {"3PPRFL/剖面400线.dat", "对称四极剖面法", 4, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        script.Clear();
        Open(c.file);
        EXPECT_TRUE(script.Messages().empty());
        ASSERT_EQ(script.FileDialogs.size(), 1u);
        EXPECT_EQ(script.FileDialogs[0].Title, "打开数据文件...");
        EXPECT_EQ(script.FileDialogs[0].Filter, "Dat格式剖面或测深数据文件(*.dat)|*.dat");
        EXPECT_EQ(script.FileDialogs[0].InitialDir, folder.Path() + "Data/");
        EXPECT_TRUE(form->State.DataLoaded);
        EXPECT_EQ(form->State.ConfigName, c.array);
        EXPECT_EQ(form->State.ConfigCode, c.code);
        EXPECT_EQ(form->State.IsSounding, c.sounding);
        if (c.records > 0) {
            EXPECT_EQ(form->State.Records.size(), static_cast<size_t>(c.records));
        } else {
            EXPECT_GT(form->State.Records.size(), 1u);
        }
        EXPECT_EQ(form->Profiles->currentText().toStdString(), ChangeFileExt(ExtractFileName(c.file), ""));
        for (QCheckBox* box : Boxes()) {
            EXPECT_TRUE(box->isEnabled());
            EXPECT_FALSE(box->isChecked());
        }
        EXPECT_FALSE(form->S1->isEnabled());
        EXPECT_EQ(form->Figure().Figure().ParamCurves.size(), 6u);
        EXPECT_EQ(form->StatusPanels[1]->text().toStdString(), "处理数据文件:" + ExtractFileName(c.file));
    }
}

TEST_F(FileCommandsTest, OpeningACollection)
{
    Open(CombinedFile);
    Open(CollectionFile, true);
    EXPECT_TRUE(form->State.DataLoaded);
    EXPECT_TRUE(form->State.Saved);
    EXPECT_EQ(form->State.ConfigCode, 1);
    EXPECT_EQ(form->Configs->currentText().toStdString(), "四极垂向电测深");
    EXPECT_EQ(script.FileDialogs.back().Title, "打开测深数据文件");
    EXPECT_EQ(script.FileDialogs.back().Filter, "Z6电阻率测深数据文件(*.ves)|*.ves");
    EXPECT_TRUE(form->AppRes->isEnabled());
    for (QCheckBox* box : {form->Eta, form->HalfLife, form->DecayRate, form->OffSet, form->Etaes})
        EXPECT_FALSE(box->isEnabled());
    EXPECT_EQ(form->Stations->count(), static_cast<int>(form->State.Records.size()));
    EXPECT_TRUE(form->Stations->isEnabled());
    // The selected station is sorted by AB/2.
    const std::vector<float>& ab2 = form->State.Records[0].AB2;
    EXPECT_TRUE(std::is_sorted(ab2.begin(), ab2.end()));
}

TEST_F(FileCommandsTest, SavePromptBeforeTheDialog)
{
    Open(SoundingFile);
    Edit();
    const std::string before = ReadBytes(Sample(SoundingFile));

    // No, then cancel: nothing saved, the file stays loaded and unsaved.
    script.BoxAnswers = {IDNO};
    script.FileAnswers.push_back(std::nullopt);
    form->N3Click();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "是否保存数据处理结果?");
    EXPECT_EQ(script.Messages()[0].Caption, "提示");
    EXPECT_EQ(script.Messages()[0].Owner, TMsgOwner::MainWindow);
    EXPECT_EQ(script.Messages()[0].Flags, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(ReadBytes(Sample(SoundingFile)), before);
    EXPECT_TRUE(form->State.DataLoaded);
    EXPECT_TRUE(form->S1->isEnabled());  // not Saved

    // Yes: saved before the dialog, even though it is then cancelled.
    script.Clear();
    script.BoxAnswers = {IDYES};
    form->N4Click();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Owner, TMsgOwner::None);
    EXPECT_TRUE(form->State.Saved);
    EXPECT_NE(ReadBytes(Sample(SoundingFile)), before);  // the edit was saved
}

// Open A, edit, answer No, open B: B has nothing to save, closing asks
// nothing, and B stays byte for byte as it was.
TEST_F(FileCommandsTest, AFileThatHasJustLoadedHasNothingToSave)
{
    for (const char* next : {GradientFile, CollectionFile, SoundingFile}) {
        SCOPED_TRACE(next);
        Open(CombinedFile);
        Edit();
        form->S1->setEnabled(true);
        const std::string before = ReadBytes(Sample(next));
        script.Clear();
        script.BoxAnswers = {IDNO};
        Open(next, ExtractFileExt(next) == ".ves");
        ASSERT_EQ(script.Messages().size(), 1u);  // the save question, answered No
        ASSERT_TRUE(form->State.DataLoaded);
        EXPECT_TRUE(form->State.Saved);
        EXPECT_FALSE(form->S1->isEnabled());
        script.Clear();
        EXPECT_TRUE(form->FormCloseQuery());
        EXPECT_TRUE(script.Messages().empty());
        EXPECT_EQ(ReadBytes(Sample(next)), before);
    }
}

TEST_F(FileCommandsTest, FailedOpensLeaveTheFailureState)
{
    const std::string notATable = folder.File("Data/4PVES/notes.dat");
    WriteGbk(notATable, "这不是数据文件\r\n");
    const std::string directory = folder.File("Data/4PVES/folder.dat/x");
    const std::string vanished = folder.Path() + "Data/4PVES/vanished.dat";
    // Every failure says why.
    struct Case { std::string file; bool ves; bool message; };
    const Case cases[] = {{notATable, false, true}, {fs::path(directory).parent_path().string(), false, true},
                          {vanished, false, true}, {notATable, true, true}, {vanished, true, true},
                          {fs::path(directory).parent_path().string(), true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Open(SoundingFile);
        form->AppRes->setChecked(true);
        form->HalfLife->setChecked(true);
        script.Clear();
        script.FileAnswers.push_back(c.file);
        c.ves ? form->N4Click() : form->N3Click();
        EXPECT_EQ(script.Messages().empty(), !c.message);
        EXPECT_FALSE(form->State.DataLoaded);
        EXPECT_TRUE(form->Figure().Figure().ParamCurves.empty());
        for (QCheckBox* box : Boxes()) {
            EXPECT_FALSE(box->isChecked());
            EXPECT_FALSE(box->isEnabled());
        }
        for (QAction* item : {form->I1, form->E1, form->T1, form->D1, form->R2, form->S1})
            EXPECT_FALSE(item->isEnabled());
        if (c.ves) {
            EXPECT_EQ(form->Stations->count(), 0);
        }
        EXPECT_TRUE(form->FormCloseQuery());
    }
}

// Root ignores file rights, so a save is made to fail by what stands in the
// way of the file itself.
TEST_F(FileCommandsTest, AFailedSaveKeepsTheResultsUnsavedOnEveryPath)
{
    enum class TPath { SaveCommand, CloseQueryYes, DatOpenYes, VesOpenYes };
    // A file without any write bit is read-only for root too.
    enum class TBreak { FileIsAFolder, FolderGone, FileIsReadOnly };
    const std::string file = Sample(SoundingFile);
    const fs::path folderOfFile = fs::path(file).parent_path();
    for (const TBreak how : {TBreak::FileIsAFolder, TBreak::FolderGone, TBreak::FileIsReadOnly}) {
        for (const TPath path : {TPath::SaveCommand, TPath::CloseQueryYes, TPath::DatOpenYes, TPath::VesOpenYes}) {
            SCOPED_TRACE(static_cast<int>(how) * 10 + static_cast<int>(path));
            Open(SoundingFile);
            form->Stations->setCurrentIndex(1);
            form->StationsChange();
            Edit();
            form->S1->setEnabled(true);
            if (how == TBreak::FileIsAFolder) {
                fs::remove(file);
                fs::create_directory(file);
            } else if (how == TBreak::FileIsReadOnly) {
                MakeReadOnly(file);
            } else {
                fs::remove_all(folderOfFile);
            }

            script.Clear();
            switch (path) {
            case TPath::SaveCommand: form->acSaveExecute(); break;
            case TPath::CloseQueryYes:
                script.BoxAnswers = {IDYES};
                EXPECT_FALSE(form->FormCloseQuery());  // the window stays
                break;
            case TPath::DatOpenYes:
                script.BoxAnswers = {IDYES};
                script.FileAnswers.push_back(Sample(GradientFile));
                form->N3Click();
                break;
            case TPath::VesOpenYes:
                script.BoxAnswers = {IDYES};
                script.FileAnswers.push_back(Sample(CollectionFile));
                form->N4Click();
                break;
            }
            ASSERT_FALSE(script.Messages().empty());
            // The system's reason follows on a line of its own.
            EXPECT_EQ(script.Messages().back().Text.rfind("文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\n", 0), 0u);
            if (how == TBreak::FileIsReadOnly) {
                EXPECT_EQ(script.Messages().back().Text, "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\nPermission denied");
                EXPECT_EQ(ReadBytes(file), ReadBytes(std::string(OHMPLOT_SOURCE_DIR) + "/Data/" + SoundingFile));
            }
            EXPECT_TRUE(script.FileDialogs.empty());  // no other file is opened
            script.FileAnswers.clear();
            EXPECT_FALSE(form->State.Saved);
            EXPECT_TRUE(form->S1->isEnabled());
            EXPECT_TRUE(form->State.DataLoaded);
            EXPECT_EQ(form->State.FileName, file);
            EXPECT_EQ(form->Stations->currentIndex(), 1);
            // Once the way is clear again, the results can still be saved.
            fs::remove_all(folderOfFile);
            fs::copy(fs::path(OHMPLOT_SOURCE_DIR) / "Data/4PVES", folderOfFile, fs::copy_options::recursive);
            script.Clear();
            form->acSaveExecute();
            EXPECT_TRUE(script.Messages().empty());
            EXPECT_TRUE(form->State.Saved);
            EXPECT_FALSE(form->S1->isEnabled());
            fs::remove(file);
            fs::copy_file(fs::path(OHMPLOT_SOURCE_DIR) / "Data" / SoundingFile, file);
        }
    }
}

// The signal that a write past the limit raises is at its default, as in a
// program that nobody has told about it: the save must catch it.
TEST_F(FileCommandsTest, AFileSizeLimitFailsTheSaveOnBothWaysAndTheResultsStayUnsaved)
{
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "temporary file");
        const std::string name = inPlace ? LongNamedSounding() : std::string(SoundingFile);
        Open(name.c_str());
        Edit();
        form->S1->setEnabled(true);
        const std::string before = ReadBytes(Sample(name.c_str()));
        const auto files = std::distance(fs::directory_iterator(folder.Path() + "Data/4PVES"), {});
        script.Clear();
        {
            const TFileSizeLimit limit(1024);
            ASSERT_TRUE(limit.Applied());
            form->acSaveExecute();
        }
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。\nFile too large");
        EXPECT_EQ(script.Messages()[0].Caption, "警告");
        EXPECT_EQ(ReadBytes(Sample(name.c_str())), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path() + "Data/4PVES"), {}), files);
        EXPECT_FALSE(form->State.Saved);
        EXPECT_TRUE(form->S1->isEnabled());
    }
}

TEST_F(FileCommandsTest, AnInPlaceSaveThatFailsPartWaySaysTheFileIsDamaged)
{
    const std::string name = LongNamedSounding();
    const std::string file = Sample(name.c_str());
    Open(name.c_str());
    Edit();
    form->S1->setEnabled(true);
    const std::vector<data> records = form->State.Records;
    script.Clear();
    {
        TSimulatedDisk disk;
        disk.FailAfter = 100;
        form->acSaveExecute();
    }
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "文件保存失败.\n数据文件已被部分改写，现已损坏:\n" + file +
                                             "\n您的处理结果仍未保存。排除故障后请再次保存，以写出完整的文件。\n"
                                             "Input/output error");
    EXPECT_EQ(script.Messages()[0].Caption, "警告");
    EXPECT_EQ(script.Messages()[0].Flags & MB_ICONMASK, MB_ICONWARNING);
    EXPECT_FALSE(form->State.Saved);
    EXPECT_TRUE(form->S1->isEnabled());
    script.BoxAnswers = {IDCANCEL};
    EXPECT_FALSE(form->FormCloseQuery());  // closing still asks

    // With the cause mended, the same save writes the file whole.
    script.Clear();
    form->acSaveExecute();
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(form->State.Saved);
    Open(name.c_str());
    ASSERT_TRUE(form->State.DataLoaded);
    ASSERT_EQ(form->State.Records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(form->State.Records[i].Labels, records[i].Labels);
        EXPECT_EQ(form->State.Records[i].AB2, records[i].AB2);
        EXPECT_EQ(form->State.Records[i].RO, records[i].RO);
    }
}

TEST_F(FileCommandsTest, ACancelledOpenDialogChangesNothing)
{
    for (const bool ves : {false, true}) {
        SCOPED_TRACE(ves);
        Open(SoundingFile);
        form->Stations->setCurrentIndex(2);
        form->StationsChange();
        form->AppRes->setChecked(true);
        Edit();
        form->S1->setEnabled(true);
        const std::vector<data> records = form->State.Records;
        const QImage figure = form->Image->Bitmap().copy();
        const QString status = form->StatusPanels[1]->text();

        script.Clear();
        script.BoxAnswers = {IDNO};
        script.FileAnswers.push_back(std::nullopt);
        ves ? form->N4Click() : form->N3Click();
        EXPECT_TRUE(form->State.DataLoaded);
        EXPECT_FALSE(form->State.Saved);
        EXPECT_TRUE(form->S1->isEnabled());
        EXPECT_EQ(form->State.FileName, Sample(SoundingFile));
        EXPECT_EQ(form->State.Records.size(), records.size());
        EXPECT_EQ(form->State.Records[0].RO, records[0].RO);
        EXPECT_EQ(form->Stations->count(), static_cast<int>(records.size()));
        EXPECT_EQ(form->Stations->currentIndex(), 2);
        EXPECT_TRUE(form->AppRes->isChecked());
        EXPECT_EQ(form->Image->Bitmap(), figure);
        EXPECT_EQ(form->StatusPanels[1]->text(), status);
        // Closing still asks for the unsaved results.
        script.BoxAnswers = {IDCANCEL};
        EXPECT_FALSE(form->FormCloseQuery());

        // Another station is drawn in full, not only its page title.
        form->Stations->setCurrentIndex(3);
        form->StationsChange();
        EXPECT_EQ(form->Figure().Figure().ParamCurves.size(), 6u);
        form->AppRes->setChecked(true);
        const QImage& bitmap = form->Image->Bitmap();
        int dark = 0;
        for (int x = 119; x < 449; ++x)  // along the first slot's horizontal axis
            if (bitmap.pixel(x, 180) != QColor(Qt::white).rgb()) ++dark;
        EXPECT_GT(dark, 200);
    }
}

TEST_F(FileCommandsTest, AFailedOpenNoLongerNamesThePreviousFile)
{
    const std::string notATable = folder.File("Data/4PVES/notes.dat");
    WriteGbk(notATable, "这不是数据文件\r\n");
    for (const bool ves : {false, true}) {
        SCOPED_TRACE(ves);
        Open(SoundingFile);
        ASSERT_EQ(form->StatusPanels[1]->text().toStdString(), "处理数据文件:" + ExtractFileName(SoundingFile));
        script.FileAnswers.push_back(notATable);
        ves ? form->N4Click() : form->N3Click();
        EXPECT_FALSE(form->State.DataLoaded);
        EXPECT_EQ(form->StatusPanels[1]->text().toStdString(), "欢迎使用，请打开数据文件");
    }
}

TEST_F(FileCommandsTest, SavingAndClosing)
{
    Open(SoundingFile);
    Edit();
    form->S1->setEnabled(true);
    form->acSaveExecute();
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
    EXPECT_TRUE(form->FormCloseQuery());

    struct Case { int answer; bool closes; bool saves; };
    for (const Case& c : {Case{IDCANCEL, false, false}, Case{IDNO, true, false}, Case{IDYES, true, true}}) {
        Edit();
        const std::string before = ReadBytes(Sample(SoundingFile));
        script.Clear();
        script.BoxAnswers = {c.answer};
        EXPECT_EQ(form->FormCloseQuery(), c.closes);
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Text, "是否保存您的处理结果？");
        EXPECT_EQ(script.Messages()[0].Flags, MB_YESNOCANCEL | MB_ICONWARNING);
        EXPECT_EQ(ReadBytes(Sample(SoundingFile)) != before, c.saves);
    }
}

TEST_F(FileCommandsTest, StationChangeUnticksAndRebuilds)
{
    Open(SoundingFile);
    ASSERT_GT(form->Stations->count(), 1);
    form->AppRes->setChecked(true);
    form->HalfLife->setChecked(true);
    form->OffSet->setChecked(true);
    form->Stations->setCurrentIndex(1);
    form->StationsChange();
    for (QCheckBox* box : Boxes()) EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(form->Figure().Figure().ParamCurves.size(), 6u);
    // The figure is cleared and the new station's title waits for a tick.
    const QImage& bitmap = form->Image->Bitmap();
    EXPECT_EQ(bitmap.pixel(200, 250), QColor(Qt::white).rgb());
    EXPECT_NE(form->Figure().Figure().Head.Text.find(form->Stations->currentText().toStdString()), std::string::npos);
}

TEST_F(FileCommandsTest, AllSixPanelsFitTheBitmap)
{
    for (const char* file : {SoundingFile, CombinedFile}) {
        SCOPED_TRACE(file);
        Open(file);
        for (QCheckBox* box : Boxes()) box->setChecked(true);
        const QImage& bitmap = form->Image->Bitmap();
        const QRgb white = QColor(Qt::white).rgb();
        auto darkIn = [&](int x0, int x1, int y0, int y1) {
            int dark = 0;
            for (int y = y0; y < std::min(y1, bitmap.height()); ++y)
                for (int x = x0; x < x1; ++x)
                    if (bitmap.pixel(x, y) != white) ++dark;
            return dark;
        };
        // The sixth panel's horizontal axis at y = 930, its labels and axis
        // title below it, and a blank margin at the bottom.
        EXPECT_GT(darkIn(119, 449, 930, 931), 250);
        EXPECT_GT(darkIn(119, 449, 935, 985), 20);
        EXPECT_EQ(darkIn(0, bitmap.width(), 985, bitmap.height()), 0);
        // The copy band of trunc(930 + 100 × 0.5) rows lies inside.
        EXPECT_GE(bitmap.height(), 980);
    }
}

TEST_F(FileCommandsTest, PanelsMoveUpIntoFreeSlots)
{
    Open(SoundingFile);
    form->HalfLife->setChecked(true);
    form->AppRes->setChecked(true);
    EXPECT_EQ(form->Figure().Figure().SlotOf(0), 0);
    EXPECT_EQ(form->Figure().Figure().SlotOf(2), 1);
    form->R1->trigger();
    EXPECT_FALSE(form->AppRes->isChecked());
    EXPECT_EQ(form->Figure().Figure().SlotOf(2), 0);
}

TEST_F(FileCommandsTest, ABadNumberEndsTheOpenWithTheExceptionBox)
{
    const std::string bad = folder.File("Data/4PVES/bad.dat");
    WriteGbk(bad, "Z6电法数据\r\n对称四极测深\r\nN AB/2\r\n1 1.5 0.5 100 1 1 1 1 1 1 1 x\r\n");
    script.FileAnswers.push_back(bad);
    TMainForm::Guarded([&] { form->N3Click(); });
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Kind, TKind::Exception);
    EXPECT_NE(script.Messages()[0].Text.find("'x'"), std::string::npos);
}

// E1 hides the apparent polarisability like its five siblings hide theirs.
TEST_F(FileCommandsTest, E1UnticksEta)
{
    Open(SoundingFile);
    form->Eta->setChecked(true);
    form->HalfLife->setChecked(true);
    ASSERT_EQ(form->Figure().Figure().SlotOf(5), 1);
    form->E1->trigger();
    EXPECT_FALSE(form->Eta->isChecked());
    EXPECT_FALSE(form->E1->isChecked());
    EXPECT_FALSE(form->E1->isEnabled());
    EXPECT_EQ(form->Figure().Figure().SlotOf(2), 0);
}

} // namespace

TEST_F(FileCommandsTest, ALoadAnswersTheWindowAndActsOnNoInputPressedDuringIt)
{
    // A clean table of 2 MiB, which the reader takes in 32 chunks; on the
    // late clock it lets the window's messages run at every one.
    const std::string file = CleanTable(size_t{2} << 20);
    Open(SoundingFile);
    ASSERT_TRUE(form->AppRes->isEnabled());

    // While the reader runs (the station list is filled after it), a click on
    // a parameter box is pressed after each run has looked at the queue: the
    // last one still waits there when the reader ends.
    const TLateClock clock;
    int toggles = 0, pressed = 0;
    QObject::connect(form->AppRes, &QCheckBox::toggled, [&] { ++toggles; });
    OpenWhile(file, [&] {
        QCoreApplication::processEvents();
        if (form->Stations->count() > 0) return;
        PostClick(form->AppRes);
        ++pressed;
    });
    EXPECT_GE(pressed, 31);
    EXPECT_TRUE(form->State.DataLoaded);
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(form->AppRes->isChecked());
    // A click once the load is over reaches the box.
    PostClick(form->AppRes);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->AppRes->isChecked());
}

TEST_F(FileCommandsTest, AWindowCloseDuringALoadIsDropped)
{
    const std::string file = CleanTable(size_t{1} << 20);
    form->show();
    QCoreApplication::processEvents();
    ASSERT_NE(form->windowHandle(), nullptr);

    // The title bar's cross and Alt+F4 reach the window as a close event of
    // its native window, which asks the widget; close() asks it directly.
    const TLateClock clock;
    int closes = 0;
    OpenWhile(file, [&] {
        if (closes == 0) QCoreApplication::postEvent(form->windowHandle(), new QCloseEvent);
        if (closes == 1) form->close();
        ++closes;
        QCoreApplication::processEvents();
    });
    EXPECT_GE(closes, 2);
    EXPECT_TRUE(form->State.DataLoaded);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(script.Messages().empty());
    // Once the load is over, the close is made again and closes.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}
