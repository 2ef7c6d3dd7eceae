#ifndef MOVARO_FRONTEND_ART_ARTWORK_H_
#define MOVARO_FRONTEND_ART_ARTWORK_H_

#include <QByteArray>
#include <QImage>

// The pictures that both desktop programs show, drawn in code: the main window's background
// and the program icon, and the icon's Windows file.
namespace telvane::qt::art {

// Width and height of the main window's background picture, in pixels.
inline constexpr int kBackgroundWidth = 480;
inline constexpr int kBackgroundHeight = 319;

// Edge of the square program icon, in pixels.
inline constexpr int kIconSize = 128;

// Draws the main window's background picture: a dusk sky over a dotted map grid with a
// phone and a location pin, 480 x 319 pixels, without alpha.
QImage DrawBackground();

// Draws the program icon: a phone handset with a location pin on a blue tile, 128 x 128
// pixels, without alpha.
QImage DrawIcon();

// Returns a Windows icon file holding image as its one 24-bit entry, with an all-opaque mask.
QByteArray EncodeIco24(const QImage& image);

}  // namespace telvane::qt::art

#endif  // MOVARO_FRONTEND_ART_ARTWORK_H_
