#pragma once

// The look the chart's layout and its painting share; for src/chart only.

#include <QColor>
#include <QFont>

#include <cstdint>

namespace tarvelin::chartstyle {

inline constexpr double kMargin = 8;
inline constexpr QRgb kAxisColor = 0x606060;
inline constexpr QRgb kTextColor = 0x303030;
inline constexpr QRgb kGridColor = 0xdddddd;
inline constexpr QRgb kPeakColor = 0x202020;
inline constexpr QRgb kNoDataColor = 0xEDEDED;
inline constexpr QRgb kNoDataHatchColor = 0xC4C4C4;

inline QFont chartFont(int pixelSize, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

inline QColor color(std::uint32_t rgb) {
    return QColor::fromRgb(QRgb(0xff000000u | rgb));
}

/** Between the Y axis and the first column, and after the last: a column at the edge of
    the view stays clear of the axis line. */
inline constexpr double kInset = 3;

}  // namespace tarvelin::chartstyle
