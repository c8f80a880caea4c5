#pragma once

// Commands that let pending messages run in their midst (a load repaints
// the window, the terrain correction its progress dialog) must not let the
// user start another command that would work on half-changed records.
// While a gate lives, input (mouse, keys, wheel, context menus, a close
// request) meant for the widgets it holds is dropped, and so is every
// shortcut; painting and timers go on as usual.

#include <QObject>

#include <functional>

class QWidget;

class TInputGate final : public QObject {
public:
    using THolds = std::function<bool(const QWidget&)>;

    explicit TInputGate(THolds holds);
    ~TInputGate() override;
    TInputGate(const TInputGate&) = delete;
    TInputGate& operator=(const TInputGate&) = delete;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    THolds holds;
};
