#include "WindowInputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

TWindowInputGate::TWindowInputGate(QWidget& window) : window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

TWindowInputGate::~TWindowInputGate() { QCoreApplication::instance()->removeEventFilter(this); }

bool TWindowInputGate::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::Close:
        // Widgets only: the native windows pass input on to them. A box
        // shown by the load is a window of its own and takes its input.
        if (const auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window() == &window;
        return false;
    case QEvent::Shortcut:
        // Every menu shortcut starts a command; a box shown by the load
        // needs none to be answered.
        return true;
    default:
        return false;
    }
}
