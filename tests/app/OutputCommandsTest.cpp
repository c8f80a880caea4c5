// Printing, copying, the page title, the image size, the help window and
// the About box, run as commands of the main window over the sample data.

#include "app/AboutDialog.h"
#include "app/FigureHost.h"
#include "app/HelpWindow.h"
#include "app/Main.h"

#include "plot/PageBox.h"

#include "platform/EConvertError.h"
#include "platform/ScriptedInteraction.h"
#include "support/SampleWindowTest.h"
#include "survey/TestFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

using TKind = TScriptedInteraction::TKind;

// Both names are relative to the Data folder of the test's copy, and Open puts that folder in
// front of them.
const char* const SoundingFile = "4PVES/101线测深.dat";
const char* const ProfileFile = "3PPRFL/剖面400线.dat";

// Printed pages are rendered at the printer's own resolution, so one pixel
// of the image is one device unit.
constexpr int Dpi = 150;

// A pixel counts as ink when its gray level is below 160 of 255. With anti-aliasing off in the
// rendering, lines come out dark and the background white.
bool IsInk(QRgb pixel) { return qGray(pixel) < 160; }

// The share of inked pixels on a horizontal or vertical segment, ends included.
double InkAlong(const QImage& image, QPoint from, QPoint to)
{
    // step is (1, 0) for a segment running right and (0, 1) for one running down. count is the
    // segment's length in pixels with both ends included, e.g. 5 from (10, 5) to (14, 5).
    const QPoint step(to.x() > from.x(), to.y() > from.y());
    const int count = std::max(to.x() - from.x(), to.y() - from.y()) + 1;
    if (count <= 0) return 0;
    int ink = 0;
    // Pixels off the image count as blank, so a segment that runs partly off the page gets a lower
    // share.
    for (QPoint at = from; at != to + step; at += step) ink += image.valid(at) && IsInk(image.pixel(at));
    return double(ink) / count;
}

// A solid line within two device pixels across of the expected segment.
bool HasLine(const QImage& image, QPoint from, QPoint to)
{
    // Tries the segment itself and four parallels up to 2 pixels to either side, since rounding
    // can move the printed line. More than 90% ink on any one of them counts as a line.
    const QPoint across = from.y() == to.y() ? QPoint(0, 1) : QPoint(1, 0);
    for (int d = -2; d <= 2; ++d)
        if (InkAlong(image, from + d * across, to + d * across) > 0.9) return true;
    return false;
}

int InkIn(const QImage& image, const QRect& rect)
{
    int ink = 0;
    // The rectangle is clipped to the image, so only the overlap is counted and a rectangle may
    // reach past the page.
    const QRect r = rect.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ink += IsInk(image.pixel(x, y));
    return ink;
}

// The main window over private copies of the sample data and the manual.
class OutputCommandsTest : public TSampleWindowTest {
protected:
    void SetUp() override
    {
        TSampleWindowTest::SetUp();
        // The manual is copied next to the private data, so a test can delete Help/Manual.hlp
        // without touching the source tree.
        fs::copy(fs::path(OHMPLOT_SOURCE_DIR) / "Help", fs::path(folder.Path()) / "Help", fs::copy_options::recursive);
    }

    void Open(const char* name)
    {
        // Queues the full path as the file answer that N3Click takes.
        script.FileAnswers.push_back(folder.Path() + "Data/" + name);
        form->N3Click();
        ASSERT_TRUE(form->State.DataLoaded) << name;
    }

    std::vector<QCheckBox*> Boxes() const
    {
        // The copy test ticks a leading run of this list, so the order here decides which boxes
        // each case ticks.
        return {form->AppRes, form->Etaes, form->HalfLife, form->DecayRate, form->OffSet, form->Eta};
    }

    TFigure& Figure() { return form->Figure().Figure(); }

    // The printed page: the box the command took from the page the dialog
    // left, the mapping's scale, where the printable area starts on the
    // rendered page, and the page itself.
    struct TPrinted {
        QSize PageSize;   // as the dialog left it
        QSize Printable;  // of the page printed
        TPageBox Box;
        double Scale = 0;
        QPoint Origin;
        QImage Page;

