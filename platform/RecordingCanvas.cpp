/*
 * Each drawing call appends one TCall holding its arguments together with the pen, font and brush
 * colour in force at that moment, and draws nothing. Segments and Texts later walk Calls in order
 * to pull out the line pieces and the texts.
 */
#include "RecordingCanvas.h"

#include "Gbk.h"

#include <cstdlib>

void TRecordingCanvas::MoveTo(int x, int y)
{
    Calls.push_back({TKind::MoveTo, x, y, 0, 0, {}, Pen, Font, Brush.Color});
    penPos = {x, y};
}

void TRecordingCanvas::LineTo(int x, int y)
{
    Calls.push_back({TKind::LineTo, x, y, 0, 0, {}, Pen, Font, Brush.Color});
    penPos = {x, y};
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Calls.push_back({TKind::TextOut, x, y, 0, 0, text, Pen, Font, Brush.Color});
}

void TRecordingCanvas::FillRect(const TRect& rect)
{
    Calls.push_back({TKind::FillRect, rect.Left, rect.Top, rect.Right, rect.Bottom, {}, Pen, Font, Brush.Color});
}

// Width follows the layout rule, not a real font: 5 GBK bytes under an lfWidth of −7 measure 5 × 7
// = 35. The abs makes a negative width count the same as a positive one.
int TRecordingCanvas::TextWidth(const std::string& text) { return GbkLength(text) * std::abs(Font.Log.lfWidth); }

int TRecordingCanvas::TextHeight(const std::string&) { return std::abs(Font.Log.lfHeight); }

std::vector<TRecordingCanvas::TSegment> TRecordingCanvas::Segments() const
{
    std::vector<TSegment> segments;
    // A LineTo before any MoveTo starts from a default-constructed TPoint. Only the recorded calls
    // set the start; penPos is not read, and TextOut and FillRect leave it unchanged.
    TPoint at;
    for (const TCall& call : Calls) {
        if (call.Kind == TKind::MoveTo) {
            at = {call.X, call.Y};
        } else if (call.Kind == TKind::LineTo) {
            segments.push_back({at, {call.X, call.Y}, call.Pen});
            at = {call.X, call.Y};
        }
    }
    return segments;
}

std::vector<TRecordingCanvas::TCall> TRecordingCanvas::Texts() const
{
    std::vector<TCall> texts;
    for (const TCall& call : Calls)
        if (call.Kind == TKind::TextOut) texts.push_back(call);
    return texts;
}
