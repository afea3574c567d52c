// Direct3D 11: a flip-model swap chain with the frame-latency waitable
// object, the framebuffer uploaded to a dynamic texture each frame and drawn
// point-sampled into the target rectangle over a black clear. Presents with
// sync interval 0: the main loop's own pacing decides the frame times.
//
// d3d11.dll and d3dcompiler_47.dll are loaded at run time, so a system
// without either still starts (on GDI). The shaders are compiled when the
// presenter is made: a few lines of HLSL, far easier to check than bytecode.
#include <d3d11.h>
#include <d3dcompiler.h>
#include <dxgi1_5.h>
#include <wrl/client.h>

#include <cstring>

#include "host/win32/presenters_win32.h"
#include "runtime/graphics.h"

namespace tn {

namespace {

using Microsoft::WRL::ComPtr;

// The pixel under SV_Position, relative to the viewport's rectangle, samples
// source pixel floor((d + 1/2) * source / target) in integers: nearestSource.
// Unsigned throughout: the signed division trips some run-time compilers.
constexpr char kShaders[] = R"(
cbuffer Placement : register(b0) { uint4 target; uint4 source; };
Texture2D<float4> picture : register(t0);
float4 vs(uint id : SV_VertexID) : SV_Position {
    float2 p = float2((id << 1) & 2, id & 2);
    return float4(p * float2(2, -2) + float2(-1, 1), 0, 1);
}
float4 ps(float4 pos : SV_Position) : SV_Target {
    uint2 d = uint2(pos.xy) - target.xy;
    uint2 s = (d * 2 + 1) * source.xy / (target.zw * 2);
    return float4(picture.Load(int3(s, 0)).rgb, 1);
}
)";

// Mirrors the shader's cbuffer of two uint4. That makes 32 bytes, a multiple of 16 as constant
// buffers require, so the field order and the two unused source slots must stay.
struct Placement {
    uint32_t target[4];  // left, top, width, height
    uint32_t source[4];  // width, height
};

// A dynamic texture the CPU rewrites every frame.
struct Upload {
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    // Size of the texture that exists now; 0 x 0 means none yet, so the first upload creates one.
    int32_t width = 0, height = 0;
};

// Draws through one device, one swap chain and two upload textures. init must have succeeded
// before present is called, which makeD3d11Presenter sees to. present then keeps a fixed order:
// resize if the client area changed, wait for the swap chain, clear, draw the frame, draw the
// overlay, present. A false return carries its reason in why.
class D3d11Presenter : public Presenter {
public:
    D3d11Presenter(HWND hwnd, bool allowSoftware) : hwnd_(hwnd), allowSoftware_(allowSoftware) {}
    ~D3d11Presenter() override {
        // init can fail before there is a context or a waitable, so both are tested. ClearState
        // drops the pipeline's references to views and shaders before the members release theirs.
        if (context_) context_->ClearState();
        // The caller of GetFrameLatencyWaitableObject owns the handle and has to close it.
        if (waitable_) CloseHandle(waitable_);
    }
    const char* name() const override { return "d3d11"; }

    bool init(std::string& why);
    bool present(const PresentInput& in, std::string& why) override;

private:
    bool resizeBuffers(int32_t width, int32_t height, std::string& why);
    bool upload(Upload& u, const uint32_t* pixels, int32_t width, int32_t height, std::string& why);
    bool draw(const Upload& u, int32_t left, int32_t top, int32_t width, int32_t height, std::string& why);
    // Adds the device's removal reason to the failing call's own code, which may say little by
    // itself. GetDeviceRemovedReason gives S_OK while the device is still there, and then the
    // first part stands alone. The result is false in every case, so callers can return it
    // directly.
    bool lost(const char* what, HRESULT hr, std::string& why) {
        why = hresultText(what, hr);
        HRESULT reason = device_ ? device_->GetDeviceRemovedReason() : S_OK;
        if (FAILED(reason)) why += " (" + hresultText("device removed", reason) + ")";
        return false;
    }

