// The terrain-correction command from the button to the redrawn figure, with
// the dialogs played through the scripted seam.
#include "app/FigureHost.h"
#include "app/Main.h"
#include "app/Xy.h"
#include "app/Ztdx.h"

#include "platform/SysUtils.h"
#include "support/SampleWindowTest.h"
#include "support/SendClick.h"
#include "terrain/terrain.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>

namespace {

using TRows = std::vector<std::pair<std::string, std::string>>;

// The ridge of the examples: points 100, 101, 102 at 10 m per point number
// give one break at 1010 m with both slopes -45° (as the command computes
// 45°: a float arc tangent turned into degrees with 180 / 3.1415926).
const TRows Ridge = {{"100", "100"}, {"101", "110"}, {"102", "100"}};
// Vstc receives RidgeX minus a station's position, so station 101 (at 1010 m) sits on the break
// with a distance of 0, and station 103 is at -20.
constexpr float RidgeX = 1010;
// The expectations pass this value to VSTC and compare the quotients exactly with EXPECT_EQ, so it
// has to be the float the command itself produces, not -45.
constexpr float RidgeSlope = -45.0000038f;

// Three points of one even 45° slope, no bend anywhere; and the same slope
// carried on to point 300, where it bends: farther from every array of the
// samples than 2 × AB/2 (up to 500 m) and, for the gradient array, AB.
const TRows Incline = {{"100", "100"}, {"101", "110"}, {"102", "120"}};
// Point 300 lies at 3000 m and 2100 m high, so the slope from point 102 (1020 m, 120 m) stays 1980
// over 1980, that is 45°. The slope bends only at point 301 (5 m in 10 m), 1980 m past the last
// point of the plain incline.
const TRows InclineBendingFarAway = {{"100", "100"}, {"101", "110"}, {"102", "120"}, {"300", "2100"}, {"301", "2105"}};

// Reports what the dialog's own OK handler left in result(): if BitBtn1Click refuses the input and
// does not accept, the command receives IDCANCEL, just as a real modal run would return it.
int Accepted(QDialog& dialog) { return dialog.result() == QDialog::Accepted ? IDOK : IDCANCEL; }

// Plays the terrain-point dialog: types the table and the spacing, presses OK.
std::function<int(QDialog&)> Terrain(const TRows& rows, const std::string& spacing = "10")
{
    // Rows and spacing are captured by value because the answer is queued and runs later inside
    // Correct, after a temporary table such as the one built inline by a caller is gone.
    return [rows, spacing](QDialog& dialog) {
        auto& xy = static_cast<TChangeXY&>(dialog);
        // Row 0 holds the column headers (serial number, point number, elevation, horizontal
        // position), so data rows start at 1 and the row count is one more than the table.
        xy.SetRowCount(static_cast<int>(rows.size()) + 1);
        for (size_t i = 0; i < rows.size(); ++i) {
            xy.SetCell(1, static_cast<int>(i) + 1, rows[i].first);
            xy.SetCell(2, static_cast<int>(i) + 1, rows[i].second);
        }
        // pEdit is the metres each point number stands for; 10 puts point 101 at 1010 m.
        xy.pEdit->setText(QString::fromStdString(spacing));
        // Pressing OK makes the dialog read and validate the table and spacing itself. A refused
        // spacing therefore shows the dialog's own message instead of reaching the command.
        xy.BitBtn1Click();
        return Accepted(xy);
    };
}

// Plays the gradient-array dialog with the command's presets.
std::function<int(QDialog&)> Geometry(std::function<void(TSetZTPos&)> edit = {})
{
    // An optional edit changes the preset fields before OK is pressed; with no edit the command's
    // proposed geometry is accepted unchanged.
    return [edit](QDialog& dialog) {
        auto& zt = static_cast<TSetZTPos&>(dialog);
        if (edit) edit(zt);
        zt.BitBtn1Click();
        return Accepted(zt);
    };
}

// Computes expected factors with the same library routine, using one terrain break at distance tx
// and the same slope ta on both sides. Output 0 and output 1 are used for combined-profiling
// curves A and B, and output 2 for soundings.
std::vector<float> Vstc(const std::vector<float>& ao, const std::vector<float>& mo, float tx, float ta, int which)
{
    // VSTC takes every scalar by address, so the count and the single break count nt = 1 have to
    // be named variables.
    const int ns = static_cast<int>(ao.size()), nt = 1;
    // VSTC fills all three outputs, one factor per reading; only the one chosen by `which` is
    // returned.
    std::vector<float> out[3] = {std::vector<float>(ao.size()), std::vector<float>(ao.size()),
                                 std::vector<float>(ao.size())};
    VSTC(ao.data(), mo.data(), &ns, &tx, &ta, &ta, &nt, out[0].data(), out[1].data(), out[2].data());
    return out[which];
}

// EXPECT_EQ compares floats bit for bit, so the expected quotient is formed once in long double
// and rounded once to float. A float division could land one unit off.
float Divided(float value, float factor) { return static_cast<float>(static_cast<long double>(value) / factor); }

class CorrectionCommandTest : public TSampleWindowTest {
protected:
    // Queues the sample's path as the answer to the open-file dialog. A .ves file goes through
    // N4Click and other files through N3Click.
    void Open(const char* name)
    {
        script.FileAnswers.push_back(Sample(name));
        if (ExtractFileExt(name) == ".ves")
            form->N4Click();
        else
            form->N3Click();
        // With AppRes checked the first plotted curve is RO, which ShownRO reads.
        form->AppRes->setChecked(true);
        // Clears what the open recorded, so Messages() and Shown afterwards hold only what the
        // command produced.
        script.Clear();
    }

