#include "ReaderSupport.h"

#include "SurveyTexts.h"

bool ReadNonEmptyLine(TTextFileReader& file, std::string& line, bool tooLongIsEnd)
{
    for (;;) {
        const TTextFileReader::TLineRead read = file.ReadLine(line);
        if (read == TTextFileReader::TLineRead::End) return false;
        if (read == TTextFileReader::TLineRead::TooLong && tooLongIsEnd) return false;
        if (!line.empty()) return true;
        if (read != TTextFileReader::TLineRead::Line) return false;
    }
}

bool OpenDataFile(TTextFileReader& file, const std::string& fileName)
{
    if (file.Open(fileName)) return true;
    ShowMessage(CannotOpenText + fileName);
    return false;
}

void ShowWarning(TMsgOwner owner, const std::string& text)
{
    MessageBoxA(owner, text, WarningCaption, MB_OK | MB_ICONWARNING);
}
