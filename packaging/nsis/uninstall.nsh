; The installer records its folder under Software\Telvane\Telvane (CPACK_PACKAGE_VENDOR, then
; CPACK_PACKAGE_INSTALL_REGISTRY_KEY). The uninstaller removes that key but not the vendor
; key above it, which the installer made too; it goes here once nothing else is in it.
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX "Software\Telvane"
FunctionEnd

; Windows reads NoModify and NoRepair of an uninstall entry as DWORDs, and CPack's template
; writes them as strings: the installer writes them again, as DWORD 1, under the entry `key`.
!macro TelvaneUninstallEntryFlags key
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\${key}" "NoModify" 1
  WriteRegDWORD SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\${key}" "NoRepair" 1
!macroend