    // The command as the button runs it, inside the window's guard.
    void Correct() { TMainForm::Guarded([this] { form->spbCorrectClick(); }); }

    // Copies every record's RO, so a snapshot taken before Correct stays unchanged for the
    // comparison afterwards.
    std::vector<std::vector<float>> RO() const
    {
        std::vector<std::vector<float>> values;
        for (const ::data& r : form->State.Records) values.push_back(r.RO);
        return values;
    }

    // YData of the first parameter curve is what the figure plots; comparing it to a record's RO
    // shows the redraw used the corrected values.
    const std::vector<float>& ShownRO() const { return form->Figure().Figure().ParamCurves[0]->Curve->YData; }
};

TEST_F(CorrectionCommandTest, TheTerrainDialogAsTheCommandShowsIt)
{
    Open("4PVES/101线测深.dat");
    script.ModalAnswers.push_back([](QDialog& dialog) {
        auto& xy = static_cast<TChangeXY&>(dialog);
        // The command has to show the shared ChangeXY instance, not a new dialog.
        EXPECT_EQ(&xy, ChangeXY);
        EXPECT_EQ(xy.parent(), MainForm ? static_cast<QObject*>(MainForm) : xy.parent());
        EXPECT_EQ(xy.windowTitle().toStdString(), "加载地形数据...");
        EXPECT_EQ(xy.TST->text().toStdString(), "地形点位高程数据");
        EXPECT_EQ(xy.Cell(0, 0), "序号");
        EXPECT_EQ(xy.Cell(1, 0), "地形点号");
        EXPECT_EQ(xy.Cell(2, 0), "高程");
        EXPECT_EQ(xy.Cell(3, 0), "水平坐标");
        // The spacing edit, its labels and the reset button must all be visible, because the
        // command relies on the user typing the spacing.
        for (QWidget* shown : std::initializer_list<QWidget*>{xy.PST, xy.mST, xy.pEdit, xy.TN, xy.TNST, xy.RESET})
            EXPECT_FALSE(shown->isHidden());
        // Cancelling the terrain dialog must end the command with no message, no data change and
        // the saved state untouched.
        return IDCANCEL;
    });
    const auto before = RO();
    Correct();
    EXPECT_EQ(RO(), before);
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_TRUE(form->State.Saved);
    EXPECT_FALSE(form->S1->isEnabled());
}

TEST_F(CorrectionCommandTest, EveryStationOfASoundingIsDividedByRAB)
{
    Open("4PVES/101线测深.dat");
    // Selecting station index 2 lets the later figure check show a station other than the first.
    form->Stations->setCurrentIndex(2);
    form->StationsChange();
    // The station change may have altered the parameter boxes, so AppRes is ticked again before
    // the run to keep RO on the figure.
    form->AppRes->setChecked(true);
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain(Ridge));
    Correct();
    ASSERT_TRUE(script.Messages().empty()) << script.Messages()[0].Text;
    for (size_t r = 0; r < before.size(); ++r) {
        const ::data& record = form->State.Records[r];
        // A station's position is its label times the 10 m spacing. Station 103 sits at 1030 m,
        // which gives tx = 1010 - 1030 = -20.
        const float centre = std::stof(record.Labels[0]) * 10;
        const std::vector<float> rab = Vstc(record.AB2, record.MN2, RidgeX - centre, RidgeSlope, 2);
        // Each reading j of the station is divided by its own factor, which depends on that
        // reading's AB/2 and MN/2.
        for (size_t j = 0; j < before[r].size(); ++j) EXPECT_EQ(record.RO[j], Divided(before[r][j], rab[j]));
    }
    EXPECT_NE(RO(), before);
    // The figure shows the selected station's corrected values.
    EXPECT_EQ(ShownRO(), form->State.Records[2].RO);
    EXPECT_FALSE(form->State.Saved);
    // A changed record makes the data unsaved and enables the save command S1.
    EXPECT_TRUE(form->S1->isEnabled());

    // A second run divides again.
    const auto once = RO();
    script.ModalAnswers.push_back(Terrain(Ridge));
    Correct();
    // Record 0 is station 101, which sits on the break, so tx is 0.
    const std::vector<float> rab = Vstc(form->State.Records[0].AB2, form->State.Records[0].MN2, 0, RidgeSlope, 2);
    // The second run divides the already-corrected value by the same factor again: the correction
    // is applied on top, not relative to the file.
    EXPECT_EQ(form->State.Records[0].RO[3], Divided(once[0][3], rab[3]));
}

TEST_F(CorrectionCommandTest, CombinedProfilingDividesCurveAByRAAndCurveBByRB)
{
    Open("4PPRFL/联剖200线.dat");
    const auto before = RO();
    // Points 120 to 122 at 10 m put the break at 1210 m.
    script.ModalAnswers.push_back(Terrain({{"120", "100"}, {"121", "110"}, {"122", "100"}}));
    Correct();
    ASSERT_TRUE(script.Messages().empty()) << script.Messages()[0].Text;
    // Records 0 and 1 are curves A and B of combined profiling. The loop index doubles as the VSTC
    // output index (0 for RA, 1 for RB).
    for (size_t r = 0; r < 2; ++r) {
        const ::data& record = form->State.Records[r];
        for (size_t i = 0; i < record.RO.size(); ++i) {
            // In profiling, each reading is its own station, so the distance to the break is taken
            // per reading from Labels[i].
            const float tx = 1210 - std::stof(record.Labels[i]) * 10;
            const float f = Vstc({record.AB2[i]}, {record.MN2[i]}, tx, RidgeSlope, static_cast<int>(r))[0];
            EXPECT_EQ(record.RO[i], Divided(before[r][i], f));
        }
    }
}

