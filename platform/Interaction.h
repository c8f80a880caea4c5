#pragma once

// Everything modal goes through one seam: message boxes, ShowMessage, the
// standard exception box, file and input dialogs, and the processing of
// pending window messages. The program installs the Qt implementation; tests
// install a scripted one, so whole commands run without blocking.

#include <optional>
#include <string>

class QDialog;
class QPrinter;

// Message-box styles and answers, with the values of the platform the data
// files come from, so that flags combine as they always have.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_OKCANCEL = 0x1;
inline constexpr unsigned MB_YESNOCANCEL = 0x3;
inline constexpr unsigned MB_YESNO = 0x4;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_BUTTONMASK = 0xF;
inline constexpr unsigned MB_ICONMASK = 0xF0;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Who owns a box: none (still modal, centred on the screen) or the main window.
enum class TMsgOwner { None, MainWindow };

// A file dialog as the commands describe it; Filter uses the
// "Description|*.ext|Description|*.ext" form of the data-file dialogs.
struct TFileDialogOptions {
    std::string Title;
    std::string Filter;
    std::string InitialDir;
    std::string FileName;
    std::string DefaultExt;
    // Whether a save dialog asks before the chosen name replaces a file;
    // off where the command writes another name and asks about that itself.
    bool ConfirmOverwrite = true;
};

class TInteraction {
public:
    virtual ~TInteraction() = default;

    virtual void ShowMessage(const std::string& text) = 0;
    // Returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int MessageBox(TMsgOwner owner, const std::string& text, const std::string& caption,
                           unsigned flags) = 0;
    // The application's standard box for an exception that ended a command.
    virtual void ShowException(const std::string& message) = 0;
    // Lets queued painting and input run in the middle of a long command.
    virtual void ProcessMessages() = 0;

    // The chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> OpenFileDialog(const TFileDialogOptions& options) = 0;
    virtual std::optional<std::string> SaveFileDialog(const TFileDialogOptions& options) = 0;
    // The entered text, or nothing when cancelled.
    virtual std::optional<std::string> InputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& defaultText) = 0;

    // Shows one of the program's own dialogs modally and returns IDOK when it
    // was accepted, IDCANCEL otherwise. The dialog checks its own entries
    // before it accepts.
    virtual int ShowModal(QDialog& dialog) = 0;

    // The system's print dialog and page setup on the program's printer; both
    // return IDOK when the user accepted, and leave the choices (printer,
    // page size, orientation, output file) in the printer.
    virtual int PrintDialog(QPrinter& printer) = 0;
    virtual int PageSetupDialog(QPrinter& printer) = 0;
    // Hands a web address to the desktop's handler (the user's browser);
    // false when no handler took it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// The installed implementation. Before any is installed a silent one answers
// every box with its first button and every dialog with cancel.
TInteraction& Interaction();
// Installs an implementation (not owned) and returns the previous one;
// nullptr restores the silent default.
TInteraction* SetInteraction(TInteraction* interaction);

// The call names the commands use.
void ShowMessage(const std::string& text);
int MessageBoxA(TMsgOwner owner, const std::string& text, const std::string& caption, unsigned flags);
void ProcessMessages();
