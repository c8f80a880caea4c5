// The Qt canvas on a real image: pixels of lines and inverting pens, fonts,
// turned text, and PNG renders of axes and whole figures for a human to look
// at (written to plot_renders/ in the test's working folder).

#include "FigureFixture.h"

#include "plot/TAxis.h"
#include "plot/TCross.h"
#include "plot/TCurve.h"
#include "plot/TText.h"

#include "platform/QtCanvas.h"
#include "platform/ScriptedInteraction.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// RGB32 stores an opaque alpha byte, which is why the pixel checks below mask it off.
QImage WhiteImage(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool IsWhite(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; }

// Bounding box of the pixels that are not white.
QRect InkBox(const QImage& image)
{
    // A default QRect is null, and uniting a null rect with another yields the other, so the box
    // grows from the first inked pixel; an image with no ink gives a rect that isEmpty.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

QString RenderFolder()
{
    // mkpath also succeeds when the folder already exists, relative to the working folder.
    QDir().mkpath(QStringLiteral("plot_renders"));
    return QStringLiteral("plot_renders/");
}

// An image-backed drawing area, so a whole figure can be drawn and then saved and inspected pixel
// by pixel.
class TImageArea final : public TDrawingArea {
public:
    QImage Image;
    // Declared after Image so the canvas is built with a pointer to an image that already exists.
    TQtCanvas Painter;
    // RenderFigure expects exactly one scroll to the top per DrawFigure.
    int ScrollCalls = 0;

    TImageArea(int w, int h) : Image(WhiteImage(w, h)), Painter(&Image) {}
    TCanvas* Canvas() override { return &Painter; }
    int Width() const override { return Image.width(); }
    int Height() const override { return Image.height(); }
    void ScrollToTop() override { ++ScrollCalls; }
};

} // namespace

TEST(QtCanvas, LinesCoverTheirStartAndLeaveOutTheirEndInEveryDirection)
{
    struct TCase {
        TPoint from, to;
    };
    const TCase cases[] = {{{10, 10}, {20, 10}}, {{20, 10}, {10, 10}}, {{5, 30}, {5, 20}}, {{5, 20}, {5, 30}},
                           {{30, 30}, {25, 25}}, {{30, 30}, {35, 24}}, {{30, 30}, {27, 20}}};
    for (const TCase& c : cases) {
        QImage image = WhiteImage(40, 40);
        TQtCanvas canvas(&image);
        canvas.MoveTo(c.from.x, c.from.y);
        canvas.LineTo(c.to.x, c.to.y);
        canvas.Flush();
        // A line paints one pixel per step along its longer axis, its end excluded: (30, 30) to
        // (27, 20) gives max(3, 10) = 10 pixels.
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_FALSE(IsWhite(image, c.from.x, c.from.y)) << c.to.x << "," << c.to.y;
        EXPECT_TRUE(IsWhite(image, c.to.x, c.to.y)) << c.to.x << "," << c.to.y;
        int ink = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) ink += IsWhite(image, x, y) ? 0 : 1;
        EXPECT_EQ(ink, steps);
    }
}

TEST(QtCanvas, LinesFarOutsideTheImageAreClippedQuickly)
{
    QImage image = WhiteImage(40, 40);
    TQtCanvas canvas(&image);
    // Endpoints at ±2^27 lie far outside the 40-pixel image, so the whole horizontal line must
    // clip to the single row y = 10.
    canvas.MoveTo(-(1 << 27), 10);
    canvas.LineTo(1 << 27, 10);
    // This nearly vertical line stays near x = -2^27 and never enters the image, so it must leave
    // no ink.
    canvas.MoveTo(-(1 << 27), -(1 << 27));
    canvas.LineTo(-(1 << 27) + 5, 1 << 27);
    canvas.Flush();
    EXPECT_EQ(InkBox(image), QRect(0, 10, 40, 1));
}

TEST(QtCanvas, FillRectUsesTheBrushAndPenWidthIsInDevicePixels)
{
    QImage image = WhiteImage(40, 40);
    TQtCanvas canvas(&image);
    canvas.Brush.Color = RGB(0, 0, 255);
    // The rectangle covers x 2 to 5 and y 3 to 7, right and bottom edges excluded, so (5, 7) is
    // blue and (6, 7) stays white.
    canvas.FillRect({2, 3, 6, 8});
    canvas.Pen.Width = 3;
    canvas.MoveTo(20, 20);
    canvas.LineTo(30, 20);
    canvas.Flush();
    EXPECT_EQ(image.pixel(2, 3) & 0xFFFFFF, 0x0000FFu);  // blue, from 0x00BBGGRR to Qt's 0xRRGGBB
    EXPECT_EQ(image.pixel(5, 7) & 0xFFFFFF, 0x0000FFu);
    EXPECT_TRUE(IsWhite(image, 6, 7));
    // The copy spans x 15 to 34 and y 15 to 24, isolating the line; a width-3 pen makes a band
    // three rows tall.
    const QRect box = InkBox(image.copy(15, 15, 20, 10));
    EXPECT_EQ(box.height(), 3);
}