    HWND hwnd_;
    bool allowSoftware_;
    ComPtr<ID3D11Device> device_;
    ComPtr<ID3D11DeviceContext> context_;
    ComPtr<IDXGISwapChain1> swapChain_;
    // View of the back buffer. It is null after a failed resize, which makes the next present try
    // the resize again.
    ComPtr<ID3D11RenderTargetView> target_;
    ComPtr<ID3D11VertexShader> vs_;
    ComPtr<ID3D11PixelShader> ps_;
    ComPtr<ID3D11Buffer> placement_;
    Upload frame_, overlay_;
    HANDLE waitable_ = nullptr;
    UINT swapFlags_ = 0;
    bool tearing_ = false;
    // Size of the swap chain's buffers, compared with the client area to decide on a resize.
    int32_t width_ = 0, height_ = 0;
};

// Looks in the system directory only, so a DLL of the same name beside the program is not picked
// up.
HMODULE systemLibrary(const wchar_t* name) { return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32); }

bool compile(pD3DCompile compileFn, const char* entry, const char* profile, ComPtr<ID3DBlob>& code, std::string& why) {
    ComPtr<ID3DBlob> errors;
    // sizeof counts the string's terminating zero, which is not source text, hence the minus 1.
    HRESULT hr = compileFn(kShaders, sizeof kShaders - 1, nullptr, nullptr, nullptr, entry, profile,
                           D3DCOMPILE_OPTIMIZATION_LEVEL3, 0, &code, &errors);
    if (SUCCEEDED(hr)) return true;
    why = hresultText("D3DCompile", hr);
    if (errors) why += ": " + std::string(static_cast<const char*>(errors->GetBufferPointer()));
    return false;
}