TEST_F(CorrectionCommandTest, AnEvenInclineIsCorrectedAsAFarBendCorrectsIt)
{
    struct Case {
        const char* file;
        int code;
    };
    const Case cases[] = {{"4PVES/101线测深.dat", 1}, {"4PPRFL/联剖200线.dat", 3}, {"4PPRFL/联剖200线.dat", 4},
                          {"RECTCL/300.dat", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<std::vector<float>> corrected[2];
        for (const TRows* table : {&Incline, &InclineBendingFarAway}) {
            // Each table corrects the file as it was read: the first run's results are not saved.
            if (!form->State.Saved) script.BoxAnswers = {IDNO};
            Open(c.file);
            form->State.ConfigCode = c.code;
            const auto before = RO();
            script.ModalAnswers.push_back(Terrain(*table));
            // Configuration 5 is the gradient array, which also shows the geometry dialog after
            // the terrain dialog.
            if (c.code == 5) script.ModalAnswers.push_back(Geometry());
            Correct();
            ASSERT_TRUE(script.Messages().empty()) << script.Messages()[0].Text;
            EXPECT_NE(RO(), before);
            EXPECT_FALSE(form->State.Saved);
            corrected[table == &Incline ? 0 : 1] = RO();
        }
        // Identical results show that an even incline with no bend is corrected the same way as
        // one whose only bend lies beyond the reach of every array.
        EXPECT_EQ(corrected[0], corrected[1]);
    }
}

TEST_F(CorrectionCommandTest, LevelGroundChangesNoRecordAndKeepsSaved)
{
    for (const char* file : {"4PVES/101线测深.dat", "4PPRFL/联剖200线.dat", "RECTCL/300.dat"})
        for (int n : {3, 12, 60}) {
            SCOPED_TRACE(std::string(file) + ", " + std::to_string(n) + " points");
            TRows level;
            // n points from 90 upward, all 120 m high: no slope anywhere, including the 3-point
            // minimum.
            for (int i = 0; i < n; ++i) level.push_back({std::to_string(90 + i), "120"});
            Open(file);
            const auto before = RO();
            script.ModalAnswers.push_back(Terrain(level));
            if (form->State.ConfigCode == 5) script.ModalAnswers.push_back(Geometry());
            Correct();
            EXPECT_TRUE(script.Messages().empty());
            // Only the dialogs were shown: one for terrain, plus geometry for the gradient array,
            // and no message.
            EXPECT_EQ(script.Shown.size(), form->State.ConfigCode == 5 ? 2u : 1u);  // the dialogs
            // Level ground must leave every value bit-identical, not just close.
            EXPECT_EQ(RO(), before);
            EXPECT_TRUE(form->State.Saved);
            EXPECT_FALSE(form->S1->isEnabled());
        }

    // An edit before the run is still unsaved after it.
    Open("4PVES/101线测深.dat");
    // Simulates an edit made before the run: level ground must not mark the data saved, just as it
    // must not mark it unsaved.
    form->State.Saved = false;
    form->S1->setEnabled(true);
    script.ModalAnswers.push_back(Terrain({{"100", "120"}, {"101", "120"}, {"102", "120"}}));
    Correct();
    EXPECT_FALSE(form->State.Saved);
    EXPECT_TRUE(form->S1->isEnabled());
}

TEST_F(CorrectionCommandTest, CombinedProfilingWithCurveAOnly)
{
    // The sample line without its curve-B rows (X2 = 2).
    std::istringstream lines(ReadBytes(Sample("4PPRFL/联剖200线.dat")));
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> values{std::istream_iterator<std::string>(fields), {}};
        // Sample rows have 12 fields, and field 11 (index 10) is the curve number X2; dropping the
        // rows whose value is "2" leaves only curve A.
        if (values.size() == 12 && values[10] == "2") continue;
        kept += line + "\n";
    }
    WriteBytes(Sample("4PPRFL/A200.dat"), kept);
    Open("4PPRFL/A200.dat");
    ASSERT_TRUE(form->State.DataLoaded);
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain(Ridge));
    Correct();
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_NE(RO(), before);
    // Status panel 2 reports that only curve A was present and corrected.
    EXPECT_EQ(form->StatusPanels[2]->text().toStdString(), "联合剖面只有A曲线：已改正A曲线");
}

TEST_F(CorrectionCommandTest, CorrectedValuesLieInsideTheResistivityPanel)
{
    // The sample terrain with the geometry the dialog proposes moves station
    // 20 of the gradient line from about 423 to about 64, below the axis of
    // 100 .. 1000 the load chose.
    std::istringstream lines(ReadGbk(Sample("地形剖面.pos")));
    TRows terrain;
    std::string header;
    // The first line of the point file is a header and is skipped.
    std::getline(lines, header);
    // Each row is point, elevation and horizontal position; the position is read and discarded,
    // because the dialog takes only point and elevation.
    for (std::string point, elevation, x; lines >> point >> elevation >> x;) terrain.push_back({point, elevation});
    ASSERT_GT(terrain.size(), 50u);
    Open("RECTCL/300.dat");
    const ParamCurve& before = *form->Figure().Figure().ParamCurves[0];
    // The first panel's axis starts at 100 as loaded; the correction pushes values below it.
    ASSERT_EQ(before.YAxis->Min, 100);
    script.ModalAnswers.push_back(Terrain(terrain));
    script.ModalAnswers.push_back(Geometry());
    Correct();
    ASSERT_TRUE(script.Messages().empty()) << script.Messages()[0].Text;
    const ParamCurve& panel = *form->Figure().Figure().ParamCurves[0];
    const std::vector<float>& ro = form->State.Records[0].RO;
    EXPECT_LT(*std::min_element(ro.begin(), ro.end()), 100);
    // The axis is re-chosen from the corrected values, so its minimum drops to 10.
    EXPECT_EQ(panel.YAxis->Min, 10);
    EXPECT_EQ(ShownRO(), ro);
    for (const float v : ro) {
        EXPECT_GE(v, panel.YAxis->Min);
        EXPECT_LE(v, panel.YAxis->Max);
    }
    // Every plotted pixel must lie within the panel's 0 to -100 vertical pixel range, so no
    // corrected point is drawn outside it.
    for (const float y : panel.Curve->YPix) {
        EXPECT_LE(y, 0);
        EXPECT_GE(y, -100);
    }
}

