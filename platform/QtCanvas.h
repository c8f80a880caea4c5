#pragma once

// The canvas over a Qt paint device: the drawing bitmap of the main window
// (a QImage in Format_RGB32, which the inverting pen modes need) or, later,
// a printer. Needs a QGuiApplication for its fonts.
//
// Lines. A one-pixel solid pen on a 32-bit image is set pixel by pixel: each
// LineTo covers its start and leaves out its end, in every direction, and
// the pen mode is the platform's raster operation on the pixel, so pmNotXor
// drawn twice restores the image exactly. Other pens (wider, dashed) and
// other devices (a printer) go through QPainter, with pen widths in device
// pixels unless the isotropic mapping is set (below); a
// run of LineTo calls with one pen is one polyline there, the inverting
// modes are Qt raster operations where the device has them and plain
// copying where it has not. Fonts: see FontFromLogFont.
//
// Mapping. Coordinates are device units (MM_TEXT) unless the isotropic
// mapping is set: then a logical point p lands on
// viewport origin + (p − window origin) × s, with s signed per axis as the
// two extents' ratio and of the same size on both axes, the smaller of the
// two ratios, as the platform's isotropic mode adjusts its viewport. Fonts,
// fills and pen widths scale with it, as the platform's mapped pens do: a
// one-pixel line of the figure prints s device units wide, not a hairline
// of one printer dot.

#include "Canvas.h"

#include <QFont>

#include <memory>
#include <string>

// The platform's mapping-mode numbers.
inline constexpr int MM_TEXT = 1;
inline constexpr int MM_ISOTROPIC = 7;

class QImage;
class QPaintDevice;
class QPainter;

class TQtCanvas final : public TCanvas {
public:
    // The device is not owned and must outlive the canvas, or be released
    // from it with Flush before it is copied or destroyed.
    explicit TQtCanvas(QPaintDevice* device);
    ~TQtCanvas() override;
    TQtCanvas(const TQtCanvas&) = delete;
    TQtCanvas& operator=(const TQtCanvas&) = delete;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void TextOut(int x, int y, const std::string& text) override;
    void FillRect(const TRect& rect) override;
    int TextWidth(const std::string& text) override;
    int TextHeight(const std::string& text) override;
    // Draws the pending polyline and ends the painter, so the image can be
    // shown or copied; the next call begins painting again. On a printer the
    // painter stays open (ending it ends the print job) until the canvas is
    // destroyed.
    void Flush() override;

    QPaintDevice* Device() const { return device; }

    // Starts painting now, as a print job begins: false when the device
    // refuses (a printer whose output file cannot be written).
    bool Begin();
    // Ends painting; on a printer that ends the print job.
    void End();

    // Returns the previous mode. Other modes than the two above act as MM_TEXT.
    int SetMapMode(int mode);
    int MapMode() const;
    // Zero extents are refused and keep the previous ones.
    void SetWindowExtEx(int x, int y);
    void SetViewportExtEx(int x, int y);
    void SetViewportOrgEx(int x, int y);

private:
    struct TImpl;
    void DrawRun();
    // Gives an open painter the transform of the current mapping.
    void ApplyMapping();
    // The image when a line can be set pixel by pixel (one-pixel solid pens
    // on a 32-bit image), else nullptr and lines go through QPainter.
    QImage* PixelImage() const;
    QPaintDevice* device;
    std::unique_ptr<TImpl> impl;
};

// The Qt font for a logical font. Face names resolve through fontconfig with
// fixed stand-ins for the faces the figure names ("Arial" and "MS Sans
// Serif": Liberation Sans; "宋体": WenQuanYi Micro Hei), always followed by
// a Chinese face so that no text shows empty boxes. A positive lfHeight is
// the cell height and a negative one the em, in pixels; a non-zero lfWidth
// stretches the face so that a digit is lfWidth pixels wide, which is the
// cell the figure's layout reserves for each byte of a text. The canvas
// draws Chinese characters in the Chinese face at the same em, stretched to
// two cells, so a text is as wide as its GBK length times lfWidth.
QFont FontFromLogFont(const LOGFONTA& log);
