; The Kolvara installer. scripts/windows.sh makes it with Debian's makensis, defining
; VERSION, STAGE (the folder of the portable build), OUTFILE, ICON, SIZE_KB and GENERATED (a folder with
; files.nsh, uninstall.nsh and shortcuts.nsh, written from the staged files and the shelf).
; A 64-bit installer for the 64-bit programs (and Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP "Kolvara"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
; The quiz file NAME.kolvara and what opens it: the quiz chooser's program.
!define QUIZ_FILE_KEY "Software\Classes\.kolvara"
!define QUIZ_TYPE "Kolvara.Quiz"
!define QUIZ_TYPE_KEY "Software\Classes\${QUIZ_TYPE}"
!define SHCNE_ASSOCCHANGED 0x08000000

; Per-user (no administrator needed) or for everyone on the computer; /CurrentUser or
; /AllUsers choose it on the command line, also with /S.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh

Name "${APP}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1051 "ProductName" "${APP}"
VIAddVersionKey /LANG=1051 "FileDescription" "Inštalácia programu ${APP} ${VERSION}"
VIAddVersionKey /LANG=1051 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1051 "CompanyName" "Kolvara developers"
VIAddVersionKey /LANG=1051 "LegalCopyright" "Kolvara developers"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartChooser
!define MUI_FINISHPAGE_RUN_TEXT "Spustiť ${APP}"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Slovak"

Function .onInit
    !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
    !insertmacro MULTIUSER_UNINIT
FunctionEnd

Function StartChooser
    !include "${GENERATED}\run.nsh"
FunctionEnd

Section "Kolvara" SecMain
    SectionIn RO
    ; An earlier version in the same folder goes first, so that no file of it stays behind
    ; that this version's uninstaller would not know.
    ${If} ${FileExists} "$INSTDIR\uninstall.exe"
        ExecWait '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode _?=$INSTDIR'
    ${EndIf}
    !include "${GENERATED}\files.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    ; "Kolvara", the quiz chooser, and one Start-menu shortcut per bundled quiz, started in
    ; the quiz's folder: the quiz reads its three files from its working folder.
    CreateDirectory "$SMPROGRAMS\${APP}"
    !include "${GENERATED}\shortcuts.nsh"

    ; A double click on a quiz file opens the quiz, for this user or for everyone, as the
    ; program is installed.
    WriteRegStr SHCTX "${QUIZ_FILE_KEY}" "" "${QUIZ_TYPE}"
    WriteRegStr SHCTX "${QUIZ_FILE_KEY}" "Content Type" "application/x-kolvara-quiz"
    WriteRegStr SHCTX "${QUIZ_FILE_KEY}" "PerceivedType" "document"
    WriteRegStr SHCTX "${QUIZ_TYPE_KEY}" "" "Mapový kvíz Kolvara"
    WriteRegStr SHCTX "${QUIZ_TYPE_KEY}\DefaultIcon" "" "$INSTDIR\program\kolvara-otvor.exe,0"
    WriteRegStr SHCTX "${QUIZ_TYPE_KEY}\shell\open\command" "" '"$INSTDIR\program\kolvara-otvor.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Kolvara developers"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\program\kolvara.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallMode" "$MultiUser.InstallMode"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Removes exactly what the installer put in place, so files a user added stay, and so do
; the folders that hold them.
Section "Uninstall"
    !include "${GENERATED}\uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$SMPROGRAMS\${APP}"
    RMDir "$INSTDIR"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
    ; The file type, unless another program has taken .kolvara since.
    ReadRegStr $0 SHCTX "${QUIZ_FILE_KEY}" ""
    ${If} $0 == "${QUIZ_TYPE}"
        DeleteRegKey SHCTX "${QUIZ_FILE_KEY}"
    ${EndIf}
    DeleteRegKey SHCTX "${QUIZ_TYPE_KEY}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'
SectionEnd
