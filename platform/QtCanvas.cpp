/*
 * Draws for TQtCanvas with a QPainter on any paint device, reproducing the platform's pens, raster
 * modes, logical fonts and isotropic mapping. Consecutive LineTo calls collect into a pending
 * polyline in TImpl. DrawRun draws that polyline when the pen changes or the line breaks, and
 * every other drawing or mapping call runs DrawRun first so drawing order is kept. On an RGB32 or
 * ARGB32 image with an identity mapping and a thin solid pen, lines bypass QPainter and are set
 * pixel by pixel with exact raster operations. The painter opens lazily, fonts are cached by the
 * fields that shape glyphs, and text is drawn in runs of narrow and wide characters, each with its
 * own font.
 */
#include "QtCanvas.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPen>
#include <QPolygon>
#include <QString>
#include <QTransform>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

QColor ToQColor(TColor c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Every list ends with the Chinese face, which WideFontFromLogFont relies on when it takes the
// last family; an empty face is treated like "MS Sans Serif".
QStringList FamiliesFor(std::string_view face)
{
    static const QString chinese = QStringLiteral("WenQuanYi Micro Hei");
    static const QString sans = QStringLiteral("Liberation Sans");
    if (face == "Arial" || face == "MS Sans Serif" || face.empty()) return {sans, chinese};
    if (face == "宋体" || face == "SimSun" || face == "新宋体" || face == "黑体" || face == "SimHei")
        return {chinese};
    return {QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())), chinese};
}

// The key of a font in the cache: the fields that shape the glyphs. The
// escapement turns the painter instead.
std::string FontKey(const LOGFONTA& log)
{
    LOGFONTA k = log;
    // Zeroing the angle fields lets rotated and upright text with the same font share one cache
    // entry.
    k.lfEscapement = 0;
    k.lfOrientation = 0;
    return std::string(reinterpret_cast<const char*>(&k), sizeof k);
}

struct TFontEntry {
    QFont Font;      // Latin and everything else
    QFont WideFont;  // Chinese characters, two layout cells each
    qreal Ascent = 0;
};

// Characters that take two bytes in GBK and two layout cells: the CJK
// blocks, Hangul, and the full-width forms.
bool IsWide(char32_t c)
{
    // For example U+4E2D lies in 0x2E80..0xA4CF and is wide, while 'A' is narrow.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || c >= 0x20000;
}

// The text cut into runs of narrow and of wide characters.
std::vector<std::pair<QString, bool>> Runs(const QString& text)
{
    std::vector<std::pair<QString, bool>> runs;
    // toUcs4 joins surrogate pairs, so characters at 0x20000 and above are classified as one
    // character.
    for (const char32_t c : text.toUcs4()) {
        const bool wide = IsWide(c);
        // A new run starts whenever the width class changes; "ab" followed by two CJK characters
        // and "c" gives three runs: narrow, wide, narrow.
        if (runs.empty() || runs.back().second != wide) runs.emplace_back(QString(), wide);
        runs.back().first += QString::fromUcs4(&c, 1);
    }
    return runs;
}

QFont Stretched(QFont font, QChar sample, qreal width)
{
    const qreal natural = QFontMetricsF(font).horizontalAdvance(sample);
    if (width > 0 && natural > 0) {
        // The stretch percentage is the wanted width over the natural advance; a natural advance
        // of 6 px and a width of 9 give 150, which is then clamped to 1..4000.
        const long stretch = std::lround(100.0 * width / natural);
        font.setStretch(static_cast<int>(std::clamp(stretch, 1L, 4000L)));
    }
    return font;
}

// The Chinese face for a logical font (the last of its families), at the
// same em as the Latin font and stretched so that a Chinese character fills
// two layout cells.
QFont WideFontFromLogFont(const LOGFONTA& log, const QFont& latin)
{
    QFont font = latin;
    // The stretch is reset so the CJK sample is measured at its natural proportions before it is
    // stretched to two cells.
    font.setStretch(QFont::AnyStretch);
    font.setFamilies({latin.families().back()});
    if (log.lfWidth == 0) return font;
    return Stretched(font, QChar(0x4E2D), 2.0 * std::abs(log.lfWidth));
}

} // namespace

