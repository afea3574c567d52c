// The Windows presenters: the GDI stretch (always available, the fallback)
// and Direct3D 11 on a flip-model swap chain (where a hardware device and the
// run-time shader compiler are there).
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "host/presenter.h"

namespace tn {

std::unique_ptr<Presenter> makeGdiPresenter(HWND hwnd);
// Null, with the reason, when no hardware device, swap chain or shader can be
// made. The software rasteriser (what a system without a display driver
// offers as its hardware device) only with allowSoftware.
std::unique_ptr<Presenter> makeD3d11Presenter(HWND hwnd, bool allowSoftware, std::string& why);

// The window's presenters: Direct3D 11 unless GDI is asked for (forced d3d11
// also takes a software adapter), GDI as the fallback.
std::unique_ptr<PresenterSwitch> makePresenterSwitch(HWND hwnd, PresentChoice choice);

// A top-down 32-bit RGB bitmap of width x height pixels.
BITMAPINFO topDownBitmapInfo(int32_t width, int32_t height);

// "0x887A0004"-style text for a failed call.
std::string hresultText(const char* what, HRESULT hr);

}  // namespace tn
