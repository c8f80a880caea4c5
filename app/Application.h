#pragma once

#include <QApplication>

// The application object: no exception may cross the event loop, so one
// that escapes an event handler is shown in the standard exception box and
// the loop goes on.
class TApplication final : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
