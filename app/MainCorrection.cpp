// The terrain-correction command: the terrain table and, for a gradient
// array, the array geometry come from the two dialogs; the arithmetic and the
// library calls live in terrain/correction/, this file wires them to the
// window's state.

#include "InputGate.h"
#include "Main.h"
#include "WaitCursor.h"

#include "FigureHost.h"
#include "Xy.h"
#include "Ztdx.h"

#include "platform/EConvertError.h"
#include "platform/Interaction.h"
#include "platform/SysUtils.h"
#include "platform/TextFileWriter.h"
#include "terrain/correction/TCorrectionPlan.h"
#include "terrain/correction/TFactorRun.h"
#include "terrain/correction/TerrainSlopes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace {

// The run time's words for a floating-point fault.
std::string FaultText(TFault fault)
{
    switch (fault) {
    case TFault::DivideByZero: return "Floating point division by zero";
    case TFault::Invalid: return "Invalid floating point operation";
    case TFault::Overflow: return "Floating point overflow";
    default: return "";
    }
}

// The station of a sounding, or the point of a profile's reading; withSpacing
// adds a sounding reading's AB/2, for a failure of that reading alone.
std::string ReadingText(const TSurveyState& state, size_t recordIndex, size_t reading, bool withSpacing)
{
    const ::data& record = state.Records.at(recordIndex);
    const auto label = [&](size_t i) { return i < record.Labels.size() ? record.Labels[i] : std::string(); };
    if (state.ConfigCode == 1) {
        std::string where = "测点 " + label(0);
        if (withSpacing && reading < record.AB2.size())
            where += "，AB/2 = " + FormatFloat("0.###", record.AB2[reading]) + " m";
        return where;
    }
    const std::string where = "点号 " + label(reading);
    if (state.ConfigCode == 3) return (recordIndex == 0 ? "A曲线，" : "B曲线，") + where;
    return where;
}

// A refusal before any value changed: the fault in the run time's words, then
// what caused it.
[[noreturn]] void Refuse(TFault fault, const std::string& cause)
{
    throw std::runtime_error(FaultText(fault) + "\n" + cause + "\n数据未作改动。");
}

// The refusal in the run time's words where it has them, with the station
// and reading, so the user can find what failed.
std::string FailureMessage(const TCorrectionFailure& failure, const TSurveyState& state, const TCorrectionPlan& plan)
{
    const std::string where = ReadingText(state, failure.Record, failure.Reading, true);
    const std::string what = failure.Fault == TFault::BadFactor
                                 ? "地形改正系数无效（" + FormatStreamFloat(failure.Factor) + "）"
                                 : FaultText(failure.Fault);
    std::string hint;
    // The gradient library divides by a break's distance from A and B: a
    // terrain point on an electrode's peg fails every station.
    const TGradientGeometry& g = plan.Gradient;
    const bool divided = failure.Fault == TFault::DivideByZero || failure.Fault == TFault::Invalid;
    if (state.ConfigCode == 5 && divided)
        for (const float tx : plan.GradientTX)
            if (tx == g.XA || tx == g.XB) {
                hint = "\n地形点 " + FormatStreamFloat(tx) + " 与" + (tx == g.XA ? "A" : "B") + "极重合。";
                break;
            }
    return what + "\n" + where + hint + "\n数据未作改动。";
}

// The correction places a station by its name, or a profile reading by its
// point, read as a number: a name that is not one says so and names itself.
long double StationNumber(const TSurveyState& state, size_t recordIndex, size_t reading)
{
    const ::data& record = state.Records.at(recordIndex);
    const size_t at = state.ConfigCode == 1 ? 0 : reading;
    try {
        return StrToFloat(at < record.Labels.size() ? record.Labels[at] : std::string());
    } catch (const EConvertError& error) {
        const bool sounding = state.ConfigCode == 1;
        throw std::runtime_error(std::string(error.what()) + "\n" + ReadingText(state, recordIndex, reading, false) +
                                 (sounding ? "：地形改正按测点号确定测点位置，测点名须是数字，例如 101。"
                                           : "：地形改正按点号确定测点位置，点号须是数字。") +
                                 "\n数据未作改动。");
    }
}

