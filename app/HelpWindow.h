#pragma once

// The help window: the manual (HTML, in the help folder) beside a list of
// its contents built from the manual's headings. One window per main
// window, shown again by each help command; each time it opens it stands
// over the middle of its owner, wholly on the owner's screen.

#include <QWidget>

#include <string>

class QListWidget;
class QTextBrowser;

class THelpWindow final : public QWidget {
public:
    explicit THelpWindow(QWidget* owner);

    // Reads the manual; false when the file cannot be read, and the window
    // keeps what it showed.
    bool Open(const std::string& path);
    // Scrolls the manual to entry `row` of the contents.
    void ShowTopic(int row);

    QListWidget* Contents = nullptr;
    QTextBrowser* Browser = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceOverOwner();
};
