// The optional keys file, keys.cfg beside display.cfg: one line a slot,
//
//   fire = J, Ctrl, Mouse1      # a comment
//   jump = Space, PadA
//
// The keyboard and mouse inputs a line names become that slot's (the slot's
// other keyboard and mouse inputs are unbound), and so do the pad inputs it
// names; an input named for one slot leaves any other. Slots and inputs not
// named keep the standard table. A line with an unknown slot or input, a host
// key (F5..F9, F11, F12, Alt) or no input at all is reported and ignored.
#pragma once

#include <string>
#include <vector>

#include "host/input_routing.h"

namespace tn {

// The standard bindings changed by the lines of text; each ignored line adds
// one problem ("line 3: ...").
KeyBindings parseKeyBindings(const std::string& text, std::vector<std::string>& problems);

// keys.cfg in display.cfg's folder; false without one.
bool keyBindingsPath(std::string& path);

// The file's bindings, or the standard ones without a file. Problems go to
// the standard error stream and to keys-problems.log beside the file.
KeyBindings loadKeyBindings();

}  // namespace tn
