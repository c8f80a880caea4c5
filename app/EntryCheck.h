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

// A spacing places points only when it is above zero as the float the
// command stores: zero, a negative value, or one too small for a float is not.
inline bool IsSpacingText(std::string_view text)
{
    return IsFloatText(text) && static_cast<float>(StrToFloat(text)) > 0;
}

inline bool IsSpacingText(const QLineEdit* edit) { return IsSpacingText(edit->text().toStdString()); }
