#pragma once

// While a file is read into the window's records, the readers let pending
// messages run so that the window repaints; a command started by the user's
// input in that moment would work on half a file. While the gate lives,
// input meant for the window (mouse, keys, wheel, context menus, shortcuts,
// a close request) is dropped. Painting, timers and the windows of their
// own that a load shows (its message boxes) go on as usual.

#include <QObject>

class QWidget;

class TWindowInputGate final : public QObject {
public:
    explicit TWindowInputGate(QWidget& window);
    ~TWindowInputGate() override;
    TWindowInputGate(const TWindowInputGate&) = delete;
    TWindowInputGate& operator=(const TWindowInputGate&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget& window;
};