TEST_F(CorrectionCommandTest, OtherArraysSaySoBeforeAnyDialogAndChangeNothing)
{
    struct Case {
        const char* file;
        int code;
        const char* name;
        std::string message;
    };
    // The array name appears in parentheses in the message. An empty name, as in case 7, drops the
    // parentheses.
    const Case cases[] = {
        {"4PVES/101线测深.dat", 2, "三极垂向电测深", "此装置类型（三极垂向电测深）不作地形改正，数据未作改动。"},
        {"4PVES/101线测深.dat", 8, "五极纵轴测深", "此装置类型（五极纵轴测深）不作地形改正，数据未作改动。"},
        {"3PPRFL/剖面400线.dat", 0, "未知装置类型", "此装置类型（未知装置类型）不作地形改正，数据未作改动。"},
        {"3PPRFL/剖面400线.dat", 7, "", "此装置类型不作地形改正，数据未作改动。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Open(c.file);
        form->State.ConfigCode = c.code;
        form->State.ConfigName = c.name;
        const auto before = RO();
        Correct();
        // The message alone: no dialog was shown.
        ASSERT_EQ(script.Shown.size(), 1u);
        EXPECT_EQ(script.Shown[0].Kind, TScriptedInteraction::TKind::Message);
        EXPECT_EQ(script.Shown[0].Text, c.message);
        EXPECT_EQ(RO(), before);
        EXPECT_TRUE(form->State.Saved);
        EXPECT_FALSE(form->S1->isEnabled());
    }
}

// A profile in a dipole-dipole or borehole folder whose type line names no
// array keeps the folder's array: the window shows it, and the command says
// it does not correct it.
TEST_F(CorrectionCommandTest, DipoleAndBoreholeProfilesKeepTheirArrayAndAreNotCorrected)
{
    const struct {
        const char* Folder;
        const char* Name;
    } cases[] = {{"DIPOLE", "偶极-偶极法"}, {"IPBUR", "地井电法"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder);
        // The sample's type line, "文件用途:激电剖面数据 400线", names no array.
        const std::string file = std::string(c.Folder) + "/剖面400线.dat";
        std::filesystem::create_directories(folder.Path() + "Data/" + c.Folder);
        // A profiling sample copied into the folder keeps its type line but is read with the
        // folder's array.
        std::filesystem::copy_file(Sample("3PPRFL/剖面400线.dat"), Sample(file.c_str()));
        Open(file.c_str());
        EXPECT_EQ(form->Configs->currentText().toStdString(), c.Name);
        const auto before = RO();
        Correct();
        ASSERT_EQ(script.Shown.size(), 1u);
        EXPECT_EQ(script.Shown[0].Kind, TScriptedInteraction::TKind::Message);
        EXPECT_EQ(script.Shown[0].Text, std::string("此装置类型（") + c.Name + "）不作地形改正，数据未作改动。");
        EXPECT_EQ(RO(), before);
        EXPECT_TRUE(form->State.Saved);
    }
}

TEST_F(CorrectionCommandTest, AFailureChangesNothingAndNamesTheReading)
{
    struct Case {
        const char* what;
        std::function<void(TMainForm&)> spoil;
        TRows terrain;
        std::string message;
    };
    const Case cases[] = {
        {"MN/2 beyond AB/2 has no factor", [](TMainForm& f) { f.State.Records[0].MN2[2] = 50; }, Ridge,
         "测点 101：MN/2（50 m）不小于 AB/2（2.8 m）"},
        {"MN/2 zero divides by zero", [](TMainForm& f) { f.State.Records[1].MN2[4] = 0; }, Ridge,
         "Floating point division by zero\n测点 102，AB/2 = 4.21 m\n数据未作改动。"},
        {"two terrain points at one place", [](TMainForm&) {}, {{"100", "100"}, {"100", "105"}, {"101", "100"}},
         "Floating point division by zero"},
        {"a label that is not a number", [](TMainForm& f) { f.State.Records[4].Labels[0] = "10x"; }, Ridge,
         "'10x' is not a valid floating point value\n测点 10x：地形改正按测点号确定测点位置，测点名须是数字，例如 101。\n数据未作改动。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open("4PVES/101线测深.dat");
        // Spoiling happens after the open, so the damage exists only in memory and the saved state
        // still reads true.
        c.spoil(*form);
        const auto before = RO();
        script.ModalAnswers.push_back(Terrain(c.terrain));
        Correct();
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Kind, TScriptedInteraction::TKind::Exception);
        // A prefix match, since the text after the expected part may vary.
        EXPECT_EQ(script.Messages()[0].Text.rfind(c.message, 0), 0u) << script.Messages()[0].Text;
        EXPECT_EQ(RO(), before);
        EXPECT_TRUE(form->State.Saved);
    }
    // A negative factor names itself and its reading: M beyond B on a
    // gradient line.
    Open("RECTCL/300.dat");
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain(Ridge));
    // Edit1 is A's point number and Edit3 is B's. With A at -5 and B at 25, stations further along
    // lie beyond B and give the negative factor named in the message.
    script.ModalAnswers.push_back(Geometry([](TSetZTPos& zt) {
        zt.Edit1->setText("-5");
        zt.Edit3->setText("25");
    }));
    Correct();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Text, "地形改正系数无效（-1.1823）\n点号 72\n数据未作改动。");
    EXPECT_EQ(RO(), before);
}

