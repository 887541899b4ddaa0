#pragma once

#include "platform/system/MacTypes.h"

#include <string>

// The code of a model scale, as elements and libraries store it.
using tModelScale = SInt32;

enum : tModelScale
{
    kModelScaleZ = 11,
    kModelScaleN = 12,
    kModelScaleTT = 13,
    kModelScaleH0e = 14,
    kModelScaleH0m = 15,
    kModelScaleH0 = 16,
    kModelScale0 = 17,
    kModelScaleI = 18,
    kModelScaleIIm = 19,
    kModelScaleCustom = 20,
    kModelScaleS = 21,
    kModelScale00 = 22,
    // Elements, libraries and the snap radius take it where no scale is given.
    kDefaultModelScale = kModelScaleH0
};

// What a model-scale code stands for. Lengths in millimetres. An unknown code (a damaged
// or newer file) gives neutral values, never a failure.
class URailConstants
{
public:
    // The factor from prototype to model (1 / ratio); 1.0 for the custom scale.
    static double GetModelScale(tModelScale scale);
    // The track gauge.
    static double GetModelScaleTW(tModelScale scale);
    static double GetDefaultRailWidth(tModelScale scale);
    // The height of the clearance profile.
    static double NEM102_GetMaxHeight(tModelScale scale);
    // The width of the clearance profile, in millimetres.
    static double NEM102_GetMaxWidth(tModelScale scale);
    // The scale's name and, unless shortForm, its ratio ("H0  (1:87)"); "Custom Scale" in
    // both forms for the custom scale, "???" for an unknown code.
    static std::string GetModelScaleTxt(tModelScale scale, bool shortForm);
};
