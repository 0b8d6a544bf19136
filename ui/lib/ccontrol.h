#pragma once

#include "ui/lib/cview.h"

#include <vector>

namespace VSTGUI {

// a value holder bound by tag; the editor binds tags to parameters
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	          CBitmap* background = nullptr);
	~CControl () override;

	// clamps into min..max
	virtual void setValue (float val);
	float getValue () const { return value; }
	// clamps into 0..1; not a number counts as 0
	virtual void setValueNormalized (float val);
	// 0 when min equals max
	float getValueNormalized () const;
	virtual void setMin (float val) { vmin = val; }
	float getMin () const { return vmin; }
	virtual void setMax (float val) { vmax = val; }
	float getMax () const { return vmax; }
	float getRange () const { return vmax - vmin; }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	float getDefaultValue () const { return defaultValue; }
	virtual void setWheelInc (float val) { wheelInc = val; }
	float getWheelInc () const { return wheelInc; }
	void bounceValue ();

	virtual void setTag (int32 val);
	int32 getTag () const { return tag; }

	// edits nest; listeners hear of the outermost begin and end only
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }

	virtual void setListener (IControlListener* l) { listener = l; }
	IControlListener* getListener () const { return listener; }
	void registerControlListener (IControlListener* l);
	void unregisterControlListener (IControlListener* l);
	// tells the main listener, then the others
	virtual void valueChanged ();
	// after a change of the value: tells the listeners and asks for a redraw, if it moved
	void reportValueChange ();

	bool isDirty () const override;
	void setDirty (bool val = true) override;

	// true when buttons is the default-value click; the control then holds its default
	virtual bool checkDefaultValue (CButtonState buttons);

	using DefaultValueTest = bool (*) (CControl* control, CButtonState buttons);
	static int32 kZoomModifier;
	static int32 kDefaultValueModifier;
	static DefaultValueTest defaultValueTest;

protected:
	// moves the normalised value by delta in an edit of its own, as a key press does
	void stepValueInOwnEdit (float delta);

	float value {0.f};
	float vmin {0.f};
	float vmax {1.f};
	float defaultValue {0.5f};
	float oldValue {1.f};
	float wheelInc {0.1f};

private:
	IControlListener* listener;
	std::vector<IControlListener*> subListeners;
	int32 tag;
	int32 editing {0};
};

// the press that resets a control: the left button alone with the default-value modifier alone
bool defaultValueClickTest (CControl* control, CButtonState buttons);

} // namespace VSTGUI