TEST_F(CorrectionCommandTest, CancelWhileComputingChangesNothing)
{
    Open("4PVES/101线测深.dat");
    const auto before = RO();
    // Runs whenever the command pumps events. Cancelling the progress dialog there stops the run
    // partway through the factors.
    script.OnProcessMessages = [this] {
        if (auto* progress = form->findChild<QProgressDialog*>()) progress->cancel();
    };
    script.ModalAnswers.push_back(Terrain(Ridge));
    Correct();
    // At least one pump must have happened, or the cancel never reached the command.
    EXPECT_GE(script.ProcessMessagesCalls, 1);
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_EQ(RO(), before);
    EXPECT_TRUE(form->State.Saved);
}

TEST_F(CorrectionCommandTest, InputDuringTheRunReachesOnlyTheProgressDialog)
{
    Open("4PVES/101线测深.dat");
    const auto before = RO();
    // A click on a parameter box while the factors are computed.
    script.OnProcessMessages = [&] { SendClick(form->Eta); };
    script.ModalAnswers.push_back(Terrain(Ridge));
    Correct();
    EXPECT_FALSE(form->Eta->isChecked());
    EXPECT_NE(RO(), before);
    // The same click afterwards reaches the box.
    SendClick(form->Eta);
    EXPECT_TRUE(form->Eta->isChecked());
}

TEST_F(CorrectionCommandTest, GradientArrayUsesTheGeometryDialog)
{
    Open("RECTCL/300.dat");
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain({{"48", "100"}, {"50", "105"}, {"52", "100"}}, "5"));
    script.ModalAnswers.push_back([](QDialog& dialog) {
        auto& zt = static_cast<TSetZTPos&>(dialog);
        EXPECT_EQ(&zt, SetZTPos);
        EXPECT_EQ(zt.Edit1->text().toStdString(), "0");
        EXPECT_EQ(zt.Edit2->text().toStdString(), "300");
        EXPECT_EQ(zt.Edit3->text().toStdString(), "100");
        EXPECT_EQ(zt.Edit4->text().toStdString(), "10");
        EXPECT_EQ(zt.Edit5->text().toStdString(), "20");
        EXPECT_EQ(zt.pEdit->text().toStdString(), "10");
        zt.Edit4->setText("20");
        zt.Edit2->setText("299");
        // Presses OK through the shared helper with the edited fields.
        return Geometry()(dialog);
    });
    Correct();
    ASSERT_TRUE(script.Messages().empty()) << script.Messages()[0].Text;
    // Terrain points 48 .. 52 at 5 m: the break at 250 m is station point 25
    // at 10 m per station point; slopes of 5 m in 10 m. A and B on line 299,
    // M on line 300, 20 m apart.
    const float XA = 0, XB = 100, MN = 20, YAB = 299 * 20, YP = 300 * 20, DX = 10, TX = 25;
    // A rise of 5 m over 10 m gives atan(0.5), about 26.565°. The sign is negative as for the
    // ridge.
    const float slope = -26.5650539f;  // atan(10 / 20) as the command turns it into degrees
    const int nt = 1;
    const ::data& record = form->State.Records[0];
    for (size_t i = 0; i < record.RO.size(); ++i) {
        const float XM = std::stof(record.Labels[i]);
        float rab = 0;
        // GRTC takes every argument by address; the same Y is passed for A and B and the same
        // slope for both sides of the single break.
        GRTC(&XA, &XB, &MN, &YAB, &YAB, &XM, &YP, &DX, &TX, &slope, &slope, &nt, &rab);
        // Unlike the sounding checks, the gradient factor is compared within a relative 1e-4.
        EXPECT_NEAR(record.RO[i], Divided(before[0][i], rab), 1e-4f * before[0][i]);
    }
    EXPECT_FALSE(form->State.Saved);
}

TEST_F(CorrectionCommandTest, GradientArrayCancelAndATerrainPointOnAnElectrode)
{
    Open("RECTCL/300.dat");
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain(Ridge));
    // Cancelling the geometry dialog after the terrain was accepted still changes nothing and
    // shows no message.
    script.ModalAnswers.push_back([](QDialog&) { return IDCANCEL; });
    Correct();
    EXPECT_EQ(RO(), before);
    EXPECT_TRUE(script.Messages().empty());

    // A terrain point on B's peg: every station fails, and the message says why.
    script.ModalAnswers.push_back(Terrain({{"99", "100"}, {"100", "101"}, {"101", "100"}}));
    script.ModalAnswers.push_back(Geometry());
    Correct();
    ASSERT_EQ(script.Messages().size(), 1u);
    // The first failing station, point 20, is the one named.
    EXPECT_EQ(script.Messages()[0].Text, "Invalid floating point operation\n点号 20\n地形点 100 与B极重合。\n数据未作改动。");
    EXPECT_EQ(RO(), before);
}

// Every impossible input is refused before a value changes, and the box
// names what caused it: the typed field, the table row, or the reading.
struct TRefusal {
    const char* what;
    const char* file;
    TRows terrain;
    std::string spacing;
    std::function<void(TSetZTPos&)> geometry;  // gradient array only
    std::function<void(TMainForm&)> spoil;
    std::string message;
};

