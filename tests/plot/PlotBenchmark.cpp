// Building and drawing the whole figure, as every tick and station change does.

#include "FigureFixture.h"

#include "platform/QtCanvas.h"
#include "platform/ScriptedInteraction.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Draws onto a 460 by 1000 image through the Qt canvas, so the benchmark times real rasterising.
// With no view, scrolling to the top does nothing.
class TImageArea final : public TDrawingArea {
public:
    QImage Image{460, 1000, QImage::Format_RGB32};
    // Takes the address of Image, so Image must be declared above it.
    TQtCanvas Painter{&Image};
    TCanvas* Canvas() override { return &Painter; }
    int Width() const override { return Image.width(); }
    int Height() const override { return Image.height(); }
    void ScrollToTop() override {}
};

// Six panels of 50 readings each.
data FiftyReadings()
{
    std::vector<float> ab2;
    // Geometric spacing from 1.5 by a factor of 1.14, about 920 at reading 49, all inside the 1 ..
    // 1000 decades.
    for (int i = 0; i < 50; ++i) ab2.push_back(1.5f * std::pow(1.14f, static_cast<float>(i)));
    data r = MakeRecord(ab2, true);
    for (size_t i = 0; i < ab2.size(); ++i) {
        const float t = static_cast<float>(i);
        // Each parameter stays above zero (resistivity 40 .. 160, half-life 400 .. 800), so no
        // range warning interrupts the loop.
        r.RO[i] = 100 + 60 * std::sin(t / 7);
        r.ZP[i] = 5 + 3 * std::cos(t / 5);
        r.TH[i] = 600 + 200 * std::sin(t / 9);
        r.TD[i] = 4 + std::sin(t / 4);
        r.R[i] = 2 + std::cos(t / 6);
        r.M1[i] = 3 + std::sin(t / 8);
    }
    return r;
}

void BuildAndDraw(benchmark::State& state, bool qtCanvas)
{
    TScriptedInteraction seam;
    TMemoryForm form;
    Load(form, {FiftyReadings()}, true);
    for (int k = 0; k < 6; ++k) form.Box(k).IsChecked = true;
    TImageArea image;
    TRecordingArea recording;
    TDrawingArea& area = qtCanvas ? static_cast<TDrawingArea&>(image) : static_cast<TDrawingArea&>(recording);
    TFigure figure(form.State, area);
    for (auto _ : state) {
        figure.BuildFigure();
        figure.DrawFigure(area.Canvas());
        // Recorded calls would pile up over iterations without this. With the image area it only
        // empties an unused recorder.
        recording.Recorder.Clear();
    }
}

void BM_BuildAndDrawOnImage(benchmark::State& state) { BuildAndDraw(state, true); }
void BM_BuildAndDrawRecorded(benchmark::State& state) { BuildAndDraw(state, false); }

void BM_BuildOnly(benchmark::State& state)
{
    TScriptedInteraction seam;
    TMemoryForm form;
    Load(form, {FiftyReadings()}, true);
    TRecordingArea area;
    TFigure figure(form.State, area);
    // No box is ticked and nothing is drawn, so only the build is timed.
    for (auto _ : state) figure.BuildFigure();
}

BENCHMARK(BM_BuildAndDrawOnImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndDrawRecorded)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before QGuiApplication is constructed, and only when unset, so the run needs no display
    // but a chosen platform is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