QFont FontFromLogFont(const LOGFONTA& log)
{
    QFont font;
    font.setFamilies(FamiliesFor(log.FaceName()));
    font.setStyleStrategy(QFont::PreferAntialias);
    // FW_DONTCARE (0) becomes FW_NORMAL; other values are clamped to 1..1000 and passed through,
    // so FW_BOLD stays 700.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(log.lfWeight == 0 ? FW_NORMAL : log.lfWeight, 1, 1000)));
    font.setItalic(log.lfItalic != 0);
    font.setUnderline(log.lfUnderline != 0);
    font.setStrikeOut(log.lfStrikeOut != 0);

    // lfHeight 0 falls back to a 12 px em; a negative value is the em itself, so -11 gives 11 px.
    int em = 12;
    if (log.lfHeight < 0) {
        em = -log.lfHeight;
    } else if (log.lfHeight > 0) {
        // The cell (ascent + descent) is lfHeight: scale from a reference size.
        font.setPixelSize(100);
        const qreal cell = QFontMetricsF(font).height();
        // Worked example: at 100 px the cell measures 115, so lfHeight 23 gives an em of
        // round(2300 / 115) = 20 px.
        em = cell > 0 ? static_cast<int>(std::lround(log.lfHeight * 100.0 / cell)) : log.lfHeight;
    }
    font.setPixelSize(std::max(em, 1));

    // Stretching comes after the pixel size is set, so the digit is measured at the final size.
    if (log.lfWidth != 0) font = Stretched(font, QLatin1Char('0'), std::abs(log.lfWidth));
    return font;
}

struct TQtCanvas::TImpl {
    std::unique_ptr<QPainter> Painter;
    std::vector<QPoint> Run;  // pending polyline
    TPen RunPen;
    std::unordered_map<std::string, TFontEntry> Fonts;
    // Whether the paint engine supports the RasterOp composition modes; recorded when the painter
    // opens.
    bool RasterOps = false;

    int MapMode = MM_TEXT;
    QPoint WindowExt{1, 1};
    QPoint ViewportExt{1, 1};
    // These defaults give an identity mapping, which PixelImage requires.
    QPoint ViewportOrg{0, 0};

    QTransform Mapping() const
    {
        QTransform t;
        t.translate(ViewportOrg.x(), ViewportOrg.y());
        // MM_TEXT only translates by the viewport origin; isotropic applies the smaller ratio
        // magnitude to both axes and keeps each sign. Viewport 800 x -600 over window 1000 x 1000
        // gives scale(0.6, -0.6).
        if (MapMode == MM_ISOTROPIC) {
            const qreal sx = qreal(ViewportExt.x()) / WindowExt.x();
            const qreal sy = qreal(ViewportExt.y()) / WindowExt.y();
            const qreal s = std::min(std::abs(sx), std::abs(sy));
            t.scale(sx < 0 ? -s : s, sy < 0 ? -s : s);
        }
        return t;
    }

    // The returned reference stays valid after later inserts, because unordered_map does not move
    // its elements when it grows.
    const TFontEntry& Font(const LOGFONTA& log)
    {
        const std::string key = FontKey(log);
        auto found = Fonts.find(key);
        if (found == Fonts.end()) {
            TFontEntry entry;
            entry.Font = FontFromLogFont(log);
            entry.WideFont = WideFontFromLogFont(log, entry.Font);
            entry.Ascent = QFontMetricsF(entry.Font).ascent();
            found = Fonts.emplace(key, entry).first;
        }
        return found->second;
    }
};

TQtCanvas::TQtCanvas(QPaintDevice* device) : device(device), impl(std::make_unique<TImpl>()) {}

TQtCanvas::~TQtCanvas() { Flush(); }

