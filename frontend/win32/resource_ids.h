#ifndef MOVARO_FRONTEND_WIN32_RESOURCE_IDS_H_
#define MOVARO_FRONTEND_WIN32_RESOURCE_IDS_H_

// Identifiers of the resources in telvane.rc; plain macros, since the resource compiler
// reads this header too.

// The program's icon, which both windows show; the lowest id, so it is the file's icon.
#define TELVANE_ICON 1

// The main window's background picture, the JPEG file itself as raw data.
#define TELVANE_BACKGROUND 2

#endif  // MOVARO_FRONTEND_WIN32_RESOURCE_IDS_H_
