#pragma once

#include "ui/lib/controls/cswitchbase.h"

namespace VSTGUI {

// positions from top to bottom
class CVerticalSwitch : public CSwitchBase
{
public:
	using CSwitchBase::CSwitchBase;

protected:
	float calcNormFromPoint (const CPoint& where) const override;
	bool isHorizontal () const override { return false; }
};

// positions from left to right
class CHorizontalSwitch : public CSwitchBase
{
public:
	using CSwitchBase::CSwitchBase;

protected:
	float calcNormFromPoint (const CPoint& where) const override;
	bool isHorizontal () const override { return true; }
};

} // namespace VSTGUI