        // Where figure pixel (x, y) lands on the rendered page.
        QPoint At(double x, double y) const
        {
            // For example, Origin.x 59, Box.L 100 and Scale 2 put figure x 119 at 59 + 100 + 238 =
            // 397.
            return {Origin.x() + Box.L + static_cast<int>(std::lround(x * Scale)),
                    Origin.y() + Box.T + static_cast<int>(std::lround(y * Scale))};
        }
    };

    // Answers the print dialog like a user who prints to a PDF file.
    void AnswerPrintDialog(const std::string& pdf, QPageLayout::Orientation orientation, QSize* size = nullptr,
                           QPageSize::PageSizeId paper = QPageSize::A4)
    {
        // The answer captures pdf, orientation, size and paper by value. size points at the
        // caller's field, which must still exist when the next command runs the dialog.
        script.PrinterAnswers.push_back([=](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(pdf));
            printer.setResolution(Dpi);
            printer.setPageSize(QPageSize(paper));
            // Ten-millimetre margins at 150 dpi put the printable area about 59 pixels (10 / 25.4
            // × 150) in from each edge.
            printer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
            printer.setPageOrientation(orientation);
            // Records the page size as the dialog leaves it, before the command changes anything.
            if (size) *size = {printer.width(), printer.height()};
            return IDOK;
        });
    }

    TPrinted Print(QPageLayout::Orientation orientation, const std::string& name = "page",
                   QPageSize::PageSizeId paper = QPageSize::A4)
    {
        TPrinted printed;
        const std::string pdf = folder.File("print/" + name + ".pdf");
        AnswerPrintDialog(pdf, orientation, &printed.PageSize, paper);
        form->N7Click();
        // The page that was printed: portrait, whatever the dialog left.
        const int width = form->Printer().width(), height = form->Printer().height();
        printed.Printable = {width, height};
        // Rebuilds the page box and the mapping from the printed page's size with PageBoxFor and
        // FitToPage, so At can predict where each figure pixel lands.
        printed.Box = PageBoxFor(width, height);
        printed.Scale = static_cast<double>(FitToPage(PrintMappingFor(printed.Box, 300, -100), height, 980).Scale());
        // The rendered page includes the margins, so every position is shifted by the printable
        // area's top-left corner.
        printed.Origin = form->Printer().pageLayout().paintRectPixels(Dpi).topLeft();

        const QString png = QString::fromStdString(folder.Path() + "print/" + name);
        // Renders the PDF to print/<name>.png at Dpi with anti-aliasing off. The -singlefile
        // option gives the output exactly that name, without a page number.
        const int rc = QProcess::execute("pdftoppm", {"-r", QString::number(Dpi), "-aa", "no", "-aaVector", "no",
                                                      "-png", "-singlefile", QString::fromStdString(pdf), png});
        EXPECT_EQ(rc, 0) << "pdftoppm (poppler-utils) renders the printed page";
        printed.Page = QImage(png + ".png");
        return printed;
    }
};

// ---------------------------------------------------------------- printing

