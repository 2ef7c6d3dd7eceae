#ifndef MOVARO_FRONTEND_FONTS_H_
#define MOVARO_FRONTEND_FONTS_H_

#include <QFont>

namespace movaro::telvane {

// Returns 宋体 (SimSun) at points, falling back to another CJK serif face where SimSun is not
// installed. Forms cannot hold a fractional size or a list of families, so code sets this.
QFont SongtiFont(qreal points);

}  // namespace movaro::telvane

#endif  // MOVARO_FRONTEND_FONTS_H_
