// What the launcher's panel says and in which colours, and which buttons are
// usable in which state. All texts are UTF-8.
#pragma once

#include <cstdint>

#include "launcher/app/update_state.h"

namespace tn {

// A plain value with one byte per channel; equality compares all three channels.
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

namespace colors {
inline constexpr Rgb kArtBackground{10, 9, 14};
inline constexpr Rgb kPanel{16, 14, 22};
inline constexpr Rgb kSeparator{120, 98, 46};
inline constexpr Rgb kLabel{196, 164, 92};
inline constexpr Rgb kPath{230, 224, 210};
inline constexpr Rgb kFooter{96, 84, 60};
inline constexpr Rgb kUpdateLine{224, 178, 88};
inline constexpr Rgb kStatusNormal{140, 128, 108};
// Equal to kLabel today, as kStatusGood is to kUpdateLine, but they are separate constants:
// changing one does not change its twin.
inline constexpr Rgb kStatusBusy{196, 164, 92};
inline constexpr Rgb kStatusGood{224, 178, 88};
inline constexpr Rgb kStatusError{224, 120, 120};
}  // namespace colors

namespace texts {
inline constexpr char kWindowClass[] = "TinhollowLauncherWindow";
inline constexpr char kWindowTitle[] = "Plover: Tinhollow";
inline constexpr char kGameFileLabel[] = "GAME FILE";
inline constexpr char kDisplayLabel[] = "DISPLAY";
// The escapes are the UTF-8 bytes of a dash. A hex escape swallows every hex digit after it, so
// the space before "choose" is needed: a "c" directly behind \x94 would join the number.
inline constexpr char kNotSet[] = "Not set \xE2\x80\x94 choose your Tinhollow .jar to begin.";
inline constexpr char kFooterPrefix[] = "Plover: Tinhollow ";
// After the version: where a player finds the keys.
inline constexpr char kFooterControls[] = "  \xC2\xB7  Keys and controls: README.txt beside Tinhollow.exe";
inline constexpr char kReady[] = "Ready to play.";
inline constexpr char kWelcome[] =
    "Plover: Tinhollow doesn't include the game itself. Point it at your own copy of TBX-Tinhollow.jar to get "
    "started.";
inline constexpr char kPleaseWait[] = "Please wait \xE2\x80\x94 files are being replaced right now.";
// Set just before installGameFiles blocks the window's thread, so chooseAndInstall forces a redraw
// to get it on screen.
inline constexpr char kUnpacking[] = "Unpacking the game files\xE2\x80\xA6";
// Shown on success alone; a failed install shows the installer's own error text in its place.
inline constexpr char kInstalled[] = "Game files installed. Ready to play.";
// For a program found neither in bin nor beside the launcher. kCouldNotStart covers the other
// case, where the file exists but CreateProcessW fails.
inline constexpr char kGameMissing[] =
    "tinhollow_port.exe is missing from this folder \xE2\x80\x94 the install looks incomplete. Re-extract the "
    "download.";
inline constexpr char kCouldNotStart[] = "Couldn't start the game.";
inline constexpr char kWelcomeBack[] = "Welcome back.";
inline constexpr char kDialogTitle[] = "Select your Tinhollow .jar";
inline constexpr char kJarFilterName[] = "Tinhollow game (*.jar)";
inline constexpr char kJarFilterPattern[] = "*.jar";
inline constexpr char kAllFilterName[] = "All files";
inline constexpr char kAllFilterPattern[] = "*.*";
}  // namespace texts

// The five buttons, in creation order.
enum class ButtonId : int { Choose = 1001, Play = 1002, Update = 1003, Fullscreen = 1010, Windowed = 1011 };
// Positions here index PanelLayout::buttons, so both arrays must keep the same order and size. The
// position can't be had by subtracting from the id: Fullscreen is 1010 but sits at 3.
inline constexpr ButtonId kButtonOrder[5] = {ButtonId::Choose, ButtonId::Play, ButtonId::Update, ButtonId::Fullscreen,
                                             ButtonId::Windowed};
// Check for -1 before using the result as an array index.
int buttonIndex(ButtonId id);  // position in kButtonOrder, -1 for other ids
const char* buttonCaption(ButtonId id);

struct ButtonLook {
    Rgb fill, border, caption;
    friend bool operator==(const ButtonLook&, const ButtonLook&) = default;
};

// primary: the Play button; selected: the chosen display toggle.
ButtonLook buttonLook(bool primary, bool selected, bool pressed, bool hovered, bool disabled);

// A default value is the most closed state: Choose, Play and the toggles disabled, neither toggle
// selected and the update button hidden. Code that fills it has to grant each thing explicitly.
struct ControlStates {
    bool chooseEnabled = false;
    bool playEnabled = false;
    bool togglesEnabled = false;
    bool fullscreenSelected = false;
    bool windowedSelected = false;
    bool updateShown = false;  // shown and enabled together
};

ControlStates controlStates(bool dataReady, bool installing, bool updating, bool windowed, UpdateState update);

}  // namespace tn
