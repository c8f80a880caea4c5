// One mouse move of a marker drag in the shown window: the inverting redraw,
// the value, the status text and the repaint of the marker's region; and the
// end of a drag, which draws the panel anew.

#include "app/FigureHost.h"
#include "app/Main.h"

#include "platform/ScriptedInteraction.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QToolButton>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void Send(QWidget* widget, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The sample sounding with every panel shown, smoothing mode on.
struct TEditingWindow {
    TScriptedInteraction script;
    TMainForm form{OHMPLOT_SOURCE_DIR "/bin/ohmplot"};

    TEditingWindow()
    {
        script.FileAnswers.push_back(std::string(OHMPLOT_SOURCE_DIR) + "/Data/4PVES/101线测深.dat");
        form.N3Click();
        for (QCheckBox* box : {form.AppRes, form.Etaes, form.HalfLife}) box->setChecked(true);
        form.spbSmooth->click();
        form.show();
        QApplication::processEvents();
    }

    // The pixel of marker j of panel 1 (slot 1) before the press.
    QPoint Marker(int j)
    {
        const TCross& cross = *form.Figure().Figure().ParamCurves[1]->Crosses[static_cast<size_t>(j)];
        return {static_cast<int>(std::lround(cross.X1 + 89)), static_cast<int>(std::lround(cross.Y1 + 330))};
    }
};

// Each iteration: one move event, then the event loop paints what it
// damaged; for comparison, the same with the whole bitmap repainted.
void BM_DragMove(benchmark::State& state, bool fullRepaint)
{
    TEditingWindow window;
    const QPoint at = window.Marker(6);
    Send(window.form.Image, QEvent::MouseButtonPress, at);
    int step = 0;
    for (auto _ : state) {
        Send(window.form.Image, QEvent::MouseMove, at + QPoint(0, (step++ % 40) - 20));
        if (fullRepaint) window.form.Image->update();
        QApplication::processEvents();
    }
    Send(window.form.Image, QEvent::MouseButtonRelease, at);
}
BENCHMARK_CAPTURE(BM_DragMove, MarkerRegion, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragMove, WholeBitmap, true)->Unit(benchmark::kMicrosecond);

// Each iteration: a one-row drag and its release, which draws the panel's
// line anew and repaints the figure; then the event loop paints it.
void BM_DragEnd(benchmark::State& state)
{
    TEditingWindow window;
    int step = 0;
    for (auto _ : state) {
        // Up and down in turn, so the marker never reaches the clamp.
        const QPoint at = window.Marker(6);
        const QPoint to = at + QPoint(0, step++ % 2 ? 3 : -3);
        Send(window.form.Image, QEvent::MouseButtonPress, at);
        Send(window.form.Image, QEvent::MouseMove, to);
        Send(window.form.Image, QEvent::MouseButtonRelease, to);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_DragEnd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
