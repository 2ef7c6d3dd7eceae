; The installer records its folder under Software\Telvane\Telvane (CPACK_PACKAGE_VENDOR, then
; CPACK_PACKAGE_INSTALL_REGISTRY_KEY). The uninstaller removes that key but not the vendor
; key above it, which the installer made too; it goes here once nothing else is in it.
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX "Software\Telvane"
FunctionEnd