TEST(QtCanvas, MarkerDrawnTwiceWithNotXorRestoresEveryPixel)
{
    QImage white = WhiteImage(60, 60);
    QImage noisy(60, 60, QImage::Format_RGB32);
    // A fixed seed makes the noisy background identical on every run.
    QRandomGenerator random(12345);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) noisy.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));

    // Width 1 is set pixel by pixel; width 3 goes through Qt's raster operation.
    struct TCase {
        QImage* image;
        int width;
    };
    for (const TCase& c : {TCase{&white, 1}, TCase{&noisy, 1}, TCase{&white, 3}, TCase{&noisy, 3}}) {
        QImage* image = c.image;
        const QImage before = image->copy();
        TQtCanvas canvas(image);
        // A fractional centre, so both draws must round to the same pixels for the second to undo
        // the first.
        TCross cross({30.6f, 29.4f}, 5, 5);
        cross.PenWidth = c.width;
        cross.PenMode = pmNotXor;
        cross.Draw(&canvas);
        canvas.Flush();
        EXPECT_NE(*image, before);  // visible after one draw
        cross.PenMode = pmNotXor;
        cross.Draw(&canvas);
        canvas.Flush();
        // Inverting each pixel twice under pmNotXor restores the original, on any background and
        // at either pen width.
        EXPECT_EQ(*image, before);
    }
    // On white, the strokes invert to black; where they cross, the pixel is
    // inverted twice.
    TQtCanvas canvas(&white);
    TCross cross({30, 30}, 5, 5);
    cross.PenMode = pmNotXor;
    cross.Draw(&canvas);
    canvas.Flush();
    EXPECT_FALSE(IsWhite(white, 28, 30));
    EXPECT_FALSE(IsWhite(white, 30, 28));
    // The centre pixel belongs to both strokes and is inverted twice, returning to white.
    EXPECT_TRUE(IsWhite(white, 30, 30));
}

TEST(QtCanvas, ARunOfLineToIsOnePolylineUnderAnInvertingPen)
{
    QImage image = WhiteImage(60, 60);
    const QImage before = image.copy();
    const float xs[3] = {0, 10, 20};
    const float ys[3] = {0, 20, 0};
    // x 0 to 20 maps onto 40 pixels and y 0 to 20 onto -40 (upward) from origin (10, 50), so the
    // middle point (10, 20) lands on (30, 10).
    TCurve curve({10, 50}, 3, xs, ys, 0, 20, 0, 20, 40, -40);
    curve.MapToScreen();
    curve.PenMode = pmNotXor;
    TQtCanvas canvas(&image);
    curve.Draw(&canvas);
    canvas.Flush();
    // The corner (30, 10) is inverted once, not twice.
    EXPECT_FALSE(IsWhite(image, 30, 10));
    curve.Draw(&canvas);
    canvas.Flush();
    EXPECT_EQ(image, before);
}

TEST(QtCanvas, FaceNamesResolveToFacesWithChineseGlyphs)
{
    // Each requested face must resolve to a family that has Simplified Chinese glyphs, whichever
    // face is named.
    for (const char* face : {"Arial", "MS Sans Serif", "宋体"}) {
        LOGFONTA log = TUnit::DefaultFont();
        log.SetFaceName(face);
        const QFont font = FontFromLogFont(log);
        bool chinese = false;
        for (const QString& family : font.families())
            if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) chinese = true;
        EXPECT_TRUE(chinese) << face;
        EXPECT_FALSE(QFontInfo(font).family().isEmpty());
    }
    LOGFONTA song = TUnit::DefaultFont();
    song.SetFaceName("宋体");
    // On the machine the tests run on, these are the families the face names are expected to
    // resolve to.
    EXPECT_EQ(QFontInfo(FontFromLogFont(song)).family(), QStringLiteral("WenQuanYi Micro Hei"));
    LOGFONTA arial = TUnit::DefaultFont();
    EXPECT_EQ(QFontInfo(FontFromLogFont(arial)).family(), QStringLiteral("Liberation Sans"));
}

