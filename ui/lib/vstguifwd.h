/*
 * Gives headers the library's short number types and forward declarations, so that they can name a
 * class by pointer or reference without including its definition.
 */
#pragma once

#include <cstdint>

namespace VSTGUI {

using int32 = int32_t;
using uint32 = uint32_t;
using int16 = int16_t;
using uint8 = uint8_t;
using CCoord = double;
using UTF8StringPtr = const char*;
using CViewAttributeID = uint32;

class CBaseObject;
class CBitmap;
class CControl;
class CDrawContext;
class CFrame;
class CView;
class CViewContainer;
class CVSTGUITimer;
class IControlListener;
class IController;
class IUIDescription;
class IViewListener;
class UIAttributes;
struct CButtonState;
struct CColor;
struct CFontDesc;
struct CPoint;
struct CRect;

} // namespace VSTGUI
