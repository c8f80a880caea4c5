/*
 * Stands in for the user in tests. Each call appends a TShown to Shown. Where the real call would
 * wait for an answer, it takes the front of the matching queue and pops it. Construction installs
 * the object through SetInteraction and keeps what that returns; destruction puts it back. Nested
 * instances therefore restore correctly only when destroyed in reverse order of creation. Empty
 * queues act as a user who accepts a box or cancels a dialog.
 */
#include "ScriptedInteraction.h"

TScriptedInteraction::TScriptedInteraction() : previous(SetInteraction(this)) {}

TScriptedInteraction::~TScriptedInteraction() { SetInteraction(previous); }

std::vector<TScriptedInteraction::TShown> TScriptedInteraction::Messages() const
{
    std::vector<TShown> messages;
    for (const TShown& shown : Shown)
        if (shown.Kind == TKind::Message || shown.Kind == TKind::Box || shown.Kind == TKind::Exception)
            messages.push_back(shown);
    return messages;
}

void TScriptedInteraction::Clear()
{
    // Only the records are reset. Queued answers, OnProcessMessages and UrlOpens stay as they are.
    Shown.clear();
    FileDialogs.clear();
    ProcessMessagesCalls = 0;
}

void TScriptedInteraction::ShowMessage(const std::string& text)
{
    Shown.push_back({TKind::Message, TMsgOwner::MainWindow, text, {}, 0});
}

int TScriptedInteraction::MessageBox(TMsgOwner owner, const std::string& text, const std::string& caption,
                                     unsigned flags)
{
    Shown.push_back({TKind::Box, owner, text, caption, flags});
    // A queued answer is returned as given, even when the box has no such button.
    if (!BoxAnswers.empty()) {
        const int answer = BoxAnswers.front();
        BoxAnswers.pop_front();
        return answer;
    }
    // With nothing queued, the first button is pressed. MB_YESNO and MB_YESNOCANCEL boxes answer
    // IDYES; any other button set answers IDOK.
    const unsigned buttons = flags & MB_BUTTONMASK;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

void TScriptedInteraction::ShowException(const std::string& message)
{
    Shown.push_back({TKind::Exception, TMsgOwner::MainWindow, message, {}, 0});
}

void TScriptedInteraction::ProcessMessages()
{
    ++ProcessMessagesCalls;
    // The count is raised before the hook runs, so the hook sees its own call in
    // ProcessMessagesCalls.
    if (OnProcessMessages) OnProcessMessages();
}

std::optional<std::string> TScriptedInteraction::NextFile(TKind kind, const TFileDialogOptions& options)
{
    // Shown keeps only the title (as Text) and the filter (as Caption). The full options go to
    // FileDialogs in the same order.
    Shown.push_back({kind, TMsgOwner::MainWindow, options.Title, options.Filter, 0});
    FileDialogs.push_back(options);
    if (FileAnswers.empty()) return std::nullopt;
    // A queued nullopt plays a cancelled dialog, the same as an empty queue.
    std::optional<std::string> answer = FileAnswers.front();
    FileAnswers.pop_front();
    return answer;
}

std::optional<std::string> TScriptedInteraction::OpenFileDialog(const TFileDialogOptions& options)
{
    return NextFile(TKind::OpenDialog, options);
}

std::optional<std::string> TScriptedInteraction::SaveFileDialog(const TFileDialogOptions& options)
{
    return NextFile(TKind::SaveDialog, options);
}

std::optional<std::string> TScriptedInteraction::InputBox(const std::string& caption, const std::string& prompt,
                                                          const std::string&)
{
    Shown.push_back({TKind::Input, TMsgOwner::MainWindow, prompt, caption, 0});
    if (InputAnswers.empty()) return std::nullopt;
    std::optional<std::string> answer = InputAnswers.front();
    InputAnswers.pop_front();
    return answer;
}

int TScriptedInteraction::ShowModal(QDialog& dialog)
{
    Shown.push_back({TKind::Modal, TMsgOwner::MainWindow, {}, {}, 0});
    if (ModalAnswers.empty()) return IDCANCEL;
    // The answer is moved out and popped before it runs. An answer that opens another modal dialog
    // therefore takes the next queued one, not itself.
    const std::function<int(QDialog&)> answer = std::move(ModalAnswers.front());
    ModalAnswers.pop_front();
    return answer(dialog);
}

int TScriptedInteraction::NextPrinterAnswer(TKind kind, QPrinter& printer)
{
    Shown.push_back({kind, TMsgOwner::MainWindow, {}, {}, 0});
    if (PrinterAnswers.empty()) return IDCANCEL;
    const std::function<int(QPrinter&)> answer = std::move(PrinterAnswers.front());
    PrinterAnswers.pop_front();
    return answer(printer);
}

int TScriptedInteraction::PrintDialog(QPrinter& printer) { return NextPrinterAnswer(TKind::PrintDialog, printer); }

int TScriptedInteraction::PageSetupDialog(QPrinter& printer) { return NextPrinterAnswer(TKind::PageSetup, printer); }

bool TScriptedInteraction::OpenUrl(const std::string& url)
{
    // Recorded with owner None. The result is UrlOpens alone, whatever the address.
    Shown.push_back({TKind::Url, TMsgOwner::None, url, {}, 0});
    return UrlOpens;
}
