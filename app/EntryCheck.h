#pragma once

// The dialogs check an entry by converting it as the command will later.

#include "platform/EConvertError.h"
#include "platform/SysUtils.h"

#include <QLineEdit>
#include <string_view>

inline bool IsFloatText(std::string_view text)
{
    try {
        StrToFloat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

inline bool IsFloatText(const QLineEdit* edit) { return IsFloatText(edit->text().toStdString()); }
