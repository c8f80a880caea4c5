// Where the printed figure goes on the page and how much of the drawing a
// copy takes.

#include "plot/PageBox.h"

#include <gtest/gtest.h>

#include <array>

TEST(PageBox, FromThePrintablePageWithIntegerDivisionAndTruncation)
{
    struct TCase {
        int width, height;
        TPageBox box;
    };
    const TCase cases[] = {
        // A4 at 150 dots per inch, portrait and landscape.
        {1240, 1754, {206, 930, 146, 1461}},
        {1754, 1240, {292, 1315, 103, 1033}},
        // A4 at 1200 dots per inch.
        {9921, 14031, {1653, 7440, 1169, 11692}},
        // Heights that are multiples of 6 give the exact five sixths.
        {600, 1200, {100, 450, 100, 1000}},
        {6, 6, {1, 4, 0, 5}},
        {7, 13, {1, 5, 1, 10}},
        {0, 0, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(PageBoxFor(c.width, c.height), c.box);
    }
}

TEST(PageBox, TheStandardPanelMapsHalfAPanelWiderThanItsAxisIntoTheBox)
{
    const TPageBox box = PageBoxFor(1240, 1754);
    const TPrintMapping mapping = PrintMappingFor(box, 300.0f, -100.0f);
    EXPECT_EQ(mapping.WindowExt, (TPoint{-450, 200}));
    EXPECT_EQ(mapping.ViewportExt, (TPoint{206 - 930, 1461 - 146}));
    EXPECT_EQ(mapping.ViewportOrg, (TPoint{206, 146}));
    // The width bounds the scale on a portrait page: 724 / 450.
    EXPECT_DOUBLE_EQ(static_cast<double>(mapping.Scale()), 724.0 / 450.0);

    // A flat page: the height bounds it.
    const TPrintMapping flat = PrintMappingFor({100, 1000, 10, 110}, 300.0f, -100.0f);
    EXPECT_DOUBLE_EQ(static_cast<double>(flat.Scale()), 0.5);

    // Axis lengths are truncated before they are scaled.
    EXPECT_EQ(PrintMappingFor(box, 300.9f, -100.9f).WindowExt, (TPoint{-450, 200}));
    EXPECT_EQ(PrintMappingFor(box, 301.0f, -101.0f).WindowExt, (TPoint{-451, 202}));
}

TEST(PageBox, TheFigureEndsAboveTheFootOfAShortPage)
{
    // Printable portrait pages at 150 dots per inch with 10 mm margins.
    struct TCase {
        const char* paper;
        int width, height;
        bool narrowed;
    };
    const TCase cases[] = {{"A4", 1122, 1636, false}, {"Letter", 1157, 1532, true}, {"A5", 756, 1123, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.paper);
        const TPageBox box = PageBoxFor(c.width, c.height);
        const TPrintMapping plain = PrintMappingFor(box, 300.0f, -100.0f);
        const TPrintMapping fitted = FitToPage(plain, c.height, 980);
        EXPECT_LE(box.T + 980 * fitted.Scale(), c.height);
        EXPECT_EQ(fitted.WindowExt, plain.WindowExt);
        EXPECT_EQ(fitted.ViewportOrg, plain.ViewportOrg);
        EXPECT_EQ(fitted.ViewportExt.y, plain.ViewportExt.y);
        if (c.narrowed) {
            EXPECT_LT(fitted.Scale(), plain.Scale());
            // No smaller than it must be: within one device unit of the width.
            EXPECT_GT(box.T + 980 * (fitted.Scale() + 1.0L / 450), c.height);
        } else {
            EXPECT_EQ(fitted.ViewportExt, plain.ViewportExt);
        }
    }
}

TEST(PageBox, CopyBandReachesHalfAPanelBelowTheLastShownSlot)
{
    std::array<TPoint, 6> origins{};
    for (int k = 0; k < 6; ++k) origins[static_cast<size_t>(k)] = {89, 180 + 150 * k};
    const int rows[] = {0, 230, 380, 530, 680, 830, 980};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(CopyBandHeight(n, origins, 100), rows[n]) << n << " shown";
    // An odd panel height: trunc(180 + 50.5).
    EXPECT_EQ(CopyBandHeight(1, origins, 101), 230);
}
