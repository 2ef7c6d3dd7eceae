/*
 * Builds the serif font from an ordered list of families.
 */
#include "frontend/fonts.h"

#include <QStringList>

namespace movaro::telvane {

QFont SongtiFont(qreal points) {
  QFont font;
  // SimSun comes first under both names, since systems may list it under either.
  font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("NSimSun"),
                    QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                    QStringLiteral("AR PL UMing CN")});
  font.setStyleHint(QFont::Serif);
  font.setPointSizeF(points);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace movaro::telvane