bool IsCorrectedArray(int code) { return code == 1 || code == 3 || code == 4 || code == 5; }

std::string Text(const QLineEdit* edit) { return edit->text().toStdString(); }

constexpr const char* TableName = "地形点位高程数据";
constexpr const char* GeometryName = "装置信息：";

// A value converted as the command stores it; one that overflows a float
// refuses the run and names what was typed.
float Stored(long double value, const std::string& cause)
{
    const std::optional<float> stored = StoredFloat(value);
    if (!stored) Refuse(TFault::Overflow, cause);
    return *stored;
}

float Stored(const std::string& name, const std::string& text) { return Stored(StrToFloat(text), name + " " + text); }

// The measured line's number is its file's name; one that is not a number
// says what the file must be called.
float LineNumber(const std::string& lineName)
{
    long double number = 0;
    try {
        number = StrToFloat(lineName);
    } catch (const EConvertError& error) {
        throw std::runtime_error(std::string(error.what()) +
                                 "\n测线号取自数据文件名，文件名须是测线号（数字），例如 300.dat。\n数据未作改动。");
    }
    return Stored(number, "测线号 " + lineName);
}

std::string TableRow(int row) { return std::string(TableName) + "第 " + IntToStr(row) + " 行"; }

// The slope breaks of the terrain table. A table value that overflows a
// float names its row; two neighbouring points at one place name the two
// rows, and whether they share a point number or only a position.
TTerrainSlopes TableSlopes(const TChangeXY& xy, float pointSpacing, const std::string& spacingText)
{
    std::vector<long double> pointNumbers, elevations;
    for (int row = 1; row < xy.RowCount(); ++row) {
        pointNumbers.push_back(StrToFloat(xy.Cell(1, row)));
        elevations.push_back(StrToFloat(xy.Cell(2, row)));
    }
    const TTerrainProfile profile = TerrainProfile(pointNumbers, elevations, pointSpacing);
    if (const std::optional<TUnstoredPoint> point = FirstUnstoredPoint(profile)) {
        const int row = static_cast<int>(point->Index) + 1;
        Refuse(TFault::Overflow, TableRow(row) + (point->Elevation ? "：高程 " + xy.Cell(2, row)
                                                                   : "：地形点号 " + xy.Cell(1, row) +
                                                                         " × 每点号代表 " + spacingText));
    }
    TTerrainSlopes slopes;
    const TFault fault = TerrainSlopes(profile, slopes);
    if (fault == TFault::None) return slopes;
    const std::optional<size_t> k = FirstCoincidingNeighbours(profile);
    if (!k) Refuse(fault, std::string(TableName) + "无法算出坡度。");
    const int row = static_cast<int>(*k) + 1;
    const std::string rows = TableRow(row) + "与第 " + IntToStr(row + 1) + " 行的";
    if (pointNumbers[*k] == pointNumbers[*k + 1]) Refuse(fault, rows + "地形点号相同（" + xy.Cell(1, row) + "）。");
    Refuse(fault, rows + "地形点位置相同（" + FormatStreamFloat(profile.x[*k]) + " m）。");
}

} // namespace

void TMainForm::spbCorrectClick() { acCorectExecute(); }

