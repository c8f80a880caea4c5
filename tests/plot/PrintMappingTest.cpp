// The isotropic mapping of the Qt canvas, which puts the figure on a printed
// page: one figure pixel becomes s device units both ways, s the smaller
// extent ratio, and the window's origin lands on the viewport origin.

#include "platform/QtCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Ink(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QRect InkBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image, x, y)) box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(PrintMapping, IsotropicScaleIsTheSmallerRatioOnBothAxes)
{
    QImage image = White(400, 300);
    {
        TQtCanvas canvas(&image);
        EXPECT_EQ(canvas.SetMapMode(MM_ISOTROPIC), MM_TEXT);
        // x: 900 / 450 = 2, y: 300 / 200 = 1.5, so 1.5 both ways.
        canvas.SetWindowExtEx(-450, 200);
        canvas.SetViewportExtEx(-900, 300);
        canvas.SetViewportOrgEx(10, 20);
        canvas.MoveTo(0, 0);
        canvas.LineTo(100, 0);
        canvas.MoveTo(0, 0);
        canvas.LineTo(0, 100);
        canvas.Brush.Color = clBlack;
        canvas.FillRect({100, 100, 120, 120});
        EXPECT_EQ(canvas.SetMapMode(MM_TEXT), MM_ISOTROPIC);
    }
    struct TPixel {
        int x, y;
        bool ink;
    };
    const TPixel pixels[] = {
        // (0, 0)..(100, 0) becomes (10, 20)..(160, 20), the end left out.
        {85, 20, true}, {158, 20, true}, {165, 20, false}, {50, 18, false},
        // (0, 0)..(0, 100) becomes (10, 20)..(10, 170).
        {10, 95, true}, {10, 168, true}, {10, 175, false}, {8, 50, false},
        // The fill: (100, 100)..(120, 120) becomes (160, 170)..(190, 200).
        {161, 171, true}, {188, 198, true}, {158, 185, false}, {192, 185, false},
    };
    for (const TPixel& p : pixels) EXPECT_EQ(Ink(image, p.x, p.y), p.ink) << p.x << ", " << p.y;
}

TEST(PrintMapping, TextScalesWithTheMappingAndOppositeExtentsMirror)
{
    LOGFONTA font = TCanvasFont::DefaultLog();
    font.lfHeight = 20;
    font.lfWidth = 10;
    auto draw = [&](int windowX, int viewportX, int x) {
        QImage image = White(400, 200);
        TQtCanvas canvas(&image);
        canvas.Font.Log = font;
        canvas.SetMapMode(MM_ISOTROPIC);
        canvas.SetWindowExtEx(windowX, 100);
        canvas.SetViewportExtEx(viewportX, 200);
        canvas.SetViewportOrgEx(200, 10);
        canvas.TextOut(x, 0, "HHHH");
        canvas.Flush();
        return image;
    };
    QImage plain = White(400, 200);
    {
        TQtCanvas canvas(&plain);
        canvas.Font.Log = font;
        canvas.TextOut(200, 10, "HHHH");
    }
    const QRect one = InkBox(plain);
    const QRect twice = InkBox(draw(-100, -200, 0));
    ASSERT_FALSE(one.isEmpty());
    EXPECT_NEAR(twice.width(), 2.0 * one.width(), 3);
    EXPECT_NEAR(twice.height(), 2.0 * one.height(), 3);
    EXPECT_NEAR(twice.left() - 200, 2.0 * (one.left() - 200), 2);

    // Window and viewport of opposite signs turn x round: text to the left
    // of the origin comes out to its right, mirrored.
    const QRect mirrored = InkBox(draw(100, -200, -60));
    EXPECT_GE(mirrored.left(), 200 - 2);
    EXPECT_LE(mirrored.right(), 200 + 120 + 2);
    EXPECT_NEAR(mirrored.width(), twice.width(), 3);
}

TEST(PrintMapping, PensAreAsWideAsAFigurePixelOnThePage)
{
    // Scale 4: a one-pixel pen draws a band 4 device units wide; without the
    // mapping it stays one pixel.
    auto thickness = [](bool mapped) {
        QImage image = White(200, 100);
        TQtCanvas canvas(&image);
        if (mapped) {
            canvas.SetMapMode(MM_ISOTROPIC);
            canvas.SetWindowExtEx(-40, 20);
            canvas.SetViewportExtEx(-160, 80);
        }
        canvas.MoveTo(5, 10);
        canvas.LineTo(35, 10);
        canvas.Flush();
        return InkBox(image).height();
    };
    EXPECT_EQ(thickness(false), 1);
    EXPECT_EQ(thickness(true), 4);
}
