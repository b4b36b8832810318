; The Windows installer of Tavorno, built by scripts/windows with Debian's makensis:
;   makensis -DVERSION=1.0.0.5 -DBUILD_DIR=... -DQT_TRANSLATIONS=... -DOUTFILE=... tavorno.nsi
; Installs the programs (into Program Files, or the folder given with /D=), makes the
; working folder C:\Tavorno with a commented KORVADEX.ini and a database made by
; tavorno-admin init-db, each only when it is not there yet, and a Start-menu shortcut
; that starts Tavorno in the working folder. The uninstaller removes the programs and the
; shortcut, never the working folder. /S installs silently.

; A 64-bit installer, as the programs it installs: it runs where they can run.
Target amd64-unicode
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define WORK_FOLDER "C:\Tavorno"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavorno"

Name "Tavorno ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tavorno"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductName" "Tavorno"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di Tavorno"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "Tavorno"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

; Ends the installation with a message (also in the log of a silent install) and exit code 2.
!macro Fail message
    DetailPrint "${message}"
    MessageBox MB_ICONSTOP "${message}" /SD IDOK
    SetErrorLevel 2
    Quit
!macroend

Section "Tavorno"
    SetShellVarContext all

    SetOutPath "$INSTDIR"
    File "${BUILD_DIR}\src\tavorno.exe"
    File "${BUILD_DIR}\tools\admin\tavorno-admin.exe"
    File "${BUILD_DIR}\src\qt.conf"
    SetOutPath "$INSTDIR\translations"
    File "${QT_TRANSLATIONS}\qtbase_it.qm"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    ; The working folder: what is there already is the dealer's and stays as it is.
    CreateDirectory "${WORK_FOLDER}"
    CreateDirectory "${WORK_FOLDER}\Marlquist"
    SetOutPath "${WORK_FOLDER}"
    SetOverwrite off
    File "${__FILEDIR__}\KORVADEX.ini"
    SetOverwrite on
    ${IfNot} ${FileExists} "${WORK_FOLDER}\KORVADEX.db"
        ClearErrors
        ExecWait '"$INSTDIR\tavorno-admin.exe" init-db "${WORK_FOLDER}\KORVADEX.db"' $0
        ${If} ${Errors}
        ${OrIf} $0 != 0
            !insertmacro Fail "Impossibile creare il database ${WORK_FOLDER}\KORVADEX.db (tavorno-admin init-db: $0)."
        ${EndIf}
    ${EndIf}

    ; The shortcut starts in the folder that is current when it is made: the working folder.
    SetOutPath "${WORK_FOLDER}"
    CreateShortCut "$SMPROGRAMS\Tavorno.lnk" "$INSTDIR\tavorno.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tavorno"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put in the programs' folder: the working folder keeps the
; database, the settings, the uploader and the dealer's copies.
Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Tavorno.lnk"
    Delete "$INSTDIR\tavorno.exe"
    Delete "$INSTDIR\tavorno-admin.exe"
    Delete "$INSTDIR\qt.conf"
    Delete "$INSTDIR\translations\qtbase_it.qm"
    RMDir "$INSTDIR\translations"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