TEST(QtCanvas, FontCellAndCharacterWidthFollowTheLogicalFont)
{
    struct TCase {
        int height, width;
    };
    for (const TCase& c : {TCase{18, 11}, TCase{12, 7}, TCase{-10, 5}, TCase{13, 8}}) {
        LOGFONTA log = TUnit::DefaultFont();
        log.lfHeight = c.height;
        log.lfWidth = c.width;
        const QFontMetricsF metrics(FontFromLogFont(log));
        // lfWidth sets the average character width: ten digits at width 11 should span about 110
        // pixels, within half a pixel per digit.
        EXPECT_NEAR(metrics.horizontalAdvance(QStringLiteral("0123456789")), 10 * c.width, 10 * 0.5) << c.height;
        // A positive lfHeight is the cell height, while a negative one gives the pixel size
        // directly, with its sign dropped.
        if (c.height > 0)
            EXPECT_NEAR(metrics.height(), c.height, 1.5) << c.height;
        else
            EXPECT_EQ(QFontInfo(FontFromLogFont(log)).pixelSize(), -c.height);
    }
}

TEST(QtCanvas, TextWidthFollowsTheGbkLayoutCells)
{
    QImage image = WhiteImage(10, 10);
    TQtCanvas canvas(&image);
    canvas.Font.Log = TUnit::DefaultFont();
    canvas.Font.Log.lfHeight = 16;
    canvas.Font.Log.lfWidth = 11;
    // Under GBK each Chinese character takes two cells: four characters make 8 cells of 11, about
    // 88 pixels.
    EXPECT_NEAR(canvas.TextWidth("视电阻率"), 8 * 11, 2);
    EXPECT_NEAR(canvas.TextWidth("0123456789"), 10 * 11, 2);
    // 2 + 2 Chinese characters, " L12 ", 4 more, "105", a space and 4 more make 4 + 5 + 8 + 3 + 1
    // + 8 = 29 cells, allowed a 10% spread for mixed glyphs.
    EXPECT_NEAR(canvas.TextWidth("剖面 L12 上测深点105 观测数据"), 29 * 11, 29 * 11 / 10);
}

TEST(QtCanvas, ChineseTextRendersDistinctGlyphs)
{
    // Missing glyphs would all draw the same box.
    auto render = [](const char* text) {
        QImage image = WhiteImage(40, 30);
        TQtCanvas canvas(&image);
        TText t(4, 4, text);
        t.Font.lfHeight = 16;
        t.Font.lfWidth = 11;
        t.Draw(&canvas);
        canvas.Flush();
        return image;
    };
    const QImage a = render("视");
    const QImage b = render("电");
    EXPECT_FALSE(InkBox(a).isEmpty());
    // Different characters must produce different images.
    EXPECT_NE(a, b);
}

TEST(QtCanvas, TurnedTextReadsUpwardFromItsAnchor)
{
    QImage image = WhiteImage(80, 120);
    TQtCanvas canvas(&image);
    TText t(30, 100, "App. Res");
    t.Font.lfHeight = 10;
    t.Font.lfWidth = 5;
    // Escapement is in tenths of a degree, so 900 turns the text 90 degrees.
    t.Font.lfEscapement = 900;
    t.Font.lfOrientation = 900;
    t.Draw(&canvas);
    canvas.Flush();
    const QRect box = InkBox(image);
    // The text runs up from y = 100 and its cell lies to the right of x = 30.
    EXPECT_GT(box.height(), 2 * box.width());
    EXPECT_GE(box.left(), 30);
    EXPECT_LE(box.right(), 30 + 11);
    EXPECT_LE(box.bottom(), 100);
    // Eight characters of width 5 rise at most 40 pixels above the anchor, plus 8 pixels of slack.
    EXPECT_GE(box.top(), 100 - 8 * 5 - 8);
    // Its first letter "A" stands at the bottom: the lowest rows hold ink
    // (reading downward, they would hold the "s").
    EXPECT_GE(box.bottom(), 100 - 3);
}

