#pragma once

// Joins the figure to the window: the drawing bitmap of the image view is
// its canvas, and clearing it brings the image back to the top of its
// scroll box.

class QScrollArea;
class TImageView;
struct TSurveyState;

class TFigureHost {
public:
    TFigureHost(TSurveyState& state, TImageView& image, QScrollArea& scrollBox);
    ~TFigureHost();
    TFigureHost(const TFigureHost&) = delete;
    TFigureHost& operator=(const TFigureHost&) = delete;

    void Build();
    void Draw();
    void Clear();
    void DiscardPanels();

    int BitmapWidth() const;
    int BitmapHeight() const;

private:
    TSurveyState& state;
    TImageView& image;
    QScrollArea& scrollBox;
};
