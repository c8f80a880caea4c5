#pragma once

// A logical font as the plot objects describe it: the layout of the
// platform's LOGFONTA, so that the numbers the figure code writes into it
// (cell heights, average widths, escapements in tenths of a degree) keep
// their meaning. The face name is UTF-8 and resolved through fontconfig when
// a canvas draws with it.

#include <cstdint>
#include <cstring>
#include <string_view>

inline constexpr int LF_FACESIZE = 32;

inline constexpr int32_t FW_DONTCARE = 0;
inline constexpr int32_t FW_THIN = 100;
inline constexpr int32_t FW_NORMAL = 400;
inline constexpr int32_t FW_BOLD = 700;

inline constexpr uint8_t ANSI_CHARSET = 0;
inline constexpr uint8_t DEFAULT_CHARSET = 1;
inline constexpr uint8_t GB2312_CHARSET = 134;
inline constexpr uint8_t OUT_DEFAULT_PRECIS = 0;
inline constexpr uint8_t CLIP_DEFAULT_PRECIS = 0;
inline constexpr uint8_t CLIP_LH_ANGLES = 16;
inline constexpr uint8_t DEFAULT_QUALITY = 0;
inline constexpr uint8_t DRAFT_QUALITY = 1;

struct LOGFONTA {
    // > 0: cell height (ascent + descent) in pixels; < 0: character height
    // (the em) in pixels; 0: a default size.
    int32_t lfHeight = 0;
    // Average character width in pixels; 0 keeps the face's own proportions.
    int32_t lfWidth = 0;
    // Direction of the text, tenths of a degree counter-clockwise.
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = FW_DONTCARE;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = ANSI_CHARSET;
    uint8_t lfOutPrecision = OUT_DEFAULT_PRECIS;
    uint8_t lfClipPrecision = CLIP_DEFAULT_PRECIS;
    uint8_t lfQuality = DEFAULT_QUALITY;
    uint8_t lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};

    // Copies a face name, cut to fit with its terminating zero (never in the
    // middle of a UTF-8 sequence).
    void SetFaceName(std::string_view name)
    {
        size_t n = name.size() < LF_FACESIZE - 1 ? name.size() : LF_FACESIZE - 1;
        if (n < name.size())
            while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
        std::memset(lfFaceName, 0, sizeof lfFaceName);
        std::memcpy(lfFaceName, name.data(), n);
    }
    std::string_view FaceName() const { return std::string_view(lfFaceName, strnlen(lfFaceName, LF_FACESIZE)); }

    bool operator==(const LOGFONTA&) const = default;
};