TEST(Render, AxesWithCurveAndMarkers)
{
    TScriptedInteraction seam;
    QImage image = WhiteImage(420, 320);
    TQtCanvas canvas(&image);

    // A logarithmic apparent-resistivity panel over logarithmic AB/2.
    const float ab2[] = {1.5f, 3, 6, 10, 20, 40, 70, 120, 200, 300};
    const float ro[] = {180, 140, 98, 74, 62, 66, 85, 118, 170, 214};
    // The x axis runs 300 pixels right from (80, 130) over 1 to 1000, and the y axis 100 pixels up
    // over 10 to 1000.
    TAxis x({80, 130}, {380, 130}, 1, 1000);
    x.LogScale = true;
    x.Title = "AB/2(m)";
    x.TitleFont.lfHeight = 11;
    x.TitleFont.lfWidth = 7;
    TAxis y({80, 130}, {80, 30}, 10, 1000);
    y.LogScale = true;
    y.TickDir = 3;
    y.Title = "App. Res";
    y.TitleFont.lfHeight = 10;
    y.TitleFont.lfWidth = 5;
    y.TitleFont.lfEscapement = y.TitleFont.lfOrientation = 900;
    y.TitleToAxis = 50;
    TText title(200, 20 - 10, "视电阻率");
    title.Font.lfHeight = 13;
    title.Font.lfWidth = 8;
    // Same origin, ranges and 300 by -100 pixel extent as the axes, so the points land on the
    // drawn scales.
    TCurve curve({80, 130}, 10, ab2, ro, 1, 1000, 10, 1000, 300, -100);
    curve.XLog = curve.YLog = true;
    curve.MapToScreen();
    title.Draw(&canvas);
    x.Draw(&canvas);
    y.Draw(&canvas);
    curve.Draw(&canvas);
    for (size_t j = 0; j < curve.XPix.size(); ++j) {
        // Curve pixels are relative to the curve origin, so the axis origin is added back to place
        // each marker.
        TCross c({80 + curve.XPix[j], 130 + curve.YPix[j]}, 5, 5);
        c.Draw(&canvas);
    }

    // A linear panel over a linear point axis.
    const float pts[] = {10, 40, 70, 100, 130, 160, 190, 220, 250};
    const float zp[] = {3.5f, 4.2f, 6.8f, 12.5f, 21.7f, 13.1f, 7.0f, 4.4f, 3.6f};
    TAxis px({80, 290}, {380, 290}, 10, 250);
    px.Title = "点位(m)";
    px.TitleFont.lfHeight = 11;
    px.TitleFont.lfWidth = 7;
    px.TitleToAxis = 10;
    px.lTickLen = -5;
    px.lTickNum = 40;
    TAxis py({80, 290}, {80, 190}, 0, 30);
    py.TickDir = 3;
    py.Title = "Sp/ms";
    py.TitleFont.lfHeight = 10;
    py.TitleFont.lfWidth = 5;
    py.TitleFont.lfEscapement = py.TitleFont.lfOrientation = 900;
    py.TitleToAxis = 50;
    // A negative height requests a pixel size rather than a cell height, as in the font test
    // above.
    py.LabelFont.lfHeight = -10;
    py.LabelFont.lfWidth = 5;
    py.lTickNum = 40;
    TCurve pc({80, 290}, 9, pts, zp, 10, 250, 0, 30, 300, -100);
    pc.MapToScreen();
    px.Draw(&canvas);
    py.Draw(&canvas);
    pc.Draw(&canvas);
    for (size_t j = 0; j < pc.XPix.size(); ++j) {
        TCross c({80 + pc.XPix[j], 290 + pc.YPix[j]}, 5, 5);
        c.Draw(&canvas);
    }
    canvas.Flush();
    // Drawing must raise no messages; the saved PNG is for a human to inspect.
    EXPECT_TRUE(seam.Shown.empty());
    EXPECT_TRUE(image.save(RenderFolder() + "axes.png"));
    EXPECT_FALSE(InkBox(image).isEmpty());
}

namespace {

void RenderFigure(TMemoryForm& form, const QString& name, int width, int height)
{
    TImageArea area(width, height);
    // Any pure red pixel left after drawing means the figure's clear missed part of the area.
    area.Image.fill(Qt::red);  // the clear must cover all of it
    TFigure figure(form.State, area);
    figure.BuildFigure();
    // All six boxes are ticked after BuildFigure and before drawing, so every panel is shown.
    for (int k = 0; k < 6; ++k) form.Box(k).IsChecked = true;
    figure.DrawFigure(area.Canvas());
    EXPECT_EQ(area.ScrollCalls, 1);
    EXPECT_TRUE(area.Image.save(RenderFolder() + name));
    int red = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) red += (area.Image.pixel(x, y) & 0xFFFFFF) == 0xFF0000 ? 1 : 0;
    EXPECT_EQ(red, 0);
}

} // namespace

TEST(Render, SoundingFigure)
{
    TScriptedInteraction seam;
    TMemoryForm form;
    Load(form, {SampleSounding()}, true);
    // Two sizes, to check that the layout fills both a narrow and a wider area.
    RenderFigure(form, "figure_sounding_344x850.png", 344, 850);
    RenderFigure(form, "figure_sounding_460x1000.png", 460, 1000);
    EXPECT_TRUE(seam.Shown.empty());
}

TEST(Render, ProfileFigure)
{
    TScriptedInteraction seam;
    TMemoryForm form;
    Load(form, {SampleProfile()}, false, {""});
    RenderFigure(form, "figure_profile_344x850.png", 344, 850);
    RenderFigure(form, "figure_profile_460x1000.png", 460, 1000);
    EXPECT_TRUE(seam.Shown.empty());
}

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform only when none is set, so the tests run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication must exist before fonts are resolved or text is rendered; it also strips the
    // Qt options from argv before Google Test parses it.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
