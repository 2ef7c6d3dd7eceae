// A library under the lookup library's file name that lacks zhm, as a wrong or old build would.

extern "C" __declspec(dllexport) const char* __stdcall VFzhm(const char*) { return ""; }