class CorrectionRefusalTest : public CorrectionCommandTest {
protected:
    // Every case must yield exactly one Exception message with the exact text, leave RO unchanged
    // and leave the data saved with S1 disabled.
    void ExpectRefused(const std::vector<TRefusal>& cases)
    {
        for (const TRefusal& c : cases) {
            SCOPED_TRACE(c.what);
            Open(c.file);
            if (c.spoil) c.spoil(*form);
            const auto before = RO();
            script.ModalAnswers.push_back(Terrain(c.terrain, c.spacing));
            // Only gradient cases set a geometry edit; sounding cases queue the terrain dialog
            // alone.
            if (c.geometry) script.ModalAnswers.push_back(Geometry(c.geometry));
            Correct();
            ASSERT_EQ(script.Messages().size(), 1u);
            EXPECT_EQ(script.Messages()[0].Kind, TScriptedInteraction::TKind::Exception);
            EXPECT_EQ(script.Messages()[0].Text, c.message);
            EXPECT_EQ(RO(), before);
            EXPECT_TRUE(form->State.Saved);
            EXPECT_FALSE(form->S1->isEnabled());
        }
    }
};

TEST_F(CorrectionRefusalTest, AValueThatOverflowsAFloatIsRefusedByName)
{
    // Builds a geometry edit that sets one line edit, picked by pointer to member, to the given
    // text.
    const auto geometry = [](QLineEdit* TSetZTPos::*edit, const char* text) {
        return [edit, text](TSetZTPos& zt) { (zt.*edit)->setText(text); };
    };
    const char* sounding = "4PVES/101线测深.dat";
    const char* gradient = "RECTCL/300.dat";
    // 1e39 exceeds the largest float (about 3.4e38), so row 3's elevation overflows when read.
    const TRows hill = {{"200", "10"}, {"201", "0"}, {"202", "1e39"}, {"203", "0"}};
    // Products are checked as well as single values: 1e38 × 10 and 300 × 1e37 both pass 3.4e38. A
    // spacing of 1e-40 overflows when a break at about 1010 m is divided by it. 3.4028234e38 is
    // the largest float, so no position beyond it exists for the far bend an incline needs.
    const std::vector<TRefusal> cases = {
        {"an elevation", sounding, hill, "10", {}, {},
         "Floating point overflow\n地形点位高程数据第 3 行：高程 1e39\n数据未作改动。"},
        {"a point number times the spacing", sounding, {{"100", "100"}, {"1e38", "110"}, {"102", "100"}}, "10", {}, {},
         "Floating point overflow\n地形点位高程数据第 2 行：地形点号 1e38 × 每点号代表 10\n数据未作改动。"},
        {"the terrain spacing", sounding, Ridge, "1e39", {}, {},
         "Floating point overflow\n地形点位高程数据：每点号代表 1e39\n数据未作改动。"},
        {"a station", sounding, Ridge, "10", {}, [](TMainForm& f) { f.State.Records[3].Labels[0] = "1e39"; },
         "Floating point overflow\n测点 1e39\n数据未作改动。"},
        {"the main line", gradient, Ridge, "10", geometry(&TSetZTPos::Edit2, "1e39"), {},
         "Floating point overflow\n装置信息：主剖面号 1e39\n数据未作改动。"},
        {"the measured line times the line spacing", gradient, Ridge, "10",
         [](TSetZTPos& zt) { zt.Edit2->setText("0"); zt.Edit4->setText("1e37"); }, {},
         "Floating point overflow\n测线号 300 × 每线号代表 1e37\n数据未作改动。"},
        {"the main line times the line spacing", gradient, Ridge, "10",
         [](TSetZTPos& zt) { zt.Edit2->setText("1e37"); zt.Edit4->setText("100"); }, {},
         "Floating point overflow\n装置信息：主剖面号 1e37 × 每线号代表 100\n数据未作改动。"},
        {"A", gradient, Ridge, "10", geometry(&TSetZTPos::Edit1, "1e39"), {},
         "Floating point overflow\n装置信息：A极点号 1e39\n数据未作改动。"},
        {"B", gradient, Ridge, "10", geometry(&TSetZTPos::Edit3, "-1e39"), {},
         "Floating point overflow\n装置信息：B极点号 -1e39\n数据未作改动。"},
        {"MN", gradient, Ridge, "10", geometry(&TSetZTPos::Edit5, "1e39"), {},
         "Floating point overflow\n装置信息：MN长度 1e39\n数据未作改动。"},
        {"the line spacing", gradient, Ridge, "10", geometry(&TSetZTPos::Edit4, "1e39"), {},
         "Floating point overflow\n装置信息：每线号代表 1e39\n数据未作改动。"},
        {"the station spacing", gradient, Ridge, "10", geometry(&TSetZTPos::pEdit, "1e39"), {},
         "Floating point overflow\n装置信息：每点号代表 1e39\n数据未作改动。"},
        {"a break over a tiny station spacing", gradient, Ridge, "10", geometry(&TSetZTPos::pEdit, "1e-40"), {},
         "Floating point overflow\n地形点位高程数据第 2 行的位置 ÷ 装置信息的每点号代表 1e-40\n数据未作改动。"},
        {"the first real break after level points", gradient,
         {{"100", "100"}, {"101", "100"}, {"102", "100"}, {"103", "110"}, {"104", "100"}}, "10",
         geometry(&TSetZTPos::pEdit, "1e-40"), {},
         "Floating point overflow\n地形点位高程数据第 3 行的位置 ÷ 装置信息的每点号代表 1e-40\n数据未作改动。"},
        {"a gradient station", gradient, Ridge, "10", geometry(&TSetZTPos::Edit4, "10"),
         [](TMainForm& f) { f.State.Records[0].Labels[4] = "1e39"; },
         "Floating point overflow\n点号 1e39\n数据未作改动。"},
        // An even incline is brought in by a break beyond every array.
        {"a station beyond the floats on an incline", sounding, Incline, "10", {},
         [](TMainForm& f) { f.State.Records[3].Labels[0] = "1e39"; },
         "Floating point overflow\n测点 1e39\n数据未作改动。"},
        {"a gradient station with no float beyond it", gradient, Incline, "10", geometry(&TSetZTPos::Edit4, "10"),
         [](TMainForm& f) { f.State.Records[0].Labels[4] = "3.4028234e38"; },
         "Floating point overflow\n点号 3.4028234e38\n数据未作改动。"},
        {"A and B with no float beyond them", gradient, Incline, "10", geometry(&TSetZTPos::Edit3, "1.2e38"), {},
         "Floating point overflow\n装置信息：A极点号 0，B极点号 1.2e38\n数据未作改动。"},
    };
    ExpectRefused(cases);
}

