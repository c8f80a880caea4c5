#include "ArrayType.h"

#include "SurveyState.h"

#include "platform/SysUtils.h"

#include <array>

namespace {

struct TFolderArray {
    const char* Folder;
    const char* Name;
};

// Codes 1..9 in order; the first folder name found in the path wins.
constexpr std::array<TFolderArray, 9> FolderArrays{{
    {"4PVES", "四极垂向电测深"},
    {"3PVES", "三极垂向"},
    {"4PPRFL", "联合剖面法"},
    {"3PPRFL", "三极动源"},
    {"RECTCL", "中间梯度法"},
    {"DIPOLE", "偶极-偶极法"},
    {"IPBUR", "地井电法"},
    {"5PVES", "五极纵轴测深"},
    {"2PPRFL", "二极法"},
}};

constexpr const char* UnknownArrayName = "未知装置类型";

} // namespace

int ClassifyArrayType(std::string_view arrayName)
{
    // Rules of codes 1..9 in order. "五极纵轴测深" meets the rule of code 2
    // ("测深") before its own, and is classified as code 2.
    static constexpr std::array<std::array<const char*, 4>, 9> Rules{{
        {"四极垂向电测深"},
        {"三极垂向", "测深"},
        {"四极动源", "联合剖面"},
        {"三极动源"},
        {"矩形", "中间梯度", "梯度", "中梯"},
        {"偶极-偶极", "偶极"},
        {"地井"},
        {"五极纵轴", "五极"},
        {"二极法"},
    }};
    for (size_t rule = 0; rule < Rules.size(); ++rule)
        for (const char* keyword : Rules[rule])
            if (keyword && AnsiPos(keyword, arrayName) > 0) return static_cast<int>(rule) + 1;
    return 0;
}

void ConfigFromFolder(TSurveyState& State)
{
    State.Configs->Clear();
    const std::string folder = ExtractFilePath(State.FileName);
    for (size_t i = 0; i < FolderArrays.size(); ++i) {
        if (AnsiPos(FolderArrays[i].Folder, folder) > 0) {
            State.Configs->Add(FolderArrays[i].Name);
            State.ConfigCode = static_cast<int>(i) + 1;
            return;
        }
    }
    State.Configs->Add(UnknownArrayName);
    State.ConfigCode = 0;
}
