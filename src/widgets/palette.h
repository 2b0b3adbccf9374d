#pragma once

#include <QColor>

// The program's colours by name, each written once. The windows' look is
// fixed in pixels and colours, whatever the desktop's theme.
namespace strivola::widgets::colours {

inline const QColor kSkyBlue(166, 202, 240);  // the classic headings, the forecast's event column
inline const QColor kTeal(0, 128, 128);       // the distance heading
inline const QColor kNavy(0, 0, 128);         // the About box's titles
inline const QColor kHeaderBlue(102, 153, 255);            // header rows, the forecast's corner
inline const QColor kForecastHeaderOrange(255, 204, 153);  // the forecast's years
inline const QColor kNameYellow(255, 255, 192);   // event names, the forecast's focused cell
inline const QColor kFocusSlate(64, 102, 128);    // the current cell while its grid has the focus
inline const QColor kResultWhite(255, 255, 255);  // result cells
inline const QColor kInk(0, 0, 0);                // text
inline const QColor kLightInk(255, 255, 255);     // text on dark fills, raised edges
inline const QColor kShadow(128, 128, 128);       // lowered edges
inline const QColor kGridLine(160, 160, 160);     // lines between cells
inline const QColor kMarkerRed(200, 0, 0);        // the chart's current year and hovered point
inline const QColor kRefusalRed(160, 0, 0);       // a table row outside the model
inline const QColor kPrintHeadingGrey(220, 220, 220);  // printed headings

// The colour of the index-th curve of a chart: ten far apart, then hues
// spread by the golden angle, so that no two curves of a chart share one.
inline QColor SeriesColour(int index)
{
    static const QColor kFirst[] = {
        {31, 119, 180}, {255, 127, 14},  {44, 160, 44},   {214, 39, 40},  {148, 103, 189},
        {140, 86, 75},  {227, 119, 194}, {127, 127, 127}, {188, 189, 34}, {23, 190, 207}};
    constexpr int kCount = static_cast<int>(sizeof kFirst / sizeof kFirst[0]);
    if (index >= 0 && index < kCount)
        return kFirst[index];
    const int hue = static_cast<int>((static_cast<long long>(index) * 137 + 17) % 360);
    const int lightness = 90 + 40 * ((index / 3) % 3);  // neighbours in hue differ in shade
    return QColor::fromHsl(hue, 200, lightness);
}

}  // namespace strivola::widgets::colours
