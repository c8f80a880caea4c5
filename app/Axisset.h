#pragma once

// The axis-settings dialog: every setting of one axis on four tabs, written
// back into the axis on OK. TAxis::Edit reaches it through the editor that
// InstallAxisEditor puts into the plot layer.
//
// Each up-down of the settings is a spin box, the edit and its arrows in one
// control, named after the up-down.

#include <QDialog>

#include <cstdint>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFontDialog;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TAxis;

class TSetAxis final : public QDialog {
public:
    explicit TSetAxis(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet4 = nullptr;

    // "基本属性"
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* AxisTitle = nullptr;
    QPushButton* TitleFont = nullptr;
    QSpinBox* TitleAngle = nullptr;
    QSpinBox* TitleToAxis = nullptr;
    QCheckBox* bShowTitle = nullptr;
    QSpinBox* AxisWidth = nullptr;
    QGroupBox* AxisType = nullptr;  // a radio group: item 0 "线性", item 1 "对数"
    QButtonGroup* AxisTypeItems = nullptr;

    // "标记"
    QGroupBox* GroupBox2 = nullptr;
    QSpinBox* sTickLen = nullptr;
    QComboBox* sTickDir = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QSpinBox* lTickLen = nullptr;
    QComboBox* lTickDir = nullptr;
    QSpinBox* sTickNum = nullptr;
    QSpinBox* lTickNum = nullptr;
    QCheckBox* bShowTick = nullptr;

    // "标注"
    QCheckBox* bShowLabel = nullptr;
    QSpinBox* LabelToAxis = nullptr;
    QSpinBox* LabelAngle = nullptr;
    QPushButton* LabelFont = nullptr;
    QLineEdit* LabelFormat = nullptr;

    // "坐标轴"
    QGroupBox* GroupBox4 = nullptr;
    QCheckBox* bLimitMin = nullptr;
    QCheckBox* bLimitMax = nullptr;
    QLineEdit* LimitMin = nullptr;
    QLineEdit* LimitMax = nullptr;
    QGroupBox* GroupBox5 = nullptr;
    QSpinBox* AxisLength = nullptr;
    QSpinBox* X1 = nullptr;
    QSpinBox* Y1 = nullptr;

    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
    QPushButton* Apply = nullptr;    // no action

    QFontDialog* TitleFontDialog = nullptr;
    QFontDialog* LabelFontDialog = nullptr;

    // The limit texts the two "自动设置" boxes put back.
    std::string SavedMin;
    std::string SavedMax;

    int AxisTypeIndex() const;
    void SetAxisTypeIndex(int index);

    // The height of a font dialog's font as the axis holds it: negative for
    // the character height, positive for the cell height. The dialog shows
    // its size; its sign stays as it was filled.
    static int32_t FontHeight(const QFontDialog& dialog);
    static void SetFontHeight(QFontDialog& dialog, int32_t height);

    void FormCreate();
    void TitleFontClick();
    void LabelFontClick();
    void bLimitMinClick();
    void bLimitMaxClick();

    // Shows the axis's settings and takes the limit texts as the ones the
    // "自动设置" boxes restore.
    void FillFrom(const TAxis& axis);
    // Writes the settings back. Both limit texts are converted first: one
    // that is not a number raises EConvertError and the axis keeps every
    // setting.
    void CopyTo(TAxis& axis) const;

private:
    void CreateBasicTab();
    void CreateTickTab();
    void CreateLabelTab();
    void CreateAxisTab();
};

// The dialog while TAxis::Edit shows it, else nullptr.
extern TSetAxis* SetAxis;

// TAxis::Edit: fills a new dialog without owner from the axis, shows it
// modally through the interaction seam and copies back on OK.
void EditAxis(TAxis& axis);
// Makes TAxis::Edit open the dialog; the program calls it at start.
void InstallAxisEditor();