// The factors are made for M and N between A and B: a reading whose MN/2 is
// not below its AB/2 (MN/2 of 0 is the library's division by zero) is
// refused by name before any value changes.
TEST_F(CorrectionRefusalTest, MNBeyondABIsRefusedByReading)
{
    // Returns a spoil that overwrites one reading's MN/2; ab reads the same reading's AB/2, so a
    // case can be set relative to it.
    const auto mn = [](size_t record, size_t reading, float value) {
        return [=](TMainForm& f) { f.State.Records[record].MN2[reading] = value; };
    };
    const auto ab = [](TMainForm& f, size_t record, size_t reading) { return f.State.Records[record].AB2[reading]; };
    const std::vector<TRefusal> cases = {
        {"a sounding reading, MN/2 twice AB/2", "4PVES/101线测深.dat", Ridge, "10", {},
         [=](TMainForm& f) { mn(2, 0, 2 * ab(f, 2, 0))(f); },
         "测点 103：MN/2（3 m）不小于 AB/2（1.5 m），地形改正要求 MN/2 小于 AB/2。\n数据未作改动。"},
        {"a sounding reading, MN/2 equal to AB/2", "4PVES/101线测深.dat", Ridge, "10", {},
         [=](TMainForm& f) { mn(0, 1, ab(f, 0, 1))(f); },
         "测点 101：MN/2（2.05 m）不小于 AB/2（2.05 m），地形改正要求 MN/2 小于 AB/2。\n数据未作改动。"},
        {"curve B of combined profiling", "4PPRFL/联剖200线.dat", Ridge, "10", {}, mn(1, 3, 300),
         "B曲线，点号 106：MN/2（300 m）不小于 AB/2（150 m），地形改正要求 MN/2 小于 AB/2。\n数据未作改动。"},
    };
    ExpectRefused(cases);
}

// Two samples that the correction cannot place: the box says what the user
// must change.
TEST_F(CorrectionRefusalTest, ANameThatIsNotANumberSaysWhatToChange)
{
    const std::vector<TRefusal> cases = {
        {"a gradient line named otherwise", "RECTCL/中梯300线.dat", Ridge, "10",
         [](TSetZTPos& zt) { zt.Edit2->setText("300"); }, {},
         "'中梯300线' is not a valid floating point value\n"
         "测线号取自数据文件名，文件名须是测线号（数字），例如 300.dat。\n数据未作改动。"},
        {"a station named with a word", "4PVES/东山测区.ves", Ridge, "10", {}, {},
         "'K01' is not a valid floating point value\n"
         "测点 K01：地形改正按测点号确定测点位置，测点名须是数字，例如 101。\n数据未作改动。"},
    };
    ExpectRefused(cases);
}

TEST_F(CorrectionRefusalTest, TwoPointsAtOnePlaceNameTheirRows)
{
    const char* sounding = "4PVES/101线测深.dat";
    // Adjacent rows with one number give a zero distance; a different elevation divides by zero,
    // and the same elevation is 0/0. 16777216 is 2^24, beyond which float spacing is 2, so
    // 16777216 and 16777217 land on the same position.
    const std::vector<TRefusal> cases = {
        {"one point number twice", sounding, {{"100", "100"}, {"101", "105"}, {"101", "110"}, {"102", "100"}}, "10",
         {}, {},
         "Floating point division by zero\n地形点位高程数据第 2 行与第 3 行的地形点号相同（101）。\n数据未作改动。"},
        {"and the same elevation", sounding, {{"100", "100"}, {"100", "100"}, {"102", "100"}}, "10", {}, {},
         "Invalid floating point operation\n地形点位高程数据第 1 行与第 2 行的地形点号相同（100）。\n数据未作改动。"},
        {"two numbers one float apart", sounding, {{"16777216", "100"}, {"16777217", "105"}, {"16777218", "100"}}, "1",
         {}, {},
         "Floating point division by zero\n地形点位高程数据第 1 行与第 2 行的地形点位置相同（1.67772e+07 m）。\n数据未作改动。"},
    };
    ExpectRefused(cases);

    // The same number twice, but not side by side, is ground that folds
    // back: the slopes never pair the two.
    Open(sounding);
    const auto before = RO();
    // Point 100 repeats but not next to itself, so no slope pairs the two rows and the run
    // succeeds.
    script.ModalAnswers.push_back(Terrain({{"100", "100"}, {"101", "105"}, {"100", "115"}}));
    Correct();
    EXPECT_TRUE(script.Messages().empty());
    EXPECT_NE(RO(), before);
}

