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

// Gives the application its title "电法观测数据基本处理与图形输出", the
// caption of the standard message and exception boxes, and makes Qt's own
// dialogs and buttons speak Chinese like the rest of the window, with dates,
// sizes and numbers in Chinese form. False when Qt's Chinese translations
// are not installed; the program then goes on with Qt's English texts.
bool SetUpApplication(QApplication& application);
