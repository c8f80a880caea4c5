#pragma once

#include "platform/Interaction.h"

class QWidget;

// The seam over Qt's modal boxes and dialogs. Boxes owned by the main window
// are centred on it; boxes without an owner are still application-modal and
// centred on the screen.
class TQtInteraction final : public TInteraction {
public:
    // The window that owns "MainWindow" boxes; may be set after construction.
    void SetMainWindow(QWidget* window) { mainWindow = window; }

    void ShowMessage(const std::string& text) override;
    int MessageBox(TMsgOwner owner, const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowException(const std::string& message) override;
    void ProcessMessages() override;
    std::optional<std::string> OpenFileDialog(const TFileDialogOptions& options) override;
    std::optional<std::string> SaveFileDialog(const TFileDialogOptions& options) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    int ShowModal(QDialog& dialog) override;
    int PrintDialog(QPrinter& printer) override;
    int PageSetupDialog(QPrinter& printer) override;
    bool OpenUrl(const std::string& url) override;

private:
    QWidget* mainWindow = nullptr;
};