TEST_F(OutputCommandsTest, PrintsTheTitleAndAllSixPanelsScaledIntoThePageBox)
{
    Open(SoundingFile);
    form->AppRes->setChecked(true);
    form->OffSet->setChecked(true);
    const TPrinted printed = Print(QPageLayout::Portrait);
    const QImage& page = printed.Page;
    ASSERT_FALSE(page.isNull());
    EXPECT_LT(page.width(), page.height());
    // The scale fits 450 figure pixels into the box width, e.g. a box 900 pixels wide gives a
    // scale of 2.
    EXPECT_NEAR(printed.Scale, (printed.Box.R - printed.Box.L) / 450.0, 1e-12);

    // Every panel in its slot, ticked or not: the horizontal axis of panel k
    // runs from x 119 to 419 at y 180 + 150 k of the figure.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const QPoint from = printed.At(119, 180 + 150 * k);
        const QPoint to = printed.At(419, 180 + 150 * k);
        // Each end is trimmed by 3 pixels, so the check looks only at the line's middle.
        EXPECT_TRUE(HasLine(page, from + QPoint(3, 0), to - QPoint(3, 0)));
        // Its value axis reaches 100 figure pixels up.
        const QPoint top = printed.At(119, 80 + 150 * k);
        EXPECT_TRUE(HasLine(page, top + QPoint(0, 3), from - QPoint(0, 3)));
    }
    // The page title above the first panel, where the figure puts it.
    const TText& head = Figure().Head;
    const QPoint title = printed.At(head.X1, head.Y1);
    const QPoint firstPanelTitle = printed.At(0, 70);
    // Needs at least 50 ink pixels in an area 88 figure pixels wide (11 × 8) and 16 high, starting
    // at the title's anchor.
    EXPECT_GT(InkIn(page, QRect(title, printed.At(head.X1 + 11 * 8, head.Y1 + 16))), 50);
    EXPECT_LT(title.y(), firstPanelTitle.y());
    // Nothing left of the box or above it: the figure's (0, 0) is (L, T).
    const QPoint corner = printed.At(0, 0);
    // QRect(0, 0, corner.x() - 1, …) spans columns 0 to corner.x() - 2, which leaves a one-pixel
    // allowance before the box.
    EXPECT_EQ(InkIn(page, QRect(0, 0, corner.x() - 1, page.height())), 0);
    EXPECT_EQ(InkIn(page, QRect(0, 0, page.width(), corner.y() - 1)), 0);

    // The job: named after the station, portrait; the cursor is the arrow again.
    EXPECT_EQ(form->Printer().docName().toStdString(), "数据处理 " + form->Stations->currentText().toStdString());
    EXPECT_EQ(form->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The panels are back in panel-local coordinates and the screen is as it was.
    EXPECT_EQ(Figure().ParamCurves[0]->XAxis->X1, 30.0f);
    EXPECT_EQ(Figure().ParamCurves[5]->XAxis->Y1, 0.0f);
    EXPECT_TRUE(form->AppRes->isChecked());
    EXPECT_FALSE(form->Etaes->isChecked());
}

TEST_F(OutputCommandsTest, LandscapeInTheDialogPrintsTheWholeFigureOnThePortraitPage)
{
    Open(SoundingFile);
    form->AppRes->setChecked(true);
    const TPrinted portrait = Print(QPageLayout::Portrait, "portrait");
    const TPrinted landscape = Print(QPageLayout::Landscape, "landscape");
    ASSERT_FALSE(landscape.Page.isNull());
    // The dialog really did leave a landscape page, wider than it is tall.
    EXPECT_GT(landscape.PageSize.width(), landscape.PageSize.height());
    EXPECT_EQ(form->Printer().pageLayout().orientation(), QPageLayout::Portrait);
    // The same page as a portrait choice prints, pixel for pixel.
    EXPECT_EQ(landscape.Box, portrait.Box);
    EXPECT_EQ(landscape.Page, portrait.Page);
    // The bottom panel on the paper, its x-axis labels above the foot of the page.
    const QImage& page = landscape.Page;
    // 930 is 180 + 150 × 5, the axis of the sixth panel.
    const QPoint axis = landscape.At(119, 930);
    EXPECT_TRUE(HasLine(page, axis + QPoint(3, 0), landscape.At(419, 930) - QPoint(3, 0)));
    EXPECT_GT(InkIn(page, QRect(landscape.At(100, 935), landscape.At(440, 960))), 50);
    // The bottom of the label area must lie above the page's last row.
    EXPECT_LT(landscape.At(440, 960).y(), page.height());
}

