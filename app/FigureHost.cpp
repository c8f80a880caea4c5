/*
 * Serves as the figure's drawing area on the image view's bitmap. It owns the figure and creates a
 * canvas over the bitmap lazily. A canvas is dropped whenever the bitmap is replaced, so the next
 * drawing gets a fresh one on the new bitmap.
 */
#include "FigureHost.h"

#include "ImageView.h"

#include "platform/QtCanvas.h"

#include <QScrollArea>
#include <QScrollBar>

// The figure receives *this as its drawing area while this object is still being constructed.
TFigureHost::TFigureHost(TSurveyState& state, TImageView& image, QScrollArea& scrollBox)
    : image(image), scrollBox(scrollBox), figure(std::make_unique<TFigure>(state, *this))
{
}

// The panels go before the canvas they were drawn on.
TFigureHost::~TFigureHost()
{
    figure.reset();
    canvas.reset();
}

void TFigureHost::SetBitmapSize(int width, int height)
{
    // The canvas is bound to the old bitmap. It is dropped before the image replaces the bitmap,
    // and the next Canvas() call builds one on the new bitmap.
    canvas.reset();
    image.SetBitmapSize(width, height);
}

void TFigureHost::Draw()
{
    figure->DrawFigure(Canvas());
    image.update();
}

void TFigureHost::Clear()
{
    figure->ClearFigure();
    // Clearing goes through the canvas, so it is flushed to the bitmap before the view repaints.
    Canvas()->Flush();
    image.update();
}

TCanvas* TFigureHost::Canvas()
{
    // This is created on first use after construction or after each SetBitmapSize.
    if (!canvas) canvas = std::make_unique<TQtCanvas>(&image.Bitmap());
    return canvas.get();
}

int TFigureHost::Width() const { return image.Bitmap().width(); }

int TFigureHost::Height() const { return image.Bitmap().height(); }

void TFigureHost::ScrollToTop() { scrollBox.verticalScrollBar()->setValue(0); }
