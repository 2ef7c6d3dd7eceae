#include "frontend/qt/fonts.h"

#include <QStringList>

namespace telvane::qt {

QFont SongtiFont(qreal points) {
  QFont font;
  // Every family named here is a Simplified Chinese face, so that the characters come in
  // their Simplified forms even where the system's own fallback, which follows the locale,
  // would pick Japanese ones. The Noto faces are last: their spaces are narrower than half a
  // character, which breaks the alignment of the answer's labels.
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"),
                    QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC"),
                    QStringLiteral("Noto Sans CJK SC")});
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setWeight(QFont::Normal);
  return font;
}

QFont DefaultFont() { return SongtiFont(9); }

}  // namespace telvane::qt
