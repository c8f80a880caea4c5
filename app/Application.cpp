#include "Application.h"

#include "platform/Interaction.h"

#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Interaction().ShowException(error.what());
    } catch (...) {
        Interaction().ShowException("");
    }
    return false;
}
