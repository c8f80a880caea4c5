#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

// The drawing area: shows the drawing bitmap at its own size and reports
// mouse presses, moves and releases in bitmap pixels.
class TImageView final : public QWidget {
public:
    struct TMouse {
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Modifiers;
        int X;
        int Y;
        // The buttons held during the event (after a press, before a release).
        Qt::MouseButtons Buttons = Qt::NoButton;
    };

    explicit TImageView(QWidget* parent = nullptr);

    QImage& Bitmap() { return bitmap; }
    // Replaces the bitmap (filled white) and resizes the widget to it.
    void SetBitmapSize(int width, int height);

    std::function<void(const TMouse&)> OnMouseDown;
    std::function<void(const TMouse&)> OnMouseMove;
    std::function<void(const TMouse&)> OnMouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bitmap;
};