TFactorResult TMainForm::RunCorrection(const TCorrectionPlan& plan)
{
    const TWaitCursor wait;
    TFactorRun run(plan, CorrectionThreads());
    const int total = static_cast<int>(run.Total());
    // Shown only when the run promises to last longer than half a second.
    QProgressDialog progress(QString::fromUtf8("正在计算地形改正系数..."), QString::fromUtf8("取消"), 0, total, this);
    progress.setWindowTitle(QString::fromUtf8("地形改正"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoReset(false);
    // The records must not change under the run: user input reaches only
    // the progress dialog.
    const TInputGate gate([&progress](const QWidget& widget) {
        return &widget != &progress && !progress.isAncestorOf(&widget);
    });
    for (;;) {
        progress.setValue(static_cast<int>(run.Done()));
        // Through the seam, so that input arriving mid-run (Cancel) is seen.
        ProcessMessages();
        if (progress.wasCanceled()) run.Cancel();
        if (run.WaitFor(std::chrono::milliseconds(30))) break;
    }
    return run.Result();
}

void TMainForm::acCorectExecute()
{
    EndDrag();
    // Only soundings, combined and symmetric profiling and the gradient
    // array have a terrain correction; the dialogs would promise one.
    if (!IsCorrectedArray(State.ConfigCode)) {
        const std::string name = State.ConfigName.empty() ? "" : "（" + State.ConfigName + "）";
        ShowMessage("此装置类型" + name + "不作地形改正，数据未作改动。");
        return;
    }
    // The instance it replaces stays with its owner, the window.
    ChangeXY = new TChangeXY(this);
    TChangeXY& xy = *ChangeXY;
    xy.setWindowTitle(QString::fromUtf8("加载地形数据..."));
    xy.TST->setText(QString::fromUtf8("地形点位高程数据"));
    const char* titles[4] = {"序号", "地形点号", "高程", "水平坐标"};
    for (int col = 0; col < 4; ++col) xy.SetCell(col, 0, titles[col]);
    for (QWidget* shown : std::initializer_list<QWidget*>{xy.PST, xy.mST, xy.pEdit, xy.TN, xy.TNST, xy.TNEDIT, xy.RESET})
        shown->show();
    xy.PointFileFolder = ExtractFilePath(State.FileName);
    if (Interaction().ShowModal(xy) != IDOK) return;

    // Everything that can fail is converted and computed before any value
    // changes: a failure leaves every record as it was.
    const std::string spacingText = Text(xy.pEdit);
    const float pointSpacing = Stored(std::string(TableName) + "：每点号代表", spacingText);
    const TTerrainSlopes slopes = TableSlopes(xy, pointSpacing, spacingText);

    std::vector<::data>& records = State.Records;
    std::optional<TCorrectionPlan> plan;
    std::string note;
    const auto spacingsOf = [](const ::data& r) { return TCorrectedRecord{&r.AB2, &r.MN2, r.RO.size()}; };
    const auto pointsOf = [this](size_t r) {
        std::vector<long double> points;
        for (size_t i = 0; i < State.Records[r].Labels.size(); ++i) points.push_back(StationNumber(State, r, i));
        return points;
    };
    switch (State.ConfigCode) {
    case 1: {
        std::vector<TCorrectedRecord> corrected;
        std::vector<long double> stations;
        for (size_t r = 0; r < records.size(); ++r) {
            corrected.push_back(spacingsOf(records[r]));
            stations.push_back(records[r].Labels.empty() ? 0 : StationNumber(State, r, 0));
        }
        plan = SoundingPlan(slopes, pointSpacing, corrected, stations);
        break;
    }
    case 3:
    case 4: {
        if (records.empty()) break;
        std::vector<TCorrectedRecord> corrected = {spacingsOf(records[0])};
        std::vector<std::vector<long double>> points = {pointsOf(0)};
        std::vector<TFactorKind> kinds = {State.ConfigCode == 3 ? TFactorKind::RA : TFactorKind::RAB};
        // The reader keeps an empty curve B where the file has none.
        if (State.ConfigCode == 3 && records.size() > 1 && !records[1].RO.empty()) {
            corrected.push_back(spacingsOf(records[1]));
            points.push_back(pointsOf(1));
            kinds.push_back(TFactorKind::RB);
        } else if (State.ConfigCode == 3) {
            note = "联合剖面只有A曲线：已改正A曲线";
        }
        plan = ProfilePlan(slopes, pointSpacing, corrected, points, kinds);
        break;
    }
    case 5: {
        if (records.empty()) break;
        SetZTPos = new TSetZTPos(this);
        TSetZTPos& zt = *SetZTPos;
        const std::string lineName = Profiles->currentText().toStdString();
        zt.Edit1->setText("0");
        zt.Edit2->setText(QString::fromStdString(lineName));
        zt.Edit3->setText("100");
        zt.Edit5->setText(records[0].MN2.empty() ? QString() : QString::fromStdString(FormatFloat("#.#", records[0].MN2[0])));
        if (Interaction().ShowModal(zt) != IDOK) return;
        const std::string field = GeometryName;
        TGradientGeometry geometry;
        geometry.XA = Stored(field + "A极点号", Text(zt.Edit1));
        geometry.XB = Stored(field + "B极点号", Text(zt.Edit3));
        const float mainLine = Stored(field + "主剖面号", Text(zt.Edit2));
        geometry.MN = Stored(field + "MN长度", Text(zt.Edit5));
        const float line = LineNumber(lineName);
        const float lineSpacing = Stored(field + "每线号代表", Text(zt.Edit4));
        geometry.DX = Stored(field + "每点号代表", Text(zt.pEdit));
        const std::string times = " × 每线号代表 " + Text(zt.Edit4);
        geometry.YP = Stored(static_cast<long double>(line) * lineSpacing, "测线号 " + lineName + times);
        geometry.YA = geometry.YB =
            Stored(static_cast<long double>(mainLine) * lineSpacing, field + "主剖面号 " + Text(zt.Edit2) + times);
        std::vector<float> stations;
        const std::vector<long double> points = pointsOf(0);
        for (size_t i = 0; i < points.size(); ++i)
            stations.push_back(Stored(points[i], ReadingText(State, 0, i, false)));
        plan = GradientPlan(slopes, geometry, records[0].RO.size(), stations);
        if (const std::optional<size_t> k = FirstUnstoredBreak(plan->GradientTX)) {
            if (!plan->Incline)
                Refuse(TFault::Overflow, TableRow(static_cast<int>(plan->Slopes.Point[*k]) + 1) +
                                             "的位置 ÷ 装置信息的每点号代表 " + Text(zt.pEdit));
            // An incline's break lies past every station and both current
            // electrodes; a station that reaches too far is named below,
            // else A and B themselves leave no float beyond them.
            if (!FirstUnplacedJob(*plan))
                Refuse(TFault::Overflow, field + "A极点号 " + Text(zt.Edit1) + "，B极点号 " + Text(zt.Edit3));
        }
        break;
    }
    default:
        break;
    }

    bool changed = false;
    if (plan) {
        if (const std::optional<TPlanReading> at = FirstSpacingWithoutRoom(*plan)) {
            const ::data& record = records[at->Record];
            throw std::runtime_error(ReadingText(State, at->Record, at->Reading, false) + "：MN/2（" +
                                     FormatFloat("0.###", record.MN2[at->Reading]) + " m）不小于 AB/2（" +
                                     FormatFloat("0.###", record.AB2[at->Reading]) +
                                     " m），地形改正要求 MN/2 小于 AB/2。\n数据未作改动。");
        }
        // The breaks measured from each reading are floats too.
        if (const std::optional<size_t> j = FirstUnplacedJob(*plan)) {
            const TFactorJob& job = plan->Jobs[*j];
            Refuse(TFault::Overflow, ReadingText(State, job.Record, job.First, false));
        }
        const TFactorResult result = RunCorrection(*plan);
        if (result.Failure) {
            if (result.Failure->Fault == TFault::Cancelled) return;
            throw std::runtime_error(FailureMessage(*result.Failure, State, *plan));
        }
        for (size_t r = 0; r < result.Factors.size(); ++r)
            if (const std::optional<size_t> j = FirstOverflowingQuotient(records[r].RO, result.Factors[r]))
                Refuse(TFault::Overflow, ReadingText(State, r, *j, true));
        for (size_t r = 0; r < result.Factors.size(); ++r)
            changed = ApplyFactors(records[r].RO, result.Factors[r]) || changed;
    }
    if (!note.empty()) State.StatusBar->SetPanelText(2, note);
    // Corrected values are unsaved results: saving is offered and closing asks.
    if (changed) State.Saved = false;
    S1->setEnabled(!State.Saved);
    // Corrected values may lie beyond the axis the load chose for them.
    if (changed)
        figure->Figure().RebuildPanel(0);
    else
        RebuildCurve(0);
    ClearFigure();
    DrawFigure();
}
