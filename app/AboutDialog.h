#pragma once

// The About box: the product, its version and rights, a picture, and a
// link label that opens the project's web address in the user's browser.
// The address is a setting of the program (WebAddress).

#include <QDialog>

#include <string>

class QLabel;
class QPushButton;

class TAbout final : public QDialog {
public:
    static constexpr int ClientWidth = 439;
    static constexpr int ClientHeight = 422;

    explicit TAbout(QWidget* owner);

    QLabel* Image1 = nullptr;        // the picture
    QLabel* StaticText1 = nullptr;   // product name
    QLabel* StaticText2 = nullptr;   // version
    QLabel* StaticText3 = nullptr;   // last date
    QLabel* StaticText4 = nullptr;   // rights
    QLabel* StaticText5 = nullptr;   // maker and contacts
    QLabel* StaticText6 = nullptr;   // legal notice
    QLabel* StaticText10 = nullptr;  // the web link
    QPushButton* OKButton = nullptr;

    // Opens the web address through the interaction seam.
    void StaticText10Click();
};

// The box while N2Click shows it, else nullptr.
extern TAbout* About;

// The project's web address: the setting "About/WebAddress" of the
// program's settings, or the built-in default when it is unset or is not
// an http or https address (nothing else is handed to the desktop).
std::string WebAddress();
inline constexpr const char* DefaultWebAddress = "https://ohmplot.example.org/";