// Builds in order of dependence: DLLs, device, the factory behind the device, swap chain, shaders,
// constant buffer, and last the back buffer's view. A failure returns false with why set, and the
// COM objects made so far are released with the presenter.
bool D3d11Presenter::init(std::string& why) {
    HMODULE d3d11 = systemLibrary(L"d3d11.dll");
    if (!d3d11) return why = "d3d11.dll not found", false;
    HMODULE compiler = systemLibrary(L"d3dcompiler_47.dll");
    if (!compiler) return why = "d3dcompiler_47.dll not found", false;
    auto createDevice =
        reinterpret_cast<PFN_D3D11_CREATE_DEVICE>(reinterpret_cast<void*>(GetProcAddress(d3d11, "D3D11CreateDevice")));
    auto compileFn = reinterpret_cast<pD3DCompile>(reinterpret_cast<void*>(GetProcAddress(compiler, "D3DCompile")));
    if (!createDevice || !compileFn) return why = "D3D11CreateDevice or D3DCompile missing", false;

    // Hardware only: the software rasteriser would cost more than GDI.
    const D3D_FEATURE_LEVEL levels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0};
    // The device takes the first level in the list that the hardware supports. 10_0 is enough,
    // because the shaders are compiled for vs_4_0 and ps_4_0.
    HRESULT hr = createDevice(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, D3D11_CREATE_DEVICE_BGRA_SUPPORT, levels, 3,
                              D3D11_SDK_VERSION, &device_, nullptr, &context_);
    if (FAILED(hr)) return why = hresultText("D3D11CreateDevice", hr), false;

    // The swap chain must come from the factory that the device's adapter belongs to, so the code
    // walks up from the device instead of creating a factory of its own.
    ComPtr<IDXGIDevice> dxgiDevice;
    ComPtr<IDXGIAdapter> adapter;
    ComPtr<IDXGIFactory2> factory;
    if (FAILED(hr = device_.As(&dxgiDevice)) || FAILED(hr = dxgiDevice->GetAdapter(&adapter)) ||
        FAILED(hr = adapter->GetParent(IID_PPV_ARGS(&factory))))
        return why = hresultText("IDXGIFactory2", hr), false;
    // A system without a display driver hands out its software rasteriser
    // as the "hardware" device: slower than GDI, so only when asked for.
    ComPtr<IDXGIAdapter1> adapter1;
    DXGI_ADAPTER_DESC1 adapterDesc{};
    // Either the software flag or the ID pair is enough to refuse the adapter. If its description
    // cannot be read, it is accepted.
    if (!allowSoftware_ && SUCCEEDED(adapter.As(&adapter1)) && SUCCEEDED(adapter1->GetDesc1(&adapterDesc)) &&
        ((adapterDesc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) != 0 ||
         (adapterDesc.VendorId == 0x1414 && adapterDesc.DeviceId == 0x8C)))
        return why = "only a software adapter", false;
    ComPtr<IDXGIFactory5> factory5;
    BOOL tearing = FALSE;
    // Asked before the swap chain is made, because the answer goes into the creation flags.
    // Without IDXGIFactory5 tearing_ stays false.
    if (SUCCEEDED(factory.As(&factory5)) &&
        SUCCEEDED(factory5->CheckFeatureSupport(DXGI_FEATURE_PRESENT_ALLOW_TEARING, &tearing, sizeof tearing)))
        tearing_ = tearing != FALSE;

    RECT client{0, 0, 0, 0};
    GetClientRect(hwnd_, &client);
    DXGI_SWAP_CHAIN_DESC1 desc{};
    // At least 1 x 1: for a size of 0 DXGI would take the window's own size, and width_ and
    // height_, copied from desc below, would not match the buffers.
    desc.Width = static_cast<UINT>(client.right > 0 ? client.right : 1);
    desc.Height = static_cast<UINT>(client.bottom > 0 ? client.bottom : 1);
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    // The flip model needs at least two buffers and a sample count of 1.
    desc.BufferCount = 2;
    // DXGI does no stretching; present keeps the buffers at the client area's size, so one buffer
    // pixel is one window pixel.
    desc.Scaling = DXGI_SCALING_NONE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    desc.AlphaMode = DXGI_ALPHA_MODE_IGNORE;
    // Kept in a member because ResizeBuffers has to be given these same flags again.
    swapFlags_ = DXGI_SWAP_CHAIN_FLAG_FRAME_LATENCY_WAITABLE_OBJECT |
                 (tearing_ ? static_cast<UINT>(DXGI_SWAP_CHAIN_FLAG_ALLOW_TEARING) : 0u);
    desc.Flags = swapFlags_;
    hr = factory->CreateSwapChainForHwnd(device_.Get(), hwnd_, &desc, nullptr, nullptr, &swapChain_);
    if (FAILED(hr)) {  // systems before flip-discard: flip-sequential, no tearing
        // Must be cleared along with the flag, or present would ask for tearing on a chain that
        // was made without it.
        tearing_ = false;
        swapFlags_ = desc.Flags = DXGI_SWAP_CHAIN_FLAG_FRAME_LATENCY_WAITABLE_OBJECT;
        desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_SEQUENTIAL;
        hr = factory->CreateSwapChainForHwnd(device_.Get(), hwnd_, &desc, nullptr, nullptr, &swapChain_);
    }
    if (FAILED(hr)) return why = hresultText("CreateSwapChainForHwnd", hr), false;
    factory->MakeWindowAssociation(hwnd_, DXGI_MWA_NO_ALT_ENTER);  // full screen stays the borderless window
    ComPtr<IDXGISwapChain2> swapChain2;
    if (SUCCEEDED(swapChain_.As(&swapChain2))) {
        // At most one frame may be queued, which keeps the delay from input to screen short. The
        // waitable signals when the chain can take another frame. Without IDXGISwapChain2 it stays
        // null and present skips the wait.
        swapChain2->SetMaximumFrameLatency(1);
        waitable_ = swapChain2->GetFrameLatencyWaitableObject();
    }

    ComPtr<ID3DBlob> vsCode, psCode;
    if (!compile(compileFn, "vs", "vs_4_0", vsCode, why) || !compile(compileFn, "ps", "ps_4_0", psCode, why))
        return false;
    if (FAILED(hr = device_->CreateVertexShader(vsCode->GetBufferPointer(), vsCode->GetBufferSize(), nullptr, &vs_)) ||
        FAILED(hr = device_->CreatePixelShader(psCode->GetBufferPointer(), psCode->GetBufferSize(), nullptr, &ps_)))
        return why = hresultText("CreateShader", hr), false;
    // Dynamic and CPU-writable because draw rewrites it before each draw call, so twice in a frame
    // with an overlay.
    D3D11_BUFFER_DESC cb{};
    cb.ByteWidth = sizeof(Placement);
    cb.Usage = D3D11_USAGE_DYNAMIC;
    cb.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    cb.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
    if (FAILED(hr = device_->CreateBuffer(&cb, nullptr, &placement_)))
        return why = hresultText("CreateBuffer", hr), false;
    // With the sizes set first, resizeBuffers finds no difference and only makes the render target
    // view.
    width_ = static_cast<int32_t>(desc.Width);
    height_ = static_cast<int32_t>(desc.Height);
    return resizeBuffers(width_, height_, why);
}