namespace {

// The mapping is applied only when the painter is created; later changes reach it through
// ApplyMapping.
QPainter& OpenPainter(QPaintDevice* device, std::unique_ptr<QPainter>& painter, bool& rasterOps, const QTransform& mapping)
{
    if (!painter) {
        painter = std::make_unique<QPainter>(device);
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter->setWorldTransform(mapping);
        rasterOps = painter->paintEngine() && painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    }
    return *painter;
}

// The platform's binary raster operations on 0x00RRGGBB values.
uint32_t Rop2(TPenMode mode, uint32_t pen, uint32_t dst)
{
    // The negating modes set the top byte, which the caller masks off.
    switch (mode) {
    case pmBlack: return 0;
    case pmWhite: return ~0u;
    case pmNop: return dst;
    case pmNot: return ~dst;
    case pmNotCopy: return ~pen;
    case pmMergePenNot: return pen | ~dst;
    case pmMaskPenNot: return pen & ~dst;
    case pmMergeNotPen: return ~pen | dst;
    case pmMaskNotPen: return ~pen & dst;
    case pmMerge: return pen | dst;
    case pmNotMerge: return ~(pen | dst);
    case pmMask: return pen & dst;
    case pmNotMask: return ~(pen & dst);
    case pmXor: return pen ^ dst;
    case pmNotXor: return ~(pen ^ dst);
    case pmCopy:
    default: return pen;
    }
}

// Rounds a / b to the nearest integer, halves upward; b > 0.
int64_t RoundDiv(int64_t a, int64_t b)
{
    const int64_t n = 2 * a + b;
    const int64_t d = 2 * b;
    // Computes floor((2a + b) / 2b); for a = -3, b = 2, n = -4 and d = 4 give -1, so -1.5 rounds
    // up to -1.
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// A one-pixel line from `from` up to but not including `to`, so that the
// segments of a polyline meet without touching a pixel twice. Only the
// steps that fall inside the image are walked, however long the line.
void PixelLine(QImage& image, TPoint from, TPoint to, const TPen& pen)
{
    // Nothing is drawn, but LineTo still moves the pen position.
    if (pen.Style == psClear || pen.Mode == pmNop) return;
    const int64_t dx = static_cast<int64_t>(to.x) - from.x;
    const int64_t dy = static_cast<int64_t>(to.y) - from.y;
    const int64_t adx = dx < 0 ? -dx : dx;
    const int64_t ady = dy < 0 ? -dy : dy;
    const int64_t steps = std::max(adx, ady);
    if (steps == 0) return;
    const bool xMajor = adx >= ady;
    const int64_t major0 = xMajor ? from.x : from.y;
    const int64_t minor0 = xMajor ? from.y : from.x;
    const int64_t dMajor = xMajor ? dx : dy;
    const int64_t dMinor = xMajor ? dy : dx;
    const int64_t sign = dMajor < 0 ? -1 : 1;
    const int64_t limit = (xMajor ? image.width() : image.height()) - 1;
    const int64_t minorLimit = (xMajor ? image.height() : image.width()) - 1;

    // Steps i in [0, steps) whose major coordinate major0 + sign * i is on the image.
    int64_t first = sign > 0 ? -major0 : major0 - limit;
    int64_t last = sign > 0 ? limit - major0 : major0;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);

    // TColor is 0x00BBGGRR; reordering to 0x00RRGGBB matches the QRgb pixel layout, so Rop2
    // combines pen and pixel directly.
    const uint32_t color = static_cast<uint32_t>((GetRValue(pen.Color) << 16) | (GetGValue(pen.Color) << 8) |
                                                 GetBValue(pen.Color));
    for (int64_t i = first; i <= last; ++i) {
        const int64_t major = major0 + sign * i;
        // From (0,0) to (4,1), steps is 4, and y for i = 0..3 comes out 0, 0, 1, 1 because 2/4
        // rounds up.
        const int64_t minor = minor0 + RoundDiv(i * dMinor, steps);
        if (minor < 0 || minor > minorLimit) continue;
        const int x = static_cast<int>(xMajor ? major : minor);
        const int y = static_cast<int>(xMajor ? minor : major);
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The pixel's alpha is forced to opaque whatever the raster operation produces.
        line[x] = 0xFF000000u | (Rop2(pen.Mode, color, line[x] & 0xFFFFFFu) & 0xFFFFFFu);
    }
}

void ApplyDash(QPen& pen, TPenStyle style)
{
    // The dash patterns of the platform's cosmetic pens, in pixels.
    switch (style) {
    case psDash: pen.setDashPattern({18, 6}); break;
    case psDot: pen.setDashPattern({3, 3}); break;
    case psDashDot: pen.setDashPattern({9, 6, 3, 6}); break;
    case psDashDotDot: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    // psSolid, psInsideFrame and psClear all draw solid here; clear pens never reach this point.
    default: pen.setStyle(Qt::SolidLine); break;
    }
}

} // namespace

