// The main window's output and auxiliary commands: printer setup, printing
// the figure on one page, copying its top band to the clipboard, the page
// title, the size of the drawing area, the help window and the About box.
// None of them changes the records or the flags of the open file.

#include "Main.h"
#include "WaitCursor.h"

#include "AboutDialog.h"
#include "FigureHost.h"
#include "Folders.h"
#include "HelpWindow.h"

#include "plot/PageBox.h"

#include "platform/Interaction.h"
#include "platform/QtCanvas.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// Panel k stands in slot k while it is printed; it goes back to panel-local
// coordinates even when drawing fails, so the figure on screen stays whole.
class TPanelInSlot {
public:
    TPanelInSlot(ParamCurve& panel, TPoint at) : panel(panel), at(at) { panel.Move(at.x, at.y); }
    ~TPanelInSlot() { panel.Move(-at.x, -at.y); }
    TPanelInSlot(const TPanelInSlot&) = delete;
    TPanelInSlot& operator=(const TPanelInSlot&) = delete;

private:
    ParamCurve& panel;
    TPoint at;
};

std::string PrinterName(const QPrinter& printer)
{
    const QString name = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return name.toStdString();
}

} // namespace

QPrinter& TMainForm::Printer()
{
    if (!printer) printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

void TMainForm::N6Click() { Interaction().PageSetupDialog(Printer()); }

void TMainForm::N7Click()
{
    EndDrag();
    TFigure& figure = Figure().Figure();
    if (figure.ParamCurves.size() != PanelCount) return;
    QPrinter& printer = Printer();
    if (Interaction().PrintDialog(printer) != IDOK) return;

    const TWaitCursor wait;
    // The job is printed portrait whatever the dialog chose, so the box is
    // taken from the portrait page: a landscape box would carry the figure
    // off the paper.
    printer.setPageOrientation(QPageLayout::Portrait);
    const TPageBox box = PageBoxFor(printer.width(), printer.height());
    printer.setDocName(QString::fromStdString("数据处理 " + State.Stations->Text()));

    TQtCanvas canvas(&printer);
    if (!canvas.Begin()) throw std::runtime_error("无法开始打印:\n" + PrinterName(printer));

    const ParamCurve& first = *figure.ParamCurves[0];
    // The figure reaches half a panel below the last slot, as a copy of all
    // six panels does.
    const TPrintMapping mapping =
        FitToPage(PrintMappingFor(box, first.XAxis->X2 - first.XAxis->X1, first.YAxis->Y2 - first.YAxis->Y1),
                  printer.height(), CopyBandHeight(PanelCount, figure.CurveOrigins, figure.PanelHeight));
    const int previousMode = canvas.SetMapMode(MM_ISOTROPIC);
    canvas.SetWindowExtEx(mapping.WindowExt.x, mapping.WindowExt.y);
    canvas.SetViewportExtEx(mapping.ViewportExt.x, mapping.ViewportExt.y);
    canvas.SetViewportOrgEx(mapping.ViewportOrg.x, mapping.ViewportOrg.y);

    figure.Head.Draw(&canvas);
    for (int k = 0; k < PanelCount; ++k) {
        const TPanelInSlot inSlot(*figure.ParamCurves[static_cast<size_t>(k)],
                                  figure.CurveOrigins[static_cast<size_t>(k)]);
        figure.ParamCurves[static_cast<size_t>(k)]->Draw(&canvas);
    }
    canvas.SetMapMode(previousMode);
    canvas.End();
}

void TMainForm::acCopyExecute()
{
    EndDrag();
    const TFigure& figure = Figure().Figure();
    const int rows = CopyBandHeight(figure.TickedCount(), figure.CurveOrigins, figure.PanelHeight);
    // Nothing shown, nothing to copy: the clipboard keeps what it held.
    if (rows <= 0) return;

    Figure().Canvas()->Flush();
    // Rows and columns beyond the drawing bitmap are white, like the
    // cleared figure around them.
    QImage band(Image->width(), rows, QImage::Format_RGB32);
    band.fill(Qt::white);
    {
        QPainter painter(&band);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 0), Image->Bitmap(), QRect(0, 0, band.width(), rows));
    }
    QApplication::clipboard()->setImage(band);
}

void TMainForm::ChangeHeadClick()
{
    TText& head = Figure().Figure().Head;
    head.Text = Interaction().InputBox("请输入图名...", "新图名为：", head.Text).value_or(head.Text);
    DrawFigure();
}

void TMainForm::tuxingdaxiao1Click()
{
    // Below one pixel the drawing area vanishes, and with it the popup menu
    // that could bring it back. 32767 is the largest coordinate of the
    // window systems' 16-bit geometry; it also bounds the band that copying
    // allocates at the width of the drawing area.
    constexpr int Smallest = 1;
    constexpr int Largest = 32767;
    auto ask = [](const char* prompt, int current) -> std::optional<int> {
        const std::string shown = IntToStr(current);
        const std::string answer = Interaction().InputBox("图形控制", prompt, shown).value_or(shown);
        // An answer that is no whole number ("abc", "6.5", "99999999999")
        // lies outside the range as much as 0 does, and is told the range.
        const int size = StrToIntDef(answer, Smallest - 1);
        if (size >= Smallest && size <= Largest) return size;
        ShowMessage(std::string(prompt) + " " + Trim(answer) + " 超出范围：图形的宽度和高度须在 " + IntToStr(Smallest) +
                    " 到 " + IntToStr(Largest) + " 之间，图形大小未改变。");
        return std::nullopt;
    };
    const std::optional<int> width = ask("宽度", Image->width());
    if (!width) return;
    const std::optional<int> height = ask("高度", Image->height());
    if (!height) return;
    Image->setFixedHeight(*height);
    Image->setFixedWidth(*width);
}

void TMainForm::C1Click()
{
    const std::string path = HelpFolder(ExecutablePath) + "Manual.hlp";
    if (!HelpWindow) HelpWindow = new THelpWindow(this);
    if (!HelpWindow->Open(path)) {
        MessageBoxA(TMsgOwner::MainWindow, "无法打开帮助文件:\n" + path, "警告", MB_OK | MB_ICONWARNING);
        return;
    }
    HelpWindow->show();
    HelpWindow->raise();
    HelpWindow->activateWindow();
}

void TMainForm::N2Click()
{
    const std::unique_ptr<TAbout> box = std::make_unique<TAbout>(this);
    About = box.get();
    struct TForget {
        ~TForget() { About = nullptr; }
    } forget;
    box->setWindowTitle(QString::fromUtf8("电法勘探数据处理软件..."));
    Interaction().ShowModal(*box);
}