bool D3d11Presenter::resizeBuffers(int32_t width, int32_t height, std::string& why) {
    // ResizeBuffers fails while anything still refers to the old back buffers, so the view is
    // released and unbound first.
    target_.Reset();
    context_->OMSetRenderTargets(0, nullptr, nullptr);
    HRESULT hr = S_OK;
    if (width != width_ || height != height_) {
        // A count of 0 and DXGI_FORMAT_UNKNOWN keep the present buffer count and format.
        hr = swapChain_->ResizeBuffers(0, static_cast<UINT>(width), static_cast<UINT>(height), DXGI_FORMAT_UNKNOWN,
                                       swapFlags_);
        if (FAILED(hr)) return lost("ResizeBuffers", hr, why);
        width_ = width;
        height_ = height;
    }
    ComPtr<ID3D11Texture2D> buffer;
    // In Direct3D 11 buffer 0 stands for whichever buffer is drawn to next, so this one view
    // serves until the next resize.
    if (FAILED(hr = swapChain_->GetBuffer(0, IID_PPV_ARGS(&buffer))) ||
        FAILED(hr = device_->CreateRenderTargetView(buffer.Get(), nullptr, &target_)))
        return lost("CreateRenderTargetView", hr, why);
    return true;
}

bool D3d11Presenter::upload(Upload& u, const uint32_t* pixels, int32_t width, int32_t height, std::string& why) {
    HRESULT hr = S_OK;
    if (u.width != width || u.height != height) {
        // Resets the size to 0 x 0 as well. The new size is stored only once texture and view both
        // exist, so after a failure the next upload creates them again.
        u = Upload{};
        D3D11_TEXTURE2D_DESC desc{};
        desc.Width = static_cast<UINT>(width);
        desc.Height = static_cast<UINT>(height);
        desc.MipLevels = desc.ArraySize = 1;
        desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;  // 0xAARRGGBB in memory order
        desc.SampleDesc.Count = 1;
        desc.Usage = D3D11_USAGE_DYNAMIC;
        desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        if (FAILED(hr = device_->CreateTexture2D(&desc, nullptr, &u.texture)) ||
            FAILED(hr = device_->CreateShaderResourceView(u.texture.Get(), nullptr, &u.view)))
            return lost("CreateTexture2D", hr, why);
        u.width = width;
        u.height = height;
    }
    D3D11_MAPPED_SUBRESOURCE mapped;
    // Discarding hands out fresh memory, so the CPU need not wait while the GPU reads the previous
    // picture. The old contents are gone, so all rows have to be written.
    if (FAILED(hr = context_->Map(u.texture.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
        return lost("Map", hr, why);
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    auto* out = static_cast<uint8_t*>(mapped.pData);
    // The driver may pad its rows. At 321 pixels a row holds 1284 bytes; with a RowPitch of 1536,
    // row 2 starts at byte 3072 in the texture but at pixel 642 in the source, so rows are copied
    // one by one.
    if (mapped.RowPitch == rowBytes) {
        std::memcpy(out, pixels, rowBytes * static_cast<size_t>(height));
    } else {
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(out + static_cast<size_t>(y) * mapped.RowPitch, pixels + static_cast<size_t>(y) * width,
                        rowBytes);
    }
    context_->Unmap(u.texture.Get(), 0);
    return true;
}

bool D3d11Presenter::draw(const Upload& u, int32_t left, int32_t top, int32_t width, int32_t height, std::string& why) {
    D3D11_MAPPED_SUBRESOURCE mapped;
    HRESULT hr = context_->Map(placement_.Get(), 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped);
    if (FAILED(hr)) return lost("Map", hr, why);
    auto u32 = [](int32_t v) { return static_cast<uint32_t>(v); };
    // A negative left or top wraps, and the shader's unsigned subtraction wraps it back: with left
    // = -10, window column 0 gives d = 10. The sizes then select the texel: for 320 onto 640, d =
    // 5 gives 11 * 320 / 1280 = 2.
    Placement p{{u32(left), u32(top), u32(width), u32(height)}, {u32(u.width), u32(u.height), 0, 0}};
    std::memcpy(mapped.pData, &p, sizeof p);
    context_->Unmap(placement_.Get(), 0);
    D3D11_VIEWPORT vp{static_cast<float>(left),
                      static_cast<float>(top),
                      static_cast<float>(width),
                      static_cast<float>(height),
                      0.0f,
                      1.0f};
    context_->RSSetViewports(1, &vp);
    context_->PSSetShaderResources(0, 1, u.view.GetAddressOf());
    // No vertex buffer is bound. The vertex shader turns ids 0, 1 and 2 into (-1, 1), (3, 1) and
    // (-1, -3), one triangle that covers the whole viewport; clipping to the viewport leaves just
    // the target rectangle.
    context_->Draw(3, 0);
    return true;
}

bool D3d11Presenter::present(const PresentInput& in, std::string& why) {
    if (in.clientWidth <= 0 || in.clientHeight <= 0) return true;  // minimised: nothing to show
    if ((in.clientWidth != width_ || in.clientHeight != height_ || !target_) &&
        !resizeBuffers(in.clientWidth, in.clientHeight, why))
        return false;
    // Waits before drawing until the chain can take a frame. The limit of 100 ms keeps the loop
    // from hanging if no signal comes; the result is ignored and the frame is drawn either way.
    if (waitable_) WaitForSingleObjectEx(waitable_, 100, TRUE);

    const float black[4] = {0, 0, 0, 1};
    context_->ClearRenderTargetView(target_.Get(), black);
    // Bound anew each frame because a flip-model Present unbinds the back buffer.
    context_->OMSetRenderTargets(1, target_.GetAddressOf(), nullptr);
    context_->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context_->IASetInputLayout(nullptr);
    context_->VSSetShader(vs_.Get(), nullptr, 0);
    context_->PSSetShader(ps_.Get(), nullptr, 0);
    context_->PSSetConstantBuffers(0, 1, placement_.GetAddressOf());

    const Graphics& fb = *in.framebuffer;
    const Rect& t = in.layout.target;
    // With no picture or no target, the black clear is still presented.
    if (fb.width > 0 && !fb.pixels.empty() && !t.empty()) {
        if (!upload(frame_, fb.pixels.data(), fb.width, fb.height, why) ||
            !draw(frame_, t.left, t.top, t.width(), t.height(), why))
            return false;
    }
    // Drawn second so that it lies over the frame, at its own size, one texel to a pixel. No
    // blending is set, so it covers what is below.
    if (in.overlay && !in.overlay->empty()) {
        const Overlay& o = *in.overlay;
        if (!upload(overlay_, o.pixels.data(), o.width, o.height, why) ||
            !draw(overlay_, o.left, o.top, o.width, o.height, why))
            return false;
    }
    // DXGI accepts this flag only with sync interval 0 and on a chain created with the tearing
    // flag, which tearing_ records.
    UINT flags = tearing_ && in.unlimited ? DXGI_PRESENT_ALLOW_TEARING : 0;
    HRESULT hr = swapChain_->Present(0, flags);
    // Only a lost device is reported as a failure. For other results, such as an occluded window,
    // the presenter stays in use.
    if (hr == DXGI_ERROR_DEVICE_REMOVED || hr == DXGI_ERROR_DEVICE_RESET) return lost("Present", hr, why);
    return true;
}

}  // namespace

std::unique_ptr<Presenter> makeD3d11Presenter(HWND hwnd, bool allowSoftware, std::string& why) {
    auto presenter = std::make_unique<D3d11Presenter>(hwnd, allowSoftware);
    // On failure the half-built presenter is destroyed here, and why keeps init's reason.
    if (!presenter->init(why)) return nullptr;
    return presenter;
}

}  // namespace tn
