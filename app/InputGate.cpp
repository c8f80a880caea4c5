#include "InputGate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

TInputGate::TInputGate(THolds holds) : holds(std::move(holds))
{
    QCoreApplication::instance()->installEventFilter(this);
}

TInputGate::~TInputGate() { QCoreApplication::instance()->removeEventFilter(this); }

bool TInputGate::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        // Widgets only: the native windows pass input on to them.
        if (const auto* widget = qobject_cast<QWidget*>(receiver)) return holds(*widget);
        return false;
    case QEvent::Close:
        // A close event arrives accepted, and the window closes unless it is
        // refused: dropping it alone would let the close go ahead.
        if (const auto* widget = qobject_cast<QWidget*>(receiver); widget && holds(*widget)) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::Shortcut:
        // Every menu shortcut starts a command; a box shown meanwhile needs
        // none to be answered.
        return true;
    default:
        return false;
    }
}
