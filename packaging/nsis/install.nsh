; What the setup program does before it installs a file, inserted at the start of its main
; section, once SetOutPath has tried to make the chosen folder.

; A folder that cannot be used ends the setup program before anything is installed or
; registered: a message, or with /S none, and exit status 2, as for a setup program that its
; script aborts. Otherwise the files would fail one by one and the program would still be
; registered, with shortcuts to files that are not there. A folder of /D= whose path runs
; through a file is refused too: NSIS then quietly installs into its default folder instead,
; which the command line did not ask for; its own command line keeps the /D= that NSIS cuts
; from $CMDLINE.
!macro TelvaneRequireChosenFolder
  System::Call 'kernel32::GetCommandLine() t .r0'
  StrCpy $1 0
  telvane_find_folder_option:
    StrCpy $2 $0 4 $1
    StrCmpS $2 " /D=" telvane_folder_option
    StrCmp $2 "" telvane_folder_chosen
    IntOp $1 $1 + 1
    Goto telvane_find_folder_option
  telvane_folder_option:
    IntOp $1 $1 + 4
    StrCpy $2 $0 "" $1
    ; NSIS drops a backslash at the end of the folder, and so does the comparison.
  telvane_trim_folder:
    StrCpy $3 $2 1 -1
    StrCmp $3 "\" 0 telvane_folder_trimmed
    StrCpy $2 $2 -1
    Goto telvane_trim_folder
  telvane_folder_trimmed:
    StrCmp $2 $INSTDIR telvane_folder_chosen
    ; SetOutPath made the default folder and works in it; it goes again if it is empty.
    SetOutPath "$TEMP"
    RMDir "$INSTDIR"
    MessageBox MB_OK|MB_ICONSTOP "Cannot install into $2. Nothing was installed." /SD IDOK
    SetErrorLevel 2
    Quit
  telvane_folder_chosen:
  ClearErrors
  CreateDirectory "$INSTDIR"
  FileOpen $0 "$INSTDIR\~telvane-setup.tmp" w
  IfErrors 0 telvane_folder_writable
    MessageBox MB_OK|MB_ICONSTOP "Cannot write to $INSTDIR. Nothing was installed." /SD IDOK
    SetErrorLevel 2
    Quit
  telvane_folder_writable:
  FileClose $0
  Delete "$INSTDIR\~telvane-setup.tmp"
!macroend

; Both editions register under the same uninstall entry `key`, so installing one over the
; other replaces that entry; the Start-menu folder that it names, which may be the other
; edition's, goes with it, or nothing would remove it. A silent install then makes the folder
; of its own name, as the uninstaller expects when it finds no other; an interactive one makes
; the folder chosen on the Start-menu page.
!macro TelvaneReplacePreviousShortcuts key
  ReadRegStr $0 SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\${key}" "StartMenu"
  StrCmp $0 "" telvane_no_previous_shortcuts
    Delete "$SMPROGRAMS\$0\Telvane.lnk"
    Delete "$SMPROGRAMS\$0\Uninstall.lnk"
    RMDir "$SMPROGRAMS\$0"
  telvane_no_previous_shortcuts:
  IfSilent 0 +2
    StrCpy $STARTMENU_FOLDER "$(^Name)"
!macroend