TEST_F(OutputCommandsTest, OnLetterPaperTheWholeFigureStaysInThePrintableArea)
{
    Open(ProfileFile);
    // Letter is shorter than A4 (279.4 mm against 297 mm), so its height can hold the scale below
    // the fit to the width.
    const TPrinted printed = Print(QPageLayout::Portrait, "letter", QPageSize::Letter);
    const QImage& page = printed.Page;
    ASSERT_FALSE(page.isNull());
    // Every panel's axis where the narrowed scale puts it.
    for (int k = 0; k < 6; ++k)
        EXPECT_TRUE(HasLine(page, printed.At(119, 180 + 150 * k) + QPoint(3, 0), printed.At(419, 180 + 150 * k) - QPoint(3, 0)))
            << k;
    // No ink in the margins: the printable area holds the whole figure,
    // down to the bottom panel's axis title.
    const QRect printable(printed.Origin, printed.Printable);
    EXPECT_GT(InkIn(page, QRect(printed.At(100, 935), printed.At(440, 965))), 50);
    // Nothing may be printed below or to the right of the printable area. These rectangles reach
    // past the page, and InkIn clips them.
    EXPECT_EQ(InkIn(page, QRect(0, printable.bottom() + 1, page.width(), page.height())), 0);
    EXPECT_EQ(InkIn(page, QRect(printable.right() + 1, 0, page.width(), page.height())), 0);
}

TEST_F(OutputCommandsTest, AProfileWithItsEmptyStationItemPrintsUnderThePrefixAlone)
{
    Open(ProfileFile);
    ASSERT_EQ(form->Stations->count(), 1);
    // A profile file lists one station, whose text is empty.
    ASSERT_EQ(form->Stations->currentText(), "");
    AnswerPrintDialog(folder.File("print/profile.pdf"), QPageLayout::Portrait);
    form->N7Click();
    EXPECT_EQ(form->Printer().docName().toStdString(), "数据处理 ");
    EXPECT_TRUE(fs::file_size(folder.Path() + "print/profile.pdf") > 0);
}

TEST_F(OutputCommandsTest, NoPrintWithoutSixPanelsOrWhenTheDialogIsCancelled)
{
    // No file: no dialog at all.
    form->N7Click();
    // Without loaded data, the command returns before it asks anything.
    EXPECT_TRUE(script.Shown.empty());

    Open(SoundingFile);
    script.Clear();
    form->N7Click();  // the empty queue cancels
    ASSERT_EQ(script.Shown.size(), 1u);
    EXPECT_EQ(script.Shown[0].Kind, TKind::PrintDialog);
    // The cancelled dialog leaves no busy cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(OutputCommandsTest, AJobThatCannotStartEndsTheCommandWithTheArrowAndThePanelsBack)
{
    Open(SoundingFile);
    // A PDF in a folder that does not exist makes the job fail to start.
    AnswerPrintDialog(folder.Path() + "no-such-folder/page.pdf", QPageLayout::Portrait);
    // Guarded turns the exception into the one message, which must name the path. The cursor and
    // the panels are restored all the same.
    TMainForm::Guarded([&] { form->N7Click(); });
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Kind, TKind::Exception);
    EXPECT_NE(script.Messages()[0].Text.find("no-such-folder/page.pdf"), std::string::npos);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Figure().ParamCurves[0]->XAxis->X1, 30.0f);
}

TEST_F(OutputCommandsTest, PrinterSetupRunsThePageDialogOnTheProgramsPrinter)
{
    // The page setup answer turns the printer to landscape, and the change must stay on the
    // program's printer.
    script.PrinterAnswers.push_back([](QPrinter& printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
        return IDOK;
    });
    form->N6Click();
    ASSERT_EQ(script.Shown.size(), 1u);
    EXPECT_EQ(script.Shown[0].Kind, TKind::PageSetup);
    // The next print dialog starts from it.
    EXPECT_EQ(form->Printer().pageLayout().orientation(), QPageLayout::Landscape);
}

// ---------------------------------------------------------------- copying