void TQtCanvas::MoveTo(int x, int y)
{
    // Flushing here ends the current polyline, so the next LineTo starts a new run at the new
    // position.
    DrawRun();
    penPos = {x, y};
}

void TQtCanvas::LineTo(int x, int y)
{
    if (QImage* image = PixelImage()) {
        // Any pending QPainter run is drawn before the pixels are set, so drawing order is kept.
        DrawRun();
        PixelLine(*image, penPos, {x, y}, Pen);
        penPos = {x, y};
        return;
    }
    // A run extends only with an unchanged pen and from its own last point; otherwise it is drawn
    // and a new one begins at the pen position.
    if (!impl->Run.empty() && (impl->RunPen != Pen || impl->Run.back() != QPoint(penPos.x, penPos.y))) {
        DrawRun();
    }
    if (impl->Run.empty()) {
        impl->Run.emplace_back(penPos.x, penPos.y);
        impl->RunPen = Pen;
    }
    impl->Run.emplace_back(x, y);
    penPos = {x, y};
}

QImage* TQtCanvas::PixelImage() const
{
    if (device->devType() != QInternal::Image || !impl->Mapping().isIdentity()) return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32) return nullptr;
    // Wider pens and dashed styles go through QPainter.
    if (Pen.Width > 1 || (Pen.Style != psSolid && Pen.Style != psInsideFrame && Pen.Style != psClear)) return nullptr;
    return image;
}

void TQtCanvas::Flush()
{
    DrawRun();
    // Ending the painter on a printer would end the print job.
    if (device->devType() != QInternal::Printer) impl->Painter.reset();
}

