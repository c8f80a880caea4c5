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

void ShowWarning(TMsgOwner owner, const char* text)
{
    MessageBoxA(owner, text, WarningCaption, MB_OK | MB_ICONWARNING);
}