TEST_F(CorrectionCommandTest, TheDialogsRefuseASpacingThatPlacesNothing)
{
    struct Case {
        const char* file;
        std::string terrainSpacing;
        std::function<void(TSetZTPos&)> geometry;
        std::string message;
    };
    // The dialog's own refusal, shown as a plain message rather than an exception.
    const std::string point = "输入的点号距离比例非法，请重新输入！";
    const Case cases[] = {
        {"4PVES/101线测深.dat", "0", {}, point},
        {"4PVES/101线测深.dat", "-1", {}, point},
        {"4PVES/101线测深.dat", "1e-50", {}, point},  // zero as a float
        {"RECTCL/300.dat", "10", [](TSetZTPos& zt) { zt.pEdit->setText("0"); }, point},
        {"RECTCL/300.dat", "10", [](TSetZTPos& zt) { zt.Edit4->setText("-10"); }, "输入的线号距离比例非法，请重新输入！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message + " " + c.terrainSpacing);
        Open(c.file);
        const auto before = RO();
        TChangeXY* shown = nullptr;
        // Captures by reference, which is sound because the answer runs inside Correct in the same
        // iteration, while shown and c are alive.
        script.ModalAnswers.push_back([&](QDialog& dialog) {
            shown = static_cast<TChangeXY*>(&dialog);
            return Terrain(Ridge, c.terrainSpacing)(dialog);
        });
        if (c.geometry) script.ModalAnswers.push_back(Geometry(c.geometry));
        Correct();
        ASSERT_EQ(script.Messages().size(), 1u);
        EXPECT_EQ(script.Messages()[0].Kind, TScriptedInteraction::TKind::Message);
        EXPECT_EQ(script.Messages()[0].Text, c.message);
        EXPECT_EQ(RO(), before);
        // The terrain dialog kept the table as typed.
        ASSERT_NE(shown, nullptr);
        // Three rows plus the header, and row 2's elevation still reads 110: the refused dialog
        // did not reset the typed table.
        EXPECT_EQ(shown->RowCount(), 4);
        EXPECT_EQ(shown->Cell(2, 2), "110");
    }
}

TEST_F(CorrectionCommandTest, FewerThanThreePointsCorrectNothingAndSaySo)
{
    Open("4PVES/101线测深.dat");
    const auto before = RO();
    script.ModalAnswers.push_back(Terrain({{"100", "100"}, {"101", "110"}}));
    Correct();
    ASSERT_EQ(script.Messages().size(), 1u);
    // Two points are rejected with a message before any factor is computed, and nothing changes.
    EXPECT_EQ(script.Messages()[0].Text, "地形点不足3个，无法进行地形改正！\n请检查数据。");
    EXPECT_EQ(RO(), before);
    EXPECT_TRUE(form->State.Saved);
}

TEST_F(CorrectionCommandTest, PointFilesOpenInTheDataFolder)
{
    Open("4PVES/101线测深.dat");
    script.ModalAnswers.push_back([](QDialog& dialog) {
        auto& xy = static_cast<TChangeXY&>(dialog);
        // Each button opens a file dialog; the script records the folder each one starts in.
        xy.Button1Click();
        xy.Button2Click();
        return IDCANCEL;
    });
    Correct();
    ASSERT_EQ(script.FileDialogs.size(), 2u);
    // Both start in the folder of the opened data file.
    EXPECT_EQ(script.FileDialogs[0].InitialDir, Sample("4PVES/"));
    EXPECT_EQ(script.FileDialogs[1].InitialDir, Sample("4PVES/"));
}

TEST_F(CorrectionCommandTest, APointFileThatGivesNoPointKeepsTheLoadedTable)
{
    Open("4PVES/101线测深.dat");
    // An old editor's CR-only file, then files that give no point.
    WriteBytes(Sample("4PVES/ridge.pos"), "x      y      SN\r100 100 0 \r101 110 10 \r102 100 20 \r");
    WriteBytes(Sample("4PVES/empty.pos"), "");
    std::filesystem::create_directories(Sample("4PVES/folder.pos"));
    // The three answers are used in order by the three Button1Click calls below.
    for (const char* name : {"ridge.pos", "empty.pos", "folder.pos"}) script.FileAnswers.push_back(Sample("4PVES/") + name);
    script.ModalAnswers.push_back([](QDialog& dialog) {
        auto& xy = static_cast<TChangeXY&>(dialog);
        // The empty file and the folder each produce a message and leave the table loaded from the
        // ridge file in place.
        for (int i = 0; i < 3; ++i) xy.Button1Click();
        xy.BitBtn1Click();
        return Accepted(xy);
    });
    const auto before = RO();
    Correct();
    ASSERT_EQ(script.Messages().size(), 2u);
    EXPECT_EQ(script.Messages()[0].Text, "点位文件中没有地形点数据: " + Sample("4PVES/empty.pos"));
    EXPECT_EQ(script.Messages()[1].Text, "无法读取点位文件: " + Sample("4PVES/folder.pos") + "\nIs a directory");
    // The ridge of the CR-only file corrected every station.
    const ::data& record = form->State.Records[0];
    // Record 0 is station 101, which sits on the break, so the distance passed is 0.
    const std::vector<float> rab = Vstc(record.AB2, record.MN2, RidgeX - 1010, RidgeSlope, 2);
    for (size_t j = 0; j < record.RO.size(); ++j) EXPECT_EQ(record.RO[j], Divided(before[0][j], rab[j]));
}

} // namespace
