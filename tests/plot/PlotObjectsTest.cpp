// The simple plot objects: markers, texts and lines on the recording canvas.

#include "plot/TCross.h"
#include "plot/TCurve.h"
#include "plot/TLine.h"
#include "plot/TText.h"

#include "platform/RecordingCanvas.h"
#include "platform/ScriptedInteraction.h"

#include <gtest/gtest.h>

using TSeg = TRecordingCanvas::TSegment;

// A hit needs dx² + dy² below 5: (2, 0) gives 4 and hits, while (2, 1) and (-1, -2) give 5 and
// miss.
TEST(TCross, HitTestUsesSquaredDistanceBelowFive)
{
    TCross cross({100, 50}, 5, 5);
    struct TCase {
        int dx, dy;
        bool hit;
    };
    const TCase cases[] = {{0, 0, true}, {2, 0, true}, {1, 1, true}, {-2, 0, true}, {0, -2, true},
                           {2, 1, false}, {0, 3, false}, {-1, -2, false}};
    for (const TCase& c : cases)
        EXPECT_EQ(cross.HitTest(100 + c.dx, 50 + c.dy), c.hit) << c.dx << "," << c.dy;
}

TEST(TCross, ConstructorStoresHalfSizeCornerWithIntegerHalves)
{
    // X2 and Y2 add width / 2 and height / 2 in integers: 30.5 + 2 = 32.5.
    TCross cross({30.5f, -12.25f}, 5, 5);
    EXPECT_FLOAT_EQ(cross.X2, 32.5f);
    EXPECT_FLOAT_EQ(cross.Y2, -10.25f);
    EXPECT_EQ(cross.Kind, 4);
    EXPECT_EQ(cross.Color, clBlack);

    TCross negative({10, 10}, -5, -5);
    // Integer division truncates toward zero, so -5 / 2 is -2 and 10 - 2 = 8.
    EXPECT_FLOAT_EQ(negative.X2, 8.0f);  // -5 / 2 is -2
    EXPECT_FLOAT_EQ(negative.Y2, 8.0f);
}

TEST(TCross, DrawsTwoStrokesAndRestoresThePen)
{
    TRecordingCanvas canvas;
    canvas.Pen = {RGB(1, 2, 3), psDot, pmCopy, 3};
    // The centre truncates to (100, 50), and each stroke reaches 2 pixels either side: x 98 ..
    // 102, then y 48 .. 52.
    TCross cross({100.7f, 50.2f}, 5, 5);
    cross.PenMode = pmNotXor;
    cross.PenStyle = psDash;  // a marker leaves the pen style alone
    cross.Draw(&canvas);

    const auto segments = canvas.Segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].From, (TPoint{98, 50}));
    EXPECT_EQ(segments[0].To, (TPoint{102, 50}));
    EXPECT_EQ(segments[1].From, (TPoint{100, 48}));
    EXPECT_EQ(segments[1].To, (TPoint{100, 52}));
    for (const TSeg& s : segments) {
        EXPECT_EQ(s.Pen.Mode, pmNotXor);
        EXPECT_EQ(s.Pen.Color, clBlack);
        EXPECT_EQ(s.Pen.Width, 1);
        // Mode comes from the cross and colour and width are fixed, but style is the canvas's
        // psDot.
        EXPECT_EQ(s.Pen.Style, psDot);
    }
    EXPECT_EQ(canvas.Pen, (TPen{RGB(1, 2, 3), psDot, pmCopy, 3}));
}

TEST(TText, HitTestStoresTheTextBoxCorner)
{
    TText text(10, 20, "AB视");  // 4 GBK bytes
    // The box is 11 pixels per GBK byte by 18: 4 bytes give 44, so X2 is 54 and Y2 is 38. The far
    // corner itself still hits.
    EXPECT_TRUE(text.HitTest(10 + 4 * 11, 20 + 18));
    EXPECT_FLOAT_EQ(text.X2, 54.0f);
    EXPECT_FLOAT_EQ(text.Y2, 38.0f);
    EXPECT_FALSE(text.HitTest(55, 30));
    EXPECT_FALSE(text.HitTest(20, 19));

    // Empty text has zero width: only x 10 hits, over y 20 .. 38.
    TText empty(10, 20, "");
    EXPECT_TRUE(empty.HitTest(10, 20));
    EXPECT_TRUE(empty.HitTest(10, 38));
    EXPECT_FALSE(empty.HitTest(11, 25));
    EXPECT_FALSE(empty.HitTest(10, 39));
}

TEST(TText, DrawUsesItsFontAndLeavesCanvasFontAndPenModeAsTheyWere)
{
    TRecordingCanvas canvas;
    canvas.Font.Color = clRed;
    canvas.Pen.Mode = pmXor;
    canvas.Pen.Color = clBlue;
    const TCanvasFont before = canvas.Font;

    TText text(12.9f, -3.7f, "剖面 L12");
    text.Color = clGreen;
    text.PenMode = pmNotXor;
    text.Font.lfHeight = 16;
    text.Draw(&canvas);

    const auto texts = canvas.Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].X, 12);
    // Both coordinates truncate toward zero, so -3.7 gives -3.
    EXPECT_EQ(texts[0].Y, -3);  // truncated toward zero
    EXPECT_EQ(texts[0].Text, "剖面 L12");
    EXPECT_EQ(texts[0].Font.Log, text.Font);
    EXPECT_EQ(texts[0].Font.Color, clRed);  // the text takes the canvas font colour
    EXPECT_EQ(texts[0].Pen.Mode, pmNotXor);

    EXPECT_EQ(canvas.Font, before);
    EXPECT_EQ(canvas.Pen.Mode, pmXor);
    // Font and pen mode are restored, but the pen colour is left at the text's colour.
    EXPECT_EQ(canvas.Pen.Color, clGreen);  // the pen keeps the text's colour
}