void TQtCanvas::DrawRun()
{
    // A run with a single point draws nothing and is dropped.
    if (impl->Run.size() >= 2) {
        QPainter& painter = OpenPainter(device, impl->Painter, impl->RasterOps, impl->Mapping());
        const TPen& pen = impl->RunPen;
        TColor color = pen.Color;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        bool draw = pen.Style != psClear && pen.Mode != pmNop;
        // pmBlack and pmWhite replace the colour and draw normally; pmCopy and unknown modes keep
        // the pen colour.
        switch (pen.Mode) {
        case pmBlack: color = clBlack; break;
        case pmWhite: color = clWhite; break;
        case pmNot: mode = QPainter::RasterOp_NotDestination; break;
        case pmNotCopy: mode = QPainter::RasterOp_NotSource; break;
        case pmMergePenNot: mode = QPainter::RasterOp_SourceOrNotDestination; break;
        case pmMaskPenNot: mode = QPainter::RasterOp_SourceAndNotDestination; break;
        case pmMergeNotPen: mode = QPainter::RasterOp_NotSourceOrDestination; break;
        case pmMaskNotPen: mode = QPainter::RasterOp_NotSourceAndDestination; break;
        case pmMerge: mode = QPainter::RasterOp_SourceOrDestination; break;
        case pmNotMerge: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
        case pmMask: mode = QPainter::RasterOp_SourceAndDestination; break;
        case pmNotMask: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
        case pmXor: mode = QPainter::RasterOp_SourceXorDestination; break;
        case pmNotXor: mode = QPainter::RasterOp_NotSourceXorDestination; break;
        default: break;
        }
        // Without raster-op support every mode draws like pmCopy.
        if (mode != QPainter::CompositionMode_SourceOver && !impl->RasterOps) mode = QPainter::CompositionMode_SourceOver;
        if (draw) {
            QPen qpen(ToQColor(color));
            // Widths follow the mapping as the platform's pens do; without
            // one they are device pixels.
            qpen.setCosmetic(impl->MapMode != MM_ISOTROPIC);
            qpen.setWidth(std::max(pen.Width, 1));
            // A flat cap leaves out the end pixel, as the platform's LineTo does.
            qpen.setCapStyle(Qt::FlatCap);
            qpen.setJoinStyle(Qt::MiterJoin);
            ApplyDash(qpen, pen.Style);
            painter.setCompositionMode(mode);
            painter.setPen(qpen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(impl->Run.data(), static_cast<int>(impl->Run.size()));
            // Composition is restored so that later text and fills start from the default.
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    }
    impl->Run.clear();
}

void TQtCanvas::TextOut(int x, int y, const std::string& text)
{
    DrawRun();
    if (text.empty()) return;
    QPainter& painter = OpenPainter(device, impl->Painter, impl->RasterOps, impl->Mapping());
    const TFontEntry& entry = impl->Font(Font.Log);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setPen(ToQColor(Font.Color));
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Multiples of 3600 count as upright; 900 rotates the painter by -90 degrees, so the text runs
    // upward.
    const bool turned = Font.Log.lfEscapement % 3600 != 0;
    if (turned) {
        // Turned text keeps its top-left corner at (x, y) in its own frame;
        // the escapement turns counter-clockwise on a y-down device.
        painter.save();
        painter.translate(x, y);
        painter.rotate(-Font.Log.lfEscapement / 10.0);
    }
    qreal at = turned ? 0 : x;
    // Every run shares the Latin font's ascent, so y is the top of the text and narrow and wide
    // runs sit on one baseline.
    const qreal baseline = (turned ? 0 : y) + entry.Ascent;
    for (const auto& [run, wide] : Runs(s)) {
        const QFont& font = wide ? entry.WideFont : entry.Font;
        painter.setFont(font);
        painter.drawText(QPointF(at, baseline), run);
        // Each run advances by its own font's width, so wide runs take their stretched two-cell
        // width.
        at += QFontMetricsF(font).horizontalAdvance(run);
    }
    if (turned) painter.restore();
}

void TQtCanvas::FillRect(const TRect& rect)
{
    DrawRun();
    QPainter& painter = OpenPainter(device, impl->Painter, impl->RasterOps, impl->Mapping());
    // Source mode makes the fill replace pixels instead of blending; the width is Right - Left
    // because Right lies outside the rectangle.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), ToQColor(Brush.Color));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

int TQtCanvas::TextWidth(const std::string& text)
{
    const TFontEntry& entry = impl->Font(Font.Log);
    qreal width = 0;
    for (const auto& [run, wide] : Runs(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))))
        width += QFontMetricsF(wide ? entry.WideFont : entry.Font).horizontalAdvance(run);
    // Rounded up, so a measured text is never narrower than it draws.
    return static_cast<int>(std::ceil(width));
}

int TQtCanvas::TextHeight(const std::string&)
{
    // The height comes from the Latin font alone and does not depend on the text.
    return static_cast<int>(std::ceil(QFontMetricsF(impl->Font(Font.Log).Font).height()));
}

bool TQtCanvas::Begin()
{
    DrawRun();
    // Opens the painter now and reports whether the device accepted it.
    return OpenPainter(device, impl->Painter, impl->RasterOps, impl->Mapping()).isActive();
}

void TQtCanvas::End()
{
    DrawRun();
    // Unlike Flush, End drops the painter on a printer too.
    impl->Painter.reset();
}

int TQtCanvas::SetMapMode(int mode)
{
    DrawRun();
    const int previous = impl->MapMode;
    // Any mode other than MM_ISOTROPIC is stored as MM_TEXT.
    impl->MapMode = mode == MM_ISOTROPIC ? MM_ISOTROPIC : MM_TEXT;
    ApplyMapping();
    return previous;
}

int TQtCanvas::MapMode() const { return impl->MapMode; }

void TQtCanvas::SetWindowExtEx(int x, int y)
{
    // Zero extents are ignored, which keeps the divisions in Mapping from dividing by zero.
    if (x == 0 || y == 0) return;
    DrawRun();
    impl->WindowExt = {x, y};
    ApplyMapping();
}

void TQtCanvas::SetViewportExtEx(int x, int y)
{
    if (x == 0 || y == 0) return;
    DrawRun();
    impl->ViewportExt = {x, y};
    ApplyMapping();
}

void TQtCanvas::SetViewportOrgEx(int x, int y)
{
    DrawRun();
    impl->ViewportOrg = {x, y};
    ApplyMapping();
}

void TQtCanvas::ApplyMapping()
{
    // Without a painter nothing is needed, because OpenPainter takes the current mapping when it
    // creates one.
    if (impl->Painter) impl->Painter->setWorldTransform(impl->Mapping());
}
