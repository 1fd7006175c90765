#pragma once

// The few functions of the system's COM and accessibility libraries the program calls, loaded
// from the system folder the first time one is needed. Linked with the program, ole32, oleaut32
// and oleacc (with rpcrt4 and combase behind them) would be loaded before its window could be
// drawn, for work that waits until the window is on the screen or that only a screen reader asks
// for. Each reports failure as the real function does when its library cannot be had.

#include <windows.h>

#include <oleauto.h> // BSTR; also IUnknown, REFIID

namespace gelitora::win32::late {

// CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), once per run; true when COM can be used on
// this thread (also when it had been started in another mode).
bool startCom();
// CoCreateInstance of an in-process server; E_FAIL without ole32.
HRESULT createInstance(REFCLSID type, REFIID iid, void **out);

// SysAllocStringLen; nullptr without oleaut32.
BSTR allocString(const wchar_t *text, UINT length);

// CreateStdAccessibleObject and LresultFromObject; E_FAIL and 0 without oleacc.
HRESULT createStdAccessibleObject(HWND window, LONG objectId, REFIID iid, void **out);
LRESULT lresultFromObject(REFIID iid, WPARAM wParam, IUnknown *object);

} // namespace gelitora::win32::late
