#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Steinberg {
namespace Vst {

// A linear range whose text never shows a negative zero: a plain value within
// 5e-5 of zero prints as zero. Texts are bare numbers with the precision.
class ZSRangeParameter : public RangeParameter
{
public:
	ZSRangeParameter (const TChar* title, ParamID id, const TChar* units, int32 flags, ParamValue minPlain,
	                  ParamValue maxPlain, ParamValue defaultValuePlain);
	~ZSRangeParameter () override = default;

	// main thread, from the controller's getParamStringByValue
	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;
};

// An exponential range: equal normalised steps multiply the plain value by equal
// factors. Needs 0 < min < max; nothing is clamped, and min and max are read
// through the virtual getters on every call.
class ZSExpRangeParameter : public RangeParameter
{
public:
	ZSExpRangeParameter (const TChar* title, ParamID id, const TChar* units, int32 flags, ParamValue minPlain,
	                     ParamValue maxPlain, ParamValue defaultValuePlain);
	~ZSExpRangeParameter () override = default;

	void toString (ParamValue valueNormalized, String128 string) const SMTG_OVERRIDE;
	ParamValue toPlain (ParamValue valueNormalized) const SMTG_OVERRIDE;
	ParamValue toNormalized (ParamValue plainValue) const SMTG_OVERRIDE;
};

// Two values count as equal when they lie closer than 5e-5.
inline bool nearlyEqual (double a, double b)
{
	const double d = b - a;
	return d < 5e-5 && d > -5e-5;
}

// Fixed-point text with `precision` digits after the point; an empty text when
// printing fails or the text would not fit the 128 code units.
void printPlain (ParamValue plain, int32 precision, String128 string);

} // namespace Vst
} // namespace Steinberg
