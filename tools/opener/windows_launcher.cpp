// SPDX-License-Identifier: GPL-3.0-or-later
// Kolvara.exe at the root of the portable folder: starts program\kolvara-otvor.exe (where
// Qt's libraries lie beside it) with the same arguments, and ends. No Qt, no console.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

namespace {

// The command line behind the program's own name, as it was given.
std::wstring arguments() {
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        ++line;
        while (*line && *line != L'"')
            ++line;
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    return line;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
        if (n < self.size()) {
            self.resize(n);
            break;
        }
        self.resize(self.size() * 2);
    }
    const std::wstring program =
        self.substr(0, self.find_last_of(L"\\/") + 1) + L"program\\kolvara-otvor.exe";
    std::wstring line = L"\"" + program + L"\"" + arguments();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        MessageBoxW(nullptr,
                    L"Program program\\kolvara-otvor.exe sa nenašiel vedľa Kolvara.exe. "
                    L"Rozbaľte celý priečinok Kolvara a skúste znova.",
                    L"Kolvara", MB_ICONERROR | MB_OK);
        return 1;
    }
    // The chooser's window may come to the front although it is another process's.
    AllowSetForegroundWindow(process.dwProcessId);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
