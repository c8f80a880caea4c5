/*
 * Holds the process-wide TInteraction pointer and forwards the free ShowMessage, MessageBoxA and
 * ProcessMessages calls to whichever implementation is installed. The built-in silent one discards
 * messages, answers yes/no boxes with IDYES and all others with IDOK, and cancels every dialog.
 */
#include "Interaction.h"

namespace {

class TSilentInteraction final : public TInteraction {
public:
    void ShowMessage(const std::string&) override {}
    int MessageBox(TMsgOwner, const std::string&, const std::string&, unsigned flags) override
    {
        // The low four bits select the button set; for example MB_YESNO | MB_ICONQUESTION (0x24)
        // masks to 0x4 and returns IDYES, while MB_OKCANCEL returns IDOK.
        const unsigned buttons = flags & MB_BUTTONMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
    void ShowException(const std::string&) override {}
    void ProcessMessages() override {}
    std::optional<std::string> OpenFileDialog(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> SaveFileDialog(const TFileDialogOptions&) override { return std::nullopt; }
    std::optional<std::string> InputBox(const std::string&, const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    int ShowModal(QDialog&) override { return IDCANCEL; }
    int PrintDialog(QPrinter&) override { return IDCANCEL; }
    int PageSetupDialog(QPrinter&) override { return IDCANCEL; }
    bool OpenUrl(const std::string&) override { return false; }
};

TSilentInteraction silent;
// installed is never null, so Interaction() can dereference it without a check.
TInteraction* installed = &silent;

} // namespace

TInteraction& Interaction() { return *installed; }

TInteraction* SetInteraction(TInteraction* interaction)
{
    // The silent default is reported as nullptr, so handing the result back to SetInteraction
    // restores it and callers never hold the internal object.
    TInteraction* previous = installed == &silent ? nullptr : installed;
    installed = interaction ? interaction : &silent;
    return previous;
}

void ShowMessage(const std::string& text) { Interaction().ShowMessage(text); }

int MessageBoxA(TMsgOwner owner, const std::string& text, const std::string& caption, unsigned flags)
{
    return Interaction().MessageBox(owner, text, caption, flags);
}

void ProcessMessages() { Interaction().ProcessMessages(); }
