#pragma once

// Test double of the interaction seam: answers from queues and records every
// box, message and dialog shown, in order. Installs itself on construction
// and restores the previous implementation when destroyed.

#include "Interaction.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TScriptedInteraction final : public TInteraction {
public:
    enum class TKind { Message, Box, Exception, OpenDialog, SaveDialog, Input, Modal, PrintDialog, PageSetup, Url };

    struct TShown {
        TKind Kind;
        TMsgOwner Owner = TMsgOwner::None;
        std::string Text;     // message, box text, exception message, dialog title or input prompt
        std::string Caption;  // box caption, dialog filter or input caption
        unsigned Flags = 0;
    };

    TScriptedInteraction();
    ~TScriptedInteraction() override;
    TScriptedInteraction(const TScriptedInteraction&) = delete;
    TScriptedInteraction& operator=(const TScriptedInteraction&) = delete;

    // Answers, taken front first. An empty queue answers a box with its first
    // button (IDOK or IDYES), a dialog with cancel.
    std::deque<int> BoxAnswers;
    std::deque<std::optional<std::string>> FileAnswers;
    std::deque<std::optional<std::string>> InputAnswers;
    // Plays the user of a modal dialog: fills its entries, presses its
    // buttons and returns IDOK or IDCANCEL. An empty queue cancels.
    std::deque<std::function<int(QDialog&)>> ModalAnswers;
    // Runs at each ProcessMessages, to play input that arrives mid-command.
    std::function<void()> OnProcessMessages;

    std::vector<TShown> Shown;
    int ProcessMessagesCalls = 0;
    std::vector<TFileDialogOptions> FileDialogs;

    // Only the boxes, messages and exceptions (dialogs left out).
    std::vector<TShown> Messages() const;
    void Clear();

    void ShowMessage(const std::string& text) override;
    int MessageBox(TMsgOwner owner, const std::string& text, const std::string& caption, unsigned flags) override;
    void ShowException(const std::string& message) override;
    void ProcessMessages() override;
    std::optional<std::string> OpenFileDialog(const TFileDialogOptions& options) override;
    std::optional<std::string> SaveFileDialog(const TFileDialogOptions& options) override;
    std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& defaultText) override;
    int ShowModal(QDialog& dialog) override;

    // Plays the user of the print and page-setup dialogs, in the order they
    // come: sets up the printer (a PDF file in tests) and returns IDOK or
    // IDCANCEL. An empty queue cancels.
    std::deque<std::function<int(QPrinter&)>> PrinterAnswers;
    // Whether the desktop takes a web address; the address is recorded as
    // the Text of a Url entry and no browser starts.
    bool UrlOpens = true;

    int PrintDialog(QPrinter& printer) override;
    int PageSetupDialog(QPrinter& printer) override;
    bool OpenUrl(const std::string& url) override;

private:
    int NextPrinterAnswer(TKind kind, QPrinter& printer);
    std::optional<std::string> NextFile(TKind kind, const TFileDialogOptions& options);
    TInteraction* previous;
};
