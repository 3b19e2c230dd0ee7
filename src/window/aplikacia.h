// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program as the desktop knows it: its name ("kolvara", which is also the class of its
// windows' WM_CLASS under X11 and so the StartupWMClass of its menu entry), the name shown in
// titles, the desktop entry its windows belong to (the app_id under Wayland), and the icon of
// its windows.
void nastavAplikaciu();
