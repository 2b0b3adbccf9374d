#pragma once

// Men's events: the result of event n (1..20) at a men's level and back.
// Jumps hang on the high-jump curve, throws on the discus curve.
namespace strivola::model {

double MenResult(int event, double level);
double MenLevelOf(int event, double result);

double MenHighJump(double level);
double MenHighJumpLevel(double height);
double MenDiscus(double level);
double MenDiscusLevel(double distance);

}  // namespace strivola::model
