// Shows a known picture in the game's window with the presenter the command
// line asks for, so that a script can read the window's pixels back from the
// screen and compare them with the picture scaled by the nearest-neighbour
// rule. Driven through files in its work folder: the script writes "cmd"
// (one command), the program carries it out and answers in "ack.N".
//
//   show FBW W H INTEGER   framebuffer FBW x 320, client W x H, scaling mode
//   fullscreen             toggles borderless full screen
//   lose                   a new presenter switch whose first device is
//                          lost at its first present (then recreated)
//   quit
//
// Every answer is "left top width height" of the client area on the screen.
// "status" gets the presenter's perf.log line once the window exists and
// after every command.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "host/display_control.h"
#include "host/display_settings.h"
#include "host/win32/presenters_win32.h"
#include "host/win32/window_win32.h"
#include "runtime/graphics.h"
#include "stand_in_game.h"

namespace tn {
namespace {

uint32_t patternPixel(int32_t x, int32_t y) {
    uint32_t h = static_cast<uint32_t>(x * 73 + y * 151) * 2654435761u;
    return 0xFF000000u | (h >> 8);
}

void fillPattern(Graphics& fb, int32_t width) {
    fb.width = width;
    fb.height = kFramebufferHeight;
    fb.pixels.resize(static_cast<size_t>(width) * fb.height);
    for (int32_t y = 0; y < fb.height; ++y)
        for (int32_t x = 0; x < width; ++x) fb.pixels[static_cast<size_t>(y) * width + x] = patternPixel(x, y);
}

void writeFile(const std::string& path, const std::string& text) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        out << text;
    }
    MoveFileExA(tmp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string clientOnScreen(HWND hwnd) {
    RECT r{0, 0, 0, 0};
    GetClientRect(hwnd, &r);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    std::ostringstream s;
    s << origin.x << " " << origin.y << " " << r.right << " " << r.bottom << "\n";
    return s.str();
}

void setClientSize(HWND hwnd, int32_t width, int32_t height) {
    RECT r{0, 0, width, height};
    AdjustWindowRect(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE);
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

// Messages and a fresh present for a while, so the picture on screen is the
// one asked for.
void settle(Win32GameWindow& w, const Graphics& fb, int frames) {
    for (int i = 0; i < frames; ++i) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        w.present(fb);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The presenter the switch makes first reports its device lost once.
class LosesItsDevice : public Presenter {
public:
    explicit LosesItsDevice(std::unique_ptr<Presenter> real) : real_(std::move(real)) {}
    const char* name() const override { return real_->name(); }
    bool present(const PresentInput&, std::string& why) override {
        why = "device removed on purpose";
        return false;
    }

private:
    std::unique_ptr<Presenter> real_;  // holds the swap chain the new device must replace
};

std::unique_ptr<PresenterSwitch> losingSwitch(HWND hwnd, const std::string& presenter) {
    auto made = std::make_shared<int>(0);
    return std::make_unique<PresenterSwitch>(
        parsePresentChoice(presenter),
        [hwnd, made](std::string& why) -> std::unique_ptr<Presenter> {
            std::unique_ptr<Presenter> real = makeD3d11Presenter(hwnd, true, why);
            if (real && (*made)++ == 0) return std::make_unique<LosesItsDevice>(std::move(real));
            return real;
        },
        [hwnd](std::string&) { return makeGdiPresenter(hwnd); });
}

int run(const std::string& folder, const std::string& presenter) {
    const std::string noFile;
    overrideDisplayConfigPath(&noFile);
    DisplaySettings settings;
    DisplayControl display(settings);
    test::StandInGame game;
    Graphics fb;
    fillPattern(fb, 240);
    display.setEngine(&game);
    Win32GameWindow* w = createGameWindow(display, settings, false, fb, game, parsePresentChoice(presenter));
    if (!w) return 1;
    writeFile(folder + "/status", w->presenter->statusLine());
    int answers = 0;
    for (;;) {
        settle(*w, fb, 1);
        std::ifstream in(folder + "/cmd");
        if (!in) continue;
        std::string line;
        std::getline(in, line);
        in.close();
        DeleteFileA((folder + "/cmd").c_str());
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "quit") break;
        if (verb == "show") {
            int32_t fbWidth = 240, width = 0, height = 0, integer = 0;
            words >> fbWidth >> width >> height >> integer;
            fillPattern(fb, fbWidth);
            settings.integerScaling = integer;
            setClientSize(w->hwnd, width, height);
        } else if (verb == "fullscreen") {
            display.toggleFullscreen();
        } else if (verb == "lose") {
            w->presenter.reset();
            w->presenter = losingSwitch(w->hwnd, presenter);
        }
        settle(*w, fb, 20);
        writeFile(folder + "/status", w->presenter->statusLine());
        writeFile(folder + "/ack." + std::to_string(++answers), clientOnScreen(w->hwnd));
    }
    writeFile(folder + "/status", w->presenter->statusLine());
    display.setWindow(nullptr);
    destroyGameWindow(*w);
    overrideDisplayConfigPath(nullptr);
    return 0;
}

}  // namespace
}  // namespace tn

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: present_check FOLDER gdi|d3d11\n");
        return 2;
    }
    return tn::run(argv[1], argv[2]);
}