TEST(TText, DefaultsFollowThePlotObjectFont)
{
    TText text;
    EXPECT_EQ(text.Kind, 1);
    EXPECT_EQ(text.Font.lfHeight, 18);
    EXPECT_EQ(text.Font.lfWidth, 11);
    EXPECT_EQ(text.Font.lfWeight, FW_THIN);
    EXPECT_EQ(text.Font.lfClipPrecision, CLIP_LH_ANGLES);
    EXPECT_EQ(text.Font.lfQuality, DRAFT_QUALITY);
    EXPECT_EQ(text.Font.FaceName(), "Arial");
    EXPECT_EQ(text.PenMode, pmCopy);
    EXPECT_EQ(text.PenWidth, 1);
}

TEST(TLine, HitTestByOrientation)
{
    TLine vertical({10, 0}, {10, 50});
    EXPECT_TRUE(vertical.HitTest(14, 25));
    EXPECT_TRUE(vertical.HitTest(6, 0));
    EXPECT_FALSE(vertical.HitTest(15, 25));
    // A vertical line hits within 4 pixels across and only between its end points, so (12, 51)
    // misses.
    EXPECT_FALSE(vertical.HitTest(12, 51));

    TLine horizontal({0, 10}, {50, 10});
    EXPECT_TRUE(horizontal.HitTest(25, 14));
    EXPECT_FALSE(horizontal.HitTest(25, 15));
    EXPECT_FALSE(horizontal.HitTest(51, 10));

    // An oblique line is hit along its whole infinite extension.
    TLine oblique({0, 0}, {10, 10});
    // The oblique case tests against the line through both points: 3 pixels off at x 1000 hits, 8
    // off misses.
    EXPECT_TRUE(oblique.HitTest(1000, 1003));
    EXPECT_TRUE(oblique.HitTest(-500, -497));
    EXPECT_FALSE(oblique.HitTest(1000, 1008));
}

TEST(TLine, DrawsOneSegmentAndRestoresColourStyleAndMode)
{
    TRecordingCanvas canvas;
    canvas.Pen = {clRed, psDot, pmXor, 3};
    TLine line({1.9f, 2.9f}, {-4.5f, 100.2f});
    EXPECT_EQ(line.Kind, 2);
    EXPECT_EQ(line.Color, 0x0A0A0A);
    line.Draw(&canvas);

    const auto segments = canvas.Segments();
    ASSERT_EQ(segments.size(), 1u);
    // End points truncate toward zero: 1.9 gives 1 and -4.5 gives -4.
    EXPECT_EQ(segments[0].From, (TPoint{1, 2}));
    EXPECT_EQ(segments[0].To, (TPoint{-4, 100}));
    // Colour, style and mode come from the line, width from the canvas, and all three are restored
    // after.
    EXPECT_EQ(segments[0].Pen, (TPen{0x0A0A0A, psSolid, pmCopy, 3}));  // width as the canvas has it
    EXPECT_EQ(canvas.Pen, (TPen{clRed, psDot, pmXor, 3}));
}

TEST(TUnit, MovesAndPlacesPoints)
{
    TLine line({1, 2}, {3, 4});
    // MoveBy shifts both points by the same offset.
    line.MoveBy(89, 180);
    EXPECT_FLOAT_EQ(line.X1, 90);
    EXPECT_FLOAT_EQ(line.Y1, 182);
    EXPECT_FLOAT_EQ(line.X2, 92);
    EXPECT_FLOAT_EQ(line.Y2, 184);
    line.SetFirstPoint(-1, -2);
    line.SetSecondPoint(7, 8);
    EXPECT_FLOAT_EQ(line.X1, -1);
    EXPECT_FLOAT_EQ(line.Y1, -2);
    EXPECT_FLOAT_EQ(line.X2, 7);
    EXPECT_FLOAT_EQ(line.Y2, 8);
}

TEST(TUnit, EditShowsEachClassMessage)
{
    TScriptedInteraction seam;
    TText text(0, 0, "x");
    TLine line({0, 0}, {1, 1});
    TCross cross({0, 0}, 5, 5);
    const float v[1] = {1};
    TCurve curve({0, 0}, 1, v, v, 0, 1, 0, 1, 10, -10);
    text.Edit();
    line.Edit();
    cross.Edit();
    curve.Edit();
    const auto shown = seam.Messages();
    // Four calls give three messages, with the cross's own in the middle. So of text and line only
    // one shows a message, and the curve shows the same text as that first one.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].Text, "Function not implemeted in TLine");
    EXPECT_EQ(shown[1].Text, "Not implemented in TCross!");
    EXPECT_EQ(shown[2].Text, "Function not implemeted in TLine");
    for (const auto& s : shown) EXPECT_EQ(s.Kind, TScriptedInteraction::TKind::Message);
}
