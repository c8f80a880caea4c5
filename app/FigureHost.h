#pragma once

// Joins the figure to the window: the drawing bitmap of the image view is
// the figure's canvas, and clearing it brings the image back to the top of
// its scroll box.

#include "plot/DrawingArea.h"
#include "plot/TFigure.h"

#include <memory>

class QScrollArea;
class TImageView;
class TQtCanvas;
struct TSurveyState;

class TFigureHost final : public TDrawingArea {
public:
    // The drawing bitmap: at least 344 pixels wide (1.15 × the panel width,
    // truncated) and 1000 high (10 × the panel height): the sixth slot's axis
    // lies at y = 930 with its labels and title below it, and the copy band
    // reaches row 980. At 850 rows the sixth panel was cut off.
    static constexpr int MinimumBitmapWidth = 344;
    static constexpr int BitmapHeight = 1000;

    TFigureHost(TSurveyState& state, TImageView& image, QScrollArea& scrollBox);
    ~TFigureHost() override;
    TFigureHost(const TFigureHost&) = delete;
    TFigureHost& operator=(const TFigureHost&) = delete;

    TFigure& Figure() { return *figure; }

    // Gives the image a new bitmap; the canvas follows it.
    void SetBitmapSize(int width, int height);
    void Build() { figure->BuildFigure(); }
    void Draw();
    void Clear();
    void DiscardPanels() { figure->DiscardPanels(); }

    // The drawing area as the figure sees it.
    TCanvas* Canvas() override;
    int Width() const override;
    int Height() const override;
    void ScrollToTop() override;

private:
    TImageView& image;
    QScrollArea& scrollBox;
    std::unique_ptr<TQtCanvas> canvas;
    std::unique_ptr<TFigure> figure;
};
