#pragma once

// The fixed texts of the data files and the messages of the readers and the
// writer, shared by the three formats.

inline constexpr const char* HeaderKeyword = "Z6电法数据";
inline constexpr const char* HeaderLine = "Z6电法数据处理软件文件.";
inline constexpr const char* WarningCaption = "警告";
inline constexpr const char* CannotOpenText = "无法打开数据文件:\n";
inline constexpr const char* InvalidFileText = "文件操作失败！\n打开的文件不是有效的电法数据文件。";
inline constexpr const char* LoadedFilePrefix = "处理数据文件:";
inline constexpr const char* TooLongCause = "行太长";
// Rows left out: a line of numbers that is not a row of twelve fields, a row
// of twelve numbers read as the column-title line, any line after a 0x1A byte.
inline constexpr const char* FieldCountCause = "数据项不是 12 个";
inline constexpr const char* TitleRowCause = "被当作列标题行的数据行";
inline constexpr const char* AfterEndMarkCause = "文件结束符（0x1A）之后的行";
// A NUL byte ends a line's text where it stands: what follows it is not read.
inline constexpr const char* NulByteCause = "含有空字符（0x00）的行";
// X1 typed as 0, and X1 typed as a value that the row's conversion truncates
// to 0 (0.5, -0.9).
inline constexpr const char* X1ZeroCause = "X1 为 0";
inline constexpr const char* X1TruncatedCause = "X1 取整后为 0";
inline constexpr const char* SaveFailedText = "文件保存失败.\n非常抱歉，您的处理结果没有及时保存。";
inline constexpr const char* NoSoundingDataText = "打开的测深数据文件没有数据。";
inline constexpr const char* NoProfileDataText = "打开的剖面数据文件没有数据。";
