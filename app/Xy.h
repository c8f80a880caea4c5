#pragma once

// The terrain-point dialog: an editable table of points, loaded from and
// saved to a point file (.pos), and, for the terrain correction, the metres
// one point number stands for.

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class TChangeXY final : public QDialog {
public:
    explicit TChangeXY(QWidget* owner = nullptr);

    // The table as a grid with one fixed title row and one fixed number
    // column: cell (col, row), both counted from 0; the row count includes
    // the title row.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    int RowCount() const;
    void SetRowCount(int count);

    void FormCreate();
    void Button1Click();  // load a point file
    void Button2Click();  // save the table as a point file
    void BitBtn1Click();  // check the entries, then close with OK
    void RESETClick();

    QLabel* TST = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QLabel* PST = nullptr;
    QLineEdit* pEdit = nullptr;
    QLabel* mST = nullptr;
    QPushButton* RESET = nullptr;
    QLabel* TNST = nullptr;
    QLineEdit* TNEDIT = nullptr;  // the edit of TN, showing its position
    QSpinBox* TN = nullptr;

    // Where both point-file dialogs open: the folder of the open data file,
    // set by the terrain correction. Empty: the current folder.
    std::string PointFileFolder;
};

// Created at start-up; the terrain correction replaces it with a fresh one
// for each run.
extern TChangeXY* ChangeXY;
