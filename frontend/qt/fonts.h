#ifndef MOVARO_FRONTEND_QT_FONTS_H_
#define MOVARO_FRONTEND_QT_FONTS_H_

#include <QFont>

// The fonts of the Qt program's windows: the Song face that the forms were designed in.
namespace telvane::qt {

// Returns a Song face at `points` whose Latin letters and spaces are half as wide as a Chinese
// character: 宋体 (SimSun) where installed, else AR PL UMing CN; both draw Chinese characters
// in their Simplified forms whatever the locale. Forms cannot hold a fractional size or a
// list of families, so code sets this.
QFont SongtiFont(qreal points);

// Returns the windows' default font: SongtiFont at 9 pt, whatever size the desktop prefers,
// since the forms' labels are sized for it.
QFont DefaultFont();

}  // namespace telvane::qt

#endif  // MOVARO_FRONTEND_QT_FONTS_H_
