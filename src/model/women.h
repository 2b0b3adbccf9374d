#pragma once

// Women's events (1..16) at a women's level and back, and the conversion
// between the men's and the women's level scales.
namespace strivola::model {

double WomenResult(int event, double level);
double WomenLevelOf(int event, double result);

double MenToWomenLevel(double menLevel);
double WomenToMenLevel(double womenLevel);

double WomenHighJump(double level);
double WomenHighJumpLevel(double height);
double WomenDiscus(double level);
double WomenDiscusLevel(double distance);

}  // namespace strivola::model
