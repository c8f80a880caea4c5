#pragma once

// The gradient-array geometry dialog: the point numbers of the current
// electrodes, the main line, the metres per line and per point number, and
// the MN length. Every entry must be a number, the two spacings and the MN
// length above zero, and B beyond A.

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TSetZTPos final : public QDialog {
public:
    explicit TSetZTPos(QWidget* owner = nullptr);

    void BitBtn1Click();  // check the six entries, then close with OK

    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // point number of A
    QLineEdit* Edit2 = nullptr;  // main line number
    QLineEdit* Edit3 = nullptr;  // point number of B
    QLineEdit* Edit4 = nullptr;  // metres per line number
    QLineEdit* Edit5 = nullptr;  // MN length, metres
    QLineEdit* pEdit = nullptr;  // metres per point number
    QLabel* StaticText2 = nullptr;
    QLabel* StaticText3 = nullptr;
    QLabel* StaticText4 = nullptr;
    QLabel* StaticText5 = nullptr;
    QLabel* StaticText6 = nullptr;
    QLabel* StaticText7 = nullptr;
    QLabel* StaticText8 = nullptr;
    QLabel* StaticText9 = nullptr;
    QLabel* PST = nullptr;
    QLabel* mST = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};

// Created at start-up; the terrain correction of a gradient-array profile
// replaces it with a fresh one for each run.
extern TSetZTPos* SetZTPos;
