// The launcher's view of updates: the state shown in the panel and the
// release offered. Both are the updater's types; the window fills them on
// its own thread.
#pragma once

#include "launcher/update/release_scan.h"
#include "launcher/update/update_types.h"
