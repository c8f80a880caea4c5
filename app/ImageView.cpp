#include "ImageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

TImageView::TMouse ToMouse(const QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    return {event->button(), event->modifiers(), at.x(), at.y(), event->buttons()};
}

} // namespace

TImageView::TImageView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TImageView::SetBitmapSize(int width, int height)
{
    // RGB32, so that the inverting pen of the markers works on every pixel.
    bitmap = QImage(width, height, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    setFixedSize(width, height);
    update();
}

// Only the damaged part is copied: a dragged marker repaints a few pixels,
// not the whole bitmap. The image-size command can make the control larger
// than its bitmap; the rest shows the window colour, as the cleared figure
// does.
void TImageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect damaged = event->rect();
    const QRect onBitmap = damaged & bitmap.rect();
    painter.drawImage(onBitmap.topLeft(), bitmap, onBitmap);
    const QRegion outside = QRegion(damaged).subtracted(bitmap.rect());
    for (const QRect& part : outside) painter.fillRect(part, Qt::white);
}

void TImageView::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown) OnMouseDown(ToMouse(event));
}

void TImageView::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove) OnMouseMove(ToMouse(event));
}

void TImageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (OnMouseUp) OnMouseUp(ToMouse(event));
}
