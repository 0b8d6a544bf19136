#include "controller/zsrangeparameter.h"

#include "pluginterfaces/base/ustring.h"

#include <cmath>
#include <cstdio>

namespace Steinberg {
namespace Vst {

namespace {

// Both constructors' body. It runs after the base's default construction, so that the
// default goes through the class's own (virtual) toNormalized; answers that default.
ParamValue setUp (RangeParameter& parameter, const TChar* title, ParamID id, const TChar* units, int32 flags,
                  ParamValue minPlain, ParamValue maxPlain, ParamValue defaultValuePlain)
{
	parameter.setMin (minPlain);
	parameter.setMax (maxPlain);
	ParameterInfo& info = parameter.getInfo ();
	UString (info.title, str16BufferSize (String128)).assign (title);
	if (units)
		UString (info.units, str16BufferSize (String128)).assign (units);
	info.flags = flags;
	info.id = id;
	info.stepCount = 0;
	info.unitId = kRootUnitId;
	info.defaultNormalizedValue = parameter.toNormalized (defaultValuePlain);
	return info.defaultNormalizedValue;
}

} // namespace

void printPlain (ParamValue plain, int32 precision, String128 string)
{
	// formatted here rather than by UString::printFloat, which writes past the
	// buffer on Linux when the text is longer than it (a huge value from the host)
	char text[128];
	const int length = std::snprintf (text, sizeof (text), "%.*lf", precision, plain);
	if (length <= 0 || length >= static_cast<int> (sizeof (text)))
	{
		string[0] = 0;
		return;
	}
	for (int i = 0; i <= length; ++i)
		string[i] = static_cast<TChar> (text[i]);
}

ZSRangeParameter::ZSRangeParameter (const TChar* title, ParamID id, const TChar* units, int32 flags,
                                    ParamValue minPlain, ParamValue maxPlain, ParamValue defaultValuePlain)
{
	valueNormalized = setUp (*this, title, id, units, flags, minPlain, maxPlain, defaultValuePlain);
}

void ZSRangeParameter::toString (ParamValue valueNormalized, String128 string) const
{
	ParamValue plain = toPlain (valueNormalized);
	if (nearlyEqual (plain, 0.0))
		plain = 0.0;
	printPlain (plain, precision, string);
}

ZSExpRangeParameter::ZSExpRangeParameter (const TChar* title, ParamID id, const TChar* units, int32 flags,
                                          ParamValue minPlain, ParamValue maxPlain, ParamValue defaultValuePlain)
{
	valueNormalized = setUp (*this, title, id, units, flags, minPlain, maxPlain, defaultValuePlain);
}

void ZSExpRangeParameter::toString (ParamValue valueNormalized, String128 string) const
{
	printPlain (toPlain (valueNormalized), precision, string);
}

ParamValue ZSExpRangeParameter::toPlain (ParamValue valueNormalized) const
{
	const ParamValue min = getMin ();
	return min * std::exp (valueNormalized * std::log (getMax () / min));
}

ParamValue ZSExpRangeParameter::toNormalized (ParamValue plainValue) const
{
	const ParamValue min = getMin ();
	return std::log (plainValue / min) / std::log (getMax () / min);
}

} // namespace Vst
} // namespace Steinberg
