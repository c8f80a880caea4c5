#include "FigureHost.h"

#include "ImageView.h"

#include <QScrollArea>
#include <QScrollBar>

TFigureHost::TFigureHost(TSurveyState& state, TImageView& image, QScrollArea& scrollBox)
    : state(state), image(image), scrollBox(scrollBox)
{
}

TFigureHost::~TFigureHost() = default;

void TFigureHost::Build() {}

void TFigureHost::Draw() { Clear(); }

void TFigureHost::Clear()
{
    image.Bitmap().fill(Qt::white);
    image.update();
    scrollBox.verticalScrollBar()->setValue(0);
}

void TFigureHost::DiscardPanels() {}

int TFigureHost::BitmapWidth() const { return 344; }

int TFigureHost::BitmapHeight() const { return 850; }