TEST_F(OutputCommandsTest, CopyPutsTheTopBandOnTheClipboardWithWhiteBelowTheBitmap)
{
    Open(SoundingFile);
    const QImage& bitmap = form->Image->Bitmap();
    struct TCase {
        int ticked;
        int rows;
    };
    // rows is the height of the copied band: 230 for one ticked box plus 150 for each further one,
    // so 230 + 150 = 380 and 230 + 5 × 150 = 980.
    for (const TCase c : {TCase{1, 230}, TCase{2, 380}, TCase{6, 980}}) {
        SCOPED_TRACE(c.ticked);
        // Ticks the first c.ticked boxes of Boxes() and unticks the rest.
        for (int k = 0; k < 6; ++k) Boxes()[static_cast<size_t>(k)]->setChecked(k < c.ticked);
        QApplication::clipboard()->clear();
        form->acCopyExecute();
        // Converted to RGB32 so pixels compare as plain colours, whatever format the clipboard
        // returns. The alpha byte is masked off below.
        const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(copied.height(), c.rows);
        ASSERT_EQ(copied.width(), form->Image->width());
        int differing = 0;
        int notWhite = 0;
        for (int y = 0; y < c.rows; ++y)
            for (int x = 0; x < copied.width(); ++x) {
                const QRgb pixel = copied.pixel(x, y) & 0xFFFFFF;
                // Inside the bitmap the copy must match it. Past the bitmap's right or bottom
                // edge, the band must be white.
                if (y < bitmap.height() && x < bitmap.width())
                    differing += pixel != (bitmap.pixel(x, y) & 0xFFFFFF);
                else
                    notWhite += pixel != 0xFFFFFF;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(notWhite, 0);
    }
}

TEST_F(OutputCommandsTest, CopyWithNoBoxTickedLeavesTheClipboardAlone)
{
    Open(SoundingFile);
    // With no box ticked the command must not touch the clipboard, so the text put there first
    // survives.
    QApplication::clipboard()->setText("kept");
    form->acCopyExecute();
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    EXPECT_FALSE(QApplication::clipboard()->mimeData()->hasImage());
}

// ---------------------------------------------------------------- title and size

TEST_F(OutputCommandsTest, ANewTitleShowsUntilTheFigureIsBuiltAgain)
{
    Open(SoundingFile);
    form->AppRes->setChecked(true);
    const std::string built = Figure().Head.Text;
    const QImage before = form->Image->Bitmap().copy();

    // The queued answer becomes the new title, and the picture is redrawn with it.
    script.InputAnswers.push_back(std::string("东山测区 101 线"));
    form->ChangeHeadClick();
    ASSERT_EQ(script.Shown.back().Kind, TKind::Input);
    EXPECT_EQ(script.Shown.back().Caption, "请输入图名...");
    EXPECT_EQ(script.Shown.back().Text, "新图名为：");
    EXPECT_EQ(Figure().Head.Text, "东山测区 101 线");
    EXPECT_NE(form->Image->Bitmap(), before);

    // Rebuilding the figure for the station brings back the title it was built with.
    form->StationsChange();
    EXPECT_EQ(Figure().Head.Text, built);
}

TEST_F(OutputCommandsTest, CancellingTheTitleKeepsItAndStillRedraws)
{
    Open(SoundingFile);
    form->AppRes->setChecked(true);
    const QImage drawn = form->Image->Bitmap().copy();
    const std::string title = Figure().Head.Text;
    // Blackening the bitmap shows that cancelling still redraws: afterwards the bitmap equals the
    // earlier drawing.
    form->Image->Bitmap().fill(Qt::black);
    form->ChangeHeadClick();  // the empty queue cancels
    EXPECT_EQ(Figure().Head.Text, title);
    EXPECT_EQ(form->Image->Bitmap(), drawn);
}

TEST_F(OutputCommandsTest, ImageSizeIsAppliedOnlyWhenBothAnswersAreIntegers)
{
    const QSize bitmap = form->Image->Bitmap().size();
    const QSize start = form->Image->size();
    using TAnswer = std::optional<std::string>;
    struct TCase {
        TAnswer width, height;
        QSize size;
        bool error;
    };
    // The cases run in order, each starting from the size the last one left. A cancelled width
    // keeps 500 from the first case, and a refused answer shows one message and keeps 500×700.
    const TCase cases[] = {
        {"500", "900", {500, 900}, false},
        {std::nullopt, "700", {500, 700}, false},  // a cancelled box keeps that size
        {std::nullopt, std::nullopt, {500, 700}, false},
        {"640", "abc", {500, 700}, true},
        {"6.5", "700", {500, 700}, true},
        {"420", "600", {420, 600}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.width.value_or("(cancel)") + " " + c.height.value_or("(cancel)"));
        script.Clear();
        script.InputAnswers = {c.width, c.height};
        form->tuxingdaxiao1Click();
        EXPECT_EQ(script.Messages().size(), c.error ? 1u : 0u);
        EXPECT_EQ(form->Image->size(), c.size);
    }
    // Confirms that the last case was a real change from the starting size.
    EXPECT_NE(start, QSize(420, 600));
    // The control changes, not the drawing bitmap; around the bitmap it
    // shows the window colour.
    EXPECT_EQ(form->Image->Bitmap().size(), bitmap);
    form->Image->Bitmap().fill(Qt::black);
    // Makes the control 40 pixels wider and 30 taller than the bitmap, which was just filled
    // black.
    script.InputAnswers = {std::to_string(bitmap.width() + 40), std::to_string(bitmap.height() + 30)};
    form->tuxingdaxiao1Click();
    const QImage shown = form->Image->grab().toImage();
    // The bitmap's last pixel is black, while points 20 pixels past its right and bottom edges
    // read white.
    EXPECT_EQ(qGray(shown.pixel(bitmap.width() - 1, bitmap.height() - 1)), 0);
    EXPECT_EQ(shown.pixel(bitmap.width() + 20, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(shown.pixel(10, bitmap.height() + 20) & 0xFFFFFF, 0xFFFFFFu);
    ASSERT_GE(script.Shown.size(), 2u);
    EXPECT_EQ(script.Shown[0].Caption, "图形控制");
    EXPECT_EQ(script.Shown[0].Text, "宽度");
    EXPECT_EQ(script.Shown[1].Text, "高度");
}

TEST_F(OutputCommandsTest, ImageSizesOutsideOneTo32767AreRefusedAndTheSizeStays)
{
    // Every refusal below is checked against this known 500×700.
    script.InputAnswers = {std::string("500"), std::string("700")};
    form->tuxingdaxiao1Click();
    ASSERT_EQ(form->Image->size(), QSize(500, 700));

    using TAnswer = std::optional<std::string>;
    struct TCase {
        TAnswer width, height;
        const char* named;  // how the message starts: the box and the answer
        size_t asked;       // boxes shown: a refused width ends the command before the height
    };
    // A cancelled width keeps 500 and the height is still asked for. A width too large for int,
    // such as 99999999999, gets the same refusal as any other non-number.
    const TCase cases[] = {
        {"0", "700", "宽度 0 ", 1},
        {"-5", "-5", "宽度 -5 ", 1},
        {"32768", "700", "宽度 32768 ", 1},
        {"500", "0", "高度 0 ", 2},
        {std::nullopt, "-5", "高度 -5 ", 2},
        {"500", "40000", "高度 40000 ", 2},
        // Answers that are no whole number are refused the same way.
        {"abc", "700", "宽度 abc ", 1},
        {"6.5", "700", "宽度 6.5 ", 1},
        {"99999999999", "700", "宽度 99999999999 ", 1},
        {"500", "-", "高度 - ", 2},
        {"500", "", "高度  ", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.width.value_or("(cancel)") + " " + c.height.value_or("(cancel)"));
        script.Clear();
        script.InputAnswers = {c.width, c.height};
        form->tuxingdaxiao1Click();
        ASSERT_EQ(script.Messages().size(), 1u);
        const std::string text = script.Messages()[0].Text;
        // rfind with position 0 can match only at the start of the text, so a result of 0 means
        // the message begins with the prefix.
        EXPECT_EQ(text.rfind(c.named, 0), 0u) << text;
        EXPECT_NE(text.find("超出范围：图形的宽度和高度须在 1 到 32767 之间，图形大小未改变。"), std::string::npos) << text;
        // Shown holds the input boxes plus the one message, so the difference is the number of
        // boxes that were asked.
        EXPECT_EQ(script.Shown.size() - script.Messages().size(), c.asked);
        EXPECT_EQ(form->Image->size(), QSize(500, 700));
    }

    // Both ends of the range are sizes.
    for (const QSize size : {QSize(1, 1), QSize(32767, 32767)}) {
        script.InputAnswers = {std::to_string(size.width()), std::to_string(size.height())};
        form->tuxingdaxiao1Click();
        EXPECT_EQ(form->Image->size(), size);
    }
}

// ---------------------------------------------------------------- help

TEST_F(OutputCommandsTest, HelpOpensTheManualWithItsContents)
{
    form->C1Click();
    EXPECT_TRUE(script.Messages().empty());
    ASSERT_NE(form->HelpWindow, nullptr);
    EXPECT_TRUE(form->HelpWindow->isVisible());
    EXPECT_EQ(form->HelpWindow->parentWidget(), form.get());
    EXPECT_GE(form->HelpWindow->Contents->count(), 8);
    EXPECT_TRUE(form->HelpWindow->Browser->toPlainText().contains(QString::fromUtf8("打开数据文件")));

    // A topic scrolls the manual to its heading.
    form->HelpWindow->resize(600, 300);
    // At 300 pixels high the manual is taller than the view, so choosing the last topic has to
    // scroll it.
    form->HelpWindow->Contents->setCurrentRow(form->HelpWindow->Contents->count() - 1);
    EXPECT_GT(form->HelpWindow->Browser->verticalScrollBar()->value(), 0);

    // Again: the same window.
    THelpWindow* first = form->HelpWindow;
    // A second command reuses the open window instead of making another.
    form->C1Click();
    EXPECT_EQ(form->HelpWindow, first);
}

TEST_F(OutputCommandsTest, AMissingManualIsReportedWithItsPath)
{
    // Removes the copied manual; the message must then name the exact path it looked for.
    fs::remove(folder.Path() + "Help/Manual.hlp");
    form->C1Click();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_EQ(script.Messages()[0].Caption, "警告");
    EXPECT_NE(script.Messages()[0].Text.find(folder.Path() + "Help/Manual.hlp"), std::string::npos);
    EXPECT_TRUE(form->HelpWindow == nullptr || !form->HelpWindow->isVisible());
}

TEST_F(OutputCommandsTest, TheHelpWindowOpensOverTheMainWindowWhollyOnItsScreen)
{
    const QRect screen = form->screen()->availableGeometry();
    form->show();
    const QSize main = form->frameGeometry().size();
    // The main window is narrower than the screen, which the cases that place it against the right
    // edge rely on.
    ASSERT_LT(main.width(), screen.width());
    struct TCase {
        QPoint at;    // the main window's frame
        QSize help;   // the help window's size before it opens; none: as it is made
        bool centred; // the screen leaves room to centre it over the main window
    };
    const TCase cases[] = {
        {screen.topLeft(), {}, false},  // made larger than this screen: shrunk to it
        {screen.topLeft(), {500, 400}, false},
        {{screen.right() + 1 - main.width(), screen.top()}, {500, 400}, false},
        {{screen.right() - 100, screen.bottom() - 100}, {300, 200}, false},
        {{-250, -80}, {300, 200}, false},
        {{screen.left() + 10, screen.top() + 10}, {300, 200}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        // On each pass after the first, the window is closed and resized, so C1Click places a
        // hidden window of the case's size. On the first pass there is no window yet.
        if (form->HelpWindow) {
            form->HelpWindow->close();
            form->HelpWindow->resize(c.help);
        }
        form->move(c.at);
        form->C1Click();
        ASSERT_TRUE(form->HelpWindow->isVisible());
        const QRect frame = form->HelpWindow->frameGeometry();
        // The frame must lie on the available screen in every case, even with the main window
        // partly off the screen at (-250, -80).
        EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                            << frame.height();
        if (c.centred) {
            // Centred to within one pixel in Manhattan distance, which allows for halving odd
            // sizes.
            EXPECT_LE((frame.center() - form->frameGeometry().center()).manhattanLength(), 1);
        }
    }

    // Open already, it stays where the user moved it.
    form->HelpWindow->move(screen.topLeft() + QPoint(5, 5));
    form->C1Click();
    EXPECT_EQ(form->HelpWindow->frameGeometry().topLeft(), screen.topLeft() + QPoint(5, 5));
}

// ---------------------------------------------------------------- about

class AboutBoxTest : public OutputCommandsTest {
protected:
    // A temporary folder for INI user settings, so the web address written here stays out of the
    // user's own settings.
    TTempFolder settings;

    void SetUp() override
    {
        OutputCommandsTest::SetUp();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(settings.Path()));
    }

    void SetWebAddress(const QString& address)
    {
        // Writes the About/WebAddress key under organisation and application ohmplot, which is
        // where WebAddress looks for it.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "ohmplot", "ohmplot").setValue("About/WebAddress", address);
    }

    // Sends a press and a release at (2, 2) straight to the widget, which reaches a label's click
    // handling without a real mouse.
    static void Click(QWidget* widget)
    {
        const QPointF at(2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
};

TEST_F(AboutBoxTest, ANewBoxEachTimeDeletedWhenItCloses)
{
    SetWebAddress("https://survey.example.net/ohmplot");
    QPointer<QDialog> first;
    // Runs while the box is modal. It checks the box's layout, clicks the link, which the scripted
    // interaction records as a Url entry, and then presses OK.
    script.ModalAnswers.push_back([&](QDialog& dialog) {
        auto& box = dynamic_cast<TAbout&>(dialog);
        first = &box;
        EXPECT_EQ(About, &box);
        EXPECT_EQ(box.parentWidget(), form.get());
        EXPECT_EQ(box.windowTitle().toStdString(), "电法勘探数据处理软件...");
        EXPECT_EQ(box.size(), QSize(439, 422));
        EXPECT_EQ(box.OKButton->text().toStdString(), "确定");
        EXPECT_FALSE(box.Image1->pixmap().isNull());
        EXPECT_EQ(box.StaticText10->text(), "https://survey.example.net/ohmplot");
        EXPECT_EQ(box.StaticText10->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(box.StaticText10->toolTip().isEmpty());
        EXPECT_EQ(box.StaticText10->palette().color(QPalette::WindowText), QColor(Qt::red));
        Click(box.StaticText10);
        box.OKButton->click();
        EXPECT_EQ(box.result(), QDialog::Accepted);
        return IDOK;
    });
    form->N2Click();
    // The box is deleted when it closes, so the guarded pointer is null and About is reset.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(About, nullptr);
    const std::vector<TScriptedInteraction::TShown>& shown = script.Shown;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].Kind, TKind::Url);
    EXPECT_EQ(shown[1].Text, "https://survey.example.net/ohmplot");

    bool fresh = false;
    // The second box must be a new one, made after the first was deleted.
    script.ModalAnswers.push_back([&](QDialog& dialog) {
        fresh = first.isNull() && &dialog == About;
        return IDCANCEL;
    });
    form->N2Click();
    EXPECT_TRUE(fresh);
}

TEST_F(AboutBoxTest, OnlyAWebAddressIsHandedToTheDesktop)
{
    struct TCase {
        const char* setting;
        std::string address;
    };
    // Only http and https addresses that have a host are kept. Any other value, or no value at
    // all, falls back to DefaultWebAddress.
    const TCase cases[] = {
        {nullptr, DefaultWebAddress},
        {"http://survey.example.net/", "http://survey.example.net/"},
        {"file:///etc/passwd", DefaultWebAddress},
        {"/usr/bin/xterm", DefaultWebAddress},
        {"javascript:alert(1)", DefaultWebAddress},
        {"https://", DefaultWebAddress},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        // Clearing the settings between cases keeps one case's setting from reaching the next.
        QSettings(QSettings::IniFormat, QSettings::UserScope, "ohmplot", "ohmplot").clear();
        if (c.setting) SetWebAddress(c.setting);
        EXPECT_EQ(WebAddress(), c.address);
    }
}

TEST_F(AboutBoxTest, ALinkNoHandlerTakesIsReported)
{
    // With UrlOpens false no handler takes the link, so the box must report the address it could
    // not open.
    script.UrlOpens = false;
    script.ModalAnswers.push_back([&](QDialog& dialog) {
        dynamic_cast<TAbout&>(dialog).StaticText10Click();
        return IDOK;
    });
    form->N2Click();
    ASSERT_EQ(script.Messages().size(), 1u);
    EXPECT_NE(script.Messages()[0].Text.find(DefaultWebAddress), std::string::npos);
}

} // namespace
